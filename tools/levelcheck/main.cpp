// levelcheck FILE...
// Validates level files with the game's loader: "OK <file>" or the reason it is rejected,
// after one "WARN <file>: ..." line per value the game accepts but the editor never writes
// and per playable cell the game's refill never reaches. Exit status 1 when any file is
// rejected (warnings alone leave it 0), 2 on wrong usage.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "game/match3/level_check.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: levelcheck FILE...\n");
        return 2;
    }
    std::vector<std::filesystem::path> files(argv + 1, argv + argc);
    return CheckLevelFiles(files, std::cout);
}
