// The hits of the clear cycle on the board objects: each object level by
// level to its removal with its goal, how often one cycle can hit it (covers
// and obstacles once a cycle, the rest once a pass), ducks leaving at their
// exits with the refill after them, and grass spreading from a matched grass
// cell. Cells are marked as a match or a blast marks them (MarkAvail), and the
// real clear pass and refill run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/match3/game_clear.h"
#include "game/match3/game_do_obj.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class HitsTest : public RefillScene {
protected:
    // One clear pass on `cells`, marked as a blast marks them.
    void Pass(const std::vector<Cell>& cells) {
        gc->ControlTouch = false;
        for (const Cell& c : cells) gc->gameClear->MarkAvail(c.x, c.y, 0);
        gc->DoClear();
    }
    // A whole clear cycle: one pass, its refill, until the input opens again.
    void Cycle(const std::vector<Cell>& cells) {
        Pass(cells);
        EXPECT_TRUE(WaitForInput()) << "the board never settled";
    }
    int GoalLeft(int slot = 0) const { return gc->m_targetCounts[static_cast<size_t>(slot)]; }
    Obstacle* ObstacleAt(int x, int y) const { return gc->Obstacle_Arr[x][y].Get(); }
};

// What a case reads as "the level" of the object it hits; -1 once it is gone.
enum class Layer { kObstacle, kCage, kCover, kFloor, kPiece, kIce, kRubber };

int LevelOf(const GameControl& gc, Layer layer, int x, int y) {
    const BaseBox* box = gc.Box_Arr[x][y].Get();
    switch (layer) {
        case Layer::kObstacle: return gc.Obstacle_Arr[x][y] ? gc.Obstacle_Arr[x][y]->m_level : -1;
        case Layer::kCage: return gc.Cage_Arr[x][y] ? gc.Cage_Arr[x][y]->m_level : -1;
        case Layer::kCover: return gc.PaoPao_Arr[x][y] ? gc.PaoPao_Arr[x][y]->m_level : -1;
        case Layer::kFloor: return gc.Floor_Arr[x][y] ? gc.Floor_Arr[x][y]->m_level : -1;
        case Layer::kPiece: return box ? box->m_level : -1;
        case Layer::kIce: return box ? box->iceLv : -1;
        case Layer::kRubber: return box ? box->rubberLv : -1;
    }
    return -1;
}

// Every case hits cell (0, 0) of a one-column board, where no run can form,
// once per clear cycle until the object is gone; the level is read right
// after the pass, -1 once the object is gone.
TEST_F(HitsTest, EachObjectLosesALevelPerHitAndCountsItsGoal) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::function<void(MapData&)> edit;  // levels and objects the legend does not draw
        Layer layer;
        int goal;                  // the goal type of the level (99 units)
        std::vector<int> levels;   // the level after each hit
        std::vector<int> claimed;  // goal units claimed after each hit
    };
    const auto obstacle = [](int kind, int type, int level) {
        return [=](MapData& m) { m.objObstacles[0] = {kind, type, level, 0, 0}; };
    };
    const auto levelOf = [](std::vector<ObjElement> MapData::*list, int level) {
        return [=](MapData& m) { (m.*list)[0].level = level; };
    };
    const auto piece = [](int kind, int type, int level) {
        return [=](MapData& m) {
            for (ObjElement& e : m.objBoxes) {
                if (e.x == 0 && e.y == 0) e = {kind, type, level, 0, 0};
            }
        };
    };
    const std::vector<std::string> under = {"1", "W"};
    const Case cases[] = {
        {"carton", under, obstacle(0, 1, 2), Layer::kObstacle, 8, {1, -1}, {0, 1}},
        {"lamp", under, obstacle(0, 2, 2), Layer::kObstacle, 17, {1, -1}, {0, 1}},
        {"jewelry", under, obstacle(6, 0, 2), Layer::kObstacle, 22, {1, -1}, {0, 1}},
        {"colour carton (no goal)", under, obstacle(7, 2, 2), Layer::kObstacle, 8, {1, -1}, {0, 0}},
        {"bread machine (a bread a hit, never removed)",
         under,
         obstacle(2, 0, 0),
         Layer::kObstacle,
         16,
         {0, 0, 0},
         {1, 2, 3}},
        {"flowerpot (goes at level 1)", under, obstacle(8, 1, 3), Layer::kObstacle, 23, {2, -1}, {0, 1}},
        {"bubble cover (the piece under it is untouched)",
         {"2", "1@"},
         levelOf(&MapData::objPaoPao, 2),
         Layer::kCover,
         1,
         {1, -1},
         {0, 0}},
        {"cage (the piece goes only once it is open)",
         {"2", "1#"},
         levelOf(&MapData::objCage, 2),
         Layer::kCage,
         1,
         {1, -1, -1},
         {0, 0, 1}},
        {"sand floor under a cleared piece",
         {"2", "1"},
         [](MapData& m) {
             m.objFloor.push_back({0, 1, 2, 0, 0});
         },
         Layer::kFloor,
         9,
         {1, -1},
         {0, 1}},
        {"ice (the piece goes once it is free)",
         {"2", "1*"},
         levelOf(&MapData::objIce, 2),
         Layer::kIce,
         1,
         {1, 0, -1},
         {0, 0, 1}},
        {"rubber on a colour piece", {"2", "1~"}, nullptr, Layer::kRubber, 1, {0, -1}, {0, 1}},
        {"soup freed from its rubber", {"2", "S~"}, nullptr, Layer::kRubber, 12, {-1}, {1}},
        {"bottle", {"2", "P"}, nullptr, Layer::kPiece, 7, {-1}, {1}},
        {"bottle with a bubble", {"2", "Po"}, nullptr, Layer::kPiece, 18, {-1}, {1}},
        {"iced bottle (the ice first)", {"2", "P*"}, nullptr, Layer::kIce, 7, {0, -1}, {0, 1}},
        {"jelly", {"2", "J"}, piece(2, 0, 2), Layer::kPiece, 15, {1, -1}, {0, 1}},
        {"stone of type 2", {"2", "K"}, piece(7, 2, 2), Layer::kPiece, 19, {1, -1}, {0, 1}},
        {"stone of type 1 (no goal)", {"2", "K"}, piece(7, 1, 1), Layer::kPiece, 19, {-1}, {0}},
        {"grass bag (grass on its own cell)", {"2", "G"}, nullptr, Layer::kPiece, 10, {-1}, {1}},
        {"duck (a hit does nothing)", {"2", "D"}, nullptr, Layer::kPiece, 13, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Beside the column, behind a shelf, a region that always holds a move
        // (swap (3, 0) and (3, 1)) and is never touched: the board is never
        // shuffled between the hits.
        std::vector<std::string> rows = c.rows;
        rows[0] += " = 4 5 3 6";
        rows[1] += " = 3 3 5 3";
        MapData map = MapFromPicture(rows);
        if (c.edit) c.edit(map);
        map.targets = {{c.goal, 99}};
        ASSERT_TRUE(Play(map));
        for (size_t hit = 0; hit < c.levels.size(); ++hit) {
            SCOPED_TRACE("hit " + std::to_string(hit + 1));
            Pass({{0, 0}});
            // Read before the refill brings the next piece into the cell.
            EXPECT_EQ(LevelOf(*gc, c.layer, 0, 0), c.levels[hit]);
            EXPECT_EQ(99 - GoalLeft(), c.claimed[hit]);
            ASSERT_TRUE(WaitForInput());
        }
        ExpectSettled("after the last hit");
    }
}

// A toy box opens into a duck; a cake counts a slice a hit and leaves all four
// of its cells at once.
TEST_F(HitsTest, AToyBoxLeavesADuckAndACakeLeavesAllFourCells) {
    MapData map = MapFromPicture({"1", "W"});
    map.objObstacles[0] = {3, 0, 1, 0, 0};
    ASSERT_TRUE(Play(map));
    Cycle({{0, 0}});
    EXPECT_EQ(ObstacleAt(0, 0), nullptr);
    ASSERT_NE(Box(0, 0), nullptr);
    EXPECT_EQ(Box(0, 0)->m_kind, BaseBox::kDuck);

    map = MapFromPicture({"3 4", "L ?", "? ?"});
    map.objObstacles[0] = {1, 1, 2, 0, 1};  // a cake of 2 slices on (0..1, 0..1)
    map.targets = {{14, 99}};
    ASSERT_TRUE(Play(map));
    Cycle({{1, 0}});
    EXPECT_EQ(GoalLeft(), 98);
    ASSERT_NE(ObstacleAt(0, 1), nullptr);
    EXPECT_EQ(ObstacleAt(0, 1)->m_level, 1);
    Cycle({{0, 1}});
    EXPECT_EQ(GoalLeft(), 97);
    for (const Cell& c : std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        EXPECT_EQ(ObstacleAt(c.x, c.y), nullptr) << c.x << ", " << c.y;
    }
    ExpectSettled("after the cake");
}

// Covers and obstacles take one hit a clear cycle, the 2 x 2 ones one for all
// four cells; pieces that survive a hit can be hit again in the next pass.
TEST_F(HitsTest, CoversAndObstaclesTakeOneHitACyclePiecesOneAPass) {
    MapData map = MapFromPicture({"1 2 L ?", "W J ? ?", "3 1# 4 5@"});  // a cloth on (2..3, 1..2)
    for (ObjElement& e : map.objObstacles) {
        if (e.kind == 0) e.level = 2;  // the carton
    }
    for (ObjElement& e : map.objBoxes) {
        if (e.kind == BaseBox::kJelly) e.level = 3;
    }
    map.objCage[0].level = 3;
    map.objPaoPao[0].level = 2;
    ASSERT_TRUE(Play(map));
    ASSERT_NE(ObstacleAt(2, 2), nullptr);

    const std::vector<Cell> marks = {{0, 1}, {1, 1}, {1, 0}, {2, 1}, {3, 2}, {3, 0}};
    Pass(marks);
    Pass(marks);  // the second pass of the same cycle
    ASSERT_TRUE(WaitForInput());
    ASSERT_NE(ObstacleAt(0, 1), nullptr);
    EXPECT_EQ(ObstacleAt(0, 1)->m_level, 1) << "the carton was hit in the first pass only";
    ASSERT_NE(gc->PaoPao_Arr[3][0].Get(), nullptr);
    EXPECT_EQ(gc->PaoPao_Arr[3][0]->m_level, 1) << "the bubble cover was hit in the first pass only";
    ASSERT_NE(Box(1, 1), nullptr);
    EXPECT_EQ(Box(1, 1)->m_level, 1) << "the jelly was hit in both passes";
    ASSERT_NE(gc->Cage_Arr[1][0].Get(), nullptr);
    EXPECT_EQ(gc->Cage_Arr[1][0]->m_level, 1) << "the cage was hit in both passes";
    ASSERT_NE(ObstacleAt(2, 1), nullptr);
    EXPECT_EQ(ObstacleAt(2, 1)->m_level, 4) << "two cloth cells in two passes: one hit";

    Cycle({{3, 1}});
    EXPECT_EQ(ObstacleAt(2, 1)->m_level, 3) << "after the refill the cloth takes a hit again";
    ExpectSettled("after the hits");
}

// A cell whose piece has already gone when it is marked (drawn into a special,
// or cleared earlier in the cycle) hits its floor once, not in every pass.
TEST_F(HitsTest, AFloorUnderAnEmptiedCellIsHitOncePerMark) {
    MapData map = MapFromPicture({"2", "1"});
    map.objFloor.push_back({0, 1, 3, 0, 0});
    ASSERT_TRUE(Play(map));
    // The piece leaves the cell the way a run drawn into its special does.
    eng::Destroy(Box(0, 0)->GetNode());
    gc->Box_Arr[0][0].Reset();

    Pass({{0, 0}});
    EXPECT_EQ(gc->Floor_Arr[0][0]->m_level, 2);
    Pass({});
    EXPECT_EQ(gc->Floor_Arr[0][0]->m_level, 2) << "a pass that did not mark the cell leaves its floor";
    Pass({{0, 0}});
    EXPECT_EQ(gc->Floor_Arr[0][0]->m_level, 1) << "a new mark hits it again";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the floor hits");
}

// Oil under a cleared piece is cleaned, the oil goal shows the oil left, and
// no oil spreads at the end of that turn.
TEST_F(HitsTest, OilUnderAClearedPieceIsCleanedAndTheGoalShowsWhatIsLeft) {
    MapData map = MapFromPicture({"2 3", "1 4"});
    map.objFloor = {{0, 2, 1, 0, 0}, {0, 2, 1, 1, 1}};
    map.targets = {{20, 2}, {1, 99}};
    ASSERT_TRUE(Play(map));
    gc->isExtendOil = true;  // as a swap leaves it
    Cycle({{0, 0}});
    EXPECT_FALSE(gc->OilBg_Arr[0][0]);
    EXPECT_EQ(GoalLeft(), 1);
    EXPECT_EQ(gc->m_targetCounts2[0], 1);
    EXPECT_FALSE(gc->isExtendOil);
    Cycle({{1, 1}});
    EXPECT_EQ(GoalLeft(), 0);
    EXPECT_EQ(log.Count("sound: game_target_complete"), 1u);
}

// A duck that lands on its exit leaves at the settle with its goal, and its
// hole is refilled 0.2 s later.
TEST_F(HitsTest, ADuckOnItsExitLeavesAndTheRefillFollows) {
    MapData map = MapFromPicture({"D", "1"});
    map.objTp.push_back({0, 2, 0, 0, 0});  // the duck exit under it
    map.targets = {{13, 1}, {1, 99}};      // one duck: no more are spawned
    ASSERT_TRUE(Play(map));
    Pass({{0, 0}});
    ASSERT_TRUE(app.RunUntil([&] { return GoalLeft() == 0; }, 120)) << "the duck never left";
    EXPECT_EQ(Box(0, 0), nullptr) << "out of the grid at once";
    EXPECT_EQ(log.Count("sound: m_duck"), 1u);
    RunSeconds(0.15);
    EXPECT_EQ(Box(0, 0), nullptr) << "no refill before 0.2 s";
    RunSeconds(0.1);
    EXPECT_NE(Box(0, 0), nullptr) << "refilled at 0.2 s";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the duck left");
    for (int y = 0; y < H(); ++y) {
        const BaseBox* b = Box(0, y);
        EXPECT_TRUE(b == nullptr || b->m_kind != BaseBox::kDuck) << "a duck at y " << y;
    }
}

// A duck that leaves while a clear cycle runs (a cascade) leaves its hole to
// the cycle's own refill: no second refill moves the marked pieces.
TEST_F(HitsTest, ADuckLeavingDuringAClearCycleIsRefilledByTheCycle) {
    MapData map = MapFromPicture({"2", "1", "D"});
    map.objTp.push_back({0, 2, 0, 0, 0});
    map.targets = {{13, 1}, {1, 99}};
    ASSERT_TRUE(Play(map));
    ASSERT_EQ(Box(0, 0)->m_kind, BaseBox::kDuck);
    Pass({{0, 2}});
    EXPECT_TRUE(gc->gameDoObj->DoDuck());
    EXPECT_EQ(GoalLeft(), 0);
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the duck left during the cycle");
}

// A matched run through a grass cell spreads grass on the run's cells, each
// counted once; a cell with ice refuses it.
TEST_F(HitsTest, GrassSpreadsFromAMatchedGrassCell) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<bool> grass;  // grown on (0..2, 1) right after the move's pass
    };
    const Case cases[] = {
        {"plain run", {"3 1 4", "1+ 2 1", "5 6 3"}, {true, true, true}},
        {"run with an iced piece", {"3 1 4", "1+ 2 1*", "5 6 3"}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapData map = MapFromPicture(c.rows);
        map.targets = {{10, 99}};
        ASSERT_TRUE(Play(map));
        Drag({1, 2}, {1, 1});
        RunSeconds(0.3);  // the swap and the pass, before the refill lands
        int grown = 0;
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(gc->GrassSp_Arr[x][1], c.grass[static_cast<size_t>(x)]) << "x " << x;
            grown += (gc->GrassSp_Arr[x][1] && x > 0) ? 1 : 0;
        }
        EXPECT_EQ(99 - GoalLeft(), grown) << "one goal unit for each new grass cell";
        ASSERT_TRUE(WaitForInput());
    }
}

}  // namespace
}  // namespace refill
