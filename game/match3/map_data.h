#pragma once
// The record of one level file ("maps/map" + level): board size and shape, goals, moves,
// difficulty, refill weights, background tiles and everything placed on the board.
// Cells are (x, y): x across from the left, y up from the bottom row.
#include <vector>

// One goal: its goal type (1 to 23) and how many units it asks for.
struct Target {
    int type = 0;
    int num = 0;
    bool operator==(const Target&) const = default;
};

// One refill weight: piece type k (1 to 6 colours, 7 balloon, 8 bottle) gets 3 x v pool entries.
struct Creator {
    int k = 0;
    int v = 0;
    bool operator==(const Creator&) const = default;
};

// One placed object; kind, type and level mean what the list holding it says.
struct ObjElement {
    int kind = 0;
    int type = 0;
    int level = 0;
    int x = 0;
    int y = 0;
    bool operator==(const ObjElement&) const = default;
};

// Board codes of boradData.
constexpr int kBoardPlayable = 0;
constexpr int kBoardCanFill = -1;        // no cell; pieces fall through it
constexpr int kBoardCanCreate = -2;      // no cell; the playable cell below spawns pieces
constexpr int kBoardNotFillCreate = -3;  // no cell; nothing falls past it

struct MapData {
    int mode = 0;  // always 0
    int width = 9;
    int height = 9;
    int move = 20;
    int difficulty = 0;  // 0 normal, 1 hard, 2 super hard
    std::vector<Target> targets;
    std::vector<Creator> creators;
    std::vector<int> boradData;   // width x height board codes, rows from the top
    std::vector<int> groundData;  // (width + 1) x (height + 1) corner tiles, rows from the top
    std::vector<ObjElement> objBoxes;
    std::vector<ObjElement> objObstacles;
    std::vector<ObjElement> objCage;
    std::vector<ObjElement> objPaoPao;
    std::vector<ObjElement> objFloor;
    std::vector<ObjElement> objGrass;
    std::vector<ObjElement> objRubber;
    std::vector<ObjElement> objIce;
    std::vector<ObjElement> objTp;
    std::vector<ObjElement> objSetup;  // always empty

    bool operator==(const MapData&) const = default;

    // Index of cell (x, y) in boradData, and its code (on an accepted record).
    int BoardIndex(int x, int y) const { return x + width * (height - 1 - y); }
    int BoardCodeAt(int x, int y) const { return boradData[BoardIndex(x, y)]; }
    // Tile of corner column j (0 to width, from the left) and corner row i (0 to height, from the top).
    int GroundTileAt(int j, int i) const { return groundData[j + (width + 1) * i]; }
};
