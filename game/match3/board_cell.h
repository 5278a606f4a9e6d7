#pragma once
// One touch cell of the board: a copy of the controller's cell template laid
// over every cell of the W x H rectangle, knowing which cell it is.
#include "engine/prefab/prefab_component.h"

class Board : public eng::PrefabComponent<Board> {
public:
    int row = 0;  // the cell's x
    int col = 0;  // the cell's y

    static void Register();
};
