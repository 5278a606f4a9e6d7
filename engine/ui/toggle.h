#pragma once
// A toggle: a tap flips `IsOn` and runs `onValueChanged(isOn)`. Its
// `graphic` (the tick) is shown only while it is on. Toggles that share a
// `ToggleGroup` are exclusive: turning one on turns the others off; unless
// the group allows it, the toggle that is on cannot be turned off by a tap.
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Toggle;

class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : Cloneable(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    // The active toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(const Toggle* t);
    void NotifyOn(const Toggle* t);
    std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Runs onValueChanged when the value changes.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    Handle<ToggleGroup> group_;
    bool isOn_ = false;
};

}  // namespace eng
