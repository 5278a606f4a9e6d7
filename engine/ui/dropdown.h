#pragma once
// A drop-down list: `options`, the chosen index `Value()`, and
// `onValueChanged(index)` when the choice changes. `captionText` (if set)
// shows the chosen option's text. A tap opens the list: one row per option,
// hung under the drop-down on top of its canvas, with a clear blocker behind
// it; a tap on a row chooses it and closes the list, a tap anywhere else
// just closes it.
#include <string>
#include <vector>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng {

struct DropdownOption {
    std::string text;
    std::string sprite;  // unused by the list rows; kept for callers that store one
};

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
public:
    Dropdown() = default;
    Dropdown(const Dropdown& other);

    std::vector<DropdownOption> options;
    Handle<Text> captionText;
    Event<int> onValueChanged;
    // The rows of the open list.
    float itemHeight = 40;
    int itemFontSize = 24;
    Color itemColor = Color::White();
    Color selectedItemColor = Color(0.85f, 0.85f, 0.85f, 1);
    Color itemTextColor = Color::Black();

    int Value() const { return value_; }
    // Clamped to the options; runs onValueChanged when the value changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    // Clears the options; the value goes back to 0 (without an event).
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOption(std::string text) {
        options.push_back({std::move(text), {}});
        RefreshShownValue();
    }
    // Shows the chosen option in `captionText` (after changing `options` directly).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    Node* ListNode() const { return list_.Get(); }

    void OnPointerClick(const PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override {
        Selectable::OnDisable();
        Hide();
    }

private:
    void Set(int value, bool notify);
    int Clamped(int value) const;

    int value_ = 0;
    Handle<Node> list_;
    Handle<Node> blocker_;
};

}  // namespace eng
