/*
 * Switches toggles and keeps those sharing a group exclusive. Toggles join their group when
 * enabled and leave it when disabled, so NotifyOn reaches registered members only. Set stores the
 * new state, updates the graphic, has the group switch the others off, and calls onValueChanged
 * last, so a listener sees the group already settled.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace eng {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_) {
        Toggle* t = h.Get();
        if (t && t->IsOn() && t->IsActiveAndEnabled()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop because Set otherwise refuses to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(const Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyOn(const Toggle* on) {
    // Works on a copy because Set runs listeners, which may register or unregister toggles and so
    // change toggles_ during the loop.
    const std::vector<Handle<Toggle>> members = toggles_;
    for (const Handle<Toggle>& h : members) {
        Toggle* t = h.Get();
        if (t && t != on && t->IsOn()) t->Set(false, true);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (!on && grouped && !group->allowSwitchOff && isOn_) {
        // The one toggle on in an exclusive group stays on.
        bool another = false;
        for (Toggle* t : group->ActiveToggles()) another = another || t != this;
        if (!another) return;
    }
    if (on == isOn_) return;
    // Must be stored before NotifyOn: the other toggle's Set(false) looks for another one that is
    // on, and finding this one is what lets it go off.
    isOn_ = on;
    ShowGraphic();
    if (on && grouped) group->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::RemapReferences(const CloneMap& map) {
    graphic = map.Map(graphic);
    group_ = map.Map(group_);
    onValueChanged.Remap(map);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

}  // namespace eng
