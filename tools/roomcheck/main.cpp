// roomcheck FILE...
// Validates room assets (Levels/Level{h}/RoomConfig{r}.json) with the scene
// template beside each (Scene{r}.prefab.json): "OK <file>" or
// "<file>: <error-name>: <detail>" per room. Exit status 1 when any room is
// rejected, 2 on wrong usage.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

#include "game/home/room_check.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: roomcheck FILE...\n");
        return 2;
    }
    std::vector<std::filesystem::path> files(argv + 1, argv + argc);
    return CheckRoomFiles(files, std::cout);
}
