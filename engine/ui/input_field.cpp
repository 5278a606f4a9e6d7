/*
 * Edits a UTF-8 string and shares one focus among the input fields. AppendText and Backspace build
 * a new string and pass it to Set, which cleans it, stores it, refreshes the shown nodes through
 * Sync and then notifies. The focus is a single handle in FocusedHandle(), so activating a field
 * first ends the editing of another.
 */
#include "engine/ui/input_field.h"

#include <cstdint>

namespace eng {
namespace {

Handle<InputField>& FocusedHandle() {
    static Handle<InputField> focused;
    return focused;
}

// Length of the well-formed sequence starting at s[i], or 0.
size_t SequenceLength(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
    } else
        return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80, for example, decodes to 0 in two bytes, below the minimum of 0x80, and is refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string SanitizeInputText(std::string_view utf8, size_t limit) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(utf8, i);
        if (n == 0) {
            // Skips one byte and tries again, so a broken sequence does not take the valid text
            // after it along.
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(utf8[i]);
        const bool control = n == 1 && (b < 0x20 || b == 0x7F);
        if (!control) {
            // The limit counts code points, not bytes, and 0 means none. Dropped control
            // characters, line breaks among them, use up no room.
            if (limit > 0 && count >= limit) break;
            out.append(utf8.substr(i, n));
            ++count;
        }
        i += n;
    }
    return out;
}

size_t Utf8Length(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void InputField::Set(std::string_view text, bool notify) {
    std::string clean = SanitizeInputText(text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0);
    // Compared after cleaning: with a limit of 3, adding "d" to "abc" gives "abc" again and no
    // event.
    if (clean == text_) return;
    text_ = std::move(clean);
    Sync();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
    if (!IsInteractable() || utf8.empty()) return;
    std::string joined = text_;
    joined.append(utf8);
    Set(joined, true);
}

void InputField::Backspace() {
    if (!IsInteractable() || text_.empty()) return;
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    Set(std::string_view(text_).substr(0, cut), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || IsFocused()) return;
    if (InputField* other = Focused()) other->DeactivateInputField();
    FocusedHandle() = this;
    Sync();
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    // Cleared before `onEndEdit` runs, so listeners see the field unfocused and a nested call
    // returns at once.
    FocusedHandle().Reset();
    Sync();
    onEndEdit.Invoke(text_);
}

bool InputField::IsFocused() const {
    return FocusedHandle().Get() == this;
}

InputField* InputField::Focused() {
    return FocusedHandle().Get();
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::RemapReferences(const CloneMap& map) {
    textComponent = map.Map(textComponent);
    placeholder = map.Map(placeholder);
    onValueChanged.Remap(map);
    onEndEdit.Remap(map);
}

void InputField::Sync() const {
    if (Text* t = textComponent.Get()) t->text = text_;
    // The placeholder depends on focus as well as text, which is why both focus changes call Sync.
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !IsFocused());
}

}  // namespace eng
