#pragma once
// Resource paths ("Prefabs/WinLayer", "maps/map12", "data/中文简体") and the
// file extensions each kind of resource is looked up with.
#include <span>
#include <string_view>

namespace eng {

enum class ResourceKind { Text, Json, Sprite, Sound, Prefab };

std::string_view ResourceKindName(ResourceKind kind);

// Why `path` is not an acceptable resource path, or an empty view when it is.
// A resource path is relative, '/'-separated UTF-8 with no empty, "." or ".."
// segments, no backslash and no NUL. Spaces and non-ASCII names are fine.
std::string_view ResourcePathProblem(std::string_view path);
inline bool IsValidResourcePath(std::string_view path) {
    return ResourcePathProblem(path).empty();
}

// The suffixes tried, in order, when a resource of `kind` is looked up
// (an empty suffix means the path names the file exactly):
//   Text   "", ".txt", ".json"      Json   ".json", "", ".txt"
//   Sprite ".svg", ".png"           Sound  ".wav", ".ogg"
//   Prefab ".prefab.json"
std::span<const std::string_view> ResourceExtensions(ResourceKind kind);

}  // namespace eng
