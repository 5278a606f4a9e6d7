/*
 * Builds the sprite command for a picture and decides which taps hit it. AppendDraw reads the
 * public fields afresh at each call, so changes to them need no notice. HitTest starts from the
 * base rect test and narrows it by the picture's alpha.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/res/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite_alpha.h"
#include "engine/ui/ui_space.h"

namespace eng {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetNativeSize() {
    Node* n = GetNode();
    if (!n || sprite.empty()) return false;
    const auto asset = Res().LoadSprite(sprite);
    if (!asset) return false;
    n->EnableRect();
    // With both anchors at one point the size delta is the full size; with stretched anchors it
    // would add to the parent's span.
    n->SetAnchorMax(n->AnchorMin());
    n->SetSizeDelta({static_cast<float>(asset->size.width), static_cast<float>(asset->size.height)});
    return true;
}

void Image::AppendDraw(const UiState& state, DrawList& out) const {
    const Node* n = GetNode();
    if (!n || !n->HasRect()) return;
    const float alpha = color.a * state.alpha;
    if (alpha <= 0) return;
    // Clamped again because `fillAmount` can be set directly, past SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod != FillMethod::None && amount <= 0) return;

    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    SpriteCommand& s = cmd.sprite;
    s.sprite = sprite;
    s.quad = CanvasQuad(n);
    s.color = color.WithAlpha(alpha);
    s.fill = fillMethod;
    s.fillAmount = fillMethod == FillMethod::None ? 1.0f : amount;
    if (fillMethod == FillMethod::Radial360) {
        s.fillFromEnd = fillClockwise;
        s.radialStart = static_cast<uint8_t>(std::clamp(fillOrigin, 0, 3));
    } else {
        // For the other methods just 1 means the far end; any other origin counts as 0.
        s.fillFromEnd = fillOrigin == 1;
    }
    s.clip = state.clip;
    out.push_back(std::move(cmd));
}

bool Image::HitTest(Vec3 world) const {
    if (!Graphic::HitTest(world)) return false;
    if (alphaHitTestMinimumThreshold <= 0 || sprite.empty()) return true;
    const Node* n = GetNode();
    const Rect r = n->LocalRect();
    // An empty rect has no picture position to sample, and the division below needs a size above
    // 0.
    if (r.width <= 0 || r.height <= 0) return true;
    const Vec2 local = n->WorldToLocal(world).xy();
    // Position within the rect from 0 to 1: local x 0 in a rect from -50, 100 wide, gives 0.5.
    const Vec2 uv{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    const std::optional<float> a = SampleSpriteAlpha(sprite, uv);
    return !a || *a >= alphaHitTestMinimumThreshold;
}

}  // namespace eng
