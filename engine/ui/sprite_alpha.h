#pragma once
// Where the alpha hit test of images gets pixel alpha from. The engine
// itself decodes no pictures; a front end that has them decoded (the SDL
// renderer, the headless software renderer) registers a sampler. Tests
// register their own.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/vec.h"

namespace eng {

// Alpha (0 to 1) of the picture at `uv` (0 to 1 across its width and
// height, origin bottom-left), or nothing when the picture's pixels are not known.
using SpriteAlphaSampler = std::function<std::optional<float>(std::string_view sprite, Vec2 uv)>;

// Replaces the sampler (an empty one removes it).
void SetSpriteAlphaSampler(SpriteAlphaSampler sampler);
std::optional<float> SampleSpriteAlpha(std::string_view sprite, Vec2 uv);

}  // namespace eng
