#pragma once
// The window's renderer: each frame is drawn into a texture the size of the
// window's drawable area, then copied to the window and shown. The texture
// keeps the last frame, so a screenshot between frames reads exactly what
// is on screen.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/sdl/draw_list_painter.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/render/draw_list.h"

namespace eng {

class WindowRenderer final : public Renderer {
public:
    // A hardware renderer with vsync when there is one, else SDL's software
    // one. Null, with a log line, when neither can draw into `window`.
    static std::unique_ptr<WindowRenderer> Create(SDL_Window* window);
    ~WindowRenderer() override;

    void Render(const DrawList& list) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }

    // Reads the drawable size again (after the window changed size).
    void UpdateSize();

private:
    WindowRenderer(RendererPtr renderer, std::string name);
    bool EnsureFrame();

    RendererPtr renderer_;
    std::string name_;
    int width_ = 1;
    int height_ = 1;
    TexturePtr frame_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool rendered_ = false;
    std::unique_ptr<DrawListPainter> painter_;
};

}  // namespace eng
