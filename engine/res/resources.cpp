/*
 * Finds, reads, decodes and caches resources, either at once through Load or in steps through
 * LoadAsync and Pump. Both ways use the same path: FromCache, then ReadFile, which calls Find,
 * then Decode, which stores the asset if PolicyFor says Keep. A request keeps its file name and
 * bytes between its two steps. Each load that finishes sends one event to the listener, found or
 * not. Res() hands out one shared instance for the program.
 */
#include "engine/res/resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"
#include "engine/res/asset_decoders.h"

namespace eng {
namespace {

std::string Quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// Resource paths are UTF-8; build the file name from the bytes as UTF-8.
std::filesystem::path Utf8Path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The error_code overload does not throw for a missing or unreadable path; it returns false, and
// the search goes on.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Binary mode keeps the bytes unchanged on platforms that translate line ends. An empty file gives
// an empty string, not nullopt.
std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::filesystem::path DefaultAssetRoot() {
#ifdef M3_ASSET_ROOT
    return M3_ASSET_ROOT;
#else
    // A relative path, so it is resolved against the working directory of the process.
    return "assets";
#endif
}

Resources::Resources(std::filesystem::path assetRoot) {
    roots_.push_back(std::move(assetRoot));
    kindPolicies_ = {
        {ResourceKind::Text, CachePolicy::Reload},   {ResourceKind::Json, CachePolicy::Reload},
        {ResourceKind::Sprite, CachePolicy::Reload}, {ResourceKind::Sound, CachePolicy::Keep},
        {ResourceKind::Prefab, CachePolicy::Keep},
    };
    // These prefixes override the policies by kind above. PolicyFor picks the longest match, so
    // the order of the entries does not matter.
    pathRules_ = {
        {"Levels/LevelConfig", CachePolicy::Keep},
        {"data/", CachePolicy::Keep},
        {"data/skiseason", CachePolicy::Reload},
        {"m3game/guide/level", CachePolicy::Keep},
        {"maps/", CachePolicy::Reload},
    };
}

void Resources::SetAssetRoot(std::filesystem::path root) {
    SetAssetRoots({std::move(root)});
}

void Resources::SetAssetRoots(std::vector<std::filesystem::path> roots) {
    roots_ = std::move(roots);
    // Cached assets came from the old roots, and the same path may now name another file.
    cache_.clear();
}

// Roots are the outer loop, so an earlier root wins even with a later suffix: with roots A and B,
// A's `ui/a.png` is chosen before B's `ui/a.svg`. Suffixes are appended, never swapped for an
// extension already in the path. A rejected path is logged here, but a missing file is left to the
// caller to report.
std::optional<std::filesystem::path> Resources::Find(ResourceKind kind, std::string_view path) const {
    if (const std::string_view problem = ResourcePathProblem(path); !problem.empty()) {
        // Show the path without its NUL or control bytes cut short.
        std::string shown;
        for (char c : path) shown += (c == '\0') ? std::string("\\0") : std::string(1, c);
        LogError("resource " + Quoted(shown) + " rejected: " + std::string(problem));
        return std::nullopt;
    }
    for (const std::filesystem::path& root : roots_) {
        for (std::string_view extension : ResourceExtensions(kind)) {
            std::filesystem::path candidate = root / Utf8Path(std::string(path) + std::string(extension));
            if (IsFile(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

// Sets `file` and `bytes` only on success. Each failure is logged once, here or in Find.
bool Resources::ReadFile(ResourceKind kind, std::string_view path, std::filesystem::path& file, std::string& bytes) {
    const std::optional<std::filesystem::path> found = Find(kind, path);
    if (!found) {
        // Find returns nothing for a bad path as well as for a missing file. Checking the path
        // again tells them apart and avoids a second, misleading log line.
        if (!IsValidResourcePath(path)) {
            return false;  // Find has logged why
        }
        std::string roots;
        for (const std::filesystem::path& root : roots_) {
            roots += (roots.empty() ? "" : ", ") + root.string();
        }
        LogError("resource " + Quoted(path) + " (" + std::string(ResourceKindName(kind)) + ") not found under " +
                 (roots.empty() ? std::string("no asset root") : roots));
        return false;
    }
    std::optional<std::string> read = ReadAll(*found);
    if (!read) {
        LogError("resource file " + found->string() + ": cannot be read");
        return false;
    }
    file = *found;
    bytes = std::move(*read);
    return true;
}

// The key pairs the asset type with the path, so one path loaded as JsonAsset and as
// OrderedJsonAsset has two entries. The cast relies on this: an entry found under typeid(T) was
// stored by Decode<T>.
template <class T>
std::shared_ptr<const T> Resources::FromCache(std::string_view path) {
    const auto it = cache_.find(CacheKey{typeid(T), std::string(path)});
    return it == cache_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
}

template <class T>
bool Resources::IsCached(std::string_view path) const {
    return cache_.contains(CacheKey{typeid(T), std::string(path)});
}

// The last stage of both Load and a background request. `bytes` is given up to the decoder.
template <class T>
std::shared_ptr<const T> Resources::Decode(std::string_view path, const std::filesystem::path& file,
                                           std::string&& bytes) {
    constexpr ResourceKind kind = AssetKindOf<T>::value;
    std::shared_ptr<const T> asset = DecodeAsset<T>(std::string(path), file, std::move(bytes));
    // A failed decode is not stored, so the next load reads the file again and can pick up a
    // repaired one.
    if (asset && PolicyFor(kind, path) == CachePolicy::Keep) {
        cache_[CacheKey{typeid(T), std::string(path)}] = asset;
    }
    Report(kind, path, false, asset != nullptr);
    return asset;
}

// The cache is asked first, whatever the current policy is; the policy matters only when an asset
// is stored. Each way out reports exactly once, the last one inside Decode.
template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
    constexpr ResourceKind kind = AssetKindOf<T>::value;
    if (std::shared_ptr<const T> cached = FromCache<T>(path)) {
        Report(kind, path, true, true);
        return cached;
    }
    std::filesystem::path file;
    std::string bytes;
    if (!ReadFile(kind, path, file, bytes)) {
        Report(kind, path, false, false);
        return nullptr;
    }
    return Decode<T>(path, file, std::move(bytes));
}

// Only queues the request: even a cached or invalid path is not looked at before the next Pump.
// The queue shares ownership, so the work goes on if the caller drops the pointer. Asking twice
// for a path makes two requests.
template <class T>
std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync(std::string_view path) {
    auto request = std::make_shared<ResourceRequest<T>>(std::string(path));
    pending_.push_back(request);
    return request;
}

// Reading and decoding are separate steps, to spread the work over two pumps. A cache hit or a
// failed read finishes in the first step.
template <class T>
void ResourceRequest<T>::Step(Resources& resources) {
    constexpr ResourceKind kind = AssetKindOf<T>::value;
    if (!read_) {
        if ((result_ = resources.FromCache<T>(path_))) {
            resources.Report(kind, path_, true, true);
        } else if (resources.ReadFile(kind, path_, file_, bytes_)) {
            read_ = true;
            progress_ = 0.5f;
            // Returns with done_ still false, so Pump keeps the request for the decoding step.
            return;
        } else {
            resources.Report(kind, path_, false, false);
        }
    } else {
        result_ = resources.Decode<T>(path_, file_, std::move(bytes_));
        // A moved-from string has an unspecified value; clearing it leaves the finished request
        // with no bytes.
        bytes_.clear();
    }
    progress_ = 1.0f;
    done_ = true;
}

void Resources::Pump() {
    // Requests made while pumping wait for the next pump.
    std::vector<std::shared_ptr<ResourceRequestBase>> work = pending_;
    // Goes over the copy because a step can call the listener, and a LoadAsync from there would
    // grow pending_ during the loop. With three uncached files queued, one pump reads all three
    // and the next decodes them.
    for (const std::shared_ptr<ResourceRequestBase>& request : work) {
        request->Step(*this);
    }
    // Filters pending_ itself, not the copy, so requests added during the loop are kept.
    std::erase_if(pending_, [](const std::shared_ptr<ResourceRequestBase>& r) { return r->IsDone(); });
}

void Resources::SetCachePolicy(ResourceKind kind, CachePolicy policy) {
    // Affects assets stored from now on; entries already cached stay and are still served.
    kindPolicies_[kind] = policy;
}

void Resources::SetCacheRule(std::string pathPrefix, CachePolicy policy) {
    pathRules_[std::move(pathPrefix)] = policy;
}

void Resources::ClearCacheRules() {
    pathRules_.clear();
}

// A path rule beats the policy of the kind, and the longest matching prefix beats shorter ones.
// `data/skiseason1` matches `data/` (5 characters) and `data/skiseason` (14), so it is Reload.
// Prefixes compare as plain text, not by segment. With neither a rule nor a kind entry the answer
// is Reload.
CachePolicy Resources::PolicyFor(ResourceKind kind, std::string_view path) const {
    const std::pair<const std::string, CachePolicy>* best = nullptr;
    for (const auto& rule : pathRules_) {
        if (path.starts_with(rule.first) && (!best || rule.first.size() > best->first.size())) {
            best = &rule;
        }
    }
    if (best) {
        return best->second;
    }
    const auto it = kindPolicies_.find(kind);
    return it == kindPolicies_.end() ? CachePolicy::Reload : it->second;
}

void Resources::Report(ResourceKind kind, std::string_view path, bool fromCache, bool found) const {
    if (listener_) {
        listener_(ResourceLoadEvent{kind, path, fromCache, found});
    }
}

// The template bodies live in this .cpp, so other files can link only against the types
// instantiated here. A new asset type needs a line below, an AssetKindOf entry and a DecodeAsset
// specialisation.
#define M3_RESOURCE_TYPE(T)                                                                 \
    template std::shared_ptr<const T> Resources::Load<T>(std::string_view);                 \
    template bool Resources::IsCached<T>(std::string_view) const;                           \
    template std::shared_ptr<ResourceRequest<T>> Resources::LoadAsync<T>(std::string_view); \
    template class ResourceRequest<T>;
M3_RESOURCE_TYPE(TextAsset)
M3_RESOURCE_TYPE(JsonAsset)
M3_RESOURCE_TYPE(OrderedJsonAsset)
M3_RESOURCE_TYPE(SpriteAsset)
M3_RESOURCE_TYPE(SoundAsset)
M3_RESOURCE_TYPE(PrefabAsset)
#undef M3_RESOURCE_TYPE

namespace {
// A function-local static is built on first use, so Res() also works during the start-up of other
// globals.
std::shared_ptr<Resources>& SharedResources() {
    static std::shared_ptr<Resources> resources;
    return resources;
}
}  // namespace

// Builds a default instance when none is set, which also happens after SetRes(nullptr).
Resources& Res() {
    std::shared_ptr<Resources>& r = SharedResources();
    if (!r) {
        r = std::make_shared<Resources>();
    }
    return *r;
}

// Releases the previous instance. References obtained earlier from Res() stay valid only if
// someone else still owns that object.
void SetRes(std::shared_ptr<Resources> resources) {
    SharedResources() = std::move(resources);
}

}  // namespace eng
