/*
 * Reads the house list through AssetText, parses it and caches only a success. Both failures log
 * and return the shared empty list.
 */
#include "game/core/game_config.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/asset_text.h"

namespace {
constexpr const char* kLevelConfigPath = "Levels/LevelConfig";
constexpr const char* kAssetExtension = ".json";
}  // namespace

const ::LevelConfig& GameConfig::LevelConfig() {
    if (levelConfig) {
        return *levelConfig;
    }
    // Static because a reference to it is returned, and kept apart from levelConfig so that a
    // failure does not count as loaded.
    static const ::LevelConfig kNoHouses;
    AssetTextResult asset = AssetText::Read(kLevelConfigPath, kAssetExtension);
    if (!asset.ok) {
        eng::LogError(std::string("House list ") + kLevelConfigPath + " not loaded: " + asset.error);
        return kNoHouses;
    }
    std::string error;
    std::optional<::LevelConfig> config = ::LevelConfig::FromJson(asset.text, &error);
    if (!config) {
        eng::LogError(std::string("House list ") + kLevelConfigPath + " not loaded: " + error);
        return kNoHouses;
    }
    levelConfig = std::move(config);
    return *levelConfig;
}
