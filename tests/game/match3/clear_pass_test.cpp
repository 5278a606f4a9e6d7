// The clear cycle: marked pieces leave the grid at once and vanish in their
// own time, goals and energy count them, build cells become specials, the
// refill waits 0.25 s (0.3 s after a special formed) and runs once however
// many chains of passes there were, and cascades repeat, with the combo
// counter, until nothing matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/image.h"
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
    eng::Vec3 Centre(int x, int y) const { return gc->GetPoint(x, y); }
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
    const eng::Handle<BaseBox> drawn = Box(3, 0);
    Drag({1, 1}, {1, 0});  // the 2 comes down: 2 2 2 2 along the bottom row
    ASSERT_TRUE(app.RunUntil([&] { return Box(0, 0) == nullptr; }, 60)) << "the pass never ran";
    // The swapped cell (1, 0) is the build cell: the other three are drawn into it.
    EXPECT_NE(Box(1, 0), nullptr);
    EXPECT_EQ(gc->Status_Arr[1][0], GameControl::_Build_Special_);
    EXPECT_EQ(gc->m_showList.size(), pool + 1) << "the build piece's colour goes back to the pool";
    EXPECT_EQ(gc->m_energy, 10) << "only the build cell gives energy; the drawn pieces are out of the pass";
    RunSeconds(0.17);
    ASSERT_TRUE(drawn);
    const float drawnX = drawn->GetNode()->LocalPosition().x;
    EXPECT_LT(drawnX, Centre(3, 0).x - 20) << "on its way to the build cell";
    EXPECT_GT(drawnX, Centre(1, 0).x);
    RunSeconds(0.1);
    EXPECT_FALSE(drawn) << "destroyed once it has arrived";
    EXPECT_EQ(Letter(1, 0), "c") << "a horizontal run of four makes a column special";
    EXPECT_EQ(Box(0, 0), nullptr) << "the refill waits 0.3 s after a special formed";
    RunSeconds(0.05);
    EXPECT_NE(Box(0, 0), nullptr);
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the run of four");
    EXPECT_EQ(Letter(1, 0), "c");

    // The drawn cells were left marked; the refill must not inherit that:
    // a pass with nothing marked clears nothing.
    for (int x = 0; x < W(); ++x) {
        for (int y = 0; y < H(); ++y) EXPECT_EQ(gc->Status_Arr[x][y], 1) << x << ", " << y;
    }
    const std::string before = Pieces();
    ClearCells({});
    EXPECT_EQ(Pieces(), before);
}

// Three balloons pop 0.2 s after the pass and make no special; they burst
// the build cell's neighbours, and the pass that clears those comes 0.3 s later.
TEST_F(ClearPassTest, ThreeBalloonsPopAndTheRefillWaitsForThem) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "3 4 5 6",
        "6 2 Q 3",
        "Q Q 2 5",
    }));
    const eng::Handle<BaseBox> build = Box(2, 1);
    Drag({2, 1}, {2, 0});  // Q Q Q along the bottom row
    ASSERT_TRUE(app.RunUntil([&] { return Box(0, 0) == nullptr; }, 60)) << "the pass never ran";
    EXPECT_EQ(Box(2, 0), nullptr) << "no special forms: the build cell's balloon goes too";
    ASSERT_TRUE(build);
    RunSeconds(0.18);
    EXPECT_NEAR(build->GetNode()->LocalScale().x, 1.0f, 1e-3) << "waits 0.2 s before it pops";
    EXPECT_EQ(Box(0, 0), nullptr);
    RunSeconds(0.09);
    EXPECT_EQ(Box(0, 0), nullptr) << "no refill before 0.3 s";
    EXPECT_GT(build->GetNode()->LocalScale().x, 1.05f) << "growing";
    RunSeconds(0.05);  // the pass the balloons asked for, 0.3 s after theirs
    EXPECT_EQ(Box(1, 1), nullptr) << "the build cell's balloon burst its neighbours";
    EXPECT_EQ(Box(0, 0), nullptr) << "the refill waits for that pass";
    ASSERT_TRUE(app.RunUntil([&] { return Box(0, 0) != nullptr; }, 30)) << "refilled after the burst";
    EXPECT_FALSE(build) << "popped";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the balloons");
}

// Pieces a goal takes and pieces that are no colour (balloons) shrink away in
// 0.1 s without a burst; other colour pieces burst: up to 1.2, then gone at 0.2 s.
TEST_F(ClearPassTest, ClearedPiecesShrinkOrBurst) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "3 4 5 6",
        "1 Q 2 3",
        "2 3 1 5",
    }));
    struct Case {
        const char* what;
        Cell at;
        bool burst;
    };
    const Case cases[] = {
        {"a colour its goal takes", {0, 1}, false},
        {"a balloon", {1, 1}, false},
        {"a colour no goal takes", {2, 1}, true},
    };
    std::vector<eng::Handle<eng::Node>> nodes;
    for (const Case& c : cases) nodes.push_back(Box(c.at.x, c.at.y)->GetNode());
    log.Clear();
    ClearCells({{0, 1}, {1, 1}, {2, 1}});
    RunSeconds(0.05);
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_TRUE(nodes[i]);
        if (cases[i].burst) {
            EXPECT_GT(nodes[i]->LocalScale().x, 1.0f);
        } else {
            EXPECT_LT(nodes[i]->LocalScale().x, 1.0f);
        }
    }
    RunSeconds(0.07);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(static_cast<bool>(nodes[i]), cases[i].burst) << cases[i].what;
    RunSeconds(0.1);
    EXPECT_FALSE(nodes[2]);
}

// A bubble overlay on the build cell of a run of four pops: the overlay
// goes, its goal counts, and the special forms under it.
TEST_F(ClearPassTest, ABubbleOnABuildCellPopsAndTheSpecialForms) {
    MapData map = MapFromPicture({
        "4 5 6 4",
        "3 4 5 6",
        "6 2 4 3",
        "2 5 2 2",
    });
    map.targets = {{1, 99}, {18, 5}};
    map.objRubber.push_back({1, 0, 0, 1, 1});  // a bubble overlay on the 2 that moves down
    ASSERT_TRUE(Play(map));
    BaseBox* build = Box(1, 1);
    ASSERT_TRUE(build->m_isBubble);
    log.Clear();
    Drag({1, 1}, {1, 0});
    ASSERT_TRUE(app.RunUntil([&] { return Box(0, 0) == nullptr; }, 60)) << "the pass never ran";
    EXPECT_FALSE(build->m_isBubble);
    EXPECT_FALSE(build->m_rubber->GetNode()->ActiveSelf()) << "the overlay is hidden";
    EXPECT_EQ(Sounds("m_bubble"), 1u);
    EXPECT_EQ(gc->m_targetCounts[1], 4);
    RunSeconds(0.25);
    EXPECT_EQ(Letter(1, 0), "c");
    ASSERT_TRUE(WaitForInput());
}

TEST_F(ClearPassTest, ACagedPieceInARunStaysAndMarkedSpecialsGoWithTheRest) {
    ASSERT_TRUE(Play({
        "4 5 6 4",
        "3 4 5 6",
        "1 R2 3 4",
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
    // The hit opened the cage; the piece was never cleared (a shuffle of a
    // board left without a move may have moved it).
    bool onBoard = false;
    for (int x = 0; x < W(); ++x)
        for (int y = 0; y < H(); ++y) onBoard = onBoard || Box(x, y) == caged;
    EXPECT_TRUE(onBoard);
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

// A hit that asks for time (a gift box throwing its special) makes the next
// pass wait for it; the wait is taken once, and a chain that is waiting holds
// the refill back from a chain that ends before it.
TEST_F(ClearPassTest, AWaitAskedOfAPassDelaysTheNextPassOnce) {
    ASSERT_TRUE(Play(kBoard));
    log.Clear();
    gc->m_clearTime = 0.5f;
    ClearCells({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(gc->m_clearTime, -1) << "the pass took the wait";
    EXPECT_EQ(gc->m_fillNum, 1);
    EXPECT_EQ(Sounds("match1"), 0u) << "the sound waits for the pass that ends the cycle";
    RunSeconds(0.1);
    ClearCells({{3, 3}});  // a second chain, with no wait
    EXPECT_EQ(gc->m_fillNum, 2);
    RunSeconds(0.3);  // the second chain has ended
    EXPECT_EQ(gc->m_fillNum, 1);
    EXPECT_EQ(Box(3, 3), nullptr) << "no refill while the first chain waits";
    RunSeconds(0.12);  // 0.52 s: the next pass of the first chain has run
    EXPECT_EQ(gc->m_fillNum, 1);
    EXPECT_EQ(Box(0, 0), nullptr);
    RunSeconds(0.2);
    EXPECT_EQ(Box(0, 0), nullptr) << "no refill before 0.25 s after that pass";
    RunSeconds(0.06);
    EXPECT_NE(Box(0, 0), nullptr) << "the wait was taken once: its pass ended the cycle";
    EXPECT_NE(Box(3, 3), nullptr);
    EXPECT_EQ(gc->m_fillNum, 0);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Sounds("match1"), 1u);
    ExpectSettled("after the delayed pass");
}

// A refill asked for while a clear chain waits (a duck leaving) is left to
// the refill that ends the chain.
TEST_F(ClearPassTest, ARefillAskedForDuringAClearCycleWaitsForItsEnd) {
    ASSERT_TRUE(Play(kBoard));
    ClearCells({{0, 0}, {1, 0}, {2, 0}});
    RunSeconds(0.1);
    gc->gameDown->FillBox();
    EXPECT_EQ(Box(0, 0), nullptr);
    RunSeconds(0.12);
    EXPECT_EQ(Box(0, 0), nullptr);
    RunSeconds(0.05);
    EXPECT_NE(Box(0, 0), nullptr);
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the refill");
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

// A long cascade that ends by itself plays as it falls: twelve refills
// bring the same run back, the thirteenth brings bottles. (Cleared pieces do
// not hand their colour back here, so the pool's twelve runs are a supply.)
TEST_F(ClearPassTest, ALongCascadeThatEndsByItselfIsLeftAlone) {
    ASSERT_TRUE(Play({
        "4 5 6",
        "2 3 4",
        "3 2 5",
        "2 4 2",
    }));
    gc->m_showList.assign(36, 1);
    gc->m_creators = {{8, 10}};
    int combo = 1;
    ClearCells({{0, 3}, {1, 3}, {2, 3}});
    ASSERT_TRUE(app.RunUntil(
        [&] {
            for (BaseBox* b : gc->GetNode()->GetComponentsInChildren<BaseBox>(true)) b->m_canRecover = false;
            combo = std::max(combo, gc->m_combo);
            return gc->ControlTouch;
        },
        120 * 60))
        << "the cascade never ended";
    EXPECT_EQ(combo, 13) << "every run of the supply matched";
    EXPECT_EQ(Letter(0, 3) + Letter(1, 3) + Letter(2, 3), "PPP");
    EXPECT_FALSE(log.Contains("cascades in one turn"));
    ExpectSettled("after the long cascade");
}

// A refill pool with one colour left refills the same run into the same
// cells after every cascade, for ever; a turn that long is taken to be
// endless: new pieces take colours that make no match, and the turn ends.
TEST_F(ClearPassTest, ALowRefillPoolCannotCascadeForEver) {
    MapData map = MapFromPicture(
        {
            "3 4 5",
            "4 5 6",
            "2 6 3",
            "2 3 4",
            "5 2 6",
        },
        {{1, 1}});
    map.targets = {{2, 99}};  // the cascade of colour 1 must not win the level
    ASSERT_TRUE(Play(map));
    int combo = 1;
    Drag({1, 0}, {0, 0});
    ASSERT_TRUE(app.RunUntil(
        [&] {
            combo = std::max(combo, gc->m_combo);
            return gc->ControlTouch;
        },
        120 * 60))
        << "the cascade never ended";
    EXPECT_EQ(combo, GameDown::kEndlessCascades + 1);
    EXPECT_TRUE(log.Contains("cascades in one turn"));
    ExpectSettled("after the capped cascade");
}

}  // namespace
}  // namespace refill
