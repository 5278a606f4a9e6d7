// Board objects that act on their own and the upkeep between turns: time
// bombs counting down and bursting, the ice machine, oil spreading and jewelry
// growing back, the bubble machine's shots, the gift box's thrown special and
// the 2 x 2 obstacles re-armed after each refill. The real clear pass, refill
// and settle run on a simulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/game_clear.h"
#include "game/match3/game_do_obj.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class UpkeepTest : public RefillScene {
protected:
    // One clear pass on `cells`, marked as a blast marks them.
    void Pass(const std::vector<Cell>& cells) {
        gc->ControlTouch = false;
        for (const Cell& c : cells) gc->gameClear->MarkAvail(c.x, c.y, 0);
        gc->DoClear();
    }
    // A whole turn: one pass, its refill and the settle; `swapped` as a swap leaves it.
    void Turn(const std::vector<Cell>& cells, bool swapped = true) {
        gc->isExtendOil = swapped;
        Pass(cells);
        EXPECT_TRUE(WaitForInput()) << "the board never settled";
    }
    Obstacle* ObstacleAt(int x, int y) const { return gc->Obstacle_Arr[x][y].Get(); }
    int CountPieces(bool (*test)(const BaseBox&)) const {
        int n = 0;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) n += Box(x, y) && test(*Box(x, y)) ? 1 : 0;
        }
        return n;
    }
    int OilCells() const {
        int n = 0;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) n += gc->OilBg_Arr[x][y] ? 1 : 0;
        }
        return n;
    }
};

bool Iced(const BaseBox& b) {
    return b.iceLv > 0;
}
bool Bubbled(const BaseBox& b) {
    return b.m_isBubble;
}
bool Special(const BaseBox& b) {
    return b.m_specialType != SpecialType::No_Clear;
}

// Two colour-1 bombs: A (found first, smaller x) counts down alone. A pass
// clearing three colour-1 pieces with A at 2 sets A off on the second piece
// (it leaves at once with its cage), the third counts B down, and the next
// pass, held back for the blast, clears A's row and column but not B.
TEST_F(UpkeepTest, ATimeBombBurstsAtZeroAndClearsItsRowAndColumn) {
    ASSERT_TRUE(Play({
        "1 3 4 5",
        "4 T1# 5 T1",
        "1 2 1 3",
    }));
    BaseBox* a = Box(1, 1);
    BaseBox* b = Box(3, 1);
    ASSERT_TRUE(a && b);
    a->m_level = 2;
    EXPECT_EQ(gc->gameDoObj->DoTimeBomb(2), -1) << "no bomb of colour 2";
    EXPECT_EQ(a->m_level, 2);

    const int clearedBefore = gc->m_simCounters.cleared;
    Pass({{0, 0}, {0, 2}, {2, 0}});
    EXPECT_EQ(Box(1, 1), nullptr) << "the bomb leaves the grid at once";
    EXPECT_FALSE(gc->Cage_Arr[1][1]) << "and takes its cage";
    EXPECT_EQ(b->m_level, 8) << "the third piece counts the next bomb";
    EXPECT_EQ(log.Count("sound: m_timebomb"), 1u);

    RunSeconds(0.15);  // the row and column are marked 0.1 s after the burst
    for (const Cell& c : std::vector<Cell>{{0, 1}, {2, 1}, {1, 0}, {1, 2}}) {
        EXPECT_EQ(gc->Status_Arr[c.x][c.y], GameControl::_Prepare_To_Clear_) << c.x << ", " << c.y;
    }
    ASSERT_TRUE(WaitForInput());
    EXPECT_GE(gc->m_simCounters.cleared - clearedBefore, 7) << "three pieces, then the row and column";
    ASSERT_NE(Box(3, 1), nullptr);
    EXPECT_EQ(Box(3, 1)->m_kind, BaseBox::kTimeBomb) << "a bomb is never cleared by a blast";
    EXPECT_EQ(Box(3, 1)->m_level, 8);
    ExpectSettled("after the bomb");
}

// A swap next to an ice machine freezes exactly one piece around it.
TEST_F(UpkeepTest, AnIceMachineFreezesOnePieceAfterASwap) {
    MapData map = MapFromPicture({
        "3 4 5 6 1",
        "4 W 1 2 3",
        "5 6 3 1 1",
    });
    map.objObstacles[0] = {5, 0, 1, 1, 1};
    ASSERT_TRUE(Play(map));
    ASSERT_EQ(CountPieces(Iced), 0);
    Drag({2, 1}, {2, 0});
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(CountPieces(Iced), 1);
    EXPECT_EQ(log.Count("sound: m_ice_machine"), 1u);
    ExpectSettled("after the ice machine");
}

// What the machines test around themselves, on marked statuses as a swap
// leaves them: an iced piece marked for clearing next to any machine stops
// every machine; a piece between two machines is listed twice.
TEST_F(UpkeepTest, IceMachinesSkipAMoveThatBreaksIceAndListSharedNeighboursTwice) {
    MapData map = MapFromPicture({
        "3 4 5 6 1",
        "4 W 1 W 3",
        "5 6 3* 1 2",
    });
    map.objObstacles[0] = {5, 0, 1, 1, 1};
    map.objObstacles[1] = {5, 0, 1, 3, 1};
    ASSERT_TRUE(Play(map));
    std::vector<BaseBox*> list;
    gc->gameDoObj->AddMachinceRoundBox(1, 1, list);
    gc->gameDoObj->AddMachinceRoundBox(3, 1, list);
    int shared = 0;
    for (const BaseBox* b : list) shared += b == Box(2, 1) ? 1 : 0;
    EXPECT_EQ(shared, 2);
    EXPECT_EQ(list.size(), 14u) << "seven around each machine; the iced piece is not listed";

    gc->Status_Arr[2][0] = GameControl::_Prepare_To_Clear_;  // the iced piece is being cleared
    EXPECT_TRUE(gc->gameDoObj->CheckCanNotMakeIce(3, 1));
    gc->gameDoObj->DoIceMachine();
    EXPECT_EQ(CountPieces(Iced), 1) << "only the piece that had ice";

    gc->Status_Arr[2][0] = GameControl::_Available_;
    gc->gameDoObj->DoIceMachine();
    EXPECT_EQ(CountPieces(Iced), 2);
}

// Over two turns: the jewelry hit in the first does not grow at its end, and
// grows back from 1 to 2 at the end of the second; oil spreads one cell a
// turn, never onto sand or an obstacle, and not in a turn without a swap.
TEST_F(UpkeepTest, OilSpreadsAndJewelryGrowsBackOverTwoTurns) {
    MapData map = MapFromPicture({
        "1 2 3 4 5",
        "2 3 4 5 6",
        "3 W 5 6 1",
    });
    map.objObstacles[0] = {6, 0, 2, 1, 0};  // jewelry of level 2
    map.objFloor = {{0, 2, 1, 0, 2}};       // oil in the top-left corner
    map.targets = {{20, 1}, {1, 99}};
    ASSERT_TRUE(Play(map));

    Turn({{1, 0}});
    ASSERT_NE(ObstacleAt(1, 0), nullptr);
    EXPECT_EQ(ObstacleAt(1, 0)->m_level, 1) << "hit this turn: it does not grow";
    EXPECT_EQ(OilCells(), 2);
    EXPECT_TRUE(gc->OilBg_Arr[1][2] || gc->OilBg_Arr[0][1]);
    EXPECT_EQ(gc->m_targetCounts[0], 2) << "the oil goal counts the new cell";
    EXPECT_FALSE(gc->isExtendOil);

    Turn({{4, 0}});
    EXPECT_EQ(ObstacleAt(1, 0)->m_level, 2);
    EXPECT_EQ(log.Count("sound: m_jerry2"), 1u);
    EXPECT_EQ(OilCells(), 3);

    Turn({{4, 0}}, false);
    EXPECT_EQ(ObstacleAt(1, 0)->m_level, 2) << "a jewelry above level 1 does not grow";
    EXPECT_EQ(OilCells(), 3) << "no swap, no spread";
    ExpectSettled("after the oil");

    // Sand and an obstacle block the only neighbours.
    map = MapFromPicture({"1 2", "W 3"});
    map.objFloor = {{0, 2, 1, 0, 1}, {0, 1, 1, 1, 1}};
    ASSERT_TRUE(Play(map));
    Turn({{1, 0}});
    EXPECT_EQ(OilCells(), 1);
}

// A full bubble machine shoots three bubbles onto plain pieces without one.
TEST_F(UpkeepTest, ABubbleMachineShootsThreeBubbles) {
    MapData map = MapFromPicture({
        "L ? 1 2",
        "? ? 3 4",
        "5 6 1 2",
    });
    map.objObstacles[0] = {1, 3, 0, 0, 2};  // a bubble machine
    ASSERT_TRUE(Play(map));
    ObstacleAt(0, 2)->m_level = 2;  // one hit from full
    Turn({{0, 2}});
    RunSeconds(0.6);  // the bubbles land after their jump
    EXPECT_EQ(CountPieces(Bubbled), 3);
    EXPECT_EQ(ObstacleAt(0, 2)->m_level, 0) << "it empties when it shoots";
}

// With fewer candidates than shots the machine shoots what it can; a piece
// cleared while its bubble flies gets nothing, nor does the piece that takes
// its cell.
TEST_F(UpkeepTest, BubbleShotsSkipMissingAndClearedPieces) {
    ASSERT_TRUE(Play({"1 P K", "2 P P"}, {{8, 10}}));
    gc->gameDoObj->DoBubbleMachine(2, 1);
    RunSeconds(0.6);
    EXPECT_TRUE(Box(0, 1)->m_isBubble);
    EXPECT_TRUE(Box(0, 0)->m_isBubble);

    ASSERT_TRUE(Play({"1 P K", "2 P P"}, {{8, 10}}));
    gc->gameDoObj->DoBubbleMachine(2, 1);
    Pass({{0, 1}});
    ASSERT_TRUE(WaitForInput());
    RunSeconds(0.6);
    EXPECT_EQ(CountPieces(Bubbled), 1);
    EXPECT_TRUE(Box(0, 0)->m_isBubble);
}

// A broken gift box throws a row, column, area or fly special, never a colour
// special, onto a plain piece; the turn settles once, after the landing.
TEST_F(UpkeepTest, AGiftBoxThrowsALineAreaOrFlySpecial) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MapData map = MapFromPicture({
            "1 2 3 4",
            "2 3 4 5",
            "W 4 5 6",
        });
        map.objObstacles[0] = {4, 0, 1, 0, 0};
        ASSERT_TRUE(Play(map));
        eng::Random::Shared().Seed(seed);
        Turn({{0, 0}});
        EXPECT_EQ(ObstacleAt(0, 0), nullptr);
        ASSERT_EQ(CountPieces(Special), 1) << "the special waits for the player";
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                if (Box(x, y) && Special(*Box(x, y))) {
                    EXPECT_NE(Box(x, y)->m_specialType, SpecialType::Color_Clear);
                    EXPECT_FALSE(Box(x, y)->m_aim);
                }
            }
        }
        EXPECT_EQ(log.Count("sound: m_jumpdown"), seed);
        ExpectSettled("after the gift box");
    }
}

// The special's target is cleared in flight and a bottle takes its cell: the
// bottle stays a bottle.
TEST_F(UpkeepTest, AThrownSpecialLandsOnlyOnThePieceItWasThrownAt) {
    ASSERT_TRUE(Play({"1 P", "P P"}, {{8, 10}}));
    gc->gameDoObj->JumpSpecial(1, 0);
    EXPECT_TRUE(Box(0, 1)->m_aim);
    Pass({{0, 1}});
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(CountPieces(Special), 0);
    ASSERT_NE(Box(0, 1), nullptr);
    EXPECT_EQ(Box(0, 1)->m_type, 8);
    EXPECT_EQ(log.Count("sound: m_jumpdown"), 1u);
}

// A cake takes one hit for all four cells until the refill re-arms it.
TEST_F(UpkeepTest, A2x2ObstacleIsReArmedAfterEachRefill) {
    MapData map = MapFromPicture({"E3 ? 1", "? ? 2", "3 4 5"});
    map.targets = {{14, 99}};
    ASSERT_TRUE(Play(map));
    Pass({{0, 2}});
    RunSeconds(0.05);
    Pass({{1, 1}});
    EXPECT_EQ(ObstacleAt(0, 2)->m_level, 2) << "one hit before the refill";
    ASSERT_TRUE(WaitForInput());
    EXPECT_TRUE(ObstacleAt(0, 2)->m_can);
    Turn({{1, 1}});
    EXPECT_EQ(ObstacleAt(0, 2)->m_level, 1);
}

}  // namespace
}  // namespace refill
