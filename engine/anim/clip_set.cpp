/*
 * Turns clip data into lookup tables of lengths and loop flags, shared through a process-wide
 * cache. LoadClipSet checks the cache, reads the JSON on a miss and hands it to FromJson, which
 * validates each entry by itself, so one bad clip does not cost the others. Players then ask Get,
 * which answers for unknown names too.
 */
#include "engine/anim/clip_set.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/res/resources.h"

namespace eng {
namespace {

// Zero passes; length may be written even on failure, so the caller must drop it then.
bool ReadLength(const nlohmann::json& value, double& length) {
    if (!value.is_number()) return false;
    length = value.get<double>();
    return std::isfinite(length) && length >= 0.0 && length <= kLongestClipLength;
}

}  // namespace

ClipSet ClipSet::FromJson(std::string source, const nlohmann::json& root) {
    ClipSet set(std::move(source));
    const auto clips = root.is_object() ? root.find("clips") : root.end();
    if (!root.is_object() || clips == root.end() || !clips->is_object()) {
        LogError(set.source_ + ": \"clips\" must be an object of clip lengths; no clips read");
        return set;
    }
    for (const auto& [name, value] : clips->items()) {
        ClipInfo info;
        bool good = false;
        if (value.is_object()) {
            const auto length = value.find("length");
            const auto loop = value.find("loop");
            // A wrong loop value rejects the whole entry, even when its length is good, so that
            // clip falls back to the default length.
            good = length != value.end() && ReadLength(*length, info.length) &&
                (loop == value.end() || loop->is_boolean());
            if (good && loop != value.end()) info.loop = loop->get<bool>();
        } else {
            good = ReadLength(value, info.length);
        }
        if (!good) {
            LogError(set.source_ + ": clips." + name +
                     ": expected a length in seconds (0 to 3600) or {\"length\": seconds, \"loop\": bool}; left out");
            continue;
        }
        set.Add(name, info);
    }
    return set;
}

const ClipInfo* ClipSet::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

ClipInfo ClipSet::Get(std::string_view name) const {
    if (const ClipInfo* info = Find(name)) return *info;
    if (reported_.insert(std::string(name)).second) {
        LogWarning(source_ + ": no length for clip \"" + std::string(name) + "\"; it plays for 1 s");
    }
    return ClipInfo{};
}

namespace {

std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const ClipSet> LoadClipSet(std::string_view resourcePath) {
    auto& cache = Cache();
    if (const auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    const std::string dataPath = std::string(resourcePath) + ".anim";
    std::shared_ptr<const ClipSet> set;
    if (const auto json = Res().LoadJson(dataPath)) {
        set = std::make_shared<const ClipSet>(ClipSet::FromJson(json->file.string(), json->root));
    } else {
        set = std::make_shared<const ClipSet>(dataPath + ".json");
    }
    // A failed load is cached as well, so the file is not tried again until ClearClipSetCache.
    cache.emplace(std::string(resourcePath), set);
    return set;
}

void ClearClipSetCache() {
    // Sets still held by players stay alive through their shared pointers; only later loads read
    // the files again.
    Cache().clear();
}

}  // namespace eng
