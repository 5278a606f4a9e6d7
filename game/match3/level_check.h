#pragma once
// What the levelcheck tool does: validate level files with the game's loader and
// build each accepted one the way the level scene does, to find cells the refill
// never reaches.
#include <filesystem>
#include <ostream>
#include <vector>

#include "game/match3/map_data.h"

// Builds the board of an accepted record with the game's own board building, takes
// every piece, obstacle, cage and bubble cover off it, and runs the game's refill
// until nothing moves: every playable cell that never held a piece is named, one
// sentence each ("cell (x, y): ..."). Restores the shared random numbers and the
// running level controller afterwards; reads no save file.
std::vector<std::string> FindUnreachableCells(const MapData& map);

// For each file: its warnings as "WARN <file>: <warning>" lines, then "OK <file>"; or
// the rejection message. Returns 0 when every file was accepted (warnings included),
// 1 when any was rejected.
int CheckLevelFiles(const std::vector<std::filesystem::path>& files, std::ostream& out);
