// levelcheck FILE...
// Validates level files with the game's loader: one line per file, "OK <file>" or the
// reason it is rejected. Exit status 1 when any file is rejected, 2 on wrong usage.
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
