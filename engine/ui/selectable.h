#pragma once
// The base of the widgets that react to taps (Button, Toggle, Dropdown,
// InputField). A widget takes the presses, releases and taps that land on
// it or its children, so none of them reach a handler further up. One that
// is not interactable, or sits under a canvas group that is not, still
// takes them but does nothing with them.
#include "engine/scene/clone.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    // Interactable itself, active, enabled, and no canvas group above says no.
    bool IsInteractable() const;
    // Held down by a pointer right now.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

protected:
    Selectable() = default;
    Selectable(const Selectable& other)
        : Component(other), IPointerDownHandler(other), IPointerUpHandler(other), interactable(other.interactable) {}
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace eng
