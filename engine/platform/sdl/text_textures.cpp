/*
 * Turns styled text into SDL textures and keeps them for reuse. Get looks a text up by its style;
 * on a miss RenderSurface breaks it into lines, draws them with SDL_ttf and stacks them into one
 * surface, which Get uploads. Fonts are opened on demand, one per size and outline, from a single
 * copy of the font file in memory. Both caches stamp what they hand out with frame_, and eviction
 * spares the current stamp, so a pointer stays good for the frame it was fetched in. EndFrame must
 * run once per frame to advance that stamp and trim the textures.
 */
#include "engine/platform/sdl/text_textures.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/platform/sdl/font_file.h"
#include "engine/platform/sdl/text_layout.h"

namespace eng {
namespace {

// A soft limit: when all 24 fonts were used this frame, Font evicts none and the map grows.
constexpr size_t kMaxFonts = 24;
// 64 MiB, counted at 4 bytes per pixel: a 1024 x 256 texture takes 1 MiB of it.
constexpr size_t kBudgetBytes = 64u << 20;
constexpr int64_t kStaleFrames = 300;
constexpr int64_t kSweepEvery = 60;

// Without alpha the low byte is fixed at 255, so colours differing only in alpha give the same
// key: (255, 128, 0) packs to 0xFF8000FF.
uint32_t Pack(SDL_Color c, bool withAlpha) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | (withAlpha ? c.a : 255u);
}

// Takes ownership of `s`, which may be null. The result is null when there was no surface or the
// conversion failed.
SurfacePtr AsArgb(SDL_Surface* s) {
    SurfacePtr owned(s);
    if (!owned || owned->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
    return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Draws `src` over `dst` at (x, y), both ARGB8888 with straight alpha.
void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        // The pitch is in bytes and may exceed the row's pixels, so rows are stepped on byte
        // pointers before the cast.
        const auto* srow =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            const uint32_t s = srow[sx];
            const uint32_t sa = s >> 24;
            if (sa == 0) continue;
            const uint32_t d = drow[dx];
            const uint32_t da = d >> 24;
            // Both cases give what the formula below would, without the division.
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
            // Straight-alpha "over": out = s + d (1 - sa), colours weighted by alpha.
            const uint32_t dw = da * (255 - sa);   // d's weight, scaled by 255
            // White with sa = 128 over opaque black: dw = 255 * 127 = 32385 and oa255 = 32640 +
            // 32385 = 65025, so alpha is 255 and each channel 8323200 / 65025 = 128. The sums stay
            // below 2^24, well inside 32 bits.
            const uint32_t oa255 = sa * 255 + dw;  // out alpha, scaled by 255
            auto channel = [&](int shift) {
                const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * dw) / oa255) & 0xFF;
            };
            const uint32_t oa = (oa255 + 127) / 255;
            drow[dx] = (oa << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(fontFile.empty() ? FindTextFont() : std::move(fontFile)) {
    // Leaving fontBytes_ empty is the "no font" state: HasFont turns false and Font returns null.
    if (fontFile_.empty() || !ttf_.Ok()) return;
    std::ifstream in(fontFile_, std::ios::binary);
    fontBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (fontBytes_.empty()) {
        LogError("text: cannot read the font " + fontFile_ + "; texts are not drawn");
        return;
    }
    // One size to see that SDL_ttf takes the file at all.
    if (!Font(24, 0)) {
        // Dropping the bytes makes Get return early from now on, instead of trying the file and
        // logging again for each text.
        fontBytes_.clear();
        fonts_.clear();
    }
}

// The textures belong to the renderer, so this object must be destroyed before it.
TextTextures::~TextTextures() {
    textures_.clear();
    fonts_.clear();  // before TTF_Quit
}

// The cache owns the returned font. Its fresh stamp protects it from eviction until EndFrame,
// which lets RenderSurface hold the plain and the outlined font together.
TTF_Font* TextTextures::Font(int pixelSize, int outline) {
    if (fontBytes_.empty()) return nullptr;
    const std::pair<int, int> key{pixelSize, outline};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        if (fonts_.size() >= kMaxFonts) {
            // The least recently used size, but never one in use this frame.
            auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            if (oldest->second.lastUsed < frame_) fonts_.erase(oldest);
        }
        // SDL reads this memory in place, without a copy, so fontBytes_ must not change while a
        // font is open. The 1 below hands `rw` to SDL_ttf, which closes it even when opening
        // fails.
        SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
        FontPtr font(rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr);
        if (!font) {
            LogError("text: SDL_ttf cannot open " + fontFile_ + " at " + std::to_string(pixelSize) +
                     " px: " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
        // The outline is a setting of the font object, hence its place in the cache key.
        if (outline > 0) TTF_SetFontOutline(font.get(), outline);
        it = fonts_.emplace(key, FontEntry{std::move(font), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.font.get();
}

bool TextTextures::HasGlyph(char32_t codePoint, int pixelSize) {
    TTF_Font* font = Font(pixelSize, 0);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint));
}

SurfacePtr TextTextures::RenderSurface(const std::string& text, const TextStyle& style) {
    if (text.empty() || style.pixelSize < 1) return nullptr;
    const int size = std::min(style.pixelSize, kMaxPixelSize);
    // An outline is at most as thick as the clamped size: size 2000 with outline 1500 becomes 1024
    // and 1024.
    const int outline = std::max(0, std::min(style.outlinePixels, size));
    TTF_Font* font = Font(size, 0);
    TTF_Font* outlineFont = outline > 0 ? Font(size, outline) : nullptr;
    if (!font || (outline > 0 && !outlineFont)) return nullptr;

    // Pieces are not null-terminated, so each is copied for SDL_ttf. A failed measurement counts
    // as width 0. Only the plain font is measured, so the outline comes on top of the wrap width:
    // a line drawn 300 px wide with outline 2 needs 304.
    const MeasureText measure = [font](std::string_view piece) {
        if (piece.empty()) return 0;
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(piece).c_str(), &w, &h) == 0 ? w : 0;
    };
    const std::vector<TextLine> lines = BreakTextLines(text, style.wrapWidth > 0 ? style.wrapWidth : 0, measure);

    SDL_Color fill = style.color;
    fill.a = 255;
    struct Rendered {
        SurfacePtr fill, outline;
    };
    std::vector<Rendered> rendered;
    int widest = 0;
    for (const TextLine& line : lines) {
        Rendered r;
        if (!line.text.empty()) {
            r.fill = AsArgb(TTF_RenderUTF8_Blended(font, line.text.c_str(), fill));
            if (outlineFont)
                r.outline = AsArgb(TTF_RenderUTF8_Blended(outlineFont, line.text.c_str(), style.outlineColor));
            if (r.fill) widest = std::max(widest, r.fill->w);
        }
        // Blank lines are stored too, so the index still gives the line's vertical position.
        rendered.push_back(std::move(r));
    }
    if (widest == 0) return nullptr;  // only blank lines

    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    const int width = widest + 2 * outline;
    // The last line adds its full height rather than a skip: 3 lines with skip 30, font height 28
    // and outline 2 give 2 * 30 + 28 + 4 = 92.
    const int height = (static_cast<int>(lines.size()) - 1) * lineSkip + TTF_FontHeight(font) + 2 * outline;
    if (width > kMaxSide || height > kMaxSide) {
        // Logged once per object, since a rejected text is not cached and would be laid out and
        // rejected again at each request.
        if (!warnedTooLarge_) {
            LogWarning("text: \"" + text.substr(0, 40) + "\" is " + std::to_string(width) + " x " +
                       std::to_string(height) + " px, over " + std::to_string(kMaxSide) + "; not drawn");
            warnedTooLarge_ = true;
        }
        return nullptr;
    }
    SurfacePtr block = NewArgbSurface(width, height);
    if (!block) return nullptr;
    for (size_t i = 0; i < rendered.size(); ++i) {
        const Rendered& r = rendered[i];
        if (!r.fill) continue;
        // With a widest line of 200 and this one 150, spare is 50 and x is 0, 25 or 50 for left,
        // centre or right.
        const int spare = widest - r.fill->w;
        const int x = style.align == LineAlign::Left ? 0 : style.align == LineAlign::Right ? spare : spare / 2;
        const int y = static_cast<int>(i) * lineSkip;
        // The outlined glyphs reach `outline` pixels further on each side, so the fill is shifted
        // by that much to sit in their middle, and goes on second to stay on top.
        if (r.outline) BlendOver(block.get(), r.outline.get(), x, y);
        BlendOver(block.get(), r.fill.get(), x + outline, y + outline);
    }
    return block;
}

std::optional<TextTextures::Texture> TextTextures::Get(const std::string& text, const TextStyle& style) {
    if (text.empty() || style.pixelSize < 1 || !HasFont()) return std::nullopt;
    // Differences that cannot show are levelled out: sizes above the maximum share one key, and
    // the outline colour counts only when there is an outline.
    const Key key{text,
                  std::min(style.pixelSize, kMaxPixelSize),
                  Pack(style.color, false),
                  style.outlinePixels,
                  style.outlinePixels > 0 ? Pack(style.outlineColor, true) : 0u,
                  style.wrapWidth,
                  static_cast<int>(style.align)};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SurfacePtr surface = RenderSurface(text, style);
        if (!surface) return std::nullopt;
        Entry e;
        e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!e.texture) {
            LogError(std::string("text: cannot make a texture: ") + SDL_GetError());
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        e.width = surface->w;
        e.height = surface->h;
        e.bytes = static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
        bytes_ += e.bytes;
        it = textures_.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return Texture{it->second.texture.get(), it->second.width, it->second.height};
}

void TextTextures::EndFrame() {
    // Sweeps run every 60 frames, or at once when over budget.
    if (frame_ % kSweepEvery == 0 || bytes_ > kBudgetBytes) {
        std::vector<std::map<Key, Entry>::iterator> old;
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            // Textures used this frame are kept even when that leaves the cache over budget.
            if (it->second.lastUsed < frame_) old.push_back(it);
        }
        std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : old) {
            // Oldest first: while over budget each one goes, whatever its age; once within it,
            // only those unused for 300 frames or more. At 70 MiB, the oldest are dropped until 64
            // MiB or less remain.
            if (frame_ - it->second.lastUsed < kStaleFrames && bytes_ <= kBudgetBytes) continue;
            bytes_ -= it->second.bytes;
            textures_.erase(it);
        }
    }
    ++frame_;
}

}  // namespace eng
