/*
 * Draws into a surface in memory through SDL's software renderer. The constructor builds surface,
 * renderer and painter in that order and stops at the first failure, so a painter exists only when
 * all three do. Screenshots and pixel reads take their data straight from the surface.
 */
#include "engine/platform/sdl/software_renderer.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {

SoftwareRenderer::SoftwareRenderer(int widthPixels, int heightPixels, std::string fontFile)
    : width_(std::max(1, widthPixels)), height_(std::max(1, heightPixels)) {
    surface_ = NewArgbSurface(width_, height_);
    if (!surface_) return;
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        LogError(std::string("renderer: no software renderer: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<DrawListPainter>(renderer_.get(), std::move(fontFile));
}

SoftwareRenderer::~SoftwareRenderer() {
    // The painter's textures belong to the renderer and must go before it; the surface it draws
    // into is freed last, as a member.
    painter_.reset();
    renderer_.reset();
}

void SoftwareRenderer::Render(const DrawList& list) {
    if (!painter_) return;
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), background_.r, background_.g, background_.b, background_.a);
    SDL_RenderClear(renderer_.get());
    painter_->Paint(list, width_, height_);
    SDL_RenderPresent(renderer_.get());  // flushes the queued drawing into the surface
    rendered_ = true;
}

bool SoftwareRenderer::SaveScreenshot(const std::string& pngPath) {
    // The surface exists before the first Render, so its presence does not prove that there is a
    // picture.
    if (!rendered_) {
        LogError("screenshot: no frame rendered yet; " + pngPath + " not written");
        return false;
    }
    return WriteSurfacePng(surface_.get(), pngPath);
}

SDL_Color SoftwareRenderer::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which can be more than width * 4, so the offset is computed in
    // bytes.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    const uint32_t p = row[x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

}  // namespace eng
