#pragma once
// Tweens of UI values, over the generic value tween (tweens.h). Each one's
// target is the component it changes, so it dies silently with that
// component (and so with its node), and `Tweens::Kill(image)` stops it;
// `Tweens::Kill(node)` stops only the node's own tweens (moves, scales...).
// A null component gives an inert tween and a log line.
//
//   UiTweens::Fade(panelImage, 0.6f, 0.5f);
//   UiTweens::Fade(group, 0, 0.3f).OnComplete([h = Handle<Node>(node)] { ... });
//   UiTweens::Fill(energyBar, 0.5f, 0.8f).SetDelay(0.4f);
//   UiTweens::ScrollX(houseScroll, 0.5f, 0.5f);
#include "engine/base/color.h"
#include "engine/base/vec.h"
#include "engine/tween/tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class ScrollRect;

class UiTweens {
public:
    // The colour's alpha of an image or a text.
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    // The whole colour, alpha included.
    static Tween ColorTo(Graphic* graphic, Color color, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Fill(Image* image, float amount, float duration);
    static Tween Scroll(ScrollRect* scroll, Vec2 normalized, float duration);
    static Tween ScrollX(ScrollRect* scroll, float x, float duration);
    static Tween ScrollY(ScrollRect* scroll, float y, float duration);
};

}  // namespace eng
