/*
 * Gives each asset type its own DecodeAsset specialisation, which checks a file's bytes and
 * returns a shared, read-only asset. JSON documents and prefabs go through ParseJson and keep the
 * parsed tree, and text keeps the bytes themselves. Sprites and sounds keep only what the header
 * tells, a size or a length, and not the bytes. No state is shared between calls.
 */
#include "engine/res/asset_decoders.h"

#include <cstdio>
#include <optional>

#include "engine/base/log.h"
#include "engine/res/sound_length.h"

namespace eng {
namespace {

void LogBadFile(const std::filesystem::path& file, std::string_view what) {
    LogError("resource file " + file.string() + ": " + std::string(what));
}

// Parses within kResourceJsonLimits and logs the parser's message on failure, so a caller only has
// to turn the empty result into null.
template <class Json>
std::optional<Json> ParseJson(const std::filesystem::path& file, std::string_view text) {
    std::string error;
    std::optional<Json> root = ParseJsonText<Json>(text, kResourceJsonLimits, &error);
    if (!root) LogBadFile(file, "bad JSON: " + error);
    return root;
}

// The Json type decides the member order: ordered_json keeps that of the file, plain
// nlohmann::json sorts by key.
template <class Json>
std::shared_ptr<const BasicJsonAsset<Json>> DecodeJson(const std::string& path, const std::filesystem::path& file,
                                                       const std::string& bytes) {
    std::optional<Json> root = ParseJson<Json>(file, bytes);
    if (!root) {
        return nullptr;
    }
    return std::make_shared<const BasicJsonAsset<Json>>(BasicJsonAsset<Json>{path, file, std::move(*root)});
}

}  // namespace

// The result is a view into the caller's buffer and must not outlive it. At most one mark is
// removed.
std::string_view StripUtf8Bom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    return text;
}

template <>
std::shared_ptr<const TextAsset> DecodeAsset<TextAsset>(const std::string& path, const std::filesystem::path& file,
                                                        std::string&& bytes) {
    // The sizes differ only when a mark was there. It is then cut from the string itself, because
    // the asset takes over `bytes`, not the view.
    if (StripUtf8Bom(bytes).size() != bytes.size()) {
        bytes.erase(0, 3);
    }
    return std::make_shared<const TextAsset>(TextAsset{path, file, std::move(bytes)});
}

template <>
std::shared_ptr<const JsonAsset> DecodeAsset<JsonAsset>(const std::string& path, const std::filesystem::path& file,
                                                        std::string&& bytes) {
    return DecodeJson<nlohmann::json>(path, file, bytes);
}

template <>
std::shared_ptr<const OrderedJsonAsset> DecodeAsset<OrderedJsonAsset>(const std::string& path,
                                                                      const std::filesystem::path& file,
                                                                      std::string&& bytes) {
    return DecodeJson<nlohmann::ordered_json>(path, file, bytes);
}

template <>
std::shared_ptr<const PrefabAsset> DecodeAsset<PrefabAsset>(const std::string& path, const std::filesystem::path& file,
                                                            std::string&& bytes) {
    std::optional<nlohmann::ordered_json> root = ParseJson<nlohmann::ordered_json>(file, bytes);
    if (!root) {
        return nullptr;
    }
    // A document such as `[1, 2]` parses but stops here, so a decoded PrefabAsset has an object at
    // its root.
    if (!root->is_object()) {
        LogBadFile(file, "a prefab must be a JSON object");
        return nullptr;
    }
    return std::make_shared<const PrefabAsset>(PrefabAsset{path, file, std::move(*root)});
}

template <>
std::shared_ptr<const SpriteAsset> DecodeAsset<SpriteAsset>(const std::string& path, const std::filesystem::path& file,
                                                            std::string&& bytes) {
    // The format follows the file name alone, and case matters: an extension other than exactly
    // `.svg` is read as PNG.
    const SpriteFormat format = file.extension() == ".svg" ? SpriteFormat::Svg : SpriteFormat::Png;
    std::string why;
    const std::optional<PixelSize> size =
        format == SpriteFormat::Svg ? ReadSvgSize(bytes, &why) : ReadPngSize(bytes, &why);
    if (!size) {
        LogBadFile(file, why);
        return nullptr;
    }
    return std::make_shared<const SpriteAsset>(SpriteAsset{path, file, format, *size});
}

template <>
std::shared_ptr<const SoundAsset> DecodeAsset<SoundAsset>(const std::string& path, const std::filesystem::path& file,
                                                          std::string&& bytes) {
    SoundAsset sound{path, file, file.extension() == ".ogg" ? SoundFormat::Ogg : SoundFormat::Wav};
    std::string why;
    // A WAV file whose length cannot be read is rejected. An Ogg file in the same state is kept
    // with the defaults it was built with, length 1.0 and lengthKnown false, and costs only a
    // warning.
    if (sound.format == SoundFormat::Wav) {
        const std::optional<double> length = ReadWavLength(bytes, &why);
        if (!length) {
            LogBadFile(file, why);
            return nullptr;
        }
        sound.length = *length;
        sound.lengthKnown = true;
    } else if (const std::optional<double> length = ReadOggVorbisLength(bytes, &why)) {
        sound.length = *length;
        sound.lengthKnown = true;
    } else {
        // The mixer may still play it; only the length is a guess.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", kDefaultSoundLength);
        LogWarning("resource file " + file.string() + ": " + why + "; assuming it plays " + seconds + " s");
    }
    return std::make_shared<const SoundAsset>(std::move(sound));
}

}  // namespace eng
