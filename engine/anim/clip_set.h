#pragma once
// The named clips of one animated object (a skeleton, or the clip animation
// of a picture): how long each plays and whether it loops by itself.
//
// Data file: "<resource path>.anim.json", for example
//   {"clips": {"coin": 1.2, "coinIdle": {"length": 0.8, "loop": true}}}
// A number is a length in seconds; an object gives "length" and "loop".
// A clip the data does not list plays for kDefaultClipLength (logged once).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

inline constexpr double kDefaultClipLength = 1.0;
// Longest clip the data may give, in seconds.
inline constexpr double kLongestClipLength = 3600.0;

struct ClipInfo {
    double length = kDefaultClipLength;  // seconds
    bool loop = false;                   // used by the clip animation; skeleton callers choose per call
};

class ClipSet {
public:
    // `source` names the data in log lines (the file or resource path).
    explicit ClipSet(std::string source = "(no clip data)") : source_(std::move(source)) {}

    // Reads the "clips" object; a bad entry is logged (naming the source and
    // the key) and left out, a bad root gives an empty set.
    static ClipSet FromJson(std::string source, const nlohmann::json& root);

    void Add(std::string name, ClipInfo info) { clips_[std::move(name)] = info; }
    const ClipInfo* Find(std::string_view name) const;
    // The clip's info, or the default for a clip the data does not list
    // (logged the first time each name is asked for).
    ClipInfo Get(std::string_view name) const;

    const std::string& Source() const { return source_; }
    std::size_t Size() const { return clips_.size(); }

private:
    std::string source_;
    std::map<std::string, ClipInfo, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> reported_;
};

// The clips of the animated object at `resourcePath` ("m3game/effect/effects/bombcol"
// reads "m3game/effect/effects/bombcol.anim.json" through the resource loader).
// Kept in memory after the first load; a missing or broken file gives an
// empty set (the loader logs it once), so every clip gets the default length.
std::shared_ptr<const ClipSet> LoadClipSet(std::string_view resourcePath);
// Forgets every loaded set (tests, or after the asset root changes).
void ClearClipSetCache();

}  // namespace eng
