#pragma once
// Sprite pictures as textures of one SDL renderer, cached by resource path
// and size.
//
// An SVG is rasterised at about the size it is drawn at: the scale from its
// native size is rounded up to the next quarter octave (2^(k/4)), so a sprite
// that grows in a tween makes a handful of textures, not one per frame, and
// is never blown up from a smaller raster by more than a few percent. A PNG
// is decoded once at its own size. A missing or undecodable sprite logs one
// line (the first time) and draws nothing.
//
// Textures unused for a while, or the oldest ones when the cache outgrows
// its budget, are freed at the end of a frame.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/sdl/sdl_handles.h"
#include "engine/res/assets.h"

namespace eng {

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The texture of `path` for drawing at `drawnWidth` x `drawnHeight`
    // pixels. Nothing when the sprite is missing or drawn at no size.
    std::optional<Texture> Get(const std::string& path, float drawnWidth, float drawnHeight);

    // Frees stale textures; call once a frame after drawing.
    void EndFrame();

    size_t TextureCount() const { return textures_.size(); }
    size_t TextureBytes() const { return bytes_; }
    // Frees every texture (the renderer is going away, or the art changed).
    void Clear();

    // The largest side an SVG is rasterised at.
    static constexpr int kMaxSide = 4096;

private:
    struct Source {
        bool ok = false;
        SpriteAsset asset;
    };
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        size_t bytes = 0;
        int64_t lastUsed = 0;
    };
    using Key = std::pair<std::string, int>;  // path, scale step (kNativeStep for a PNG)
    static constexpr int kNativeStep = -1000;

    const Source& SourceFor(const std::string& path);
    TexturePtr Decode(const Source& source, int step, int& width, int& height);

    SDL_Renderer* renderer_;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<Key, Entry> textures_;
    size_t bytes_ = 0;
    int64_t frame_ = 0;
};

}  // namespace eng
