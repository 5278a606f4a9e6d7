#pragma once
// Flags of the game itself, taken off the command line before the engine
// reads the rest: --level N opens the level scene on match-3 level N.
#include <optional>
#include <string>
#include <vector>

struct GameFlags {
    std::optional<int> level;
    std::string error;  // set when a game flag is malformed
};

// Removes the game's own flags from `args` and returns them.
GameFlags TakeGameFlags(std::vector<std::string>& args);
