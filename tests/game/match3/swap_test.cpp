// Touch input and the swap: drags past 4 pixels, the direction rule, pieces
// that refuse drags, bumps, refused and valid swaps, the double tap on a
// special, and the input gate around all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class SwapTest : public RefillScene {
protected:
    eng::Vec3 DrawnAt(const BaseBox* b) const { return b->GetNode()->LocalPosition(); }
    eng::Vec3 Centre(int x, int y) const { return gc->GetPoint(x, y); }
    // Nothing happened: same pieces in the same cells, no move spent, input open.
    void ExpectUntouched(const std::string& before, int moves) const {
        EXPECT_EQ(Pieces(), before);
        EXPECT_EQ(gc->m_moveNum, moves);
        EXPECT_TRUE(gc->ControlTouch);
    }
};

// No run anywhere, and no swap of (1, 1) with a neighbour makes one.
const std::vector<std::string> kQuiet = {
    "1 2 3 4",
    "3 4 5 1",
    "5 1 2 3",
    "2 3 4 5",
};

TEST_F(SwapTest, TheDragDirectionFollowsTheLargerAxisAndATieGoesVertical) {
    struct Case {
        float dx, dy;  // pixels, y upward
        bool drag;
        Direction direction;
    };
    const Case cases[] = {
        {4, 4, false, Direction::Up},   {-4, -4, false, Direction::Up}, {5, 0, true, Direction::Right},
        {0, -5, true, Direction::Down}, {-6, 6, true, Direction::Up},   {-7, 6, true, Direction::Left},
        {4, 5, true, Direction::Up},    {6, -6, true, Direction::Down},
    };
    for (const Case& c : cases) {
        Direction d = Direction::Up;
        EXPECT_EQ(Board::DragDirection({c.dx, c.dy}, &d), c.drag) << c.dx << ", " << c.dy;
        if (c.drag) {
            EXPECT_EQ(d, c.direction) << c.dx << ", " << c.dy;
        }
    }
}

TEST_F(SwapTest, FourPixelsDoNothingAndTheFifthStartsTheSwap) {
    ASSERT_TRUE(Play(kQuiet));
    const std::string before = Pieces();
    DragPixels({1, 1}, 4, 4);
    RunSeconds(0.5);
    ExpectUntouched(before, 20);

    DragPixels({1, 1}, 5, 0);
    EXPECT_FALSE(gc->ControlTouch) << "a swap toward (2, 1) started";
}

TEST_F(SwapTest, ARefusedSwapPlaysOutAndBackAndCostsNothing) {
    ASSERT_TRUE(Play(kQuiet));
    const std::string before = Pieces();
    BaseBox* a = Box(1, 1);
    BaseBox* b = Box(1, 2);
    Drag({1, 1}, {1, 2});
    EXPECT_FALSE(gc->ControlTouch);
    EXPECT_EQ(Pieces(), before) << "the grid is swapped back at once";

    // Out in 0.2 s, back in 0.2 s; the input opens when they are home.
    RunSeconds(0.15);
    EXPECT_GT(Centre(1, 2).y - DrawnAt(a).y, 1) << "still on its way";
    RunSeconds(0.05);
    EXPECT_NEAR(DrawnAt(a).y, Centre(1, 2).y, 1.5f);
    EXPECT_NEAR(DrawnAt(b).y, Centre(1, 1).y, 1.5f);
    RunSeconds(0.15);
    EXPECT_GT(DrawnAt(a).y - Centre(1, 1).y, 1) << "still on its way back";
    EXPECT_FALSE(gc->ControlTouch);

    RunSeconds(0.07);
    EXPECT_EQ(DrawnAt(a), Centre(1, 1));
    EXPECT_EQ(DrawnAt(b), Centre(1, 2));
    ExpectUntouched(before, 20);
    EXPECT_TRUE(log.Contains("sound: m_swap"));
}

TEST_F(SwapTest, AValidSwapSpendsOneMoveWhenThePiecesArrive) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "1 2 1 1",
        "3 1 2 3",
        "5 6 4 5",
    }));
    BaseBox* mover = Box(1, 2);
    Drag({1, 2}, {1, 1});  // the 1 at (1, 1) moves up into the row of 1s
    EXPECT_FALSE(gc->ControlTouch);
    RunSeconds(0.15);
    EXPECT_EQ(gc->m_moveNum, 20) << "nothing is spent while the pieces move";
    EXPECT_GT(DrawnAt(mover).y - Centre(1, 1).y, 1) << "still on its way";
    RunSeconds(0.02);
    EXPECT_EQ(gc->m_moveNum, 20);
    RunSeconds(0.05);
    EXPECT_EQ(gc->m_moveNum, 19);
    EXPECT_EQ(DrawnAt(mover), Centre(1, 1)) << "arrived in 0.2 s";
    EXPECT_TRUE(gc->isExtendOil);
    EXPECT_EQ(Box(0, 2), nullptr) << "the row of four was cleared";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the swap");
    EXPECT_EQ(gc->m_moveNum, 19);
}

// A drag during a landing bounce: the piece stops bouncing and swaps from
// its cell, so it ends exactly on its new cell.
TEST_F(SwapTest, APieceStillBouncingSwapsFromItsCell) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "1 2 1 1",
        "3 1 2 3",
        "5 6 4 5",
    }));
    // The 2 at (1, 2) has just fallen into its cell, as a refill plays it.
    BaseBox* mover = Box(1, 2);
    mover->GetNode()->SetLocalPosition(Centre(1, 3));
    mover->arrayOfPoint = {{0, -1}};
    const float landing = mover->Move();
    RunSeconds(landing + 0.05);
    ASSERT_FALSE(mover->m_moving);
    ASSERT_TRUE(mover->m_moveTween.IsActive()) << "bouncing";
    Drag({1, 2}, {1, 1});
    RunSeconds(0.22);
    EXPECT_EQ(DrawnAt(mover), Centre(1, 1));
    RunSeconds(0.3);
    EXPECT_EQ(DrawnAt(mover), Centre(1, 1)) << "no bounce left over";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after swapping a bouncing piece");
}

TEST_F(SwapTest, APieceCanMoveAloneIntoAnEmptyCellWhenThatMakesAMatch) {
    ASSERT_TRUE(Play({
        "4 = 5",
        "2 . 2",
        "3 2 6",
    }));
    BaseBox* mover = Box(1, 0);
    Drag({1, 0}, {1, 1});
    EXPECT_EQ(Box(1, 1), mover);
    EXPECT_EQ(Box(1, 0), nullptr);
    RunSeconds(0.22);
    EXPECT_EQ(gc->m_moveNum, 19);
    EXPECT_EQ(Box(0, 1), nullptr) << "the row of three 2s was cleared";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after moving into the empty cell");
}

// Held pieces (stone, ice, rubber) and covered cells (cage, bubble cover)
// take no drag; a drag toward them, the board's edge, a gap or an obstacle
// bumps the piece and costs nothing.
TEST_F(SwapTest, HeldAndCoveredPiecesRefuseDragsAndOthersBumpIntoThem) {
    struct Case {
        const char* what;
        const char* token;  // put at (1, 1), between plain pieces
    };
    const Case cases[] = {
        {"stone", "K"},         {"ice", "4*"},     {"rubber", "4~"}, {"cage", "4#"},
        {"bubble cover", "4@"}, {"obstacle", "W"}, {"gap", "_"},     {"blocker", "="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play({
            "1 2 3",
            std::string("3 ") + c.token + " 5",
            "5 1 2",
        }));
        const std::string before = Pieces();
        if (BaseBox* held = Box(1, 1)) {
            const eng::Vec3 home = DrawnAt(held);
            Drag({1, 1}, {2, 1});
            RunSeconds(0.1);
            EXPECT_EQ(DrawnAt(held), home) << "not even a bump";
            ExpectUntouched(before, 20);
        }
        log.Clear();
        BaseBox* bumper = Box(0, 1);
        Drag({0, 1}, {1, 1});
        EXPECT_TRUE(log.Contains("notSwapAction"));
        RunSeconds(0.15);
        EXPECT_NEAR(DrawnAt(bumper).x, Centre(0, 1).x + 12, 1.0f);
        EXPECT_NEAR(bumper->GetNode()->LocalScale().x, 0.8f, 0.02f);
        EXPECT_TRUE(gc->ControlTouch) << "the gate stays open during a bump";
        RunSeconds(0.17);
        EXPECT_EQ(DrawnAt(bumper), Centre(0, 1));
        EXPECT_EQ(bumper->GetNode()->LocalScale(), eng::Vec3(1, 1, 1));
        ExpectUntouched(before, 20);
    }
    // The board's edge.
    log.Clear();
    BaseBox* edge = Box(0, 2);
    Drag({0, 2}, {0, 3});
    EXPECT_TRUE(log.Contains("notSwapAction"));
    RunSeconds(0.15);
    EXPECT_NEAR(DrawnAt(edge).y, Centre(0, 2).y + 12, 1.0f);
    RunSeconds(0.17);
    EXPECT_EQ(DrawnAt(edge), Centre(0, 2));
}

TEST_F(SwapTest, ADoubleTapOnASpecialFiresItForAMove) {
    ASSERT_TRUE(Play({
        "1 2 3 4",
        "3 R4 5 1",
        "5 1 X2 3",
        "2 3 4 5",
    }));
    // Taps 0.6 s apart are two first taps.
    Tap({1, 2});
    RunSeconds(0.6);
    Tap({1, 2});
    EXPECT_TRUE(gc->ControlTouch);
    EXPECT_EQ(gc->m_moveNum, 20);
    // A colour special takes no double tap.
    Tap({2, 1});
    RunSeconds(0.2);
    Tap({2, 1});
    EXPECT_TRUE(gc->ControlTouch);
    EXPECT_EQ(gc->m_moveNum, 20);
    EXPECT_EQ(Letter(2, 1), "z");

    // A waiting tutorial step ends with a double tap on any special.
    gc->GuideSwitch = true;
    gc->Guide_Arr[1][2] = 1;
    RunSeconds(0.6);
    Tap({1, 2});
    RunSeconds(0.3);
    Tap({1, 2});
    EXPECT_FALSE(gc->ControlTouch);
    EXPECT_EQ(gc->m_moveNum, 19);
    EXPECT_FALSE(gc->GuideSwitch);
    EXPECT_EQ(gc->Guide_Arr[1][2], 0);
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the double tap");
    EXPECT_EQ(gc->m_moveNum, 19);
}

// A press made while the board is busy must not turn into a swap when the
// finger, still down, moves after the input has opened.
TEST_F(SwapTest, APressMadeWhileTheBoardIsBusyNeverSwaps) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "1 2 1 1",
        "3 1 2 3",
        "5 6 4 5",
    }));
    Drag({1, 2}, {1, 1});
    const eng::Vec2 p = CellPixels(0, 0);
    eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Down, 0, p});
    app.RunFrames(1);
    ASSERT_TRUE(WaitForInput());
    RunSeconds(kBounceSeconds);
    const std::string before = Pieces();
    const int moves = gc->m_moveNum;
    eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Move, 0, {p.x + 20, p.y}});
    app.RunFrames(1);
    ExpectUntouched(before, moves);
    eng::Input().Push(eng::PointerEvent{eng::PointerPhase::Up, 0, {p.x + 20, p.y}});
    app.RunFrames(1);

    // The next press swaps as usual.
    DragPixels({0, 0}, 20, 0);
    EXPECT_FALSE(gc->ControlTouch);
}

TEST_F(SwapTest, ATutorialStepAllowsOnlyItsOwnSwap) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "1 2 1 1",
        "3 1 2 3",
        "5 6 4 5",
    }));
    gc->GuideSwitch = true;
    gc->Guide_Arr[1][2] = 1;
    gc->Guide_Arr[1][1] = 1;
    const std::string before = Pieces();
    Drag({2, 1}, {2, 2});  // a valid swap elsewhere
    RunSeconds(0.3);
    ExpectUntouched(before, 20);
    EXPECT_TRUE(gc->GuideSwitch);

    Drag({1, 2}, {1, 1});
    EXPECT_FALSE(gc->GuideSwitch);
    EXPECT_EQ(gc->Guide_Arr[1][2], 0);
    EXPECT_EQ(gc->Guide_Arr[1][1], 0);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(gc->m_moveNum, 19);
}

}  // namespace
}  // namespace refill
