#pragma once
// The rules every level file must follow before a board is built from it.
#include <optional>
#include <string>

#include "game/match3/map_data.h"

// The first fault of a level record, as a short sentence naming the field (for example
// "width 12 is outside 1 to 11"), or none when the board can be built from it safely.
std::optional<std::string> FindLevelFault(const MapData& map);
