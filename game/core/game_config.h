#pragma once
// Holder of the configuration assets that stay in memory for the whole run.
#include <optional>

#include "game/core/level_config.h"

class GameConfig {
public:
    // The cached house list; empty until first asked for.
    static inline std::optional<::LevelConfig> levelConfig;

    // The house list, loading "Levels/LevelConfig" the first time. A missing or broken
    // asset is logged and read as an empty list (and tried again on the next call), so
    // every reader simply finds no house.
    static const ::LevelConfig& LevelConfig();
};
