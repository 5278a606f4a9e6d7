/*
 * Builds match-3 boards from level data, both hand-made maps and stored level files, and checks
 * the grids, the node tree and the pictures that come out. The usual path is MakeControl, then
 * GameControl::InitMap, then reads of the controller's grids through Box and Obs, with [x][y]
 * indices and y counted up from the bottom row. Tests that build several boards call DropControl
 * between them, because the node tree, the random source and Global are shared state. The random
 * source is seeded before each build that draws from it, so a failure can be repeated. The last
 * group works on the ground lattice alone, whose corner rows are counted from the top instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_set.h"
#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/res/resources.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/core/asset_text.h"
#include "game/core/global.h"
#include "game/match3/base_box.h"
#include "game/match3/board_cell.h"
#include "game/match3/covers.h"
#include "game/match3/game_control.h"
#include "game/match3/level_loader.h"
#include "game/match3/map_ground.h"
#include "game/match3/obstacle.h"

namespace {

namespace fs = std::filesystem;

// M3_FIXTURES and M3_ASSET_ROOT come from the build as macros, so these tests don't depend on the
// working directory to find their data.
const fs::path kBoardFixtures = fs::path(M3_FIXTURES) / "levels" / "board";

// A W x H board of playable cells with its ground lattice, no objects.
MapData PlainMap(int w, int h, std::vector<Creator> creators) {
    // Every cell starts with code 0, so a test that wants a hole overwrites its code afterwards.
    // The lattice has one entry per cell corner, (w + 1) * (h + 1) in all, pushed row by row; a 9
    // x 9 board gets 100. A test that adds holes has to see to the lattice itself, since it is
    // made here before the holes exist.
    MapData map;
    map.width = w;
    map.height = h;
    map.targets = {{1, 10}};
    map.creators = std::move(creators);
    map.boradData.assign(static_cast<size_t>(w * h), 0);
    for (int i = 0; i <= h; ++i) {
        for (int j = 0; j <= w; ++j) map.groundData.push_back(MapGround::BaseTileCode(j, i, w, h));
    }
    return map;
}

// Gives every listed type the same weight v. The pool holds three entries per unit of weight, so
// Weights({1, 2, 3}, 2) makes 3 * 2 * 3 = 18 entries; the pool sizes expected below follow from
// this.
std::vector<Creator> Weights(std::initializer_list<int> colours, int v) {
    std::vector<Creator> out;
    for (int k : colours) out.push_back({k, v});
    return out;
}

// Holds the engine app and the scene parts a controller needs. The fixture is made anew for each
// test, so the constructor resets the process-wide state that an earlier test may have changed:
// the globals, the random source and the save data.
class BoardBuildingTest : public ::testing::Test {
protected:
    BoardBuildingTest() {
        app.SetFixedDelta(0.01);
        GameControl::RegisterBoardComponents();
        Global::Reset();
        AssetText::SetRoot(M3_ASSET_ROOT);  // level files by resource path
        eng::Random::Shared().Seed(1);
        SaveManager::Instance().saveData = std::make_unique<SaveData>();
    }
    // The save manager outlives a single fixture, so it is taken down here, and the next test
    // starts with save data of its own.
    ~BoardBuildingTest() override { SaveManager::DestroyInstance(); }

    // A controller on a node, with the scene's layers and templates, outside any scene file.
    GameControl* MakeControl() {
        // Everything hangs below this one node, so destroying it takes the whole scene with it.
        // The fields are overwritten on each call, so an earlier scene has to be dropped first or
        // its root can no longer be reached from here.
        root = eng::Node::CreateRect("game");
        ground = eng::Node::CreateRect("mapGround", root)->AddComponent<MapGround>();
        ground->m_ground = eng::PrefabRef("Prefabs/m3game/ground");
        grass = eng::Node::CreateRect("grassLayer", root)->AddComponent<MapGround>();
        grass->m_ground = eng::PrefabRef("Prefabs/m3game/grass");
        // The controller comes back wired but without a board. Tests may set its weights or UI
        // fields before they call InitMap, and the pool tests never call InitMap at all.
        GameControl* c = eng::Node::CreateRect("pieces", root)->AddComponent<GameControl>();
        c->mapGround = ground;
        c->m_grassLayer = grass;
        c->objLayer = eng::Node::CreateRect("objLayer", root);
        c->m_boardLayer = eng::Node::CreateRect("boardLayer", root);
        c->m_baseBox = eng::PrefabRef("Prefabs/m3game/box");
        c->m_obstacle = eng::PrefabRef("Prefabs/m3game/obstacle");
        c->m_big_obs = eng::PrefabRef("Prefabs/m3game/big_obstacle");
        c->m_floor = eng::PrefabRef("Prefabs/m3game/floor");
        c->m_cage = eng::PrefabRef("Prefabs/m3game/cage");
        c->m_paopao = eng::PrefabRef("Prefabs/m3game/paopao");
        c->geziObj = eng::PrefabRef("Prefabs/m3game/gezi");
        control = c;
        return c;
    }
    void DropControl() {
        // Destroyed nodes leave the tree when a frame runs, so one frame is needed before the next
        // scene is made. Only control is cleared; root, ground and grass must not be used again
        // until MakeControl has set them.
        eng::Destroy(root);
        app.RunFrames(1);
        control = nullptr;
    }

    // No range check: x and y must lie inside the grid, and a negative value would become a huge
    // index. The result is null for a hole, an emptied cell or a cell taken by an obstacle, so
    // callers test it before use.
    BaseBox* Box(int x, int y) const { return control->Box_Arr[size_t(x)][size_t(y)].Get(); }
    Obstacle* Obs(int x, int y) const { return control->Obstacle_Arr[size_t(x)][size_t(y)].Get(); }
    static std::string Picture(const BaseBox* b) { return b->m_texture->Sprite(); }
    static std::string Picture(const Obstacle* o) { return o->m_texture->Sprite(); }

    // Every piece that matches (colour pieces by colour, balloons with
    // balloons): no run of three along x or y, no 2 x 2 square.
    void ExpectNoStartMatch() const {
        const int w = control->Row_InMap;
        const int h = control->Col_InMap;
        // Maps a cell to the number it matches by. Cells off the board give 0, so the look-ahead
        // below needs no bounds checks of its own. Balloons get 7, which lies outside the colours
        // 1 to 6, so they match one another and no colour. Other kinds and fly specials (type -1)
        // give 0.
        const auto colour = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return 0;
            const BaseBox* b = Box(x, y);
            if (!b) return 0;
            if (b->m_kind == BaseBox::kBalloon) return 7;
            return b->m_kind == BaseBox::kColour && b->m_type >= 1 && b->m_type <= 6 ? b->m_type : 0;
        };
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                const int t = colour(x, y);
                // Without this skip, three empty or unmatchable cells in a row would compare equal
                // at 0 and be reported as a run.
                if (t == 0) continue;
                // Looking right and up is enough, because every run has a leftmost or lowest cell
                // and every square a lower-left one, and the loops visit them all. Three equal
                // pieces at x = 3, 4, 5 are reported once, at x = 3; a run of four is reported at
                // its first two cells.
                EXPECT_FALSE(colour(x + 1, y) == t && colour(x + 2, y) == t) << "row run at " << x << "," << y;
                EXPECT_FALSE(colour(x, y + 1) == t && colour(x, y + 2) == t) << "column run at " << x << "," << y;
                EXPECT_FALSE(colour(x + 1, y) == t && colour(x, y + 1) == t && colour(x + 1, y + 1) == t)
                    << "square at " << x << "," << y;
            }
        }
    }

    // Looks at direct children only and keeps their order; nodes deeper in the tree are not
    // searched.
    std::vector<eng::Node*> ChildrenNamed(const eng::Node* parent, const std::string& name) const {
        std::vector<eng::Node*> out;
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            if (parent->Child(i)->Name() == name) out.push_back(parent->Child(i));
        }
        return out;
    }

    eng::App app;
    // Plain pointers into the node tree, which owns the objects. They are valid from MakeControl
    // until the root is destroyed.
    eng::Node* root = nullptr;
    MapGround* ground = nullptr;
    MapGround* grass = nullptr;
    GameControl* control = nullptr;
};

// --- a level with every kind of object ---------------------------------------------------------

class EveryObjectLevel : public BoardBuildingTest {
protected:
    // The assertions here are fatal, so a level that doesn't load or has another size stops the
    // test before its body indexes the grids up to 8. The map is kept because the lattice test
    // compares the drawn tiles with it.
    void SetUp() override {
        LevelLoadResult loaded = LevelLoader::LoadFile(kBoardFixtures / "every_object.txt");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        map = *loaded.map;
        MakeControl()->InitMap(map);
        ASSERT_EQ(control->Row_InMap, 9);
        ASSERT_EQ(control->Col_InMap, 9);
    }
    MapData map;
};

// Checks how the codes of the level reach the grids. Negative codes are cells without a piece: -2
// in the two top corners, -1 at (4, 4) and -3 at (5, 4). Everything else is 0, including cells
// that hold obstacles and the emptied cell at (5, 6), so code 0 alone doesn't promise a piece.
TEST_F(EveryObjectLevel, BoardCodesHolesAndEmptyCells) {
    EXPECT_EQ(control->m_moveNum, 25);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            const int expected = (y == 8 && (x == 0 || x == 8)) ? -2
                : (x == 4 && y == 4)                            ? -1
                : (x == 5 && y == 4)                            ? -3
                                                                : 0;
            EXPECT_EQ(control->ChessBoard_Arr[size_t(x)][size_t(y)], expected) << x << "," << y;
            if (expected < 0) {
                EXPECT_EQ(Box(x, y), nullptr);
                EXPECT_EQ(control->ElementType_Arr[size_t(x)][size_t(y)], -1);
            }
        }
    }
    // The cells under the spawners are ordinary playable cells with pieces.
    EXPECT_NE(Box(0, 7), nullptr);
    EXPECT_NE(Box(8, 7), nullptr);

    // Teleports and the duck exit.
    EXPECT_EQ(control->Tp_Up_Arr[7][7], 1);
    EXPECT_EQ(control->Tp_Down_Arr[7][5], 1);
    EXPECT_EQ(control->Tp_Up_Arr[8][6], 2);
    EXPECT_EQ(control->Tp_Down_Arr[8][5], 2);
    EXPECT_EQ(control->Tp_Down_Vec_Arr[1], (eng::Vec2{7, 5}));
    EXPECT_EQ(control->Tp_Down_Vec_Arr[2], (eng::Vec2{8, 5}));
    // There is no third pair, so its entry stays at zero. Since (0, 0) is also a real cell, the
    // vector alone can't tell an unused number from a teleport that ends there.
    EXPECT_EQ(control->Tp_Down_Vec_Arr[3], (eng::Vec2{0, 0}));
    EXPECT_EQ(control->NutEnd_Arr[5][0], 1);
    eng::Node* pieces = control->GetNode();
    EXPECT_EQ(ChildrenNamed(pieces, "tp_down").size(), 2u);
    EXPECT_EQ(ChildrenNamed(pieces, "tp_up").size(), 2u);
    const auto duckEnd = ChildrenNamed(pieces, "duck_end");
    ASSERT_EQ(duckEnd.size(), 1u);
    EXPECT_EQ(duckEnd[0]->GetComponent<eng::Image>()->Sprite(), "m3game/hole/duck_end");
    // The exit's picture is centred 50 units below the centre of its cell, not on it.
    EXPECT_EQ(duckEnd[0]->LocalPosition(), control->GetPoint(5, 0) + eng::Vec3(0, -50, 0));

    // The empty cell: status 0, no piece; it still took a colour from the pool, and the
    // rubber listed on it went nowhere.
    EXPECT_EQ(control->Status_Arr[5][6], GameControl::_Disabled_);
    EXPECT_EQ(Box(5, 6), nullptr);
    EXPECT_GE(control->ElementType_Arr[5][6], 1);

    // Every other playable cell without an obstacle holds a piece at its centre.
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            // The emptied cell has to be named here, because its board code is 0 like that of a
            // cell with a piece. Holes are ruled out by their code, and obstacle cells by the
            // obstacle grid.
            if (control->ChessBoard_Arr[size_t(x)][size_t(y)] != 0 || Obs(x, y) || (x == 5 && y == 6)) continue;
            BaseBox* box = Box(x, y);
            ASSERT_NE(box, nullptr) << x << "," << y;
            EXPECT_EQ(box->GetNode()->LocalPosition(), control->GetPoint(x, y));
            EXPECT_EQ(box->GetNode()->Parent(), control->GetNode());
            EXPECT_FALSE(box->m_canRecover);
        }
    }
    ExpectNoStartMatch();
}

// One row per listed piece, traced from the level to the component and its picture. The picture is
// chosen by kind and then by level or type: kind 2 at level 2 shows fens2, while (8, 0) has type 6
// and level 9 and shows bomb_6, with the 9 in a number picture of its own.
TEST_F(EveryObjectLevel, ListedPiecesOfEveryKind) {
    struct Want {
        int x, y, kind, type, level;
        SpecialType special;
        const char* picture;
    };
    const Want wants[] = {
        {0, 0, 0, 1, 0, SpecialType::No_Clear, "m3game/box/box1"},
        {1, 0, 0, -1, 0, SpecialType::Fly_Clear, "m3game/box/box_fly"},
        {2, 0, 1, 7, 0, SpecialType::No_Clear, "m3game/box/box_qiu"},
        {3, 0, 0, 8, 0, SpecialType::No_Clear, "m3game/box/box_pingzi"},
        {4, 0, 1, 7, 0, SpecialType::No_Clear, "m3game/box/box_qiu"},
        {5, 0, 2, 8, 2, SpecialType::No_Clear, "m3game/box/fens2"},
        {6, 0, 3, 8, 0, SpecialType::No_Clear, "m3game/box/DIAMOND"},
        {7, 0, 4, 8, 3, SpecialType::No_Clear, "m3game/box/JAM_BAG3"},
        {8, 0, 5, 6, 9, SpecialType::No_Clear, "m3game/box/bomb_6"},
        {0, 1, 6, 8, 0, SpecialType::No_Clear, "m3game/box/wa"},
        {1, 1, 7, 1, 2, SpecialType::No_Clear, "m3game/box/stone2"},
        {2, 1, 7, 2, 1, SpecialType::No_Clear, "m3game/box/caom1"},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(std::to_string(w.x) + "," + std::to_string(w.y));
        BaseBox* box = Box(w.x, w.y);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_row, w.x);
        EXPECT_EQ(box->m_col, w.y);
        EXPECT_EQ(box->m_kind, w.kind);
        EXPECT_EQ(box->m_type, w.type);
        EXPECT_EQ(box->m_level, w.level);
        EXPECT_EQ(box->m_specialType, w.special);
        EXPECT_EQ(Picture(box), w.picture);
        // The element grid repeats the piece's type, so a fly special stores -1 there, the same
        // value as a hole or an obstacle cell. Code that must tell them apart has to look at the
        // piece.
        EXPECT_EQ(control->ElementType_Arr[size_t(w.x)][size_t(w.y)], w.type);
    }
    EXPECT_EQ(Box(8, 0)->numTxt->GetComponent<eng::Image>()->Sprite(), "m3game/num/9");
    // A toy box and a duck piece each count one duck; the goal sets the ducks to collect.
    EXPECT_EQ(control->m_curNutNums, 2);
    EXPECT_EQ(control->m_existNutNums, 2);
    EXPECT_EQ(control->m_remainNutNums, 2);
    EXPECT_EQ(control->m_targetNum, 2);
    EXPECT_EQ(control->m_targetCounts, (std::array<int, 2>{2, 1}));
    EXPECT_EQ(control->m_targetCounts2, (std::array<int, 2>{2, 1}));
}

// Both overlay lists can also make a bubble, so the list a record comes from doesn't settle the
// result; its kind does. Ice and rubber share the one m_rubber image, which shows obj_ice_1 for
// ice at level 1 and ICE2 for rubber at level 2.
TEST_F(EveryObjectLevel, OverlaysLandOnStartPieces) {
    BaseBox* iced = Box(0, 0);
    EXPECT_EQ(iced->iceLv, 1);
    EXPECT_EQ(iced->m_rubber->Sprite(), "m3game/box/obj_ice_1");
    EXPECT_TRUE(iced->m_rubber->GetNode()->ActiveSelf());
    EXPECT_TRUE(Box(1, 0)->m_isBubble);  // ice list, kind 2
    EXPECT_EQ(Box(3, 0)->rubberLv, 2);
    EXPECT_EQ(Box(3, 0)->m_rubber->Sprite(), "m3game/box/ICE2");
    EXPECT_TRUE(Box(4, 0)->m_isBubble);  // rubber list, kind 1
    // The bubble came from the rubber list but leaves the rubber level at 0, so the level can't be
    // used to find bubbles.
    EXPECT_EQ(Box(4, 0)->rubberLv, 0);
    // Ice listed where no piece was listed goes onto the piece made for the cell.
    BaseBox* made = Box(7, 6);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->iceLv, 2);
    // The piece under the ice is a real colour drawn for the cell, not a fly special, whose type
    // would be -1.
    EXPECT_GE(made->m_type, 1);
    // A piece without overlays shows none.
    EXPECT_FALSE(Box(6, 7)->m_rubber->GetNode()->ActiveSelf());
}

// Obstacles live in a grid and a layer apart from the pieces, and a cell they fill has no piece
// and element type -1. Cages, covers and floors differ: they have grids of their own and leave the
// cell's piece in place.
TEST_F(EveryObjectLevel, ObstaclesAndCovers) {
    struct Want {
        int x, y, kind, type, level;
        const char* picture;
    };
    // Where the picture depends on both type and level, both are in its name: kind 7 with type 6
    // and level 2 shows carton_6_2.
    const Want wants[] = {
        {0, 2, 0, 1, 2, "m3game/box/carton2"},      {1, 2, 0, 2, 1, "m3game/box/deng1"},
        {8, 2, 2, 0, 0, "m3game/box/BreadMachine"}, {0, 4, 3, 0, 2, "m3game/box/Toybox2"},
        {1, 4, 4, 0, 1, "m3game/box/GIFT_BOX1"},    {8, 4, 5, 0, 0, "m3game/box/ice_machine"},
        {0, 5, 6, 0, 1, "m3game/box/JEWELRY1"},     {1, 5, 7, 6, 2, "m3game/box/wood/carton_6_2"},
        {2, 5, 8, 1, 3, "m3game/box/SHELL3"},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.picture);
        Obstacle* o = Obs(w.x, w.y);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->m_kind, w.kind);
        EXPECT_EQ(o->m_type, w.type);
        EXPECT_EQ(o->m_level, w.level);
        EXPECT_EQ(Picture(o), w.picture);
        EXPECT_EQ(o->GetNode()->Parent(), control->objLayer.Get());
        EXPECT_EQ(o->GetNode()->LocalPosition(), control->GetPoint(w.x, w.y));
        EXPECT_EQ(Box(w.x, w.y), nullptr);
        EXPECT_EQ(control->ElementType_Arr[size_t(w.x)][size_t(w.y)], -1);
    }

    // The 2 x 2 obstacles: one object in four cells, placed at its top-left cell.
    struct Big {
        int x, y, type, level;
    };
    // y grows upwards, so the other cells are one to the right and one down. The first obstacle
    // fills (2, 4), (3, 4), (2, 3) and (3, 3). All four grid entries point to the same object, so
    // code that walks the grid meets it four times; m_row and m_col name the one cell that stands
    // for it.
    for (const Big& b : {Big{2, 4, 1, 3}, Big{6, 3, 2, 5}, Big{3, 7, 3, 0}}) {
        SCOPED_TRACE(b.type);
        // The cast gives null for an ordinary obstacle as well as for an empty cell, so the fatal
        // check below covers both before the pointer is used.
        auto* big = dynamic_cast<BigObstacle*>(Obs(b.x, b.y));
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(Obs(b.x + 1, b.y), big);
        EXPECT_EQ(Obs(b.x, b.y - 1), big);
        EXPECT_EQ(Obs(b.x + 1, b.y - 1), big);
        EXPECT_EQ(big->m_kind, Obstacle::kBig);
        EXPECT_EQ(big->m_type, b.type);
        EXPECT_EQ(big->m_level, b.level);
        EXPECT_EQ(big->m_row, b.x);
        EXPECT_EQ(big->m_col, b.y);
        EXPECT_TRUE(big->m_can);
        EXPECT_EQ(big->GetNode()->LocalPosition(), control->GetPoint(b.x, b.y));
        for (int x : {b.x, b.x + 1}) {
            for (int y : {b.y, b.y - 1}) EXPECT_EQ(Box(x, y), nullptr);
        }
    }
    // A cake of 3 slices shows the last three of its eight.
    auto* cake = dynamic_cast<BigObstacle*>(Obs(2, 4));
    ASSERT_EQ(cake->m_cakeObject.size(), 8u);
    // With level 3, slices 0 to 4 are hidden and 5 to 7 are shown, since 8 - 3 = 5.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(cake->m_cakeObject[i]->ActiveSelf(), i >= 5) << i;
    auto* cloth = dynamic_cast<BigObstacle*>(Obs(6, 3));
    // The level of 5 equals the number of colours still listed, and the colour to collect now is
    // the first in the list.
    EXPECT_EQ(cloth->m_clothTypes, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cloth->m_collectType, 1);
    EXPECT_EQ(Picture(cloth), "m3game/big/cloth_base");
    EXPECT_EQ(Picture(Obs(3, 7)), "m3game/box/haimpp1");

    // Cages and covers lie over start pieces; the sand floor under one; oil and grass on the ground.
    Cage* cage = control->Cage_Arr[4][1].Get();
    ASSERT_NE(cage, nullptr);
    EXPECT_EQ(cage->m_level, 2);
    EXPECT_EQ(cage->GetComponent<eng::Image>()->Sprite(), "m3game/box/cage2");
    EXPECT_EQ(cage->GetNode()->Parent(), control->objLayer.Get());
    EXPECT_NE(Box(4, 1), nullptr);
    PaoPao* cover = control->PaoPao_Arr[5][1].Get();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetComponent<eng::Image>()->Sprite(), "m3game/box/paopao1");
    EXPECT_NE(Box(5, 1), nullptr);
    Floor* sand = control->Floor_Arr[6][1].Get();
    ASSERT_NE(sand, nullptr);
    EXPECT_EQ(sand->GetComponent<eng::Image>()->Sprite(), "m3game/box/sand3");
    EXPECT_EQ(sand->GetNode()->Parent(), control->GetNode());
    // Oil is not a Floor: the cell has no entry in the floor grid and is marked in the oil
    // background grid instead.
    EXPECT_FALSE(control->Floor_Arr[7][1]);
    EXPECT_TRUE(control->OilBg_Arr[7][1]);
    EXPECT_TRUE(control->GrassBg_Arr[8][1]);
    EXPECT_TRUE(control->GrassSp_Arr[8][1]);
    // MakeControl gave this layer the grass template, and InitMap replaced it with the oil one.
    // The layer has a single template at a time, so grass cells of such a level are drawn with the
    // oil tiles too.
    EXPECT_EQ(grass->m_ground.Path(), "m3game/map/oil");
}

TEST_F(EveryObjectLevel, GroundLatticeAndTouchCells) {
    // The background shows the file's lattice as stored, one tile per corner, rows from the top.
    const eng::Node* layer = ground->GetNode();
    ASSERT_EQ(layer->ChildCount(), 100u);
    for (int i = 0; i <= 9; ++i) {
        for (int j = 0; j <= 9; ++j) {
            // Tiles are created row by row with ten corners to a row, so corner (j, i) is child i
            // * 10 + j. Rows count from the top while y grows upwards, hence the opposite signs:
            // corner (0, 0) lies at (-360, 360), as 4.5 * 80 = 360.
            const Ground* tile = layer->Child(size_t(i * 10 + j))->GetComponent<Ground>();
            EXPECT_EQ(tile->type, map.GroundTileAt(j, i));
            EXPECT_EQ(tile->GetNode()->LocalPosition(), (eng::Vec3{(j - 4.5f) * 80, (4.5f - i) * 80, 0}));
        }
    }
    // The outline layer keeps one tile per corner, reused by every redraw (the
    // grass tiles made before the layer turned to oil are gone after a frame).
    app.RunFrames(1);
    EXPECT_EQ(grass->GetNode()->ChildCount(), 100u);

    const eng::Node* cells = control->m_boardLayer.Get();
    ASSERT_EQ(cells->ChildCount(), 81u);
    std::map<std::pair<int, int>, int> seen;
    for (size_t k = 0; k < cells->ChildCount(); ++k) {
        const Board* cell = cells->Child(k)->GetComponent<Board>();
        ASSERT_NE(cell, nullptr);
        // Counting by coordinates catches a doubled cell: with 81 children and 81 different keys,
        // each cell of the board occurs exactly once.
        ++seen[{cell->row, cell->col}];
        EXPECT_EQ(cell->GetNode()->LocalPosition(), control->GetPoint(cell->row, cell->col));
    }
    EXPECT_EQ(seen.size(), 81u);  // every cell of the rectangle, playable or not
}

// --- the refill pool and the first colours --------------------------------------------------------

TEST_F(BoardBuildingTest, PoolRunsDryIntoFlySpecials) {
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        eng::Random::Shared().Seed(seed);
        // Has to exist before InitMap runs, since the line it looks for is logged during the
        // build.
        eng::LogCapture log;
        MakeControl()->InitMap(PlainMap(9, 9, Weights({1, 2, 3}, 2)));
        EXPECT_TRUE(control->m_showList.empty());
        EXPECT_TRUE(log.Contains("0 entries left in the refill pool"));
        int colours = 0;
        bool dry = false;
        // The loops must follow the order in which cells choose, rows from the bottom and each row
        // from the left. Otherwise the dry check would see a colour in an early cell after it had
        // counted eighteen.
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                BaseBox* box = Box(x, y);
                ASSERT_NE(box, nullptr);
                if (box->m_specialType == SpecialType::Fly_Clear) {
                    EXPECT_EQ(box->m_type, -1);
                    EXPECT_EQ(Picture(box), "m3game/box/box_fly");
                } else {
                    EXPECT_FALSE(dry) << "a colour after the pool ran dry at " << x << "," << y;
                    EXPECT_GE(box->m_type, 1);
                    EXPECT_LE(box->m_type, 3);
                    ++colours;
                }
                if (colours == 18) dry = true;
            }
        }
        EXPECT_LE(colours, 18);
        ExpectNoStartMatch();
        DropControl();
    }
}

// With two colours a cell can be left with no colour that makes no match
// with the cells chosen before it (rows from the bottom, each from the left);
// exactly those cells get fly specials, whatever the draws.
TEST_F(BoardBuildingTest, TwoColoursLeaveCellsWithoutAColour) {
    int seedsWithFly = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::Shared().Seed(seed);
        MakeControl()->InitMap(PlainMap(9, 9, Weights({1, 2}, 100)));
        // The colour of (x, y) as it stood when (cx, cy) chose: later cells had none yet.
        const auto before = [&](int x, int y, int cx, int cy) {
            if (x < 0 || y < 0 || x >= 9 || y >= 9 || y > cy || (y == cy && x >= cx)) return 0;
            return Box(x, y)->m_type;
        };
        // Asks whether type t could be placed at (cx, cy) without a match among the cells chosen
        // before it. For example, with 1, 1 at (0, 0) and (1, 0), fits(2, 0, 1) is false and the
        // cell must take 2 or become a fly special. A square is judged at its top-right cell, the
        // last of its four to choose.
        const auto fits = [&](int cx, int cy, int t) {
            const auto is = [&](int x, int y) { return before(x, y, cx, cy) == t; };
            const bool runX = (is(cx - 1, cy) && is(cx - 2, cy)) || (is(cx - 1, cy) && is(cx + 1, cy));
            const bool runY = is(cx, cy - 1) && is(cx, cy - 2);
            const bool square = (is(cx - 1, cy) && is(cx - 1, cy - 1) && is(cx, cy - 1)) ||
                (is(cx + 1, cy - 1) && is(cx, cy - 1) && is(cx + 1, cy));
            return !runX && !runY && !square;
        };
        int fly = 0;
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const BaseBox* b = Box(x, y);
                ASSERT_NE(b, nullptr);
                const bool open = fits(x, y, 1) || fits(x, y, 2);
                if (b->m_specialType == SpecialType::Fly_Clear) {
                    ++fly;
                    EXPECT_FALSE(open) << "a fly special where a colour fitted at " << x << "," << y;
                } else {
                    EXPECT_TRUE(b->m_type == 1 || b->m_type == 2) << x << "," << y;
                    EXPECT_TRUE(fits(x, y, b->m_type)) << "a colour that matched at " << x << "," << y;
                }
            }
        }
        // A fly special takes nothing from the pool. The pool starts with 2 * 100 * 3 = 600
        // entries, so with 3 fly specials it should hold 600 - 78 = 522.
        EXPECT_EQ(control->m_showList.size(), 600u - (81u - static_cast<size_t>(fly)));
        ExpectNoStartMatch();
        seedsWithFly += fly > 0;
        DropControl();
    }
    // If no seed produced a fly special, the check that guards them would never have run and the
    // test would prove nothing about them.
    EXPECT_GT(seedsWithFly, 0);

    // Two 1s to its left and two 2s below leave (2, 2) no colour for any draw.
    for (uint64_t seed : {1, 2, 3}) {
        eng::Random::Shared().Seed(seed);
        MapData map = PlainMap(3, 3, Weights({1, 2}, 10));
        // The last two numbers of a record are x and y, so the 1s lie at (0, 2) and (1, 2) and the
        // 2s at (2, 0) and (2, 1). A 1 at (2, 2) would finish the row and a 2 would finish the
        // column. This relies on listed pieces counting when the other cells choose.
        map.objBoxes = {{0, 1, 0, 0, 2}, {0, 1, 0, 1, 2}, {0, 2, 0, 2, 0}, {0, 2, 0, 2, 1}};
        MakeControl()->InitMap(map);
        EXPECT_EQ(Box(2, 2)->m_specialType, SpecialType::Fly_Clear) << seed;
        DropControl();
    }
}

// Balloons match each other, so pool-drawn balloons keep the rule too.
TEST_F(BoardBuildingTest, BalloonsFromThePoolStartWithoutAMatch) {
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        eng::Random::Shared().Seed(seed);
        MakeControl()->InitMap(PlainMap(9, 9, Weights({1, 2, 3, 7}, 30)));
        int balloons = 0;
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 9; ++y) balloons += Box(x, y)->m_kind == BaseBox::kBalloon;
        }
        // Balloons are a quarter of the pool, so about 20 of the 81 cells should have one. The
        // lower bound makes sure the match check below really has balloons to look at.
        EXPECT_GE(balloons, 10);
        ExpectNoStartMatch();
        DropControl();
    }
}

// Follows every pool entry through a build. A hole spends none, while an emptied cell spends one
// although it shows no piece: 25 cells less 2 holes makes 23 entries.
TEST_F(BoardBuildingTest, PoolAccountingAroundHolesAndEmptyCells) {
    MapData map = PlainMap(5, 5, Weights({1, 2, 3, 4}, 10));  // 120 entries
    map.boradData[map.BoardIndex(0, 4)] = -2;
    map.boradData[map.BoardIndex(2, 2)] = -1;
    map.groundData.clear();  // the background is drawn as stored; give it the right lattice
    // Serves as a bare data holder without a node. Its lattice is indexed by column first, whereas
    // the map stores corners row by row, so the copy below turns the indices around.
    MapGround lattice;
    lattice.ResetGroundData(5, 5);
    for (int i = 0; i <= 5; ++i) {
        for (int j = 0; j <= 5; ++j) map.groundData.push_back(lattice.GroundDataList[size_t(j)][size_t(i)]);
    }
    map.objIce = {{1, 1, 1, 4, 0}};  // an empty cell
    eng::LogCapture log;
    MakeControl()->InitMap(map);
    // 23 cells choose a colour (holes spend nothing), the empty cell among them.
    EXPECT_EQ(control->m_showList.size(), 120u - 23u);
    EXPECT_TRUE(log.Contains("97 entries left in the refill pool"));
    EXPECT_EQ(Box(4, 0), nullptr);
    EXPECT_GE(control->ElementType_Arr[4][0], 1);
    EXPECT_EQ(Box(0, 4), nullptr);
    EXPECT_EQ(Box(2, 2), nullptr);
    // Each colour left in the pool is its 30 entries less the cells that took it.
    std::map<int, int> taken;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) ++taken[control->ElementType_Arr[size_t(x)][size_t(y)]];
    }
    // Holes store -1, and so would a fly special. A count of exactly 2 therefore also shows that
    // no cell was left without a colour, which the sums below depend on.
    EXPECT_EQ(taken[-1], 2);
    for (int t = 1; t <= 4; ++t) {
        // The pool starts with 10 * 3 = 30 entries per colour. The emptied cell is counted in
        // taken through its element type, so a colour that went to it is missing from the pool
        // like any other.
        EXPECT_EQ(std::count(control->m_showList.begin(), control->m_showList.end(), t), 30 - taken[t]) << t;
    }
}

// Drawing takes the entry out of the pool, so nine draws from nine entries must give exactly three
// 1s and six 2s, whatever the seed. The tenth draw finds the pool empty, fills it with nine again
// and takes one, which leaves 8.
TEST_F(BoardBuildingTest, GetBoxTypeDrawsFromThePoolAndRefills) {
    MakeControl();
    control->m_creators = {{1, 1}, {2, 2}};
    control->SetShowList();
    EXPECT_EQ(control->m_showList, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 2, 2}));
    std::map<int, int> drawn;
    for (int i = 0; i < 9; ++i) ++drawn[control->GetBoxType()];
    EXPECT_EQ(drawn[1], 3);
    EXPECT_EQ(drawn[2], 6);
    EXPECT_TRUE(control->m_showList.empty());
    const int next = control->GetBoxType();  // an empty pool refills itself first
    EXPECT_TRUE(next == 1 || next == 2);
    EXPECT_EQ(control->m_showList.size(), 8u);

    // Values below 1 are not colours, so giving them back changes nothing; a fly special's -1 can
    // be passed in without polluting the pool. A 4 is accepted although no weight names it, and
    // goes to the end.
    control->RecoverBoxType(0);
    control->RecoverBoxType(-1);
    EXPECT_EQ(control->m_showList.size(), 8u);
    control->RecoverBoxType(4);
    EXPECT_EQ(control->m_showList.back(), 4);

    // Without weights there is nothing to refill with: a colour, and a log line.
    control->m_creators.clear();
    control->m_showList.clear();
    eng::LogCapture log;
    const int colour = control->GetBoxType();
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 6);
    EXPECT_TRUE(log.Contains("no refill weights"));
}

TEST_F(BoardBuildingTest, DrawsFollowTheShareOfEachType) {
    MakeControl();
    // SetShowList isn't called here: the first draw finds an empty pool and fills it with 3 ones
    // and 9 twos. Giving each type back keeps the chance of a 1 at 3 / 12 = 0.25.
    control->m_creators = {{1, 1}, {2, 3}};
    int ones = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const int t = control->GetBoxType();
        ones += t == 1;
        control->RecoverBoxType(t);  // keep the pool at 3 ones and 9 twos
    }
    // For 4000 draws the standard deviation of the share is about 0.007, so a margin of 0.03 is
    // more than four of them. The seed set in the constructor makes the result the same on each
    // run.
    EXPECT_NEAR(static_cast<double>(ones) / kDraws, 0.25, 0.03);
}

// --- every shipped level -----------------------------------------------------------------------

TEST_F(BoardBuildingTest, FirstBoardOfEveryLevelHasNoMatch) {
    int levels = 0;
    // Levels are found by number until the first one that is absent, so a gap in the numbering
    // would end the loop early. The lower bound on levels at the end keeps a missing asset folder
    // from passing as success.
    for (int level = 1; fs::exists(fs::path(M3_ASSET_ROOT) / "maps" / ("map" + std::to_string(level) + ".txt"));
         ++level) {
        LevelLoadResult loaded = LevelLoader::Load(level);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        ++levels;
        for (uint64_t seed : {1, 7, 42}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            eng::Random::Shared().Seed(seed);
            Global::curLevel = level;
            MakeControl()->InitMap(*loaded.map);
            // A refused map leaves the controller with a width of 0. The loops below would then
            // run over nothing and pass, so the size is checked first, and fatally.
            ASSERT_EQ(control->Row_InMap, loaded.map->width);
            ExpectNoStartMatch();
            // Every playable cell but the empty ones holds a piece or an obstacle.
            for (int x = 0; x < control->Row_InMap; ++x) {
                for (int y = 0; y < control->Col_InMap; ++y) {
                    if (control->ChessBoard_Arr[size_t(x)][size_t(y)] != 0) continue;
                    // An emptied cell has board code 0 but holds nothing by design, so its status
                    // is what excuses it.
                    if (control->Status_Arr[size_t(x)][size_t(y)] == GameControl::_Disabled_) continue;
                    EXPECT_TRUE(Box(x, y) || Obs(x, y)) << x << "," << y;
                }
            }
            DropControl();
        }
    }
    EXPECT_GE(levels, 20);
}

// Rebuilds the lattice of each level from its holes and compares it with the stored one, corner by
// corner. This matters because the background is drawn from the stored lattice, so a level whose
// lattice disagreed with its holes would show the wrong ground.
TEST_F(BoardBuildingTest, LevelLatticesFollowTheCornerRules) {
    // The files store the lattice; it must be the base lattice with every hole's corners changed.
    for (int level = 1; level <= 20; ++level) {
        LevelLoadResult loaded = LevelLoader::Load(level);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        const MapData& m = *loaded.map;
        MapGround rules;
        rules.ResetGroundData(m.width, m.height);
        for (int i = 0; i < m.height; ++i) {
            for (int x = 0; x < m.width; ++x) {
                // Lattice rows count from the top and board rows from the bottom: on a board 9
                // high, i = 0 is board row 8. Any negative code counts as a hole here, whichever
                // one it is.
                if (m.BoardCodeAt(x, m.height - 1 - i) >= 0) continue;
                // The last argument tells which corner of the removed cell this is: 1 top left, 2
                // top right, 3 bottom left, 4 bottom right. Neighbouring holes share corners, so a
                // corner may be changed several times, each time from the value the previous
                // change left.
                rules.changeData(x, i, 1);
                rules.changeData(x + 1, i, 2);
                rules.changeData(x, i + 1, 3);
                rules.changeData(x + 1, i + 1, 4);
            }
        }
        for (int i = 0; i <= m.height; ++i) {
            for (int j = 0; j <= m.width; ++j) {
                EXPECT_EQ(rules.GroundDataList[size_t(j)][size_t(i)], m.GroundTileAt(j, i))
                    << "level " << level << " corner " << j << "," << i;
            }
        }
    }
}

// InitMap without an argument finds its level through Global::curLevel, so that has to be set
// before the call. The expected size and moves are those stored for level 1.
TEST_F(BoardBuildingTest, InitMapReadsTheCurrentLevel) {
    Global::curLevel = 1;
    MakeControl()->InitMap();
    EXPECT_EQ(control->Row_InMap, 7);
    EXPECT_EQ(control->Col_InMap, 7);
    EXPECT_EQ(control->m_moveNum, 18);
    ExpectNoStartMatch();
    DropControl();

    eng::LogCapture log;
    // A level that can't be found leaves an empty controller and a log line. Callers can tell from
    // a Row_InMap of 0 that there is no board.
    Global::curLevel = 9999;
    MakeControl()->InitMap();
    EXPECT_EQ(control->Row_InMap, 0);
    EXPECT_EQ(control->GetNode()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("no board for level 9999"));
}

// One bad record refuses the whole map instead of being skipped. The size stays 0 and no piece or
// touch cell is created, so there is never a half-built board to clear up.
TEST_F(BoardBuildingTest, ARecordThatBreaksTheRulesBuildsNothing) {
    MapData bad = PlainMap(9, 9, Weights({1, 2, 3}, 5));
    bad.objBoxes = {{0, 1, 0, 12, 3}};  // off the board
    eng::LogCapture log;
    MakeControl()->InitMap(bad);
    EXPECT_EQ(control->Row_InMap, 0);
    EXPECT_EQ(control->GetNode()->ChildCount(), 0u);
    EXPECT_EQ(control->m_boardLayer->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains("not built"));
}

TEST_F(BoardBuildingTest, OneGoalLaysOutOneSlot) {
    MakeControl();
    eng::Node* panel = eng::Node::CreateRect("targetBg", root);
    // The picture and the text of a goal belong together by index, so both lists are filled in the
    // same pass. They have to be in place before InitMap, which writes the goals into them.
    for (int i = 0; i < 2; ++i) {
        eng::Node* slot = eng::Node::CreateRect("target" + std::to_string(i), panel);
        slot->SetLocalPosition({-60.0f + 120 * i, 10, 0});
        control->m_targetBox.push_back(slot->AddComponent<eng::Image>());
        control->m_targeText.push_back(eng::Node::CreateRect("num", slot)->AddComponent<eng::Text>());
    }
    control->m_moveText = eng::Node::CreateRect("moves", root)->AddComponent<eng::Text>();
    control->m_lvText = eng::Node::CreateRect("lv", root)->AddComponent<eng::Text>();
    // The label takes its number from Global::curLevel, not from the map, which is why it is set
    // even though the map is passed in.
    Global::curLevel = 12;
    MapData map = PlainMap(6, 6, Weights({1, 2, 3, 4}, 10));
    map.targets = {{13, 4}};
    map.move = 17;
    control->InitMap(map);
    EXPECT_EQ(control->m_targetBox[0]->Sprite(), "m3game/target/13");
    EXPECT_EQ(control->m_targeText[0]->text, "4");
    // A single goal moves its slot from y = 10 to y = 39 and keeps x at -60; the second slot is
    // hidden rather than destroyed.
    EXPECT_EQ(control->m_targetBox[0]->GetNode()->LocalPosition(), (eng::Vec3{-60, 39, 0}));
    EXPECT_FALSE(control->m_targetBox[1]->GetNode()->ActiveSelf());
    // The map lists no ducks, so the 4 can only have come from the goal of type 13.
    EXPECT_EQ(control->m_remainNutNums, 4);
    EXPECT_EQ(control->m_moveText->text, "17");
    EXPECT_EQ(control->m_lvText->text, "lv 12");
}

// Catches broken templates and missing art without building a level. Each template is checked as a
// whole, and then its document is searched for picture names, so a failure tells both the template
// and the picture.
TEST_F(BoardBuildingTest, EveryTemplateBuildsWithItsClips) {
    for (const char* path :
         {"Prefabs/m3game/box", "Prefabs/m3game/obstacle", "Prefabs/m3game/big_obstacle", "m3game/big_obstacle2",
          "m3game/big_obstacle3", "Prefabs/m3game/floor", "Prefabs/m3game/cage", "Prefabs/m3game/paopao",
          "Prefabs/m3game/gezi", "Prefabs/m3game/ground", "Prefabs/m3game/grass", "m3game/map/oil"}) {
        const std::optional<eng::PrefabError> error = eng::CheckPrefab(path);
        EXPECT_FALSE(error.has_value()) << path << ": " << (error ? error->Text() : "");
        // Every picture a template names is in the art.
        const auto document = eng::Res().LoadPrefab(path);
        ASSERT_NE(document, nullptr) << path;
        // Walks the document with an explicit stack instead of recursion. The pointers lead into
        // the loaded document, which stays alive until the end of this pass of the loop. Iterating
        // over an object yields its values, so keys are not tested.
        std::vector<const nlohmann::ordered_json*> pending = {&document->root};
        while (!pending.empty()) {
            const nlohmann::ordered_json* value = pending.back();
            pending.pop_back();
            if (value->is_string()) {
                const std::string text = value->get<std::string>();
                if (text.starts_with("m3game/")) {
                    EXPECT_NE(eng::Res().LoadSprite(text), nullptr) << path << ": " << text;
                }
            } else if (value->is_structured()) {
                for (const auto& item : *value) pending.push_back(&item);
            }
        }
    }
    const auto pieceClips = eng::LoadClipSet("Prefabs/m3game/box");
    for (const char* clip : {"line_row", "line_col", "color_idle", "color_share", "will_bomb"}) {
        EXPECT_NE(pieceClips->Find(clip), nullptr) << clip;
    }
    EXPECT_NE(eng::LoadClipSet("Prefabs/m3game/obstacle")->Find("obj_shake"), nullptr);
    // The oil tiles show the oil pictures.
    auto* oil = eng::PrefabRef("m3game/map/oil").Instantiate<Ground>(eng::Node::CreateRect("layer"));
    ASSERT_NE(oil, nullptr);
    // Init chooses the picture from type, so type must be set before it. Code 47 ends in 7 and
    // shows oil7.
    oil->type = 47;
    oil->Init();
    EXPECT_EQ(oil->GetComponent<eng::Image>()->Sprite(), "m3game/map/oil7");
}

// --- ground tiles --------------------------------------------------------------------------------

TEST(GroundLattice, BaseLatticesAndRemovedCells) {
    // Starts from the base lattice of a full w x h board and then changes the four corners of each
    // removed cell. Cells are visited row by row from the top, however the list is ordered, so the
    // result doesn't depend on how a case is written down.
    const auto lattice = [](int w, int h, std::vector<std::pair<int, int>> removed) {
        MapGround g;
        g.ResetGroundData(w, h);
        for (int i = 0; i < h; ++i) {
            for (int x = 0; x < w; ++x) {
                if (std::find(removed.begin(), removed.end(), std::pair{x, i}) == removed.end()) continue;
                g.changeData(x, i, 1);
                g.changeData(x + 1, i, 2);
                g.changeData(x, i + 1, 3);
                g.changeData(x + 1, i + 1, 4);
            }
        }
        std::vector<std::vector<int>> rows(size_t(h + 1));  // rows from the top, for reading
        for (int i = 0; i <= h; ++i) {
            for (int j = 0; j <= w; ++j) rows[size_t(i)].push_back(g.GroundDataList[size_t(j)][size_t(i)]);
        }
        return rows;
    };
    using Rows = std::vector<std::vector<int>>;
    EXPECT_EQ(lattice(1, 1, {}), (Rows{{10, 0}, {30, 40}}));
    EXPECT_EQ(lattice(2, 2, {}), (Rows{{10, 7, 2}, {67, 11, 57}, {32, 37, 40}}));
    // On a full board the inner corners alternate between 11 and 1 like a chequerboard, with 11
    // where column plus row is even: (1, 1) is 11, (2, 1) is 1 and (2, 2) is 11.
    EXPECT_EQ(lattice(4, 3, {}),
              (Rows{{10, 7, 17, 7, 2}, {67, 11, 1, 11, 57}, {77, 1, 11, 1, 47}, {30, 27, 37, 27, 42}}));
    // The removed cell in the middle changes just its own four corners, which become 35, 25, 15
    // and 5.
    EXPECT_EQ(lattice(3, 3, {{1, 1}}), (Rows{{10, 7, 17, 0}, {67, 35, 25, 47}, {77, 15, 5, 57}, {30, 27, 37, 40}}));
    // The 5 x 5 example with both top corners removed.
    EXPECT_EQ(lattice(5, 5, {{0, 0}, {4, 0}}),
              (Rows{{8, 12, 17, 7, 2, 8},
                    {12, 5, 1, 11, 15, 2},
                    {77, 1, 11, 1, 11, 57},
                    {67, 11, 1, 11, 1, 47},
                    {77, 1, 11, 1, 11, 57},
                    {30, 27, 37, 27, 37, 40}}));
    // With every cell removed, no corner has ground next to it, and all of them must end at 8
    // however many changes each one went through.
    std::vector<std::pair<int, int>> all;
    for (int x = 0; x < 4; ++x) {
        for (int i = 0; i < 4; ++i) all.emplace_back(x, i);
    }
    for (const auto& row : lattice(4, 4, all)) {
        for (int code : row) EXPECT_EQ(code, 8);
    }
}

// In each case the last digit of the code picks the picture, and the whole code sets the turn and
// the flips. So 45 and 95 share ground5 but differ by a quarter turn, and 67 and 77 share ground7
// but are mirrored in x.
TEST_F(BoardBuildingTest, TileCodesPickAndTurnThePicture) {
    struct Case {
        int code;
        const char* picture;
        float rotation, sx, sy;
    };
    const Case cases[] = {
        {23, "m3game/map/ground3", 0, 1, -1},   {45, "m3game/map/ground5", -90, 1, 1},
        {95, "m3game/map/ground5", 0, 1, 1},    {67, "m3game/map/ground7", 90, -1, 1},
        {11, "m3game/map/ground1", 0, -1, 1},   {30, "m3game/map/ground0", 0, -1, -1},
        {57, "m3game/map/ground7", -90, -1, 1}, {77, "m3game/map/ground7", 90, 1, 1},
        {8, "m3game/map/ground8", 0, 1, 1},
    };
    auto* layer = eng::Node::CreateRect("layer")->AddComponent<MapGround>();
    layer->m_ground = eng::PrefabRef("Prefabs/m3game/ground");
    // A lattice has one more corner than cells each way, so nine codes in a single row need width
    // 8 and height 0. The outer list is the columns, each holding one code, and with just one row
    // child k is case k.
    layer->setData(static_cast<int>(std::size(cases)) - 1, 0, [&] {
        GroundLattice list;
        for (const Case& c : cases) list.push_back({c.code});
        return list;
    }());
    ASSERT_EQ(layer->GetNode()->ChildCount(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].code);
        const eng::Node* tile = layer->GetNode()->Child(k);
        EXPECT_EQ(tile->GetComponent<eng::Image>()->Sprite(), cases[k].picture);
        EXPECT_FLOAT_EQ(tile->LocalRotation(), cases[k].rotation);
        EXPECT_FLOAT_EQ(tile->LocalScale().x, cases[k].sx);
        EXPECT_FLOAT_EQ(tile->LocalScale().y, cases[k].sy);
    }
    // Drawing again replaces every tile.
    layer->setData(1, 1, {{10, 30}, {0, 40}});
    // The old tiles go when a frame runs. Without it the count could still include them beside the
    // 2 x 2 new ones.
    app.RunFrames(1);
    EXPECT_EQ(layer->GetNode()->ChildCount(), 4u);
}

// Unlike setData, the outline redraw keeps its tile objects and changes their types. The pointers
// and codes are copied before the second draw so that both can be compared; no frame has to run,
// since no tile is replaced.
TEST_F(BoardBuildingTest, OutlineRedrawReusesItsTiles) {
    auto* layer = eng::Node::CreateRect("grass")->AddComponent<MapGround>();
    layer->m_ground = eng::PrefabRef("Prefabs/m3game/grass");
    layer->InitGrassData(3, 3);
    BoardGrid<bool> grown{};
    grown[1][1] = true;
    layer->JihuoBorad(3, 3, grown);
    ASSERT_EQ(layer->GetNode()->ChildCount(), 16u);
    const auto before = layer->m_grassList;
    const GroundLattice codesBefore = layer->GroundDataList;

    grown[2][1] = true;  // grass spreads one cell to the right: corner row 1, columns 2 and 3
    layer->JihuoBorad(3, 3, grown);
    EXPECT_EQ(layer->GetNode()->ChildCount(), 16u);
    for (int j = 0; j <= 3; ++j) {
        for (int i = 0; i <= 3; ++i) {
            const size_t sj = size_t(j), si = size_t(i);
            EXPECT_EQ(layer->m_grassList[sj][si], before[sj][si]);
            EXPECT_EQ(layer->m_grassList[sj][si]->type, layer->GroundDataList[sj][si]);
            // Cell (2, 1) has its corners in columns 2 and 3 and rows 1 and 2; y = 1 is the middle
            // of three rows, so it is the same counted from the top or the bottom. All other
            // corners must keep their code.
            const bool aroundNewCell = (j == 2 || j == 3) && (i == 1 || i == 2);
            if (!aroundNewCell) {
                EXPECT_EQ(layer->GroundDataList[sj][si], codesBefore[sj][si]) << j << "," << i;
            }
        }
    }
    // Column 3 touches no part of the first cell, so this corner had no grass before. Its code
    // must change, which rules out a redraw that did nothing and passed the checks above.
    EXPECT_NE(layer->GroundDataList[3][1], codesBefore[3][1]);
}

}  // namespace
