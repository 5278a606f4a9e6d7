/*
 * Draws a draw list into an off-screen texture and shows that texture in the window. Create picks
 * the first SDL renderer that can also make such a texture. Render rereads the output size, lets
 * EnsureFrame replace the texture if the size changed, paints and presents. SaveScreenshot reads
 * the texture back, so it needs a Render since the texture was last made.
 */
#include "engine/platform/sdl/window_renderer.h"

#include "engine/base/log.h"

namespace eng {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(SDL_Window* window) {
    const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE,
                            SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE};
    for (Uint32 flags : tries) {
        RendererPtr r(SDL_CreateRenderer(window, -1, flags));
        if (!r) continue;
        // Zeroed first, so a failed query leaves a null name and "?" is used.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r.get(), &info);
        auto self = std::unique_ptr<WindowRenderer>(new WindowRenderer(std::move(r), info.name ? info.name : "?"));
        self->UpdateSize();
        // Leaving the turn destroys `self` and its renderer, which frees the window for the next
        // try: SDL allows one renderer per window.
        if (!self->EnsureFrame()) continue;
        const char* video = SDL_GetCurrentVideoDriver();
        Log("renderer: " + self->name_ + " on " + (video ? video : "?") + ", " + std::to_string(self->width_) + " x " +
            std::to_string(self->height_));
        return self;
    }
    LogError(std::string("renderer: cannot draw into the window: ") + SDL_GetError());
    return nullptr;
}

WindowRenderer::WindowRenderer(RendererPtr renderer, std::string name)
    : renderer_(std::move(renderer)), name_(std::move(name)) {
    painter_ = std::make_unique<DrawListPainter>(renderer_.get());
}

WindowRenderer::~WindowRenderer() {
    // Both depend on renderer_, which is destroyed only after this body.
    painter_.reset();
    frame_.reset();
}

void WindowRenderer::UpdateSize() {
    int w = 0, h = 0;
    // A failed or zero size is ignored, so width_ and height_ keep their last values and never
    // fall below their initial 1.
    if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) {
        width_ = w;
        height_ = h;
    }
}

bool WindowRenderer::EnsureFrame() {
    if (frame_ && frameWidth_ == width_ && frameHeight_ == height_) return true;
    // On failure frame_ is left null, so the next call tries again.
    frame_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!frame_) {
        LogError(std::string("renderer: cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    frameWidth_ = width_;
    frameHeight_ = height_;
    // The new texture holds no picture yet; SaveScreenshot refuses until Render has filled it.
    rendered_ = false;
    return true;
}

void WindowRenderer::Render(const DrawList& list) {
    UpdateSize();
    if (!EnsureFrame()) return;
    SDL_Renderer* r = renderer_.get();
    SDL_SetRenderTarget(r, frame_.get());
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    painter_->Paint(list, width_, height_);
    // The target must return to the window before the copy, as a texture cannot be read while it
    // is drawn into. The window is cleared as well because its contents are undefined after a
    // present.
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(r);
    rendered_ = true;
}

bool WindowRenderer::SaveScreenshot(const std::string& pngPath) {
    if (!rendered_) {
        LogError("screenshot: no frame rendered yet; " + pngPath + " not written");
        return false;
    }
    // Uses the texture's own size, since UpdateSize may have changed width_ and height_ after the
    // last Render.
    SurfacePtr shot = NewArgbSurface(frameWidth_, frameHeight_);
    if (!shot) return false;
    // SDL_RenderReadPixels reads the current target. The window itself would not do, as its buffer
    // is not dependable after a present.
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    const int read =
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    // Restored before the result is checked, so a failed read does not leave later drawing aimed
    // at the texture.
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    if (read != 0) {
        LogError("screenshot: cannot read the frame: " + std::string(SDL_GetError()) + "; " + pngPath + " not written");
        return false;
    }
    return WriteSurfacePng(shot.get(), pngPath);
}

}  // namespace eng
