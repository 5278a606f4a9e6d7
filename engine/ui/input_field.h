#pragma once
// A one-line text entry. `GetText()` is its text; `onValueChanged(text)`
// runs on every change, `onEndEdit(text)` when editing ends (a tap
// elsewhere, Enter through the front end, or DeactivateInputField).
//
// A tap focuses the field. Typing is a seam: the front end sends the
// focused field's keys and text input through AppendText / Backspace /
// DeactivateInputField (find it with `InputField::Focused()`). Control
// characters and malformed UTF-8 are dropped; `characterLimit` (when above
// 0) caps the length in characters.
//
// `textComponent` shows the text; `placeholder` shows only while the text is
// empty and the field is not focused.
#include <string>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng {

class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    // Text entry (when interactable).
    void AppendText(std::string_view utf8);
    void Backspace();

    void ActivateInputField();
    // Ends editing: runs onEndEdit when the field was focused.
    void DeactivateInputField();
    bool IsFocused() const;
    // The field being edited, if any.
    static InputField* Focused();

    void OnPointerClick(const PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override { Sync(); }
    void OnDisable() override;
    void LateUpdate() override { Sync(); }

private:
    void Set(std::string_view text, bool notify);
    void Sync() const;

    std::string text_;
};

// Keeps the well-formed, printable part of `utf8`, at most `limit` characters (0: no limit).
std::string SanitizeInputText(std::string_view utf8, size_t limit = 0);
// The number of characters (code points) in well-formed UTF-8.
size_t Utf8Length(std::string_view utf8);

}  // namespace eng
