/*
 * Builds tweens that read and write one UI value through a pair of lambdas handed to the generic
 * Tweens::To. The factories share one path: Missing turns away a null component, the tween is
 * made, and SetTarget ties it to the component.
 */
#include "engine/ui/ui_tweens.h"

#include <string_view>

#include "engine/base/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace eng {
namespace {

// True tells the caller to return an empty Tween. It has to run before the tween is built, since
// the lambdas use the pointer unchecked.
bool Missing(const void* target, std::string_view what) {
    if (target) return false;
    LogError(std::string("tween: a ") + std::string(what) + " tween on a null component is ignored");
    return true;
}

}  // namespace

Tween UiTweens::Fade(Graphic* g, float alpha, float duration) {
    if (Missing(g, "fade")) return {};
    // The lambdas hold a raw pointer; SetTarget is what stops them from running once the component
    // is gone.
    return Tweens::To<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration)
        .SetTarget(g);
}

Tween UiTweens::ColorTo(Graphic* g, Color color, float duration) {
    if (Missing(g, "colour")) return {};
    // This writes alpha too, so a Fade running on the same graphic competes with it for that
    // channel.
    return Tweens::To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration).SetTarget(g);
}

Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    if (Missing(group, "group fade")) return {};
    // This moves the factor the UI walk multiplies into everything below the group; the graphics
    // keep their own alpha.
    return Tweens::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, duration)
        .SetTarget(group);
}

Tween UiTweens::Fill(Image* image, float amount, float duration) {
    if (Missing(image, "fill")) return {};
    return Tweens::To<float>([image] { return image->fillAmount; }, [image](float f) { image->SetFillAmount(f); },
                             amount, duration)
        .SetTarget(image);
}

Tween UiTweens::Scroll(ScrollRect* scroll, Vec2 normalized, float duration) {
    if (Missing(scroll, "scroll")) return {};
    return Tweens::To<Vec2>([scroll] { return scroll->NormalizedPosition(); },
                            [scroll](Vec2 p) { scroll->SetNormalizedPosition(p); }, normalized, duration)
        .SetTarget(scroll);
}

Tween UiTweens::ScrollX(ScrollRect* scroll, float x, float duration) {
    if (Missing(scroll, "scroll")) return {};
    // ScrollX and ScrollY drive one axis each, so they can run together with different durations,
    // while Scroll sets both.
    return Tweens::To<float>([scroll] { return scroll->HorizontalNormalizedPosition(); },
                             [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, x, duration)
        .SetTarget(scroll);
}

Tween UiTweens::ScrollY(ScrollRect* scroll, float y, float duration) {
    if (Missing(scroll, "scroll")) return {};
    return Tweens::To<float>([scroll] { return scroll->VerticalNormalizedPosition(); },
                             [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, y, duration)
        .SetTarget(scroll);
}

}  // namespace eng
