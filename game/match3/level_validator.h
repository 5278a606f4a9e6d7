#pragma once
// The rules every level file must follow before a board is built from it.
#include <optional>
#include <string>
#include <vector>

#include "game/match3/map_data.h"

// What the rules say about one record: the first fault, or the values the game accepts
// although the editor never writes them (each a short sentence, most starting with the
// cell: "cell (3, 4): objTp[2] type 5 is not ...; it does nothing").
struct LevelReview {
    std::optional<std::string> fault;
    std::vector<std::string> warnings;  // empty when there is a fault
};

LevelReview ReviewLevel(const MapData& map);

// The first fault of a level record, as a short sentence naming the field (for example
// "width 12 is outside 1 to 11"), or none when the board can be built from it safely.
std::optional<std::string> FindLevelFault(const MapData& map);
