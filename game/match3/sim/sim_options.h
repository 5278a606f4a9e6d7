#pragma once
// The command line of the headless level player:
//   m3sim (--level N | --level-file PATH) [--seed S]
//         [--bot random|greedy | --moves-file F] [--max-moves K] [--verbose]
//   m3sim --help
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
    bool verbose = false;                 // --verbose: the game's info and debug lines on stderr
    bool help = false;                    // --help: print the usage and play nothing

    // The level number the game is told it plays: N, or for a level file the
    // number in its name ("map12" or "map12.txt"), else 1.
    int LevelNumber() const;
};

inline constexpr const char* kSimUsage =
    "usage: m3sim (--level N | --level-file PATH) [--seed S] [--bot random|greedy | --moves-file F]\n"
    "             [--max-moves K] [--verbose]\n"
    "       m3sim --help\n"
    "Plays a level headless and prints one JSON line per move and a result line.\n"
    "A moves file holds one swap \"x1 y1 x2 y2\" a line, or \"--tool NAME X Y\" to use\n"
    "a tool (hammer, rowcol, bomb, windmill) on a cell; an empty stock is bought first.\n"
    "Exit status: 0 played to the end (won, out_of_moves, settled or no_moves), 1 the level or the moves\n"
    "file was rejected, 2 a wrong command line, 3 stuck (input never opened again).";

// The exit statuses of m3sim.
inline constexpr int kSimExitRejected = 1;
inline constexpr int kSimExitUsage = 2;
inline constexpr int kSimExitStuck = 3;

// The options of `args` (without the program name), or none with the reason
// in `error`. With --help anywhere the rest is not checked.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error);

// The swaps of a moves file, one "x1 y1 x2 y2" a line, or a tool used on a
// cell, "--tool NAME X Y" (ParseSimSwap); none with the file and line in
// `error` when it is a folder, cannot be read or a line is neither (the
// line's bytes escaped).
std::optional<std::vector<SimSwap>> LoadSimMoves(const std::filesystem::path& file, std::string* error);
