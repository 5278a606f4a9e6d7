#pragma once
// Texts as textures of one SDL renderer, through SDL2_ttf.
//
// A text is laid out (see text_layout.h) and drawn into one texture: its
// lines aligned left, centred or right within the widest line, the outline
// (when asked) drawn under the letters. Textures are cached by text, pixel
// size, colour, outline and wrap width; the text's alpha is applied when
// drawing, so a fade does not make new textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/sdl/sdl_handles.h"

namespace eng {

enum class LineAlign : uint8_t { Left, Center, Right };

struct TextStyle {
    int pixelSize = 24;
    SDL_Color color{255, 255, 255, 255};  // alpha ignored: applied when drawing
    int outlinePixels = 0;                // 0: no outline
    SDL_Color outlineColor{0, 0, 0, 255};
    int wrapWidth = 0;  // 0: lines end only at "\n"
    LineAlign align = LineAlign::Center;
};

class TextTextures {
public:
    // `fontFile` empty: FindTextFont().
    explicit TextTextures(SDL_Renderer* renderer, std::string fontFile = {});
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    bool HasFont() const { return !fontBytes_.empty(); }
    const std::string& FontFile() const { return fontFile_; }

    // Nothing for an empty text, a size below one pixel, or no font.
    std::optional<Texture> Get(const std::string& text, const TextStyle& style);
    // The laid-out text as a surface (what Get uploads); null as above.
    SurfacePtr RenderSurface(const std::string& text, const TextStyle& style);
    // Whether the font has a glyph for the code point.
    bool HasGlyph(char32_t codePoint, int pixelSize = 24);

    void EndFrame();
    size_t TextureCount() const { return textures_.size(); }

    static constexpr int kMaxPixelSize = 1024;
    static constexpr int kMaxSide = 8192;

private:
    TTF_Font* Font(int pixelSize, int outline);

    struct FontEntry {
        FontPtr font;
        int64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, uint32_t, int, uint32_t, int, int>;
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        size_t bytes = 0;
        int64_t lastUsed = 0;
    };

    TtfLibrary ttf_;
    SDL_Renderer* renderer_;
    std::string fontFile_;
    std::vector<char> fontBytes_;  // the font file, shared by every size
    std::map<std::pair<int, int>, FontEntry> fonts_;
    std::map<Key, Entry> textures_;
    size_t bytes_ = 0;
    int64_t frame_ = 0;
    bool warnedTooLarge_ = false;
};

}  // namespace eng
