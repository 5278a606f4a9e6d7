/*
 * Draws the layer of corner tiles around and under a board and works out which tile each corner
 * needs. A tile code holds two things: its last digit picks the picture and its tens digit the
 * turn and mirroring, which Ground::Init applies. setData draws a ready list of codes with new
 * tiles. JihuoBorad derives the codes from a grid of cells instead: it fills GroundDataList for a
 * full board, changes the four corners of each removed cell, then passes the list to setGrassData,
 * which reuses the tiles kept in m_grassList.
 */
#include "game/match3/map_ground.h"

#include "game/match3/game_control.h"

#include <string>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace {

struct Orientation {
    float rotation;
    float scaleX;
    float scaleY;
};

// By the tens digit of a tile code; the scale mirrors the tile in its own axes.
Orientation OrientationOf(int code) {
    // Code 47 has tens digit 4, a turn of -90 without mirroring. Codes below 10 and from 80 up
    // fall to the default and are drawn upright.
    switch (code / 10) {
        case 1: return {0, -1, 1};
        case 2: return {0, 1, -1};
        case 3: return {0, -1, -1};
        case 4: return {-90, 1, 1};
        case 5: return {-90, -1, 1};
        case 6: return {90, -1, 1};
        case 7: return {90, 1, 1};
        default: return {0, 1, 1};
    }
}

// The lattice entry (j, i) of `list`, or the empty tile where the list is short.
int CodeAt(const GroundLattice& list, int j, int i, bool& short_) {
    // The outer index is the column j. Each column's own length is tested, so columns of unequal
    // length are handled.
    if (j < static_cast<int>(list.size()) && i < static_cast<int>(list[static_cast<size_t>(j)].size())) {
        return list[static_cast<size_t>(j)][static_cast<size_t>(i)];
    }
    // Set but never cleared here, so one flag serves a whole drawing loop and the caller logs a
    // single warning.
    short_ = true;
    return 8;
}

// A layer is at most the board's 11 x 11; a size outside that comes from a
// broken level file or editor state and draws nothing rather than a huge or
// negative lattice.
bool SizeFits(int w, int h, const char* what) {
    if (w >= 0 && h >= 0 && w <= kBoardMax && h <= kBoardMax) return true;
    eng::LogWarning(std::string("MapGround: ") + what + " of a " + std::to_string(w) + " x " + std::to_string(h) +
                    " board refused; a board is at most " + std::to_string(kBoardMax) + " x " +
                    std::to_string(kBoardMax));
    return false;
}

}  // namespace

// --- one tile ------------------------------------------------------------------------

void Ground::Init() {
    // Reads `type`, so that must be set first. It runs again on a kept tile whose code has
    // changed, which is why turn and scale are set outright rather than added to.
    eng::Node* node = GetNode();
    if (!node) return;
    node->SetLocalRotation(0);
    node->SetLocalScale({1, 1, 1});
    // Code 47 uses picture 7. A negative code becomes -1, which fails the range test below and
    // ends in the warning.
    const int picture = type >= 0 ? type % 10 : -1;
    eng::Image* image = GetComponent<eng::Image>();
    if (image && picture >= 0 && picture < static_cast<int>(groundSps.size())) {
        image->SetSprite(groundSps[static_cast<size_t>(picture)]);
    } else {
        eng::LogWarning("Ground: no picture for tile code " + std::to_string(type));
    }
    const Orientation o = OrientationOf(type >= 0 ? type : 0);
    node->SetLocalScale({o.scaleX, o.scaleY, 1});
    node->SetLocalRotation(o.rotation);
}

void Ground::Register() {
    eng::RegisterComponent<Ground>("Ground").Field("groundSps", &Ground::groundSps);
}

// --- the lattice rules ---------------------------------------------------------------

int MapGround::BaseTileCode(int j, int i, int w, int h) {
    // Neighbouring corners alternate between two codes by parity. On a 9 x 9 board the top edge
    // runs 10, 7, 17, 7 and so on to 0, and inside, corner (1, 1) gets 11 and (2, 1) gets 1. The
    // outer rows are tested before the outer columns, so the four board corners are settled there.
    const auto even = [](int v) { return v % 2 == 0; };
    if (i == 0) {
        if (j == 0) return 10;
        if (j == w) return even(w) ? 2 : 0;
        return even(j) ? 17 : 7;
    }
    if (i == h) {
        if (j == 0) return even(h) ? 32 : 30;
        if (j == w) return even(h + w) ? 40 : 42;
        return even(h + j) ? 27 : 37;
    }
    if (j == 0) return even(i) ? 77 : 67;
    if (j == w) return even(i + j) ? 47 : 57;
    return even(i + j) ? 11 : 1;
}

int MapGround::ChangedTileCode(int code, int index) {
    // The four corners of a full board have codes ending in 0 or 2 and touch a single cell, so
    // removing that cell leaves the empty tile, 8.
    if (code % 10 == 0 || code % 10 == 2) return 8;
    // New codes for corners 1 to 4 of the removed cell; -1 keeps the old code.
    struct Row {
        int code;
        int corner[4];
    };
    // Relies on the scan order of JihuoBorad, in which a lattice corner meets its removed cells as
    // 4, 3, 2 and then 1. That is why a code reached through corner 1, such as 36, needs no row of
    // its own. With all four cells gone, code 1 goes to 6, 7, 12 and finally 8.
    static constexpr Row kTable[] = {
        {1, {36, 25, 15, 6}},   {3, {42, -1, -1, -1}},  {4, {40, -1, -1, -1}},  {5, {23, 77, 17, -1}},
        {6, {24, 67, 7, -1}},   {7, {0, 12, 12, 12}},   {11, {35, 26, 16, 5}},  {15, {57, 3, -1, -1}},
        {16, {47, 4, -1, -1}},  {17, {2, 10, -1, -1}},  {25, {37, -1, -1, -1}}, {26, {27, -1, -1, -1}},
        {27, {-1, -1, 40, 32}}, {37, {-1, -1, 42, 30}}, {47, {-1, 40, -1, 2}},  {57, {-1, 42, -1, 0}},
        {67, {30, 12, 12, 12}}, {77, {32, -1, 10, -1}},
    };
    if (index < 1 || index > 4) return code;
    for (const Row& row : kTable) {
        // A code without a row, such as the empty tile 8, falls out of the loop and is kept.
        if (row.code == code) return row.corner[index - 1] >= 0 ? row.corner[index - 1] : code;
    }
    return code;
}

// --- the layer -----------------------------------------------------------------------

void MapGround::SetSize(int w, int h) {
    // m_rowNum takes the width and m_colNum the height. MakeTile centres the lattice on them, so
    // they must be set before a tile is made.
    m_rowNum = w;
    m_colNum = h;
    if (eng::Node* node = GetNode(); node && node->HasRect()) {
        // A board w cells wide has w + 1 corner tiles across.
        node->SetRectWidth(static_cast<float>(CeilWidth * (w + 1)));
    }
}

Ground* MapGround::MakeTile(int j, int i, int code) {
    Ground* tile = m_ground.Instantiate<Ground>(GetNode());
    if (!tile) return nullptr;
    tile->type = code;
    const float cell = static_cast<float>(CeilWidth);
    // Centres the lattice on the layer's node, with row 0 at the top: on a 9 x 9 board corner (0,
    // 0) lies 4.5 tiles left and 4.5 up, and corner (9, 9) the same distance right and down.
    tile->GetNode()->SetLocalPosition({(static_cast<float>(j) - static_cast<float>(m_rowNum) * 0.5f) * cell,
                                       (static_cast<float>(m_colNum) * 0.5f - static_cast<float>(i)) * cell, 0});
    tile->Init();
    return tile;
}

// Asks for the node's current children to be destroyed, whatever they are, and builds new tiles
// instead of reusing any.
void MapGround::setData(int w, int h, const GroundLattice& list) {
    eng::Node* node = GetNode();
    if (!node || !SizeFits(w, h, "tiles")) return;
    for (size_t k = 0; k < node->ChildCount(); ++k) {
        eng::Node* child = node->Child(k);
        if (!child->DestroyRequested()) eng::Destroy(child);
    }
    SetSize(w, h);
    bool listShort = false;
    for (int i = 0; i <= h; ++i) {
        for (int j = 0; j <= w; ++j) {
            if (!MakeTile(j, i, CodeAt(list, j, i, listShort))) {
                // Stops at the first failure, so a missing template logs one error instead of one
                // for each corner.
                eng::LogError("MapGround: no tile template; the layer stays empty");
                return;
            }
        }
    }
    if (listShort) eng::LogWarning("MapGround: the lattice is smaller than the board; missing corners are empty");
}

// Makes no tile: the codes start at 0 and the handles empty, and setGrassData creates the tiles.
void MapGround::InitGrassData(int w, int h) {
    if (!SizeFits(w, h, "an outline")) return;
    SetSize(w, h);
    const auto columns = static_cast<size_t>(w + 1);
    const auto rows = static_cast<size_t>(h + 1);
    GroundDataList.assign(columns, std::vector<int>(rows, 0));
    m_grassList.assign(columns, std::vector<eng::Handle<Ground>>(rows));
}

void MapGround::ResetGroundData(int width, int height) {
    if (!SizeFits(width, height, "a lattice")) return;
    // Indexed column first, [j][i], the order CodeAt and changeData expect.
    GroundDataList.assign(static_cast<size_t>(width + 1), std::vector<int>(static_cast<size_t>(height + 1), 0));
    for (int j = 0; j <= width; ++j) {
        for (int i = 0; i <= height; ++i) {
            GroundDataList[static_cast<size_t>(j)][static_cast<size_t>(i)] = BaseTileCode(j, i, width, height);
        }
    }
}

// Here r is the lattice column and c the row from the top. A corner outside the lattice is
// ignored.
void MapGround::changeData(int r, int c, int index) {
    if (r < 0 || c < 0 || r >= static_cast<int>(GroundDataList.size()) ||
        c >= static_cast<int>(GroundDataList[static_cast<size_t>(r)].size())) {
        return;
    }
    int& code = GroundDataList[static_cast<size_t>(r)][static_cast<size_t>(c)];
    code = ChangedTileCode(code, index);
}

void MapGround::JihuoBorad(int width, int height, const std::array<std::array<bool, kBoardMax>, kBoardMax>& grid) {
    if (!SizeFits(width, height, "an outline")) return;
    ResetGroundData(width, height);
    for (int i = 0; i < height; ++i) {
        // The grid counts y up from the bottom and the lattice counts rows down from the top: with
        // height 9, row 0 reads y 8.
        const int y = height - 1 - i;
        for (int x = 0; x < width; ++x) {
            // A true entry is a cell that stands and leaves its corners alone; a false one is
            // removed.
            if (grid[static_cast<size_t>(x)][static_cast<size_t>(y)]) continue;
            // Corner numbers run top left, top right, bottom left, bottom right. Keep the loops
            // going down the rows and from left to right, since the table in ChangedTileCode
            // depends on it.
            changeData(x, i, 1);
            changeData(x + 1, i, 2);
            changeData(x, i + 1, 3);
            changeData(x + 1, i + 1, 4);
        }
    }
    setGrassData(width, height, GroundDataList);
}

void MapGround::setGrassData(int w, int h, const GroundLattice& list) {
    if (!SizeFits(w, h, "an outline")) return;
    // Kept tiles were made from the earlier template, so when its path changes they are destroyed
    // and their handles cleared; the loop below then makes them anew.
    if (keptTemplate_ != m_ground.Path()) {
        for (auto& column : m_grassList) {
            for (eng::Handle<Ground>& kept : column) {
                if (Ground* tile = kept.Get()) eng::Destroy(tile->GetNode());
                kept.Reset();
            }
        }
        keptTemplate_ = m_ground.Path();
    }
    // Lets this run without InitGrassData; the columns are lengthened in the same way inside the
    // loop.
    if (static_cast<int>(m_grassList.size()) < w + 1) m_grassList.resize(static_cast<size_t>(w + 1));
    bool listShort = false;
    for (int i = 0; i <= h; ++i) {
        for (int j = 0; j <= w; ++j) {
            auto& column = m_grassList[static_cast<size_t>(j)];
            if (static_cast<int>(column.size()) < h + 1) column.resize(static_cast<size_t>(h + 1));
            const int code = CodeAt(list, j, i, listShort);
            eng::Handle<Ground>& kept = column[static_cast<size_t>(i)];
            // A kept tile only takes its new code and is redrawn. A handle that yields nothing
            // gets a new tile, which is then kept for the next call.
            if (Ground* tile = kept.Get()) {
                tile->type = code;
                tile->Init();
            } else if (Ground* made = MakeTile(j, i, code)) {
                kept = made;
            } else {
                eng::LogError("MapGround: no tile template; the outline is not drawn");
                return;
            }
        }
    }
    if (listShort) eng::LogWarning("MapGround: the lattice is smaller than the board; missing corners are empty");
}

void MapGround::Register() {
    eng::RegisterComponent<MapGround>("MapGround")
        .Field("CeilWidth", &MapGround::CeilWidth)
        .Field("m_ground", &MapGround::m_ground);
}

// Gives null when the handle yields no layer, so the caller must test the result.
eng::Node* GameControl::GroundLayerNode(const eng::Handle<MapGround>& layer) {
    MapGround* ground = layer.Get();
    return ground ? ground->GetNode() : nullptr;
}
