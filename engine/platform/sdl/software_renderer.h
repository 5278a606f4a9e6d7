#pragma once
// The headless canvas: SDL's software renderer drawing into a surface in
// memory. It needs no display and no SDL_Init(SDL_INIT_VIDEO), so headless
// runs and tests draw exactly what the window would and write it as PNG.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/sdl/draw_list_painter.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/render/draw_list.h"

namespace eng {

class SoftwareRenderer final : public Renderer {
public:
    // `fontFile` empty: FindTextFont().
    explicit SoftwareRenderer(int widthPixels = 1280, int heightPixels = 720, std::string fontFile = {});
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // False when SDL could not make the canvas (logged); Render then draws nothing.
    bool Ok() const { return painter_ != nullptr; }

    // Clears to the background colour and draws the list.
    void Render(const DrawList& list) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }

    void SetBackground(SDL_Color color) { background_ = color; }
    // The last frame's pixel at (x, y), origin top-left; transparent outside.
    SDL_Color PixelAt(int x, int y) const;
    SDL_Surface* Surface() const { return surface_.get(); }
    DrawListPainter* Painter() const { return painter_.get(); }

private:
    int width_;
    int height_;
    SDL_Color background_{0, 0, 0, 255};
    bool rendered_ = false;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<DrawListPainter> painter_;  // last: its textures go before the renderer
};

}  // namespace eng
