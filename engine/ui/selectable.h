#pragma once
// The base of the widgets that react to taps (Button, Toggle, Dropdown,
// InputField). A widget that is not interactable, or sits under a canvas
// group that is not, still catches its taps (they do not reach what is
// behind it) but does nothing with them.
#include "engine/scene/clone.h"
#include "engine/scene/component.h"

namespace eng {

class Selectable : public Component {
public:
    bool interactable = true;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    // Interactable itself, active, enabled, and no canvas group above says no.
    bool IsInteractable() const;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
};

}  // namespace eng
