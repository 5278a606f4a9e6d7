/*
 * Combines the widget's own flag and active state with the state UiStateOf finds for its node.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_walk.h"

namespace eng {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled() || !GetNode()) return false;
    return UiStateOf(GetNode()).interactable;
}

}  // namespace eng
