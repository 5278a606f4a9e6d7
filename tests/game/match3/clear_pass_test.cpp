// The clear cycle: marked pieces leave the grid at once and vanish in their
// own time, goals and energy count them, build cells become specials, the
// refill waits 0.25 s (0.3 s after a special formed) and runs once however
// many chains of passes there were, and cascades repeat, with the combo
// counter, until nothing matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/match3/game_finish.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class ClearPassTest : public RefillScene {
protected:
    // Marks cells as a match would and runs one pass, with the input closed as after a move.
    void ClearCells(const std::vector<Cell>& cells) {
        gc->ControlTouch = false;
        for (const Cell& c : cells) gc->Status_Arr[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = 3;
        gc->DoClear();
    }
    size_t Sounds(const std::string& name) const { return log.Count("sound: " + name); }
};

const std::vector<std::string> kBoard = {
    "4 5 6 4",
    "3 4 5 6",
    "1 1 1 3",
    "2 2 2 5",
};

// Pieces a goal takes shrink away in 0.1 s (their icon flies); the others
// burst, 0.2 s. Either way the refill comes 0.25 s after the pass.
TEST_F(ClearPassTest, APlainRunLeavesAtOnceAndTheRefillFollowsAQuarterSecondLater) {
    struct Case {
        const char* what;
        int row;       // the run of three: (0..2, row)
        double gone;   // when the pieces are destroyed
        int goalLeft;  // colour 1 goal of 99
    };
    const Case cases[] = {{"taken by the colour goal", 1, 0.1, 96}, {"bursting", 0, 0.2, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play(kBoard));
        log.Clear();
        std::vector<eng::Handle<eng::Node>> pieces;
        for (int x = 0; x < 3; ++x) pieces.push_back(Box(x, c.row)->GetNode());
        ClearCells({{0, c.row}, {1, c.row}, {2, c.row}});

        for (int x = 0; x < 3; ++x) EXPECT_EQ(Box(x, c.row), nullptr) << "out of the grid at once";
        EXPECT_EQ(gc->m_energy, 30);
        EXPECT_EQ(gc->m_targetCounts[0], c.goalLeft);
        EXPECT_EQ(Sounds("match1"), 1u);
        EXPECT_EQ(gc->ShowTipTime, 100) << "no hint during the cycle";
        EXPECT_EQ(gc->m_fillNum, 1);

        RunSeconds(c.gone - 0.02);
        EXPECT_TRUE(pieces[0]) << "still shrinking";
        RunSeconds(0.04);
        for (const auto& p : pieces) EXPECT_FALSE(p) << "destroyed after " << c.gone << " s";

        RunSeconds(0.25 - c.gone - 0.04);
        EXPECT_EQ(Box(0, c.row), nullptr) << "no refill before 0.25 s";
        RunSeconds(0.04);
        EXPECT_NE(Box(0, c.row), nullptr) << "refilled at 0.25 s";
        EXPECT_EQ(gc->m_fillNum, 0);
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) EXPECT_EQ(gc->Status_Arr[x][y], 1) << "statuses reset before the refill";
        }
        ASSERT_TRUE(WaitForInput());
        ExpectSettled("after the run");
        EXPECT_EQ(Sounds("match1"), 1u) << "a cascade plays the next sound, not this one";
    }
}

TEST_F(ClearPassTest, ARunOfFourLeavesASpecialThatSurvivesTheCycle) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "3 4 5 6",
        "6 2 4 3",
        "2 5 2 2",
    }));
    const size_t pool = gc->m_showList.size();
    Drag({1, 1}, {1, 0});  // the 2 comes down: 2 2 2 2 along the bottom row
    RunSeconds(0.22);
    // The swapped cell (1, 0) is the build cell: the other three are drawn into it.
    EXPECT_EQ(Box(0, 0), nullptr);
    EXPECT_NE(Box(1, 0), nullptr);
    EXPECT_EQ(gc->Status_Arr[1][0], GameControl::_Build_Special_);
    EXPECT_EQ(gc->m_showList.size(), pool + 1) << "the build piece's colour goes back to the pool";
    RunSeconds(0.2);
    EXPECT_EQ(Letter(1, 0), "c") << "a horizontal run of four makes a column special";
    RunSeconds(0.06);
    EXPECT_EQ(Box(0, 0), nullptr) << "the refill waits 0.3 s after a special formed";
    RunSeconds(0.04);
    EXPECT_NE(Box(0, 0), nullptr);
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the run of four");
    EXPECT_EQ(Letter(1, 0), "c");
}

TEST_F(ClearPassTest, ACagedPieceInARunStaysAndMarkedSpecialsGoWithTheRest) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "3 4 5 6",
        "1 2r 3 4",
        "2 2# 2 5",
    }));
    BaseBox* caged = Box(1, 0);
    ClearCells({{0, 0}, {1, 0}, {2, 0}, {1, 1}});
    EXPECT_EQ(Box(1, 0), caged) << "the cage keeps its piece";
    EXPECT_EQ(gc->Status_Arr[1][0], 1);
    EXPECT_EQ(Box(0, 0), nullptr);
    EXPECT_EQ(Box(2, 0), nullptr);
    EXPECT_EQ(Box(1, 1), nullptr) << "the marked special is cleared";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the caged run");
    EXPECT_EQ(Box(1, 0), caged);
}

// A clear that makes pieces fall into a new run: the cascade raises the
// combo counter and its pass plays the next match sound.
TEST_F(ClearPassTest, ACascadeRepeatsUntilNothingMatches) {
    ASSERT_TRUE(Play({
        "4 5 3 2",
        "3 6 6 5",
        "2 3 1 6",
        "1 1 2 4",
    }));
    log.Clear();
    int combo = 1;
    Drag({2, 0}, {2, 1});
    ASSERT_TRUE(app.RunUntil(
        [&] {
            combo = std::max(combo, gc->m_combo);
            return gc->ControlTouch;
        },
        60 * 60));
    EXPECT_GE(combo, 2);
    EXPECT_EQ(Sounds("match1"), 1u);
    EXPECT_EQ(Sounds("match2"), 1u);
    const auto first = std::find_if(log.Lines().begin(), log.Lines().end(),
                                    [](const std::string& l) { return l.ends_with("sound: match1"); });
    const auto second = std::find_if(log.Lines().begin(), log.Lines().end(),
                                     [](const std::string& l) { return l.ends_with("sound: match2"); });
    EXPECT_LT(first, second);
    EXPECT_EQ(gc->m_combo, 1) << "the settle resets the counter";
    ExpectSettled("after the cascade");
}

// Two chains of passes at once (a flying piece landing while the board
// clears): the refill runs once, after the later one, and the match sound once.
TEST_F(ClearPassTest, TwoChainsEndInOneRefill) {
    ASSERT_TRUE(Play(kBoard));
    log.Clear();
    ClearCells({{0, 0}, {1, 0}, {2, 0}});
    RunSeconds(0.1);
    ClearCells({{3, 3}});
    EXPECT_EQ(gc->m_fillNum, 2);
    RunSeconds(0.2);  // the first chain has ended
    EXPECT_EQ(gc->m_fillNum, 1);
    EXPECT_EQ(Box(0, 0), nullptr) << "no refill while a chain is waiting";
    RunSeconds(0.07);
    EXPECT_EQ(gc->m_fillNum, 0);
    EXPECT_NE(Box(0, 0), nullptr);
    EXPECT_NE(Box(3, 3), nullptr);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Sounds("match1"), 1u);
    ExpectSettled("after two chains");
}

TEST_F(ClearPassTest, NothingHappensOnceTheHarvestIsSkipped) {
    ASSERT_TRUE(Play(kBoard));
    gc->gameFinish->isSkip = true;
    gc->ShowTipTime = 3;
    ClearCells({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_NE(Box(0, 0), nullptr);
    EXPECT_EQ(gc->ShowTipTime, 3);
    EXPECT_EQ(gc->m_fillNum, 0);
    EXPECT_EQ(gc->m_energy, 0);
}

// A refill pool with one colour left refills the same run into the same
// cells after every cascade; after the cap, new pieces take colours that
// make no match, and the turn ends.
TEST_F(ClearPassTest, ALowRefillPoolCannotCascadeForEver) {
    ASSERT_TRUE(Play(
        {
            "3 4 5",
            "4 5 6",
            "2 6 3",
            "2 3 4",
            "5 2 6",
        },
        {{1, 1}}));
    int combo = 1;
    Drag({1, 0}, {0, 0});
    ASSERT_TRUE(app.RunUntil(
        [&] {
            combo = std::max(combo, gc->m_combo);
            return gc->ControlTouch;
        },
        120 * 60))
        << "the cascade never ended";
    EXPECT_EQ(combo, GameDown::kCascadeCap + 1);
    ExpectSettled("after the capped cascade");
}

}  // namespace
}  // namespace refill
