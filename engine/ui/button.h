#pragma once
// A button: a tap (press and release over it) runs `onClick`'s listeners in
// the order they were added, when the button is interactable.
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> onClick;

    // Runs the listeners as a tap would (nothing when not interactable).
    void Press();

    void OnPointerClick(const PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override { onClick.Remap(map); }
};

}  // namespace eng
