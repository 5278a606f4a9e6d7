#pragma once
// Flags of the game itself, taken off the command line before the engine
// reads the rest: --level N opens the level scene on match-3 level N;
// --bot random|greedy lets the level scene play itself.
#include <optional>
#include <string>
#include <vector>

#include "game/match3/sim/sim_moves.h"

struct GameFlags {
    std::optional<int> level;
    std::optional<SimBotKind> bot;
    std::string error;  // set when a game flag is malformed
};

// Removes the game's own flags from `args` and returns them.
GameFlags TakeGameFlags(std::vector<std::string>& args);
