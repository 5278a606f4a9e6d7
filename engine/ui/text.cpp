/*
 * Turns a label that has text, a rect and some opacity into one draw command, multiplying the
 * inherited alpha into both colours and the node's scale into font size and outline width.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/units.h"
#include "engine/ui/ui_space.h"

namespace eng {

void Text::AppendDraw(const UiState& state, DrawList& out) const {
    const Node* n = GetNode();
    if (!n || !n->HasRect() || text.empty()) return;
    const float alpha = color.a * state.alpha;
    if (alpha <= 0) return;
    // The size on the canvas follows the node's scale (a popping label grows with it).
    const float scale = std::fabs(n->WorldScale().y) * kCanvasUnitsPerWorldUnit;
    // Only the vertical scale counts, and its sign is dropped so a flipped node keeps its size. A
    // font size of 24 at scale 0.02 is 0.48, which rounds to 0 and draws nothing.
    const int size = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    if (size <= 0) return;

    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    TextCommand& t = cmd.text;
    t.text = text;
    t.box = CanvasQuad(n);
    t.fontSize = size;
    t.color = color.WithAlpha(alpha);
    t.outline = outline;
    t.outlineColor = outlineColor.WithAlpha(outlineColor.a * state.alpha);
    t.outlineWidth = outlineWidth * scale;
    t.align = alignment;
    t.wrap = wrap;
    t.clip = state.clip;
    out.push_back(std::move(cmd));
}

}  // namespace eng
