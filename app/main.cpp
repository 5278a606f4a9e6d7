#include <cstdio>

#include "engine/prefab/scene_files.h"
#include "game/game_registration.h"

int main() {
    // Components first: scene files name them.
    RegisterGameComponents();
    const int scenes = eng::RegisterSceneFiles();
    std::printf("game: %d scene file(s) registered; the front end is not built yet\n", scenes);
    return 0;
}
