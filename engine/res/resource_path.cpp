/*
 * Holds the rules that turn a resource path into file names: which paths are acceptable and which
 * suffixes to try for a kind. Everything here is a pure function over constant data, so calls need
 * no order.
 */
#include "engine/res/resource_path.h"

#include <array>

namespace eng {

std::string_view ResourceKindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text: return "text";
        case ResourceKind::Json: return "json";
        case ResourceKind::Sprite: return "sprite";
        case ResourceKind::Sound: return "sound";
        case ResourceKind::Prefab: return "prefab";
    }
    return "resource";
}

// Reports the first problem found. The messages are string literals, so the returned view stays
// valid.
std::string_view ResourcePathProblem(std::string_view path) {
    if (path.empty()) {
        return "the path is empty";
    }
    if (path.find('\0') != std::string_view::npos) {
        return "the path contains a NUL character";
    }
    if (path.find('\\') != std::string_view::npos) {
        return "the path contains a backslash";
    }
    if (path.front() == '/') {
        return "the path is absolute";
    }
    // Checks one segment between slashes per round. `maps//map1` fails on its empty middle
    // segment, and `maps/` fails because the text after the last slash counts as a segment too.
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view segment =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty()) {
            return "the path has an empty segment";
        }
        if (segment == "..") {
            return "the path climbs out with \"..\"";
        }
        if (segment == ".") {
            return "the path has a \".\" segment";
        }
        if (slash == std::string_view::npos) {
            return {};
        }
        start = slash + 1;
    }
}

// The arrays are static because the returned span only points at them. Their order is the lookup
// priority: within one root, an `.svg` wins over a `.png` of the same name.
std::span<const std::string_view> ResourceExtensions(ResourceKind kind) {
    static constexpr std::array<std::string_view, 3> kText{"", ".txt", ".json"};
    static constexpr std::array<std::string_view, 3> kJson{".json", "", ".txt"};
    static constexpr std::array<std::string_view, 2> kSprite{".svg", ".png"};
    static constexpr std::array<std::string_view, 2> kSound{".wav", ".ogg"};
    static constexpr std::array<std::string_view, 1> kPrefab{".prefab.json"};
    switch (kind) {
        case ResourceKind::Text: return kText;
        case ResourceKind::Json: return kJson;
        case ResourceKind::Sprite: return kSprite;
        case ResourceKind::Sound: return kSound;
        case ResourceKind::Prefab: return kPrefab;
    }
    return {};
}

}  // namespace eng
