#pragma once
// The command line of the headless level player:
//   m3sim (--level N | --level-file PATH) [--seed S]
//         [--bot random|greedy | --moves-file F] [--max-moves K]
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/match3/sim/sim_moves.h"

struct SimOptions {
    int level = 0;                        // --level N; 0 with a level file
    std::filesystem::path levelFile;      // --level-file PATH
    uint64_t seed = 1;                    // --seed S, for the game's random numbers and the bot
    SimBotKind bot = SimBotKind::Random;  // --bot
    std::filesystem::path movesFile;      // --moves-file F: play these swaps instead of a bot
    int maxMoves = -1;                    // --max-moves K; -1: the level's move limit

    // The level number the game is told it plays: N, or for a level file the
    // number in its name ("map12" or "map12.txt"), else 1.
    int LevelNumber() const;
};

inline constexpr const char* kSimUsage =
    "usage: m3sim (--level N | --level-file PATH) [--seed S] [--bot random|greedy | --moves-file F] [--max-moves K]";

// The options of `args` (without the program name), or none with the reason in `error`.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error);

// The swaps of a moves file, one "x1 y1 x2 y2" a line; none with the file and
// line in `error` when it cannot be read or a line is not four integers.
std::optional<std::vector<SimSwap>> LoadSimMoves(const std::filesystem::path& file, std::string* error);
