#pragma once
// Owning handles for SDL objects, and small helpers shared by the renderers.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/color.h"

namespace eng {

struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// A colour channel in [0, 1] as a byte (NaN as 0, out of range clamped).
uint8_t ColorByte(float channel);
SDL_Color ToSdlColor(Color c);

// A 32-bit surface with straight (not premultiplied) alpha, cleared to transparent.
SurfacePtr NewArgbSurface(int width, int height);

// Writes a surface as PNG; false with a log line naming the file on failure.
bool WriteSurfacePng(SDL_Surface* surface, const std::string& pngPath);

// TTF_Init / TTF_Quit for as long as the object lives (they count).
class TtfLibrary {
public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

}  // namespace eng
