#pragma once
// Ground tiles: the board's background and the grass or oil outline are drawn
// corner by corner. A W x H board has a lattice of (W + 1) x (H + 1) corner
// tiles, one on every cell corner; a tile code's units digit picks one of the
// tile's ten pictures and its tens digit turns or mirrors it.
//
// Lattices are indexed [j][i]: corner column j from the left (0 to W), corner
// row i from the top (0 to H). Tile (j, i) is centred at
// ((j - W/2) x 80, (H/2 - i) x 80) in the layer's space, the corner of the
// cells around it when the layer sits at the board's centre (as the pieces'
// parent does).
#include <array>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/object.h"
#include "game/match3/match3_types.h"

using GroundLattice = std::vector<std::vector<int>>;  // [j][i]

// One corner tile.
class Ground : public eng::PrefabComponent<Ground> {
public:
    int type = 0;                        // the tile code
    std::vector<std::string> groundSps;  // the ten tile pictures (set in the template)

    // Resets rotation and scale, shows groundSps[type mod 10] and turns it by the tens digit.
    void Init();

    static void Register();

protected:
    void Start() override { Init(); }
};

// A layer of corner tiles.
class MapGround : public eng::PrefabComponent<MapGround> {
public:
    int CeilWidth = 80;
    int m_colNum = 0;                                           // H
    int m_rowNum = 0;                                           // W
    eng::PrefabRef m_ground;                                    // the tile template
    GroundLattice GroundDataList;                               // the working lattice of an outline layer
    std::vector<std::vector<eng::Handle<Ground>>> m_grassList;  // an outline layer's tiles, kept for redrawing

    // Replaces every tile with (w + 1) x (h + 1) new ones of the codes in `list`.
    void setData(int w, int h, const GroundLattice& list);
    // Sets the size and makes an empty working lattice and tile grid (outline layers).
    void InitGrassData(int w, int h);
    // The base lattice of a width x height board into GroundDataList.
    void ResetGroundData(int width, int height);
    // Changes the code at lattice point (r, c) for corner `index` (1 top-left, 2 top-right,
    // 3 bottom-left, 4 bottom-right) of a removed cell.
    void changeData(int r, int c, int index);
    // Draws an outline layer: the base lattice with every cell whose flag is false removed.
    void JihuoBorad(int width, int height, const std::array<std::array<bool, kBoardMax>, kBoardMax>& grid);
    // Makes or updates this layer's kept tiles from `list`.
    void setGrassData(int w, int h, const GroundLattice& list);

    // The code at corner (j, i) of the base lattice of a w x h board.
    static int BaseTileCode(int j, int i, int w, int h);
    // The new code of a lattice point with `code` that is corner `index` of a removed cell.
    static int ChangedTileCode(int code, int index);

    static void Register();

private:
    Ground* MakeTile(int j, int i, int code);
    // The template the kept outline tiles were made from: when the layer's
    // template changes (grass to oil), its kept tiles are made again.
    std::string keptTemplate_;
    void SetSize(int w, int h);
};
