/*
 * Shared SDL helpers for colour conversion, blank surfaces, PNG output and the lifetime of
 * SDL_ttf. Failures are logged here and reach the caller as a null handle, false or Ok().
 */
#include "engine/platform/sdl/sdl_handles.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/base/log.h"

namespace eng {

uint8_t ColorByte(float channel) {
    // The negated test also catches NaN, which fails every comparison and must not reach lround.
    if (!(channel > 0)) return 0;
    if (channel >= 1) return 255;
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

SDL_Color ToSdlColor(Color c) {
    return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
}

SurfacePtr NewArgbSurface(int width, int height) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) {
        LogError("renderer: cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                 " surface: " + SDL_GetError());
        return s;
    }
    SDL_FillRect(s.get(), nullptr, 0);
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return s;
}

bool WriteSurfacePng(SDL_Surface* surface, const std::string& pngPath) {
    if (!surface) {
        LogError("screenshot: nothing rendered yet; " + pngPath + " not written");
        return false;
    }
    if (IMG_SavePNG(surface, pngPath.c_str()) != 0) {
        LogError("screenshot: cannot write " + pngPath + ": " + IMG_GetError());
        return false;
    }
    Log("screenshot: wrote " + pngPath + " (" + std::to_string(surface->w) + " x " + std::to_string(surface->h) + ")");
    return true;
}

TtfLibrary::TtfLibrary() {
    ok_ = TTF_Init() == 0;
    if (!ok_) LogError(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
    // Starts are counted, so a quit after a failed start would take away a count that another
    // holder owns.
    if (ok_) TTF_Quit();
}

}  // namespace eng
