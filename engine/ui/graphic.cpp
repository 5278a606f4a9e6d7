/*
 * Gives graphics their default hit test: the node's rect, whatever the colour.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/node.h"
#include "engine/ui/ui_space.h"

namespace eng {

bool Graphic::HitTest(Vec3 world) const {
    const Node* n = GetNode();
    return n && n->HasRect() && RectContainsWorld(n, world);
}

}  // namespace eng
