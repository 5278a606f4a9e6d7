#pragma once
// Resources by path under the asset root: "Prefabs/WinLayer", "maps/map12",
// "Audios/button", "data/中文简体". Loads at once or in the background, and
// keeps some kinds in memory according to a cache policy.
//
// Main thread only. Nothing here throws: a rejected path, a missing file or a
// broken one logs one line and gives a null pointer.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/res/assets.h"
#include "engine/res/resource_path.h"
#include "engine/res/resource_request.h"

namespace eng {

enum class CachePolicy {
    Reload,  // read the file again on every load
    Keep,    // keep the first successful load for the life of the loader (or until ClearCache)
};

// Reported to the load listener for every load, at once or in the background.
struct ResourceLoadEvent {
    ResourceKind kind;
    std::string_view path;
    bool fromCache;  // served from memory, no file read
    bool found;      // false when rejected, missing or broken
};

// The repository's assets/ folder in a development build.
std::filesystem::path DefaultAssetRoot();

class Resources {
public:
    explicit Resources(std::filesystem::path assetRoot = DefaultAssetRoot());

    // The folders searched, first match wins. One root is the usual case;
    // a writable folder put in front of it overrides single files (the level
    // editor's saved maps, for instance).
    void SetAssetRoot(std::filesystem::path root);
    void SetAssetRoots(std::vector<std::filesystem::path> roots);
    const std::vector<std::filesystem::path>& AssetRoots() const { return roots_; }

    // The file a resource resolves to, trying each root and then each of the
    // kind's extensions (see ResourceExtensions). Logs rejected paths only.
    std::optional<std::filesystem::path> Find(ResourceKind kind, std::string_view path) const;

    template <class T>
    std::shared_ptr<const T> Load(std::string_view path);

    std::shared_ptr<const TextAsset> LoadText(std::string_view path) { return Load<TextAsset>(path); }
    std::shared_ptr<const JsonAsset> LoadJson(std::string_view path) { return Load<JsonAsset>(path); }
    std::shared_ptr<const OrderedJsonAsset> LoadOrderedJson(std::string_view path) {
        return Load<OrderedJsonAsset>(path);
    }
    std::shared_ptr<const SpriteAsset> LoadSprite(std::string_view path) { return Load<SpriteAsset>(path); }
    std::shared_ptr<const SoundAsset> LoadSound(std::string_view path) { return Load<SoundAsset>(path); }
    std::shared_ptr<const PrefabAsset> LoadPrefab(std::string_view path) { return Load<PrefabAsset>(path); }

    // Starts a background load. Each Pump() moves every pending request on
    // by one step (read the file, then decode it), so a request is done after
    // at most two frames; a cached resource is done after one.
    template <class T>
    std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path);
    void Pump();
    size_t PendingRequests() const { return pending_.size(); }

    // Cache policy: a path rule (longest matching prefix of the resource
    // path) wins over the kind's policy. The defaults keep sound clips,
    // prefabs (every refilled piece instantiates its template), the house
    // list "Levels/LevelConfig", the language texts under "data/" (but not
    // the season table "data/skiseason") and the tutorials
    // "m3game/guide/level…", and reload everything else; anything under
    // "maps/" is always reloaded so that the editor's saves are seen.
    void SetCachePolicy(ResourceKind kind, CachePolicy policy);
    void SetCacheRule(std::string pathPrefix, CachePolicy policy);
    void ClearCacheRules();
    CachePolicy PolicyFor(ResourceKind kind, std::string_view path) const;
    void ClearCache() { cache_.clear(); }
    // True when a Load<T>(path) would be served from memory.
    template <class T>
    bool IsCached(std::string_view path) const;
    size_t CachedCount() const { return cache_.size(); }

    void SetLoadListener(std::function<void(const ResourceLoadEvent&)> listener) { listener_ = std::move(listener); }

private:
    template <class T>
    friend class ResourceRequest;
    using CacheKey = std::pair<std::type_index, std::string>;

    template <class T>
    std::shared_ptr<const T> FromCache(std::string_view path);
    // Finds and reads the file; false (logged) when that fails.
    bool ReadFile(ResourceKind kind, std::string_view path, std::filesystem::path& file, std::string& bytes);
    template <class T>
    std::shared_ptr<const T> Decode(std::string_view path, const std::filesystem::path& file, std::string&& bytes);
    void Report(ResourceKind kind, std::string_view path, bool fromCache, bool found) const;

    std::vector<std::filesystem::path> roots_;
    std::map<ResourceKind, CachePolicy> kindPolicies_;
    std::map<std::string, CachePolicy, std::less<>> pathRules_;
    std::map<CacheKey, std::shared_ptr<const void>> cache_;
    std::vector<std::shared_ptr<ResourceRequestBase>> pending_;
    std::function<void(const ResourceLoadEvent&)> listener_;
};

// The loader the game shares. Replace it in tests with SetRes (nullptr
// restores a fresh loader on the default root).
Resources& Res();
void SetRes(std::shared_ptr<Resources> resources);

}  // namespace eng
