#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/match3/game_control.h"
#include "game/match3/map_ground.h"

namespace {

using Rows = std::vector<std::vector<int>>;  // lattice rows from the top, for reading
using Grid = std::array<std::array<bool, kBoardMax>, kBoardMax>;

class GroundTest : public ::testing::Test {
protected:
    GroundTest() {
        app.SetFixedDelta(0.01);
        GameControl::RegisterBoardComponents();
    }

    MapGround* Layer(const char* tile) {
        auto* layer = eng::Node::CreateRect("layer")->AddComponent<MapGround>();
        layer->m_ground = eng::PrefabRef(tile);
        return layer;
    }
    static Rows RowsOf(const MapGround& layer, int w, int h) {
        Rows rows(size_t(h + 1));
        for (int i = 0; i <= h; ++i) {
            for (int j = 0; j <= w; ++j) rows[size_t(i)].push_back(layer.m_grassList[size_t(j)][size_t(i)]->type);
        }
        return rows;
    }
    // A grid with the cells of `rows` (from the top, '#' set) true.
    static Grid GridOf(const std::vector<std::string>& rows) {
        Grid grid{};
        const int h = int(rows.size());
        for (int i = 0; i < h; ++i) {
            for (size_t x = 0; x < rows[size_t(i)].size(); ++x) grid[x][size_t(h - 1 - i)] = rows[size_t(i)][x] == '#';
        }
        return grid;
    }

    eng::App app;
};

// An outline layer draws the edge of its area corner by corner: inside a
// grass or oil area the tiles are full checker tiles, outside they are empty
// (8), and on its edge the quarter, half and three-quarter tiles turned so
// that they cover only the area's cells.
TEST_F(GroundTest, OutlinesFollowTheirArea) {
    struct Case {
        const char* name;
        int w, h;
        std::vector<std::string> area;
        Rows codes;
    };
    const Case cases[] = {
        {"one grass cell in the bottom-left corner", 2, 2, {"..", "#."}, {{8, 8, 8}, {12, 2, 8}, {32, 42, 8}}},
        {"a full area is the plain board", 2, 2, {"##", "##"}, {{10, 7, 2}, {67, 11, 57}, {32, 37, 40}}},
        {"no area draws nothing", 2, 1, {"..", ".."}, {{8, 8, 8}, {8, 8, 8}}},
        {"a hole in the middle of a 3 x 3 area",
         3,
         3,
         {"###", "#.#", "###"},
         {{10, 7, 17, 0}, {67, 35, 25, 47}, {77, 15, 5, 57}, {30, 27, 37, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapGround* layer = Layer("Prefabs/m3game/grass");
        layer->InitGrassData(c.w, c.h);
        layer->JihuoBorad(c.w, c.h, GridOf(c.area));
        EXPECT_EQ(RowsOf(*layer, c.w, c.h), c.codes);
        EXPECT_EQ(layer->GetNode()->ChildCount(), size_t((c.w + 1) * (c.h + 1)));
    }
}

TEST_F(GroundTest, OilOutlineUsesTheOilPictures) {
    MapGround* layer = Layer("m3game/map/oil");
    layer->InitGrassData(2, 2);
    layer->JihuoBorad(2, 2, GridOf({"..", "#."}));
    // The top-left corner of the oil cell: picture 2 mirrored across, so its quarter is bottom-right.
    const Ground* corner = layer->m_grassList[0][1].Get();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetComponent<eng::Image>()->Sprite(), "m3game/map/oil2");
    EXPECT_FLOAT_EQ(corner->GetNode()->LocalScale().x, -1);
    EXPECT_FLOAT_EQ(corner->GetNode()->LocalScale().y, 1);
    const Ground* outside = layer->m_grassList[2][0].Get();
    EXPECT_EQ(outside->GetComponent<eng::Image>()->Sprite(), "m3game/map/oil8");
}

// A level with grass and oil: the layer turns into the oil layer after its
// grass outline was drawn, and the oil outline must not keep grass tiles.
TEST_F(GroundTest, ChangingTheTileTemplateRemakesTheKeptTiles) {
    MapGround* layer = Layer("Prefabs/m3game/grass");
    layer->InitGrassData(2, 2);
    layer->JihuoBorad(2, 2, GridOf({"#.", ".."}));
    layer->m_ground = eng::PrefabRef("m3game/map/oil");
    layer->JihuoBorad(2, 2, GridOf({"..", "#."}));
    app.RunFrames(1);
    EXPECT_EQ(layer->GetNode()->ChildCount(), 9u);
    EXPECT_EQ(layer->m_grassList[0][1]->GetComponent<eng::Image>()->Sprite(), "m3game/map/oil2");
    EXPECT_EQ(layer->m_grassList[2][0]->GetComponent<eng::Image>()->Sprite(), "m3game/map/oil8");
}

// The largest board: 12 x 12 tiles, the far corner cell taken out, each tile
// on its own cell corner.
TEST_F(GroundTest, ElevenByElevenWithItsCornerRemoved) {
    MapGround* layer = Layer("Prefabs/m3game/ground");
    layer->InitGrassData(kBoardMax, kBoardMax);
    Grid grid{};
    for (auto& column : grid) column.fill(true);
    grid[10][10] = false;  // the top-right cell
    grid[0][0] = false;    // and the bottom-left one
    layer->JihuoBorad(kBoardMax, kBoardMax, grid);
    EXPECT_EQ(layer->GetNode()->ChildCount(), 144u);
    const auto code = [&](int j, int i) { return layer->m_grassList[size_t(j)][size_t(i)]->type; };
    // Top-right: 17 and 0 over 1 and 47 before the cell goes.
    EXPECT_EQ(code(10, 0), 2);
    EXPECT_EQ(code(11, 0), 8);
    EXPECT_EQ(code(10, 1), 15);
    EXPECT_EQ(code(11, 1), 2);
    // Bottom-left: 77 and 1 over 30 and 27.
    EXPECT_EQ(code(0, 10), 32);
    EXPECT_EQ(code(1, 10), 25);
    EXPECT_EQ(code(0, 11), 8);
    EXPECT_EQ(code(1, 11), 32);
    // The untouched corners keep the base codes: W and H are odd.
    EXPECT_EQ(code(0, 0), 10);
    EXPECT_EQ(code(11, 11), 40);
    // Tile (j, i) sits on the cell corner ((j - 5.5) x 80, (5.5 - i) x 80).
    const eng::Vec3 far = layer->m_grassList[11][0]->GetNode()->LocalPosition();
    EXPECT_FLOAT_EQ(far.x, 440);
    EXPECT_FLOAT_EQ(far.y, 440);
    const eng::Vec3 near = layer->m_grassList[0][11]->GetNode()->LocalPosition();
    EXPECT_FLOAT_EQ(near.x, -440);
    EXPECT_FLOAT_EQ(near.y, -440);
}

TEST_F(GroundTest, SizesPastTheBoardAreRefused) {
    eng::LogCapture log;
    MapGround* layer = Layer("Prefabs/m3game/ground");
    layer->InitGrassData(-3, 2);
    layer->ResetGroundData(2, -7);
    layer->setData(kBoardMax + 1, 1, {});
    layer->JihuoBorad(kBoardMax + 1, 2, Grid{});
    layer->setGrassData(3, -2, {});
    EXPECT_EQ(log.Count("refused"), 5u);
    EXPECT_EQ(layer->GetNode()->ChildCount(), 0u);
    EXPECT_TRUE(layer->GroundDataList.empty());
}

TEST_F(GroundTest, TileCodesOutsideTheTableShowSomethingSafe) {
    MapGround* layer = Layer("Prefabs/m3game/ground");
    eng::LogCapture log;
    // A short lattice leaves the missing corners empty; a negative code has no picture.
    layer->setData(1, 1, {{-5}, {123}});
    ASSERT_EQ(layer->GetNode()->ChildCount(), 4u);
    const auto tile = [&](size_t k) { return layer->GetNode()->Child(k); };
    EXPECT_FLOAT_EQ(tile(0)->LocalRotation(), 0);
    EXPECT_EQ(tile(1)->GetComponent<eng::Image>()->Sprite(), "m3game/map/ground3");  // 123: picture 3, unturned
    EXPECT_FLOAT_EQ(tile(1)->LocalScale().x, 1);
    EXPECT_EQ(tile(2)->GetComponent<Ground>()->type, 8);
    EXPECT_TRUE(log.Contains("no picture for tile code -5"));
    EXPECT_TRUE(log.Contains("lattice is smaller"));
}

}  // namespace
