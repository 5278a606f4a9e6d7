#pragma once
// The story dialogs (template "Prefabs/Dialog"): one short scripted scene over
// the main screen, read from the dialog asset "dialog/d" + number. Lines come
// one by one, typed a character at a time: a narrator line (with staged
// pictures that fade, dim or shake), or a speaker with a portrait in the left
// or the right frame. A tap finishes the typing or moves on; after the last
// line (or the skip button) the dialog closes, runs the opener's action once
// and destroys itself.
//
// Opening a dialog is what moves the story on: Init adds 1 to the story
// counter SingleData::storySection whatever happens next, so a dialog plays
// at most once. The counter reaches the file with the next save.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// One line of a dialog.
struct DialogStep {
    int roleId = 0;       // 0 the narrator, 1 the left speaker, 2 or 3 the right speaker
    int mood = 0;         // a speaker's portrait; the narrator's staging
    std::string content;  // the text when the language table has none for the line
    std::string bgImage;  // picture path, "" for none
};

// A dialog asset: "dialog/d{N}" (assets/dialog/d{N}.json), {"stepList": [DialogStep, ...]}.
struct DialogConfig {
    std::vector<DialogStep> stepList;

    // The asset of dialog `index`: "dialog/d" + index.
    static std::string AssetPath(int index);
    // The dialog in `text`, or none with the reason in `error`. Unknown keys are an error.
    static std::optional<DialogConfig> FromJson(std::string_view text, std::string* error);
    // Dialog `index`, or none (logged) when it is missing or broken.
    static std::shared_ptr<const DialogConfig> Load(int index);
};

// Narrator staging by mood.
enum DialogMood : int {
    kMoodBarsOff = 1,   // the letterbox bars go away; "dialog_share"
    kMoodShaken = 2,    // the staged picture comes in shaking; a phone's ring
    kMoodFadeOut = 3,   // no text: the staged picture fades and the dialog moves on
    kMoodDarkened = 4,  // the screen darkens behind the staged picture; "dialog_day"
};

class DialogMgr : public eng::PrefabComponent<DialogMgr>, public eng::IPointerClickHandler {
public:
    static constexpr const char* kPrefab = "Prefabs/Dialog";
    static constexpr float kFirstLine = 0.2f;  // from Init to the first line
    static constexpr float kTypeStep = 0.02f;  // one text unit
    static constexpr float kFade = 0.3f;
    static constexpr float kCloseDelay = 0.5f;  // from the close to OnGoDestroy

    std::shared_ptr<const DialogConfig> _config;
    int _step = 0;
    int _count = 0;
    eng::Handle<eng::Image> _bgLayer;
    eng::Handle<eng::Node> _zuoObj;  // children "Image" (portrait) and "Text"; a CanvasGroup
    eng::Handle<eng::Node> _youObj;
    eng::Handle<eng::Node> _skipObj;
    eng::Handle<eng::Node> _topObj;
    eng::Handle<eng::Node> _bottomObj;
    std::vector<std::string> sprite_rens;  // set by the template only
    eng::Handle<eng::Text> _narratorText;
    bool _canTouch = false;
    std::function<void()> _action;
    bool _isPaint = false;
    std::string contentStr;
    int _index = 0;
    int dialogIndex = 0;
    eng::Handle<eng::Text> _curText;
    eng::Handle<eng::Image> showImage;
    float scale = 1;

    // Starts dialog `index`; the opener calls it right after making the template.
    void Init(int index);
    // The background opaque white before the first line (dialogs 1 and 5).
    void SetFirstBg();
    void SetAction(std::function<void()> action) { _action = std::move(action); }

    void OnPointerClick(const eng::PointerEventData& e) override;
    // A tap: finish the typing, the next line, or the close after the last.
    void OnTap();
    void OnSkipClick();
    void OnGoDestroy();

    // The dialog is closing (taps are off for good).
    bool Closing() const { return closing_; }

    // Opens dialog `index` under `parent` with `action` for its close. When the
    // template cannot be made the story still moves on (the counter goes up as
    // Init would have done) and `action` runs at once, so the screen stays usable.
    static DialogMgr* Open(eng::Node* parent, int index, bool whiteBg, std::function<void()> action);

    static void Register();

protected:
    void Start() override;

private:
    void ShowLine();
    void NarratorLine(const DialogStep& line);
    void SpeakerLine(const DialogStep& line, eng::Node* frame, eng::Node* other);
    void ApplyBackground(const DialogStep& line, bool narrator);
    void ShowStaged(const DialogStep& line);
    void StartTyping(eng::Text* target, const DialogStep& line, float delay);
    void Type();
    void StopTyping();
    void NextOrClose();
    void Close();
    std::string LineText(const DialogStep& line) const;
    void GrowBars(float to);

    bool closing_ = false;
    bool destroyed_ = false;
};

// UTF-16 units of a UTF-8 text, and its longest prefix of at most `units` of
// them that does not split a character (the typing counts in these units).
int Utf16Length(std::string_view utf8);
std::string Utf16Prefix(std::string_view utf8, int units);
