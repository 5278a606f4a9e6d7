/*
 * Keeps two caches: one source record per path, and one texture per path and scale step. Get finds
 * the source, picks a step for an SVG, decodes on a miss and stamps the entry with the current
 * frame. EndFrame evicts by those stamps and advances the frame number. The cache owns the
 * textures it hands out, so a returned pointer lasts only until EndFrame or Clear frees it.
 */
#include "engine/platform/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/res/resources.h"

namespace eng {
namespace {

constexpr int kStepsPerOctave = 4;
constexpr int kMinStep = -6 * kStepsPerOctave;  // 1/64 of the native size
constexpr size_t kBudgetBytes = 256u << 20;     // textures kept at most
constexpr int64_t kStaleFrames = 600;           // unused this long: freed
constexpr int64_t kSweepEvery = 120;

// Step 0 is the native size, 4 doubles it, -4 halves it, and 1 is about 1.19.
double StepScale(int step) {
    return std::exp2(static_cast<double>(step) / kStepsPerOctave);
}

}  // namespace

const SpriteTextures::Source& SpriteTextures::SourceFor(const std::string& path) {
    auto it = sources_.find(path);
    if (it != sources_.end()) return it->second;
    // A failed load is stored too, with ok false, so the path is neither loaded nor logged again
    // until Clear.
    Source source;
    if (std::shared_ptr<const SpriteAsset> asset = Res().LoadSprite(path)) {  // logs a missing one
        source.asset = *asset;
        source.ok = asset->size.width > 0 && asset->size.height > 0;
        if (!source.ok) LogError("sprite " + path + ": " + asset->file.string() + " has no size; not drawn");
    }
    return sources_.emplace(path, std::move(source)).first->second;
}

TexturePtr SpriteTextures::Decode(const Source& source, int step, int& width, int& height) {
    const SpriteAsset& a = source.asset;
    const std::string file = a.file.string();
    SurfacePtr surface;
    if (a.format == SpriteFormat::Svg) {
        const double scale = StepScale(step);
        // The small subtraction stops rounding noise from adding a pixel: 200.00000001 stays 200.
        const int w = std::max(1, static_cast<int>(std::ceil(a.size.width * scale - 1e-6)));
        const int h = std::max(1, static_cast<int>(std::ceil(a.size.height * scale - 1e-6)));
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            surface.reset(IMG_LoadSizedSVG_RW(rw, w, h));
            SDL_RWclose(rw);
        }
    } else {
        surface.reset(IMG_Load(file.c_str()));
    }
    if (!surface) {
        LogError("sprite " + a.path + ": cannot decode " + file + ": " + IMG_GetError() + "; not drawn");
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) {
        LogError("sprite " + a.path + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    width = surface->w;
    height = surface->h;
    return texture;
}

std::optional<SpriteTextures::Texture> SpriteTextures::Get(const std::string& path, float drawnWidth,
                                                           float drawnHeight) {
    // One positive side is enough to go on, which keeps the scale below above 0 for log2.
    if (!(drawnWidth > 0) && !(drawnHeight > 0)) return std::nullopt;
    const Source& source = SourceFor(path);
    if (!source.ok) return std::nullopt;

    int step = kNativeStep;
    if (source.asset.format == SpriteFormat::Svg) {
        const PixelSize native = source.asset.size;
        const double scale =
            std::max(std::max(0.0f, drawnWidth) / native.width, std::max(0.0f, drawnHeight) / native.height);
        // A 100 x 100 sprite drawn at 150 x 150 has log2(1.5) * 4 = 2.34, so step 3, a scale of
        // 1.68 and a raster of 169 pixels.
        step = static_cast<int>(std::ceil(std::log2(scale) * kStepsPerOctave - 1e-6));
        const int longest = std::max(native.width, native.height);
        // Rounded down so the longest side stays within kMaxSide: 1000 pixels allow step 8, which
        // makes 4000.
        const int maxStep =
            static_cast<int>(std::floor(std::log2(static_cast<double>(kMaxSide) / longest) * kStepsPerOctave));
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow.
        step = std::clamp(step, kMinStep, std::max(kMinStep, maxStep));
    }

    const Key key{path, step};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Entry e;
        e.texture = Decode(source, step, e.width, e.height);
        if (!e.texture) {
            // Marks the whole path, so its other scale steps are refused as well.
            sources_[path].ok = false;  // logged once; never tried again
            return std::nullopt;
        }
        e.bytes = static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
        bytes_ += e.bytes;
        it = textures_.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    return Texture{it->second.texture.get(), it->second.width, it->second.height};
}

void SpriteTextures::EndFrame() {
    const bool sweep = frame_ % kSweepEvery == 0;
    if (sweep || bytes_ > kBudgetBytes) {
        std::vector<std::map<Key, Entry>::iterator> old;
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            // Textures used in this frame are never candidates, so the cache can stay over budget
            // while one frame needs that much.
            if (it->second.lastUsed < frame_) old.push_back(it);
        }
        std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUsed < b->second.lastUsed; });
        for (auto it : old) {
            const bool stale = frame_ - it->second.lastUsed >= kStaleFrames;
            // Going from the oldest on, stale entries are freed regardless; the others only until
            // the total fits the budget.
            if (!stale && bytes_ <= kBudgetBytes) continue;
            bytes_ -= it->second.bytes;
            // Erasing from a std::map leaves the other collected iterators valid.
            textures_.erase(it);
        }
    }
    ++frame_;
}

// Forgetting the sources as well gives sprites that failed before another try.
void SpriteTextures::Clear() {
    textures_.clear();
    sources_.clear();
    bytes_ = 0;
}

}  // namespace eng
