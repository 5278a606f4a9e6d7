// Special combinations: which cells each combination marks, the wait the swap
// keeps before its clear pass, the colour special turning pieces into
// specials one pass at a time, and the partners a colour special refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/match3/game_clear.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class CombosTest : public RefillScene {
protected:
    int& Status(int x, int y) const { return gc->Status_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

    std::string Statuses() const {
        std::string out;
        for (int y = H() - 1; y >= 0; --y) {
            for (int x = 0; x < W(); ++x) out += (x == 0 ? "" : " ") + std::to_string(Status(x, y));
            out += y == 0 ? "" : "\n";
        }
        return out;
    }
    // The statuses a board of this size shows when `marked` cells are 3 and the rest 1.
    std::string Marked(const std::function<bool(int, int)>& marked) const {
        std::string out;
        for (int y = H() - 1; y >= 0; --y) {
            for (int x = 0; x < W(); ++x) out += (x == 0 ? "" : " ") + std::string(marked(x, y) ? "3" : "1");
            out += y == 0 ? "" : "\n";
        }
        return out;
    }
    // A 7 x 7 board without a match, `a` at (3, 3) and `b` at (4, 3).
    static std::vector<std::string> Board7(const std::string& a, const std::string& b) {
        std::vector<std::string> rows;
        for (int y = 6; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < 7; ++x) {
                std::string token = std::to_string((x + 2 * y) % 6 + 1);
                if (y == 3 && x == 3) token = a;
                if (y == 3 && x == 4) token = b;
                row += (x == 0 ? "" : " ") + token;
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Ticks from `now` to `target` seconds after the start, both counted in whole frames.
    void RunTo(double& now, double target) {
        const int frames = static_cast<int>(target * 60 + 0.5) - static_cast<int>(now * 60 + 0.5);
        app.RunFrames(frames);
        now = target;
    }
    // Input closed as after a move, every status back to 1.
    void Reset() {
        gc->ControlTouch = false;
        gc->ResetStatus();
    }
};

// Every pair of specials, box1 at (3, 3) and box2 at (4, 3): the cells its
// blast has marked once the blast is out (before the swap's pass would run)
// and the wait it leaves the swap.
TEST_F(CombosTest, EveryCombinationMarksItsCellsAndSetsTheSwapsWait) {
    auto near = [](int dx, int dy) {
        return [dx, dy](int x, int y) { return std::abs(x - 3) <= dx && std::abs(y - 3) <= dy; };
    };
    auto plus = [](int x, int y) { return (x == 3 && std::abs(y - 3) <= 1) || (y == 3 && std::abs(x - 3) <= 1); };
    auto cross = [](int x, int y) { return x == 3 || y == 3; };
    auto threeLines = [](int x, int y) { return std::abs(x - 3) <= 1 || std::abs(y - 3) <= 1; };
    auto bigSquare = [](int x, int y) { return !(std::abs(x - 3) == 3 && std::abs(y - 3) == 3); };
    auto all = [](int, int) { return true; };
    struct Case {
        const char* a;
        const char* b;
        double after;  // seconds until the blast has marked
        float superTime;
        std::function<bool(int, int)> marked;
    };
    const Case cases[] = {
        {"R", "R", 0.65, 0.8f, cross},      {"C", "R", 0.65, 0.8f, cross},   {"A", "R", 0.65, 0.8f, threeLines},
        {"C", "A", 0.65, 0.8f, threeLines}, {"A", "A", 0, 0.9f, bigSquare},  {"F", "R", 0, 0.1f, plus},
        {"A", "F", 0, 0.1f, plus},          {"F", "F", 0, 0.1f, near(1, 1)}, {"X", "X", 0, 0.8f, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        ASSERT_TRUE(Play(Board7(c.a, c.b)));
        Reset();
        gc->m_superTime = 0;
        ASSERT_TRUE(gc->gameClear->MatchSuper(Box(3, 3), Box(4, 3)));
        EXPECT_NEAR(gc->m_superTime, c.superTime, 1e-5);
        EXPECT_EQ(Box(3, 3)->m_specialType, SpecialType::No_Clear) << "switched off";
        EXPECT_EQ(Box(4, 3)->m_specialType, SpecialType::No_Clear) << "switched off";
        EXPECT_FALSE(Box(3, 3)->GetNode()->ActiveSelf()) << "hidden";
        EXPECT_FALSE(Box(4, 3)->GetNode()->ActiveSelf()) << "hidden";
        if (c.after > 0) {
            RunSeconds(c.after - 0.1);
            EXPECT_EQ(Statuses(), Marked([](int, int) { return false; })) << "the blast waits for its effect";
            RunSeconds(0.1);
        }
        EXPECT_EQ(Statuses(), Marked(c.marked));
    }
}

// A colour special with a plain piece clears that piece's colour and kind;
// with a bottle, jelly or soup, or a special with a plain piece, it is no
// combination and nothing changes.
TEST_F(CombosTest, AColourSpecialCombinesWithPiecesOfTypeSevenOrBelowOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // box1 at (0, 0), box2 at (1, 0)
        bool combines;
        std::string marked;
        float superTime;
    };
    const Case cases[] = {
        {"colour piece", {"2 3 2", "X 2 4"}, true, "3 1 3\n3 3 1", 0.8f + 0.06f * 3},
        {"colour piece, colour second", {"2 3 2", "2 X 4"}, true, "3 1 3\n3 3 1", 0.8f + 0.06f * 3},
        {"balloon: every balloon", {"Q 3 Q", "X Q 4"}, true, "3 1 3\n3 3 1", 0.8f + 0.06f * 3},
        {"time bomb: nothing of its kind", {"2 3 2", "X T2 4"}, true, "1 1 1\n3 1 1", 0.8f},
        {"bottle", {"2 3 2", "X P 4"}, false, "", 0},
        {"jelly", {"2 3 2", "X J 4"}, false, "", 0},
        {"soup, colour second", {"2 3 2", "S X 4"}, false, "", 0},
        {"row special with a plain piece", {"2 3 2", "R 2 4"}, false, "", 0},
        {"plain pieces", {"2 3 2", "4 2 4"}, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play(c.rows));
        Reset();
        gc->m_superTime = 0;
        const SpecialType before1 = Box(0, 0)->m_specialType;
        const SpecialType before2 = Box(1, 0)->m_specialType;
        EXPECT_EQ(gc->gameClear->MatchSuper(Box(0, 0), Box(1, 0)), c.combines);
        if (!c.combines) {
            EXPECT_EQ(Box(0, 0)->m_specialType, before1);
            EXPECT_EQ(Box(1, 0)->m_specialType, before2);
            EXPECT_EQ(Statuses(), "1 1 1\n1 1 1");
            continue;
        }
        EXPECT_EQ(Box(0, 0)->m_specialType, SpecialType::No_Clear);
        EXPECT_EQ(Box(1, 0)->m_specialType, SpecialType::No_Clear);
        EXPECT_EQ(Statuses(), c.marked);
        EXPECT_NEAR(gc->m_superTime, c.superTime, 1e-5);
    }
    ASSERT_TRUE(Play({"2 3 2", "X 2 4"}));
    EXPECT_FALSE(gc->gameClear->MatchSuper(Box(0, 0), nullptr)) << "a missing piece is no combination";
}

// Through the swap: the combination's pass runs after its wait, not before;
// the pieces stay in the grid, hidden, until then.
TEST_F(CombosTest, TheSwapStartsThePassAfterTheCombinationsWait) {
    struct Case {
        const char* a;
        const char* b;
        double wait;
    };
    const Case cases[] = {{"A", "A", 0.9}, {"R", "C", 0.8}, {"X", "X", 0.8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + c.b);
        ASSERT_TRUE(Play(Board7(c.a, c.b)));
        const int moves = gc->m_moveNum;
        const int cleared = gc->m_simCounters.cleared;
        Drag({3, 3}, {4, 3});
        RunSeconds(0.2 + c.wait - 0.05);
        EXPECT_EQ(gc->m_moveNum, moves - 1) << "the combination costs a move";
        EXPECT_EQ(gc->m_simCounters.cleared, cleared) << "no pass before the wait";
        ASSERT_NE(Box(4, 3), nullptr);
        EXPECT_FALSE(Box(4, 3)->GetNode()->ActiveSelf()) << "box1, hidden in its new cell";
        RunSeconds(0.1);
        EXPECT_GT(gc->m_simCounters.cleared, cleared) << "the pass ran";
        ASSERT_TRUE(WaitForInput());
        ExpectSettled("after the combination");
    }
}

// A colour special with a line special: the colour's pieces turn into line
// specials as their trails land, and each is set off by a pass of its own
// (the n-th 1.5 + 0.12 n s after the start); the swap itself starts none.
TEST_F(CombosTest, AColourWithALineSpecialStartsOnePassPerPieceItTurns) {
    ASSERT_TRUE(Play({
        "P 2 P P",
        "P P 2 P",
        "P P P 2",
        "X R P P",
    }));
    Reset();
    const int fired = gc->m_simCounters.specialsFired;
    gc->m_superTime = 0;
    ASSERT_TRUE(gc->gameClear->MatchSuper(Box(0, 0), Box(1, 0)));
    EXPECT_EQ(gc->m_superTime, -1) << "the trails start the passes";
    EXPECT_EQ(Status(1, 0), 3) << "the line special's cell";
    EXPECT_EQ(Status(0, 0), 3) << "the colour special's cell";
    EXPECT_EQ(Status(1, 3), 1) << "a turned piece is not marked before its trail lands";

    double now = 0;
    RunTo(now, 0.1 + 0.06 * 3 + 0.4 + 0.05);  // every trail has landed
    for (const Cell cell : {Cell{1, 3}, Cell{2, 2}, Cell{3, 1}}) {
        const SpecialType s = Box(cell.x, cell.y)->m_specialType;
        EXPECT_TRUE(s == SpecialType::Row_Clear || s == SpecialType::Col_Clear) << cell.x << ", " << cell.y;
    }
    // Each pending pass holds the turn open until it starts; a blast may set
    // off a later piece early (the board moves under it), never later than its pass.
    EXPECT_EQ(gc->m_flyCount, 3);
    for (int n = 1; n <= 3; ++n) {
        const double passAt = 1.5 + 0.12 * n;
        RunTo(now, passAt - 0.03);
        EXPECT_EQ(gc->m_flyCount, 4 - n) << "before pass " << n;
        RunTo(now, passAt + 0.03);
        EXPECT_EQ(gc->m_flyCount, 3 - n) << "after pass " << n;
        EXPECT_GE(gc->m_simCounters.specialsFired - fired, n) << "after pass " << n;
    }
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(gc->m_flyCount, 0);
    ExpectSettled("after the conversions");
}

// With no plain piece the drawn colour finds nothing: one pass after 1 s.
TEST_F(CombosTest, AColourConversionThatFindsNothingLeavesTheSwapOnePass) {
    for (const char* partner : {"R", "A", "F"}) {
        SCOPED_TRACE(partner);
        ASSERT_TRUE(Play({"P P P", std::string("X ") + partner + " P"}));
        Reset();
        gc->m_superTime = 0;
        ASSERT_TRUE(gc->gameClear->MatchSuper(Box(1, 0), Box(0, 0)));
        EXPECT_EQ(gc->m_superTime, 1);
        EXPECT_EQ(Status(0, 0), 3);
        EXPECT_EQ(Status(1, 0), 3);
        EXPECT_EQ(gc->m_flyCount, 0);
    }
}

// A caged piece hit by a colour-with-area trail stays plain, yet its cell is
// marked when its pass comes, and the cage takes the hit.
TEST_F(CombosTest, ACagedPieceStaysPlainButItsCellIsStillMarked) {
    ASSERT_TRUE(Play({
        "P P P P 2",
        "P P P P P",
        "P P P P P",
        "P 2# P P P",
        "X A P P P",
    }));
    Reset();
    ASSERT_NE(gc->Cage_Arr[1][1].Get(), nullptr);
    const int cageLevel = gc->Cage_Arr[1][1]->m_level;
    ASSERT_TRUE(gc->gameClear->MatchSuper(Box(0, 0), Box(1, 0)));
    const double landed = 0.1 + 0.06 * 2 + 0.4 + 0.05;
    RunSeconds(landed);
    EXPECT_EQ(Box(1, 1)->m_specialType, SpecialType::No_Clear) << "the cage kept it plain";
    EXPECT_EQ(Box(4, 4)->m_specialType, SpecialType::Area_Clear);
    RunSeconds(1.5 + 0.12 - landed - 0.03);
    EXPECT_EQ(gc->Cage_Arr[1][1]->m_level, cageLevel) << "before its pass";
    RunSeconds(0.06);
    const Cage* cage = gc->Cage_Arr[1][1].Get();
    EXPECT_TRUE(!cage || cage->m_level < cageLevel) << "its pass hit the cage";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the conversion");
}

}  // namespace
}  // namespace refill
