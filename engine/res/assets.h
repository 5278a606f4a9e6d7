#pragma once
// What the resource loader hands out, one struct per kind. Every asset
// remembers the resource path it was asked for and the file it came from,
// so later error messages can name both.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/res/image_size.h"
#include "engine/res/resource_path.h"

namespace eng {

// A UTF-8 text file, its byte-order mark removed.
struct TextAsset {
    std::string path;
    std::filesystem::path file;
    std::string text;
};

// A JSON document; `OrderedJsonAsset` keeps the members in file order.
template <class Json>
struct BasicJsonAsset {
    std::string path;
    std::filesystem::path file;
    Json root;
};
using JsonAsset = BasicJsonAsset<nlohmann::json>;
using OrderedJsonAsset = BasicJsonAsset<nlohmann::ordered_json>;

enum class SpriteFormat { Svg, Png };

// A picture: where it is and how large it is natively. The renderer decodes
// the pixels itself.
struct SpriteAsset {
    std::string path;
    std::filesystem::path file;
    SpriteFormat format = SpriteFormat::Png;
    PixelSize size;
};

enum class SoundFormat { Wav, Ogg };

// The length used for a sound whose header does not give one (an Ogg file
// that is not Vorbis, for instance).
inline constexpr double kDefaultSoundLength = 1.0;

// A sound clip: where it is and how long it plays. `lengthKnown` is false
// when `length` is only `kDefaultSoundLength`.
struct SoundAsset {
    std::string path;
    std::filesystem::path file;
    SoundFormat format = SoundFormat::Wav;
    double length = kDefaultSoundLength;
    bool lengthKnown = false;
};

// A prefab file: the JSON tree of a node hierarchy, members in file order.
// Turning it into nodes is the prefab builder's job.
struct PrefabAsset {
    std::string path;
    std::filesystem::path file;
    nlohmann::ordered_json root;
};

// The kind each asset type is looked up as.
template <class T>
struct AssetKindOf;
template <>
struct AssetKindOf<TextAsset> {
    static constexpr ResourceKind value = ResourceKind::Text;
};
template <>
struct AssetKindOf<JsonAsset> {
    static constexpr ResourceKind value = ResourceKind::Json;
};
template <>
struct AssetKindOf<OrderedJsonAsset> {
    static constexpr ResourceKind value = ResourceKind::Json;
};
template <>
struct AssetKindOf<SpriteAsset> {
    static constexpr ResourceKind value = ResourceKind::Sprite;
};
template <>
struct AssetKindOf<SoundAsset> {
    static constexpr ResourceKind value = ResourceKind::Sound;
};
template <>
struct AssetKindOf<PrefabAsset> {
    static constexpr ResourceKind value = ResourceKind::Prefab;
};

}  // namespace eng
