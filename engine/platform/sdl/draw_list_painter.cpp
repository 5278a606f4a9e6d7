/*
 * Draws a frame's sprite, text and dim commands with an SDL renderer, in list order, so later ones
 * cover earlier ones. A CanvasPixels made from the target size turns quad corners into pixels, and
 * each quad is then handled as an origin with two edge vectors. Upright quads become rectangle
 * copies or fills; shapes that do not fit a rectangle go out as triangle fans. The layer for a dim
 * with holes is kept between paints and made again when the size changes.
 */
#include "engine/platform/sdl/draw_list_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/sdl/fill_geometry.h"

namespace eng {
namespace {

constexpr float kEpsilon = 1e-3f;

// Signs are not checked, so a mirrored quad counts as upright as well; callers handle the
// mirroring.
bool Upright(Vec2 across, Vec2 up) {
    return std::abs(across.y) < kEpsilon && std::abs(up.x) < kEpsilon;
}
// The picture's width runs up or down the screen and its height across it.
bool QuarterTurned(Vec2 across, Vec2 up) {
    return std::abs(across.x) < kEpsilon && std::abs(up.y) < kEpsilon;
}

SDL_FPoint Point(Vec2 v) {
    return {v.x, v.y};
}

// A fan of points (see FillRegion) through SDL_RenderGeometry.
void DrawFan(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    // Fewer than three points make no triangle, and the unsigned `size() - 2` below would wrap
    // round.
    if (vertices.size() < 3) return;
    std::vector<int> indices;
    indices.reserve((vertices.size() - 2) * 3);
    // Every triangle shares point 0: four points give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    if (texture) {
        // Vertex colours tint; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

LineAlign HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return LineAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: return LineAlign::Right;
        default: return LineAlign::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: return 0;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight: return 2;
        default: return 1;
    }
}

}  // namespace

// The larger ratio becomes the scale: a target twice as wide and three times as high as the canvas
// gets 3. The canvas then covers the target on both axes and may stick out on one.
CanvasPixels::CanvasPixels(int widthPixels, int heightPixels)
    : scale(std::max(widthPixels / kCanvasWidth, heightPixels / kCanvasHeight)),
      halfWidth(widthPixels * 0.5f),
      halfHeight(heightPixels * 0.5f) {}

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, std::move(fontFile)) {}

void DrawListPainter::Paint(const DrawList& list, int width, int height) {
    const CanvasPixels map(width, height);
    for (const DrawCommand& cmd : list) {
        switch (cmd.kind) {
            case DrawCommand::Kind::Sprite: DrawSprite(cmd.sprite, map); break;
            case DrawCommand::Kind::Text: DrawText(cmd.text, map); break;
            case DrawCommand::Kind::Dim: DrawDim(cmd.dim, width, height); break;
        }
    }
    sprites_.EndFrame();
    texts_.EndFrame();
}

// Tries the simplest way of drawing first: a rectangle for an upright quad, then a turned copy for
// a whole picture at a quarter turn, then a fan of points for what remains. Invisible colours,
// empty fills and collapsed quads return early, before a texture is asked for.
void DrawListPainter::DrawSprite(const SpriteCommand& cmd, const CanvasPixels& map) {
    const SDL_Color color = ToSdlColor(cmd.color);
    if (color.a == 0) return;
    const FillRegion region = ComputeFillRegion(cmd.fill, cmd.fillAmount, cmd.fillFromEnd);
    if (region.fan.empty()) return;

    // The quad as a parallelogram: origin at its bottom-left corner, `across`
    // to the bottom-right one and `up` to the top-left one, in pixels.
    const Vec2 origin = map(cmd.quad.corner[0]);
    const Vec2 across = map(cmd.quad.corner[1]) - origin;
    // Pixel y runs down, so `up.y` is negative for an upright sprite that is not mirrored.
    const Vec2 up = map(cmd.quad.corner[3]) - origin;
    const float drawnWidth = across.Length(), drawnHeight = up.Length();
    if (drawnWidth < kEpsilon || drawnHeight < kEpsilon) return;

    // Stays null for a command without a sprite name, which is drawn as a plain coloured shape.
    SDL_Texture* texture = nullptr;
    int texWidth = 0, texHeight = 0;
    if (!cmd.sprite.empty()) {
        const auto t = sprites_.Get(cmd.sprite, drawnWidth, drawnHeight);
        if (!t) return;  // missing: logged once by the cache
        texture = t->texture;
        texWidth = t->width;
        texHeight = t->height;
    }

    if (region.isRect && Upright(across, up)) {
        float u0 = region.uMin, u1 = region.uMax, v0 = region.vMin, v1 = region.vMax;
        SDL_Rect src{0, 0, texWidth, texHeight};
        if (texture) {
            // Whole texels only; the rectangle drawn follows the rounding so
            // the picture is never stretched.
            const int sx0 = static_cast<int>(std::lround(u0 * texWidth)),
                      sx1 = static_cast<int>(std::lround(u1 * texWidth));
            // `v` counts from the bottom but texture rows count from the top, so the ends swap:
            // the lower half (v 0 to 0.5) of a 100-row texture is rows 50 to 100.
            const int sy0 = static_cast<int>(std::lround((1 - v1) * texHeight));
            const int sy1 = static_cast<int>(std::lround((1 - v0) * texHeight));
            // A very small fill can round to no texels: 0.004 of 100 columns is 0, and nothing is
            // drawn.
            if (sx1 <= sx0 || sy1 <= sy0) return;
            src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
            // The fractions are taken back from the rounded texels: a fill to 0.33 of 10 columns
            // copies 3 of them, so the rectangle ends at 0.3 of the width.
            u0 = static_cast<float>(sx0) / texWidth;
            u1 = static_cast<float>(sx1) / texWidth;
            v0 = 1 - static_cast<float>(sy1) / texHeight;
            v1 = 1 - static_cast<float>(sy0) / texHeight;
        }
        const float x0 = origin.x + across.x * u0, x1 = origin.x + across.x * u1;
        const float y0 = origin.y + up.y * v0, y1 = origin.y + up.y * v1;
        // A mirrored quad has its ends in reverse order; min and abs give SDL a rectangle of
        // positive size.
        const SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        if (!texture) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        // That rectangle no longer knows its direction, so the flip flags carry the mirroring,
        // read from the signs of the edges.
        const int flip = (across.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (up.y > 0 ? SDL_FLIP_VERTICAL : 0);
        // Modulation stays on the texture between draws, so it is set before each copy.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }

    // A whole picture turned by a quarter: SDL would draw the two triangles of
    // this axis-aligned quad as a plain, unturned copy, so it is drawn as a
    // turned copy instead.
    if (texture && region.isRect && QuarterTurned(across, up) && region.uMin <= 0 && region.vMin <= 0 &&
        region.uMax >= 1 && region.vMax >= 1) {
        // SDL turns the rectangle about its centre, so it is given with its unturned size. With
        // across (0, 200) and up (100, 0) it is 200 by 100, and covers 100 by 200 once turned.
        const float w = std::abs(across.y), h = std::abs(up.x);
        const Vec2 centre = origin + (across + up) * 0.5f;
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        // SDL angles run clockwise: at 90 degrees the picture's top points right, which is `up.x >
        // 0`. Its right side then points down, so across (0, -200) with up (100, 0) needs the
        // mirror.
        const double angle = up.x > 0 ? 90.0 : 270.0;  // a mirror flips the width, not the height
        const bool mirrored = (across.y > 0) != (up.x > 0);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }

    std::vector<SDL_Vertex> vertices;
    vertices.reserve(region.fan.size());
    for (const Vec2& uv : region.fan) {
        // Fan points are fractions of the quad, so the two edge vectors place them correctly for
        // any rotation or skew.
        const Vec2 p = origin + across * uv.x + up * uv.y;
        vertices.push_back({Point(p), color, {uv.x, 1 - uv.y}});
    }
    DrawFan(renderer_, texture, vertices);
}

// Works from the top-left corner of the box, with y down, unlike DrawSprite. The text is fetched
// as a texture for its style in pixels, then placed in the box by its alignment.
void DrawListPainter::DrawText(const TextCommand& cmd, const CanvasPixels& map) {
    const SDL_Color color = ToSdlColor(cmd.color);
    if (color.a == 0 || cmd.text.empty()) return;
    const Vec2 topLeft = map(cmd.box.corner[3]);
    const Vec2 across = map(cmd.box.corner[2]) - topLeft;  // top-left to top-right
    const Vec2 down = map(cmd.box.corner[0]) - topLeft;    // top-left to bottom-left
    const float boxWidth = across.Length(), boxHeight = down.Length();
    // A box without width or height still needs directions to place text. The fallback for down is
    // across turned by a quarter: (1, 0) gives (0, 1).
    const Vec2 acrossUnit = boxWidth > kEpsilon ? across / boxWidth : Vec2{1, 0};
    const Vec2 downUnit = boxHeight > kEpsilon ? down / boxHeight : Vec2{-acrossUnit.y, acrossUnit.x};

    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(cmd.fontSize * map.scale));
    // A font under half a pixel rounds to 0 and is not drawn.
    if (style.pixelSize < 1) return;
    style.color = color;
    if (cmd.outline) {
        style.outlinePixels = std::max(1, static_cast<int>(std::lround(cmd.outlineWidth * map.scale)));
        style.outlineColor = ToSdlColor(cmd.outlineColor);
    }
    // 0 stands for no wrapping, so a wrapped box is kept to at least 1. The epsilon stops a width
    // of 199.9995 from being cut to 199.
    style.wrapWidth = cmd.wrap ? std::max(1, static_cast<int>(std::floor(boxWidth + kEpsilon))) : 0;
    style.align = HorizontalOf(cmd.align);
    const auto t = texts_.Get(cmd.text, style);
    if (!t) return;

    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // Text wider than its box gets a negative offset: 120 pixels centred in 100 start at -10 and
    // stick out equally on both sides.
    const float x = style.align == LineAlign::Left ? 0
        : style.align == LineAlign::Right          ? boxWidth - w
                                                   : (boxWidth - w) / 2;
    const int vertical = VerticalOf(cmd.align);
    const float y = vertical == 0 ? 0 : vertical == 2 ? boxHeight - h : (boxHeight - h) / 2;

    // Both directions must also be positive, because this copy passes no flip; mirrored text takes
    // the fan below.
    if (Upright(acrossUnit, downUnit) && acrossUnit.x > 0 && downUnit.y > 0) {
        // Whole pixels keep the letters sharp.
        const SDL_FRect dst{std::round(topLeft.x + x), std::round(topLeft.y + y), w, h};
        // The style already carries the text and outline colours, so the tint stays white and only
        // the alpha is applied here.
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->texture, color.a);
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        return;
    }
    const Vec2 p0 = topLeft + acrossUnit * x + downUnit * y;
    const SDL_Color tint{255, 255, 255, color.a};
    // Clockwise from the top-left. The box is measured downwards here, so texture `v` needs no
    // turning over.
    const std::vector<SDL_Vertex> vertices = {
        {Point(p0), tint, {0, 0}},
        {Point(p0 + acrossUnit * w), tint, {1, 0}},
        {Point(p0 + acrossUnit * w + downUnit * h), tint, {1, 1}},
        {Point(p0 + downUnit * h), tint, {0, 1}},
    };
    DrawFan(renderer_, t->texture, vertices);
}

// `width` and `height` must be those of the current target, since the layer is stretched over all
// of it at the end.
void DrawListPainter::DrawDim(const DimCommand& cmd, int width, int height) {
    const SDL_Color color = ToSdlColor(cmd.color);
    if (color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (cmd.cutouts.empty()) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, nullptr);
        return;
    }
    // The dim with its holes goes into a layer of its own first, then over the frame.
    if (!dimLayer_ || dimWidth_ != width || dimHeight_ != height) {
        dimLayer_.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        // After a failure the layer stays null: this dim is left out and the next one with holes
        // tries again.
        if (!dimLayer_) {
            LogError(std::string("renderer: cannot make the dim layer: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(dimLayer_.get(), SDL_BLENDMODE_BLEND);
        dimWidth_ = width;
        dimHeight_ = height;
    }
    // The frame may itself be drawn into a texture, so the current target is remembered and put
    // back before the final copy.
    SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, dimLayer_.get());
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
    // Holes: written, not blended, as fully transparent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Blending a colour with alpha 0 would leave the dim unchanged. Overwriting clears it, and
    // overlapping holes do no harm.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    const CanvasPixels map(width, height);
    for (const Quad& hole : cmd.cutouts) {
        const Vec2 origin = map(hole.corner[0]);
        const Vec2 across = map(hole.corner[1]) - origin;
        const Vec2 up = map(hole.corner[3]) - origin;
        if (Upright(across, up)) {
            const Vec2 far = origin + across + up;
            const SDL_FRect r{std::min(origin.x, far.x), std::min(origin.y, far.y), std::abs(across.x), std::abs(up.y)};
            SDL_RenderFillRectF(renderer_, &r);
            continue;
        }
        const SDL_Color clear{0, 0, 0, 0};
        // Without a texture the geometry uses the renderer's own blend mode, so turned holes
        // overwrite the dim as well.
        DrawFan(renderer_, nullptr,
                {{Point(origin), clear, {0, 0}},
                 {Point(origin + across), clear, {0, 0}},
                 {Point(origin + across + up), clear, {0, 0}},
                 {Point(origin + up), clear, {0, 0}}});
    }
    SDL_SetRenderTarget(renderer_, frame);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The copy blends by the mode set on the layer when it was made: the frame shows unchanged
    // through the holes and is dimmed elsewhere.
    SDL_RenderCopy(renderer_, dimLayer_.get(), nullptr, nullptr);
}

}  // namespace eng
