/*
 * Holds one shared sampler and passes it lookups with uv clamped to 0 to 1; without a sampler the
 * answer is nullopt.
 */
#include "engine/ui/sprite_alpha.h"

#include <algorithm>

namespace eng {
namespace {
SpriteAlphaSampler& Sampler() {
    static SpriteAlphaSampler sampler;
    return sampler;
}
}  // namespace

void SetSpriteAlphaSampler(SpriteAlphaSampler sampler) {
    Sampler() = std::move(sampler);
}

std::optional<float> SampleSpriteAlpha(std::string_view sprite, Vec2 uv) {
    const SpriteAlphaSampler& s = Sampler();
    if (!s) return std::nullopt;
    return s(sprite, {std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f)});
}

}  // namespace eng
