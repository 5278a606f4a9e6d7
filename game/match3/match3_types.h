#pragma once
// Small shared vocabulary of the match-3 board.

// The special a piece holds.
enum class SpecialType : int {
    No_Clear = 0,
    Row_Clear = 1,    // its row: constant y, all x
    Col_Clear = 2,    // its column
    Area_Clear = 3,   // 5 x 5 without the corners
    Color_Clear = 4,  // every piece of one colour
    Fly_Clear = 5,    // its four neighbours and a fly to a goal cell
};

enum class Direction : int { Left = 1, Down = 2, Right = 3, Up = 4 };

// The kinds of level objects.
enum class ObjectType : int {
    TP = -1,
    BORAD = 0,
    BOX = 1,
    OBSTACLE = 2,
    FLOOR = 3,
    CAGE = 4,
    PaoPao = 5,
    GRASS = 6,
    RUBBER = 7,
    ICE = 8,
    SETUP = 9,
};

// Every board grid is 11 x 11, indexed [x][y]: x across from the left, y up from the bottom row.
inline constexpr int kBoardMax = 11;
