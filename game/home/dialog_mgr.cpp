/*
 * Loads a story dialog from JSON and plays it line by line, then runs the caller's action. Open
 * creates the dialog and Init loads the asset and schedules ShowLine, which sends each line to the
 * narrator or to a speaker's frame; most lines then go through StartTyping and are revealed by
 * Type. A tap first completes the text being typed, and the next one goes through NextOrClose.
 * _step marks the current line, _isPaint says whether it is still being shown, and _canTouch and
 * closing_ shut out input once the dialog ends. Close plays the fades, and OnGoDestroy runs the
 * action and removes the node.
 */
#include "game/home/dialog_mgr.h"

#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/asset_text.h"
#include "game/core/audio_manger.h"
#include "game/core/language_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"

namespace {
using nlohmann::json;

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

void SetShown(eng::Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Gives null when the node, the child or the component is missing, so callers need a single test.
template <class T>
T* ChildComponent(eng::Node* node, const char* child) {
    eng::Node* found = node ? node->FindChild(child) : nullptr;
    return found ? found->GetComponent<T>() : nullptr;
}

// Returns false so that a reader can report and leave in one statement. The error pointer may be
// null when the caller does not want the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// The range is tested on the 64-bit value before narrowing to int, so 3000000000 is an error and
// not a different number. A value written as 2.0 is refused as well.
bool ReadInt(const json& v, const std::string& where, int& out, std::string* error) {
    if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        return Fail(error, where + " is not an integer");
    out = v.get<int>();
    return true;
}

// A text field that may also be null (no picture).
bool ReadText(const json& v, const std::string& where, std::string& out, std::string* error) {
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (!v.is_string()) return Fail(error, where + " is not a text");
    out = v.get<std::string>();
    return true;
}

// An unknown key fails the whole line, so a misspelt field is reported and not ignored. A field
// that is absent keeps the default of DialogStep. The path in the message reads like
// stepList[2].mood.
bool ReadStep(const json& v, const std::string& where, DialogStep& step, std::string* error) {
    if (!v.is_object()) return Fail(error, where + " is not an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string field = where + "." + it.key();
        bool ok = true;
        if (it.key() == "roleId") {
            ok = ReadInt(it.value(), field, step.roleId, error);
        } else if (it.key() == "mood") {
            ok = ReadInt(it.value(), field, step.mood, error);
        } else if (it.key() == "content") {
            ok = ReadText(it.value(), field, step.content, error);
        } else if (it.key() == "bgImage") {
            ok = ReadText(it.value(), field, step.bgImage, error);
        } else {
            ok = Fail(error, field + " is not a line field");
        }
        if (!ok) return false;
    }
    return true;
}

// How many bytes the UTF-8 sequence starting with `lead` takes (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    // The tests run from the longest form down, since a four-byte lead would also pass the lower
    // limits. Continuation bytes, 0x80 to 0xBF, fall through to 1.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// A four-byte sequence counts as two units, because UTF-16 stores such a character as a surrogate
// pair. One ASCII letter followed by one four-byte character gives 3.
int Utf16Length(std::string_view utf8) {
    int units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

// Cuts on whole characters. For an ASCII letter followed by a four-byte character, 2 units return
// the letter alone and 3 return both.
std::string Utf16Prefix(std::string_view utf8, int units) {
    size_t i = 0;
    int used = 0;
    while (i < utf8.size()) {
        const size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        const int u = n == 4 ? 2 : 1;
        if (used + u > units) break;  // never half of a surrogate pair
        used += u;
        i += n;
    }
    // A sequence cut off at the end of the text can carry i past the size, hence the min.
    return std::string(utf8.substr(0, std::min(i, utf8.size())));
}

// --- the asset ---------------------------------------------------------------------------------------

std::string DialogConfig::AssetPath(int index) {
    return "dialog/d" + std::to_string(index);
}

// Accepts exactly one field, stepList, and stops at the first error. Lines read before an error
// are dropped with the local config, so a caller never gets half a dialog.
std::optional<DialogConfig> DialogConfig::FromJson(std::string_view text, std::string* error) {
    std::string parseError;
    std::optional<json> document = eng::ParseJsonText(text, eng::kSmallJsonLimits, &parseError);
    if (!document) {
        Fail(error, "bad JSON: " + parseError);
        return std::nullopt;
    }
    if (!document->is_object()) {
        Fail(error, "the dialog is not an object");
        return std::nullopt;
    }
    DialogConfig config;
    // Tells a missing list from an empty one: an empty stepList is valid and gives a dialog
    // without lines.
    bool hasList = false;
    for (auto it = document->begin(); it != document->end(); ++it) {
        if (it.key() != "stepList") {
            Fail(error, it.key() + " is not a dialog field");
            return std::nullopt;
        }
        if (!it.value().is_array()) {
            Fail(error, "stepList is not an array");
            return std::nullopt;
        }
        hasList = true;
        config.stepList.resize(it.value().size());
        for (size_t i = 0; i < it.value().size(); ++i) {
            if (!ReadStep(it.value()[i], "stepList[" + std::to_string(i) + "]", config.stepList[i], error))
                return std::nullopt;
        }
    }
    if (!hasList) {
        Fail(error, "stepList is missing");
        return std::nullopt;
    }
    return config;
}

// Logs the reason and returns null on failure; Init then counts zero lines.
std::shared_ptr<const DialogConfig> DialogConfig::Load(int index) {
    const std::string path = AssetPath(index);
    AssetTextResult asset = AssetText::Read(path, ".json");
    if (!asset.ok) {
        eng::LogError("dialog " + path + " not loaded: " + asset.error);
        return nullptr;
    }
    std::string error;
    std::optional<DialogConfig> config = FromJson(asset.text, &error);
    if (!config) {
        // The message can contain key names taken from the asset, so it is escaped before it
        // reaches the log.
        eng::LogError("dialog " + path + " not loaded: " + eng::EscapeForLog(error));
        return nullptr;
    }
    return std::make_shared<const DialogConfig>(std::move(*config));
}

// --- the dialog --------------------------------------------------------------------------------------

DialogMgr* DialogMgr::Open(eng::Node* parent, int index, bool whiteBg, std::function<void()> action) {
    // The action is attached after Init, which works because Init merely schedules the first line
    // and nothing runs the action before OnGoDestroy.
    auto* dialog = eng::InstantiatePrefab<DialogMgr>(kPrefab, parent);
    if (!dialog) {
        eng::LogError("story: dialog " + std::to_string(index) + " cannot be shown: no \"" + kPrefab + "\"");
        // The story still moves on, so the screen does not ask for the same dialog again.
        ++SaveManager::Instance().GetSingleData().storySection;
        if (action) action();
        return nullptr;
    }
    if (whiteBg) dialog->SetFirstBg();
    dialog->Init(index);
    dialog->SetAction(std::move(action));
    return dialog;
}

// The story section advances when the dialog opens, not when it ends, so a skipped dialog counts
// the same as one read to the end.
void DialogMgr::Init(int index) {
    ++SaveManager::Instance().GetSingleData().storySection;
    dialogIndex = index;
    _config = DialogConfig::Load(index);
    _step = 0;
    // A dialog without its asset has no lines: it closes at its first line and still runs its action.
    _count = _config ? static_cast<int>(_config->stepList.size()) : 0;
    SetShown(_zuoObj.Get(), false);
    SetShown(_youObj.Get(), false);
    Invoke("ShowLine", kFirstLine, &DialogMgr::ShowLine);
}

void DialogMgr::SetFirstBg() {
    if (!_bgLayer) return;
    // A fade still running on the layer would overwrite the white, so it is stopped first.
    eng::Tweens::Kill(_bgLayer.Get());
    _bgLayer->SetColor(eng::Color::White());
}

// Fits the frames and the staged picture to the screen and unfolds the bars from zero height. The
// factor stays in scale because ShowLine grows the bars to it again later.
void DialogMgr::Start() {
    scale = Utils::WideScreenFit();
    if (scale != 1) {
        for (eng::Node* node : {_zuoObj.Get(), _youObj.Get(), showImage ? showImage->GetNode() : nullptr}) {
            if (node) node->SetLocalScale({scale, scale, 1});
        }
    }
    for (eng::Node* bar : {_topObj.Get(), _bottomObj.Get()}) {
        if (!bar) continue;
        bar->SetLocalScale({1, 0, 0});
    }
    GrowBars(scale);
}

void DialogMgr::GrowBars(float to) {
    for (eng::Node* bar : {_topObj.Get(), _bottomObj.Get()}) {
        if (bar) eng::Tweens::ScaleY(bar, to, kFade);
    }
}

// The language table comes first and the asset's own text is the fallback. Line numbers in the key
// start at 1, so the first line of dialog 2 is looked up as dialog2_1.
std::string DialogMgr::LineText(const DialogStep& line) const {
    const std::string key = "dialog" + std::to_string(dialogIndex) + "_" + std::to_string(_step + 1);
    if (std::optional<std::string> text = LanguageMgr::Instance().GetStringByKey(key)) return *text;
    return line.content;
}

// Reached both from the delayed call in Init and from NextOrClose. A dialog without lines has
// _count 0 and closes here on the first call.
void DialogMgr::ShowLine() {
    if (closing_) return;
    if (_step >= _count || !_config) {
        Close();
        return;
    }
    const DialogStep& line = _config->stepList[static_cast<size_t>(_step)];
    // Set before the line is dispatched, because a branch with nothing to type clears it again.
    _isPaint = true;
    _canTouch = true;
    switch (line.roleId) {
        case 0: NarratorLine(line); break;
        case 1: SpeakerLine(line, _zuoObj.Get(), _youObj.Get()); break;
        case 2:
        case 3:
            // Brings back bars that an earlier kMoodBarsOff line has folded away.
            GrowBars(scale);
            SpeakerLine(line, _youObj.Get(), _zuoObj.Get());
            break;
        default:
            // Nothing new to show: the next tap moves on.
            _isPaint = false;
            break;
    }
}

// Decides what the background layer shows. For the shaken and darkened narrator moods the picture
// belongs to showImage, so the layer fades out, as it does for a line with no picture.
void DialogMgr::ApplyBackground(const DialogStep& line, bool narrator) {
    if (!_bgLayer) return;
    const bool staged = narrator && (line.mood == kMoodShaken || line.mood == kMoodDarkened);
    if (!line.bgImage.empty() && !staged) {
        eng::Tweens::Kill(_bgLayer.Get());
        _bgLayer->SetColor(eng::Color::White());
        _bgLayer->SetSprite(line.bgImage);
    } else {
        eng::UiTweens::Fade(_bgLayer.Get(), 0, kFade);
    }
}

// Shows the line's picture at its own size, fading in from transparent. An earlier fade is killed
// before the colour is reset, or it would keep changing the alpha.
void DialogMgr::ShowStaged(const DialogStep& line) {
    if (!showImage) return;
    showImage->GetNode()->SetActive(true);
    showImage->SetSprite(line.bgImage);
    showImage->SetNativeSize();
    eng::Tweens::Kill(showImage.Get());
    showImage->SetColor(eng::Color(1, 1, 1, 0));
    eng::UiTweens::Fade(showImage.Get(), 1, kFade);
}

void DialogMgr::NarratorLine(const DialogStep& line) {
    SetShown(_zuoObj.Get(), false);
    SetShown(_youObj.Get(), false);
    if (_narratorText) _narratorText->GetNode()->SetActive(true);
    ApplyBackground(line, true);
    switch (line.mood) {
        case kMoodDarkened:
            if (_bgLayer) {
                // ApplyBackground has just started a fade to 0 for this mood. It must be stopped
                // here, or it would compete with the fade to 0.8 black below.
                eng::Tweens::Kill(_bgLayer.Get());
                _bgLayer->SetColor(eng::Color(0, 0, 0, 0));
                _bgLayer->SetSprite("");
                eng::UiTweens::Fade(_bgLayer.Get(), 0.8f, kFade);
            }
            ShowStaged(line);
            PlaySound("dialog_day");
            break;
        case kMoodShaken:
            if (_bgLayer) eng::UiTweens::Fade(_bgLayer.Get(), 0, kFade);
            ShowStaged(line);
            if (showImage) eng::Tweens::ShakeRotation(showImage->GetNode(), 0.4f, 20, 10, 10, true);
            PlaySound("dialog_fb");
            // The second ring is scheduled from inside the first, so they sound 0.3 and 0.5
            // seconds after the line starts. A tap does not cancel them, since StopTyping cancels
            // just Type.
            Invoke("Ring", 0.3f, [this] {
                PlaySound("dialog_ring");
                Invoke("Ring", 0.2f, [] { PlaySound("dialog_ring"); });
            });
            break;
        case kMoodBarsOff:
            for (eng::Node* bar : {_topObj.Get(), _bottomObj.Get()}) {
                if (bar) eng::Tweens::ScaleY(bar, 0, kFade);
            }
            PlaySound("dialog_share");
            break;
        default: break;
    }
    if (line.mood == kMoodFadeOut) {
        // No text: a tap now has nothing to finish, and the line moves on by
        // itself only if no tap has moved it on already.
        contentStr.clear();
        // Points the tap at the narrator's text, so finishing this line writes the cleared
        // contentStr there and not into the frame of an earlier line.
        _curText = _narratorText;
        if (_narratorText) _narratorText->SetText("");
        const int at = _step;
        auto moveOn = [this, at] {
            if (closing_ || _step != at) return;
            _isPaint = false;
            NextOrClose();
        };
        // Both branches last kFade; the timer stands in when there is no picture whose fade could
        // report its end.
        if (showImage) {
            eng::UiTweens::Fade(showImage.Get(), 0, kFade).OnComplete(moveOn);
        } else {
            Invoke("FadeOut", kFade, moveOn);
        }
        return;
    }
    StartTyping(_narratorText.Get(), line, kFade);
}

// Shows one speaker's frame and hides the opposite one. ShowLine picks the sides: role 1 uses
// _zuoObj, and roles 2 and 3 share _youObj.
void DialogMgr::SpeakerLine(const DialogStep& line, eng::Node* frame, eng::Node* other) {
    PlaySound("ui_guide");
    ApplyBackground(line, false);
    if (_narratorText) _narratorText->GetNode()->SetActive(false);
    SetShown(other, false);
    if (!frame) {
        eng::LogWarning("story: dialog " + std::to_string(dialogIndex) + " has no frame for role " +
                        std::to_string(line.roleId));
        // With no frame there is nothing to finish, so the next tap goes straight on to the
        // following line.
        _isPaint = false;
        return;
    }
    frame->SetActive(true);
    if (auto* group = frame->GetComponent<eng::CanvasGroup>()) {
        eng::Tweens::Kill(group);
        group->SetAlpha(0);
        eng::UiTweens::Fade(group, 1, 0.5f);
    }
    if (auto* portrait = ChildComponent<eng::Image>(frame, "Image")) {
        // Role and mood form the picture's name: role 2 with mood 1 gives dialog/role2_1.
        portrait->SetSprite("dialog/role" + std::to_string(line.roleId) + "_" + std::to_string(line.mood));
        portrait->SetNativeSize();
    }
    StartTyping(ChildComponent<eng::Text>(frame, "Text"), line, kFirstLine);
}

// A null target is allowed: Type still ticks through the text and clears _isPaint at the end, so
// the dialog cannot get stuck on that line.
void DialogMgr::StartTyping(eng::Text* target, const DialogStep& line, float delay) {
    // The line's text and its place are taken now, so a tap before the typing
    // starts finishes this line, not the one before.
    StopTyping();
    contentStr = LineText(line);
    _curText = eng::Handle<eng::Text>(target);
    if (target) target->SetText("");
    _index = 0;
    InvokeRepeating("Type", delay, kTypeStep, &DialogMgr::Type);
}

// _index counts UTF-16 units and is written before it is raised. For "Hi" the ticks write nothing,
// "H" and "Hi", and the fourth finds 3 above 2 and stops, so the line counts as finished one tick
// after its last letter.
void DialogMgr::Type() {
    if (_index > Utf16Length(contentStr)) {
        StopTyping();
        _isPaint = false;
        return;
    }
    if (_curText) _curText->SetText(Utf16Prefix(contentStr, _index));
    ++_index;
}

// Leaves _isPaint alone, because StartTyping calls this at the start of a line that is still to be
// shown. Callers that end a line clear the flag themselves.
void DialogMgr::StopTyping() {
    CancelInvoke("Type");
}

void DialogMgr::OnPointerClick(const eng::PointerEventData&) {
    OnTap();
}

// While a line is being shown the tap puts up the full text and stays on it; otherwise it moves
// on. Taps before the first line or after closing are dropped by _canTouch.
void DialogMgr::OnTap() {
    if (!_canTouch) return;
    if (_isPaint) {
        StopTyping();
        if (_curText) _curText->SetText(contentStr);
        _isPaint = false;
        return;
    }
    NextOrClose();
}

// Shared by taps and the fade-out line. _step goes up before the test, so after the last line it
// equals _count and the dialog closes.
void DialogMgr::NextOrClose() {
    ++_step;
    if (_step < _count) {
        ShowLine();
    } else {
        Close();
    }
}

// Several paths lead here: the last line, an empty dialog and the skip button. closing_ lets the
// first through, so the fades and the delayed OnGoDestroy are started once.
void DialogMgr::Close() {
    if (closing_) return;
    closing_ = true;
    _canTouch = false;
    StopTyping();
    if (_narratorText) _narratorText->GetNode()->SetActive(false);
    SetShown(_zuoObj.Get(), false);
    SetShown(_youObj.Get(), false);
    for (eng::Node* bar : {_topObj.Get(), _bottomObj.Get()}) {
        if (bar) eng::Tweens::ScaleTo(bar, eng::Vec3{1, 0, 0}, kFade);
    }
    if (_bgLayer) eng::UiTweens::Fade(_bgLayer.Get(), 0, kFade);
    if (showImage) eng::UiTweens::Fade(showImage.Get(), 0, kFade);
    SetShown(_skipObj.Get(), false);
    Invoke("OnGoDestroy", kCloseDelay, &DialogMgr::OnGoDestroy);
}

// Skipping goes through the same Close, so the caller's action still runs after a skip.
void DialogMgr::OnSkipClick() {
    if (!_canTouch) return;
    _canTouch = false;
    PlaySound("button");
    Close();
}

// Runs the action at most once, guarded by destroyed_, and while the dialog's node still exists.
void DialogMgr::OnGoDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    PlaySound("ui_guide");
    // The action may rebuild the screen under the dialog: take it out first.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    if (action) action();
    eng::Destroy(GetNode());
}

// The skip handler is the one method registered here; other taps arrive through OnPointerClick.
void DialogMgr::Register() {
    eng::RegisterComponent<DialogMgr>("DialogMgr")
        .Field("_bgLayer", &DialogMgr::_bgLayer)
        .Field("_zuoObj", &DialogMgr::_zuoObj)
        .Field("_youObj", &DialogMgr::_youObj)
        .Field("_skipObj", &DialogMgr::_skipObj)
        .Field("_topObj", &DialogMgr::_topObj)
        .Field("_bottomObj", &DialogMgr::_bottomObj)
        .Field("sprite_rens", &DialogMgr::sprite_rens)
        .Field("_narratorText", &DialogMgr::_narratorText)
        .Field("showImage", &DialogMgr::showImage)
        .Method("OnSkipClick", &DialogMgr::OnSkipClick);
}
