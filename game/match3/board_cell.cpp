#include "game/match3/board_cell.h"

#include "engine/prefab/component_registry.h"

void Board::Register() {
    eng::RegisterComponent<Board>("Board").Field("row", &Board::row).Field("col", &Board::col);
}
