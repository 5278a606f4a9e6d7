#pragma once
// Draws a draw list onto an SDL renderer's current target: the window's
// frame texture or the headless software canvas. Both renderers share it, so
// a headless screenshot shows what the window shows.
//
// - Sprites: a textured quad tinted by the command's colour; a plain-colour
//   quad when the sprite path is empty; the fill amount shows part of it
//   (see fill_geometry.h). Upright quads are copied as rectangles, turned
//   ones and radial fills go through SDL_RenderGeometry.
// - Texts: laid out in their box (alignment, wrapping), drawn at the box's
//   pixel size so letters stay sharp; turned boxes turn the text.
// - Dims: the whole target darkened except inside the cut-outs, which stay
//   exactly as drawn below.
#include <SDL.h>

#include <string>

#include "engine/base/vec.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/sprite_textures.h"
#include "engine/platform/sdl/text_textures.h"
#include "engine/render/draw_list.h"

namespace eng {

// Canvas units to the pixels of a target of the given size: the canvas
// centred, scaled by max(width / 1280, height / 720), y down.
struct CanvasPixels {
    CanvasPixels(int widthPixels, int heightPixels);
    Vec2 operator()(Vec2 canvas) const { return {canvas.x * scale + halfWidth, halfHeight - canvas.y * scale}; }
    float scale;
    float halfWidth;
    float halfHeight;
};

class DrawListPainter {
public:
    // `fontFile` empty: FindTextFont().
    explicit DrawListPainter(SDL_Renderer* renderer, std::string fontFile = {});
    DrawListPainter(const DrawListPainter&) = delete;
    DrawListPainter& operator=(const DrawListPainter&) = delete;

    // Draws `list` in order onto the current target (`width` x `height`
    // pixels), over what is there, then frees stale textures.
    void Paint(const DrawList& list, int width, int height);

    SpriteTextures& Sprites() { return sprites_; }
    TextTextures& Texts() { return texts_; }

private:
    void DrawSprite(const SpriteCommand& cmd, const CanvasPixels& map);
    void DrawText(const TextCommand& cmd, const CanvasPixels& map);
    void DrawDim(const DimCommand& cmd, int width, int height);

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextTextures texts_;
    TexturePtr dimLayer_;
    int dimWidth_ = 0;
    int dimHeight_ = 0;
};

}  // namespace eng
