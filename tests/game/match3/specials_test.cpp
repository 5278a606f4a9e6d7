// Clear marking and the single specials: which cells each blast marks, the
// wait a clear pass keeps for the specials it sets off, and specials setting
// each other off through the clear cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/game_clear.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class SpecialsTest : public RefillScene {
protected:
    int& Status(int x, int y) const { return gc->Status_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    int& Hit(int x, int y) const { return gc->ObsStatus_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
    GameClear& Clear() const { return *gc->gameClear; }

    // The statuses of the board as a picture, rows from the top.
    std::string Statuses() const {
        std::string out;
        for (int y = H() - 1; y >= 0; --y) {
            for (int x = 0; x < W(); ++x) out += (x == 0 ? "" : " ") + std::to_string(Status(x, y));
            out += y == 0 ? "" : "\n";
        }
        return out;
    }
    // Input closed as after a move, every status back to 1.
    void Reset() {
        gc->ControlTouch = false;
        gc->ResetStatus();
    }
};

// A cell's piece is cleared (status 3) unless an obstacle, a cover or a
// non-colour piece takes the hit instead; a forming special is turned back;
// disabled and already marked cells are left as they are.
TEST_F(SpecialsTest, MarkAvailMarksByStatusAndContent) {
    ASSERT_TRUE(Play({
        "1 2 W 3",
        "3 4@ P J",
        "Q . K R",
    }));
    struct Case {
        const char* what;
        int x, y;
        int status;  // before
        int wantStatus, wantHit;
    };
    const Case cases[] = {
        {"colour piece", 0, 2, 1, 3, 1},    {"carton", 2, 2, 1, 1, 3},   {"bubble cover", 1, 1, 1, 1, 3},
        {"bottle", 2, 1, 1, 1, 3},          {"jelly", 3, 1, 1, 1, 3},    {"balloon", 0, 0, 1, 3, 1},
        {"empty cell", 1, 0, 1, 3, 1},      {"stone", 2, 0, 1, 3, 1},    {"special", 3, 0, 1, 3, 1},
        {"forming special", 0, 1, 2, 1, 1}, {"disabled", 0, 2, 0, 0, 1}, {"marked", 0, 2, 3, 3, 1},
        {"build code", 0, 2, 5, 5, 1},
    };
    if (BaseBox* refilled = Box(1, 0)) {  // keep the cell empty
        eng::Destroy(refilled->GetNode());
        gc->Box_Arr[1][0].Reset();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Status(c.x, c.y) = c.status;
        Clear().MarkAvail(c.x, c.y, 0);
        EXPECT_EQ(Status(c.x, c.y), c.wantStatus);
        EXPECT_EQ(Hit(c.x, c.y), c.wantHit);
    }
    Reset();
    Clear().MarkAvail(-1, 0, 0);
    Clear().MarkAvail(4, 0, 0);
    Clear().MarkAvail(0, 3, 0);  // outside the board: nothing, and no fault
}

// The row ends at the first uncovered jelly (marked, nothing beyond), runs on
// past a covered jelly and through a disabled cell.
TEST_F(SpecialsTest, ARowStopsAtAnUncoveredJellyOnly) {
    ASSERT_TRUE(Play({
        "1 2 3 4 5 6 1",
        "2 J@ 4 R 3 J 6",
        "3 4 5 6 1 2 3",
    }));
    Reset();
    Status(2, 1) = 0;
    Clear().MatchRow(3, 1, true);
    EXPECT_EQ(Statuses(),
              "1 1 1 1 1 1 1\n"
              "3 1 0 3 3 1 1\n"
              "1 1 1 1 1 1 1");
    EXPECT_EQ(Hit(5, 1), 3) << "the jelly that ends the line is hit";
    EXPECT_EQ(Hit(1, 1), 3) << "the covered jelly is hit and the line runs on";
    EXPECT_EQ(Hit(6, 1), 1) << "nothing beyond the jelly";

    Reset();
    Clear().MatchCol(3, 1, false);
    EXPECT_EQ(Statuses(),
              "1 1 1 3 1 1 1\n"
              "1 1 1 3 1 1 1\n"
              "1 1 1 3 1 1 1");
}

// Grass spreads outward from the grass cell nearest the origin on each side,
// never onto the jelly that ended the line nor from beyond it.
TEST_F(SpecialsTest, GrassOnALineSpreadsFromTheNearestGrassCellOutward) {
    struct Case {
        const char* what;
        std::string row;
        std::string want;  // grass flags after the row blast from x = 2
    };
    const Case cases[] = {
        {"grass on the origin", "1 2 R+ 4 5 6", "++++++"},
        {"grass two to the right", "1 2 R 4 5+ 6", "....++"},
        {"a jelly ends the right arm", "1+ 2 R+ J 5 6", "+++..."},
        {"grass beyond the jelly", "1 2 R J 5+ 6", "....+."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play({"3 4 5 6 1 2", c.row, "5 6 1 2 3 4"}));
        Reset();
        Clear().MatchRow(2, 1, false);
        std::string got;
        for (int x = 0; x < W(); ++x) got += gc->GrassBg_Arr[static_cast<size_t>(x)][1] ? "+" : ".";
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(SpecialsTest, AnAreaAtACornerMarksOnlyItsCellsOnTheBoard) {
    ASSERT_TRUE(Play({
        "1 2 3 4 5",
        "2 3 4 5 6",
        "3 4 5 6 1",
        "4 5 6 1 2",
        "A 6 1 2 3",
    }));
    Reset();
    Clear().MatchArea(0, 0);
    EXPECT_EQ(Statuses(),
              "1 1 1 1 1\n"
              "1 1 1 1 1\n"
              "3 3 1 1 1\n"
              "3 3 3 1 1\n"
              "3 3 3 1 1");
    Reset();
    Clear().MatchArea(2, 2);
    EXPECT_EQ(Statuses(),
              "1 3 3 3 1\n"
              "3 3 3 3 3\n"
              "3 3 3 3 3\n"
              "3 3 3 3 3\n"
              "1 3 3 3 1");
}

TEST_F(SpecialsTest, ABalloonBurstsItsEightNeighbours) {
    ASSERT_TRUE(Play({
        "1 2 3 4",
        "2 Q 4 5",
        "3 4 5 6",
        "4 5 6 1",
    }));
    Reset();
    Clear().MatchQiqiu(1, 2);
    EXPECT_EQ(Statuses(),
              "3 3 3 1\n"
              "3 1 3 1\n"
              "3 3 3 1\n"
              "1 1 1 1");
}

// The wait of a pass: at least 0.2 s for a line, area or fly special, 0.3 s
// for a balloon; a colour special sets it to exactly its trails' time,
// whatever came before it in the scan; nothing set off gives -1.
TEST_F(SpecialsTest, DoSpecialReturnsTheWaitItsSpecialsNeed) {
    const std::vector<std::string> board = {
        "3 3 1 3 R",
        "1 2 3 X 2",
        "2 3 4 3 4",
        "R C A F Q",
    };
    // Six pieces of colour 3 on the board, the only colour a colour special can draw here.
    struct Case {
        const char* what;
        std::vector<Cell> marked;
        float want;
    };
    const Case cases[] = {
        {"nothing", {}, -1.0f},
        {"row", {{0, 0}}, 0.2f},
        {"column", {{1, 0}}, 0.2f},
        {"area", {{2, 0}}, 0.2f},
        {"fly", {{3, 0}}, 0.2f},
        {"balloon", {{4, 0}}, 0.3f},
        {"balloon then row", {{4, 0}, {0, 0}}, 0.3f},
        {"balloon before a colour special", {{4, 0}, {3, 2}}, 0.8f + 0.06f * 6},
        {"colour special before a row", {{3, 2}, {4, 3}}, 0.8f + 0.06f * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play(board));
        Reset();
        for (const Cell& m : c.marked) Status(m.x, m.y) = 3;
        // The colour is drawn among the plain pieces; pin it by leaving only colour 3 eligible.
        if (std::string(c.what).find("colour") != std::string::npos) {
            for (int x = 0; x < W(); ++x) {
                for (int y = 0; y < H(); ++y) {
                    BaseBox* b = Box(x, y);
                    if (b && b->m_kind == 0 && b->m_type >= 1 && b->m_type <= 6 && b->m_type != 3) b->m_type = 8;
                }
            }
        }
        const int fired = gc->m_simCounters.specialsFired;
        EXPECT_NEAR(Clear().DoSpecial(), c.want, 1e-5);
        for (const Cell& m : c.marked) {
            EXPECT_EQ(Box(m.x, m.y)->m_specialType, SpecialType::No_Clear) << "the pass removes it as a plain piece";
        }
        const int specials = static_cast<int>(c.marked.size()) - (std::string(c.what).find("balloon") == 0 ? 1 : 0);
        EXPECT_EQ(gc->m_simCounters.specialsFired - fired, specials);
    }
}

// A marked special held by ice, rubber or a cage neither goes off nor loses its special.
TEST_F(SpecialsTest, AHeldSpecialDoesNotGoOff) {
    for (const char* held : {"R*", "R~", "R#"}) {
        SCOPED_TRACE(held);
        ASSERT_TRUE(Play({"1 2 3", std::string("4 ") + held + " 5", "2 3 4"}));
        Reset();
        Status(1, 1) = 3;
        EXPECT_EQ(Clear().DoSpecial(), -1.0f);
        EXPECT_EQ(Box(1, 1)->m_specialType, SpecialType::Row_Clear);
    }
}

// The colour blast marks every piece of its colour at once, aims them until
// their trail lands, and asks for 0.8 s + 0.06 s per piece.
TEST_F(SpecialsTest, TheColourBlastMarksAtOnceAndItsTrailsLandBeforeTheWaitEnds) {
    ASSERT_TRUE(Play({
        "2 3 2 4",
        "3 X 5 2",
        "4 5 6 1",
    }));
    Reset();
    const float wait = Clear().MatchColor(1, 1, 2, 0);
    EXPECT_NEAR(wait, 0.8f + 0.06f * 3, 1e-5);
    EXPECT_NEAR(Clear().MatchColorTime(2, 0), wait, 1e-5);
    EXPECT_EQ(Statuses(),
              "3 1 3 1\n"
              "1 3 1 3\n"
              "1 1 1 1");
    EXPECT_FALSE(Box(1, 1)->GetNode()->ActiveSelf()) << "the colour special is hidden";
    EXPECT_TRUE(Box(0, 2)->m_aim);
    EXPECT_TRUE(Box(3, 1)->m_aim);
    RunSeconds(0.1 + 0.06 * 3 + 0.4 + 0.02);  // the last trail lands
    EXPECT_FALSE(Box(0, 2)->m_aim);
    EXPECT_FALSE(Box(3, 1)->m_aim);
    EXPECT_LT(0.1 + 0.06 * 3 + 0.4, wait) << "the trails land before the next pass";
}

// A balloon bursting in the same pass has kind 0 and colour 7 for a moment:
// a colour special must not take that colour.
TEST_F(SpecialsTest, TheColourOfAColourSpecialIsThatOfAPlainPiece) {
    ASSERT_TRUE(Play({
        "Q P P",
        "P X P",
        "P P 4",
    }));
    Reset();
    Box(0, 2)->m_kind = 0;  // as DoSpecial leaves a bursting balloon
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Clear().GetColorType(), 4);
    Box(2, 0)->m_type = 8;
    EXPECT_EQ(Clear().GetColorType(), 1) << "no plain piece: colour 1";
}

// The clear cycle sets off a special reached by another one's blast in its
// next pass, after the first one's wait; the board settles with input open.
TEST_F(SpecialsTest, ASpecialReachedByABlastGoesOffInTheNextPass) {
    ASSERT_TRUE(Play({
        "1 2 3 4 5",
        "2 3 4 5 6",
        "3 4 5 6 1",
        "4 R 6 C 2",
        "5 6 1 2 3",
    }));
    Reset();
    const int fired = gc->m_simCounters.specialsFired;
    const int cleared = gc->m_simCounters.cleared;
    Status(1, 1) = 3;
    gc->DoClear();
    EXPECT_EQ(gc->m_simCounters.specialsFired - fired, 1);
    RunSeconds(0.15);
    EXPECT_EQ(Status(3, 1), 3) << "the row's blast reached the column special";
    EXPECT_EQ(Box(3, 1)->m_specialType, SpecialType::Col_Clear) << "not yet set off";
    RunSeconds(0.1);  // the pass after the row's 0.2 s
    EXPECT_EQ(gc->m_simCounters.specialsFired - fired, 2);
    ASSERT_TRUE(WaitForInput());
    EXPECT_GE(gc->m_simCounters.cleared - cleared, 5 + 4) << "the row, then the rest of the column";
    ExpectSettled("after the chain");
}

}  // namespace
}  // namespace refill
