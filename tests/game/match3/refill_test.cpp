// Gravity and refill: straight falls through gaps, blockers, diagonal slides,
// teleports, spawning at the top and under spawner cells, and the settle that
// cascades until nothing matches and then opens the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class RefillTest : public RefillScene {
protected:
    // Takes the piece off the board as a clear pass does.
    void Hole(int x, int y) {
        BaseBox* b = Box(x, y);
        ASSERT_NE(b, nullptr) << "no piece at " << x << ", " << y;
        gc->Box_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)].Reset();
        eng::Destroy(b->GetNode());
    }
    // The sweeps of one refill in a given column order, without the falls.
    void Sweeps(int fillDir) {
        gc->gameDown->m_fillDir = fillDir;
        gc->gameDown->m_col_count.fill(0);
        int guard = 0;
        while (gc->gameDown->FindNeedFill()) ASSERT_LT(++guard, 200) << "the sweeps do not end";
    }
    static std::string Path(const BaseBox* b) {
        if (!b) return "no piece";
        std::string out;
        for (const eng::Vec2 step : b->arrayOfPoint) {
            out += (out.empty() ? "" : " ") + std::string("(") + std::to_string(static_cast<int>(step.x)) + "," +
                   std::to_string(static_cast<int>(step.y)) + ")";
        }
        return out;
    }
    std::string PathAt(int x, int y) const { return Path(Box(x, y)); }
};

TEST_F(RefillTest, APieceFallsThroughAGapInOneStepAndTheTopRowSpawns) {
    ASSERT_TRUE(Play({
        "1 2 3",
        "_ 4 5",
        "e 6 1",
    }));
    BaseBox* falling = Box(0, 2);
    Sweeps(0);
    EXPECT_EQ(Box(0, 0), falling);
    EXPECT_EQ(falling->m_row, 0);
    EXPECT_EQ(falling->m_col, 0);
    EXPECT_EQ(Path(falling), "(0,-2)");
    ASSERT_NE(Box(0, 2), nullptr);
    EXPECT_NE(Box(0, 2), falling);
    EXPECT_EQ(PathAt(0, 2), "(0,-1)") << "a new piece enters from the cell above and stays: the gap is no cell";
    EXPECT_EQ(PathAt(1, 2), "");
}

TEST_F(RefillTest, SpawnersFeedTheCellsBelowThemAndPiecesOfOneColumnEnterOneStepApart) {
    ASSERT_TRUE(Play({
        "1 e 2 e",
        "3 S 4 e",
        "5 e 6 e",
        "1 e 2 e",
    }));
    Sweeps(0);
    // Column 1: the top cell from the top row, the two below the spawner from the spawner.
    EXPECT_EQ(PathAt(1, 3), "(0,-1)");
    EXPECT_EQ(PathAt(1, 0), "(0,0) (0,-1) (0,-1)");
    EXPECT_EQ(PathAt(1, 1), "(0,0) (0,0) (0,-1)");
    // Column 3: four new pieces, each one wait step later than the one before.
    EXPECT_EQ(PathAt(3, 0), "(0,-1) (0,-1) (0,-1) (0,-1)");
    EXPECT_EQ(PathAt(3, 1), "(0,0) (0,-1) (0,-1) (0,-1)");
    EXPECT_EQ(PathAt(3, 2), "(0,0) (0,0) (0,-1) (0,-1)");
    EXPECT_EQ(PathAt(3, 3), "(0,0) (0,0) (0,0) (0,-1)");
    EXPECT_EQ(gc->gameDown->m_col_count[3], 4);
}

// Cells under a blocker or an obstacle are fed diagonally by a neighbour that
// is blocked below; the first in the sweep order wins, the left slide first.
TEST_F(RefillTest, DiagonalSlidesFillCellsNothingReachesFromAbove) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int fillDir;
        Cell slider;        // the piece that slides
        std::string path;   // its path
    };
    const Case cases[] = {
        {"under a blocker, sweeping left to right", {"1 2 3 4", "5 X 6 1", "2 e 3 4"}, 0, {0, 1}, "(1,-1)"},
        {"under a blocker, sweeping right to left", {"1 2 3 4", "5 X 6 1", "2 e 3 4"}, 1, {2, 1}, "(-1,-1)"},
        {"under an obstacle", {"1 2 3 4", "5 W 6 1", "2 e 3 4"}, 0, {0, 1}, "(1,-1)"},
        {"both sides free: left first", {"4 1 5", "X 2 X", "e 3 e"}, 0, {1, 1}, "(-1,-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Play(c.rows));
        BaseBox* slider = Box(c.slider.x, c.slider.y);
        Sweeps(c.fillDir);
        EXPECT_EQ(Path(slider), c.path);
        EXPECT_EQ(ReachableHoles(), std::vector<std::string>{}) << Pieces();
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                if (gc->ChessBoard_Arr[x][y] == 0 && !gc->Obstacle_Arr[x][y]) {
                    EXPECT_NE(Box(x, y), nullptr) << Pieces();
                }
            }
        }
    }
}

TEST_F(RefillTest, NoSlideIntoAColumnStillFedFromAboveNorAcrossAGap) {
    // Column 1 is open to the top: its cells wait for their own column.
    ASSERT_TRUE(Play({
        "1 e 2",
        "3 e 4",
        "5 e 6",
    }));
    Sweeps(0);
    EXPECT_EQ(PathAt(0, 1), "");
    EXPECT_EQ(PathAt(2, 1), "");
    EXPECT_EQ(PathAt(1, 0), "(0,-1) (0,-1) (0,-1)");

    // (0, 2) is blocked below only across a gap: it stays, and the cell under the blocker stays empty.
    ASSERT_TRUE(Play({
        "1 X X",
        "_ e 2",
        "3 4 5",
    }));
    Sweeps(0);
    EXPECT_EQ(PathAt(0, 2), "");
    EXPECT_EQ(Box(1, 1), nullptr);
}

TEST_F(RefillTest, TeleportsCarryPiecesToTheirExitAndHoldThemWhileTheExitIsTaken) {
    ASSERT_TRUE(Play({
        "1   2 eo1",
        "3   4 X",
        "5i1 6 X",
    }));
    BaseBox* jumper = Box(0, 0);
    BaseBox* next = Box(0, 1);
    Sweeps(0);
    EXPECT_EQ(Box(2, 2), jumper);
    EXPECT_EQ(Path(jumper), "(2,2)") << "one jump to the exit; the exit is fed by nothing else";
    EXPECT_EQ(Box(0, 0), next) << "the next piece falls onto the entrance and waits there";
    EXPECT_EQ(Path(next), "(0,-1)");

    // An entrance whose exit is taken keeps its piece: nothing falls past it.
    ASSERT_TRUE(Play({
        "1   2 3o1",
        "4i1 5 6",
        "e   1 2",
    }));
    BaseBox* kept = Box(0, 1);
    Sweeps(0);
    EXPECT_EQ(Box(0, 1), kept);
    EXPECT_EQ(Path(kept), "");
    EXPECT_EQ(Box(0, 0), nullptr);
}

// An exit above its own entrance in one column would keep pieces circling
// through the teleport; each piece passes a teleport once per refill.
TEST_F(RefillTest, ATeleportLoopEndsAndTheTurnSettles) {
    ASSERT_TRUE(Play({
        "eo1 1 2 3",
        "4   5 6 1",
        "2i1 3 4 5",
        "1   6 2 6",
    }));
    BaseBox* first = Box(0, 1);
    BaseBox* second = Box(0, 2);
    gc->ControlTouch = false;
    gc->gameDown->FillBox();
    ASSERT_TRUE(WaitForInput());
    EXPECT_FALSE(log.Contains("refill stopped"));
    // Each piece went through once: the second is on top, the first waits on the entrance.
    EXPECT_EQ(Box(0, 2), second);
    EXPECT_EQ(Box(0, 1), first);
    EXPECT_EQ(Box(0, 3), nullptr);
    EXPECT_EQ(Matches(), std::vector<std::string>{});
    RunSeconds(kBounceSeconds);
    EXPECT_EQ(PieceFaults(), std::vector<std::string>{});
}

TEST_F(RefillTest, AClearedBoardRefillsThroughEveryKindOfCellAndSettles) {
    ASSERT_TRUE(Play({
        "? ? ? ? ? S ?",
        "? ? X ? ? e ?",
        "? ? e ? _ ? ?",
        "? W ? ? _ ? ?",
        "? ? ? ? ? ? ?",
    }));
    // The three bottom-left pieces are marked and cleared, as a match would.
    gc->ControlTouch = false;
    for (int x = 0; x < 3; ++x) gc->Status_Arr[static_cast<size_t>(x)][0] = GameControl::_Prepare_To_Clear_;
    gc->DoClear();
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after a clear of the bottom row's left cells");
}

}  // namespace
}  // namespace refill
