// Level loader under hostile text: it must never crash, and whatever it accepts must
// be safe to build a board from and survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/match3/level_loader.h"
#include "game/match3/level_validator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelLoadResult result = LevelLoader::Parse(text, "fuzz");
    if (!result.ok()) {
        if (result.error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const MapData& map = *result.map;
    if (FindLevelFault(map)) {
        __builtin_trap();
    }
    // Every cell and corner is reachable through the index helpers and holds a known code.
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (map.BoardCodeAt(x, y) < kBoardNotFillCreate || map.BoardCodeAt(x, y) > kBoardPlayable) {
                __builtin_trap();
            }
        }
    }
    for (int i = 0; i <= map.height; ++i) {
        for (int j = 0; j <= map.width; ++j) {
            if (map.GroundTileAt(j, i) < 0) {
                __builtin_trap();
            }
        }
    }
    LevelLoadResult again = LevelLoader::Parse(LevelLoader::ToJson(map), "fuzz again");
    if (!again.ok() || !(*again.map == map)) {
        __builtin_trap();
    }
    return 0;
}
