// The match rules on small boards. Pictures list rows from the top; see
// match_board.h for the cell letters. Status pictures use the cell statuses:
// 1 available, 2 special formed, 3 cleared, 4 to 10 the create codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_board.h"

namespace {

// Plain integers let the tables hold and GoogleTest print them. An empty cell answers -1, so a
// lost piece is reported as a failed comparison and not as a null access.
int Special(const BaseBox* box) {
    return box ? static_cast<int>(box->m_specialType) : -1;
}
constexpr int kNone = static_cast<int>(SpecialType::No_Clear);
constexpr int kRow = static_cast<int>(SpecialType::Row_Clear);
constexpr int kCol = static_cast<int>(SpecialType::Col_Clear);
constexpr int kArea = static_cast<int>(SpecialType::Area_Clear);
constexpr int kColor = static_cast<int>(SpecialType::Color_Clear);
constexpr int kFly = static_cast<int>(SpecialType::Fly_Clear);

// --- the swap: the swapped cell is the build cell and names the special ---------------

struct SwapCase {
    const char* name;
    // The last string is y = 0. In {"2 3 2", "1 1 1"} the swapped cell (0, 0) is therefore the
    // lower-left 1.
    std::vector<std::string> board;  // after the swap
    int x, y;                        // the swapped cell
    std::vector<std::string> statuses;
    int special;  // formed by the create code of the swapped cell
};

// The swapped cell receives the create code and the rest of the match 3. A run of 4 gives 5 along
// x and 6 along y, a run of 5 gives 8 along x and 9 along y, a crossing 7, a square 4 and three
// balloons 10. The mixed shapes fix the precedence: a run of 5 beats a crossing, a run of 4 beats
// a square, and a square beats a run of 3.
const std::vector<SwapCase> kSwapCases = {
    {"run of 3 along x", {"2 3 2", "1 1 1"}, 0, 0, {"1 1 1", "3 3 3"}, kNone},
    {"run of 4 along x makes a column special", {"2 3 2 3", "1 1 1 1"}, 1, 0, {"1 1 1 1", "3 5 3 3"}, kCol},
    {"run of 4 along x swapped at its end", {"2 3 2 3", "1 1 1 1"}, 3, 0, {"1 1 1 1", "3 3 3 5"}, kCol},
    {"run of 4 along y makes a row special", {"1 2", "1 3", "1 2", "1 3"}, 0, 1, {"3 1", "3 1", "6 1", "3 1"}, kRow},
    {"run of 5 along x", {"2 3 2 3 2", "1 1 1 1 1"}, 2, 0, {"1 1 1 1 1", "3 3 8 3 3"}, kColor},
    {"run of 5 along y", {"1 2", "1 3", "1 2", "1 3", "1 2"}, 0, 0, {"3 1", "3 1", "3 1", "3 1", "9 1"}, kColor},
    {"L", {"1 2 3", "1 3 2", "1 1 1"}, 0, 0, {"3 1 1", "3 1 1", "7 3 3"}, kArea},
    {"T", {"2 1 3", "3 1 2", "1 1 1"}, 1, 0, {"1 3 1", "1 3 1", "3 7 3"}, kArea},
    {"cross", {"2 1 3", "1 1 1", "3 1 2"}, 1, 1, {"1 3 1", "3 7 3", "1 3 1"}, kArea},
    {"5 along x with 3 along y is a colour special, not an area one",
     {"2 3 1 3 2", "3 2 1 2 3", "1 1 1 1 1"},
     2,
     0,
     {"1 1 3 1 1", "1 1 3 1 1", "3 3 8 3 3"},
     kColor},
    {"square", {"2 1 1", "3 1 1"}, 1, 0, {"1 3 3", "1 4 3"}, kFly},
    {"run of 3 closing a square is a fly",
     {"2 3 2 3", "1 1 3 2", "1 1 1 2"},
     1,
     0,
     {"1 1 1 1", "3 3 1 1", "3 4 3 1"},
     kFly},
    {"run of 4 with a square is a column special",
     {"2 3 2 3", "1 1 3 2", "1 1 1 1"},
     1,
     0,
     {"1 1 1 1", "3 3 1 1", "3 5 3 3"},
     kCol},
    {"three balloons pop", {"2 3 2", "Q Q Q"}, 1, 0, {"1 1 1", "3 10 3"}, kNone},
    {"four balloons make a column special", {"2 3 2 3", "Q Q Q Q"}, 0, 0, {"1 1 1 1", "5 3 3 3"}, kCol},
    {"balloon square is a fly", {"Q Q 2", "Q Q 3"}, 0, 0, {"3 3 1", "4 3 1"}, kFly},
    {"ice and cages do not break a run", {"2 3 2 3", "1* 1 1# 1"}, 1, 0, {"1 1 1 1", "3 5 3 3"}, kCol},
};

// Test mode comes first and is compared with the untouched picture; marking then writes the codes.
// The code of the swapped cell is handed to MakeCombine just as it stands, so a plain run passes 3
// and must form nothing.
TEST(GameMatchSwap, MatchTable) {
    for (const SwapCase& t : kSwapCases) {
        SCOPED_TRACE(t.name);
        MatchBoard b(t.board);
        const std::string untouched = b.Statuses();
        EXPECT_TRUE(b.match->MatchItem(t.x, t.y, false));
        EXPECT_EQ(b.Statuses(), untouched) << "the test mode writes nothing";

        EXPECT_TRUE(b.match->MatchItem(t.x, t.y, true));
        EXPECT_EQ(b.Statuses(), Pic(t.statuses));

        const int code = b.Status(t.x, t.y);
        b.match->MakeCombine(t.x, t.y, code);
        // Forming happens 0.2 s after MakeCombine, so 0.25 s is enough to see the special.
        b.Run(0.25);
        EXPECT_EQ(Special(b.Box(t.x, t.y)), t.special);
    }
}

TEST(GameMatchSwap, NoMatchAndRefusedCells) {
    MatchBoard none({"2 1 2", "1 2 1"});
    EXPECT_FALSE(none.match->MatchItem(1, 0, false));
    EXPECT_FALSE(none.match->MatchItem(1, 0, true));
    EXPECT_EQ(none.Statuses(), Pic({"1 1 1", "1 1 1"}));

    // In this and the next three boards the two pieces to the right are 1s, so an ordinary 1 at
    // (0, 0) would complete a run of 3. A refusal therefore comes from the state of that cell.
    MatchBoard covered({"1@ 1 1"});
    EXPECT_FALSE(covered.match->MatchItem(0, 0, false)) << "a bubble cover on the swapped cell";

    MatchBoard empty({". 1 1"});
    EXPECT_FALSE(empty.match->MatchItem(0, 0, false));

    MatchBoard bomb({"T1 1 1"});
    EXPECT_FALSE(bomb.match->MatchItem(0, 0, false)) << "a piece of kind 2 or more";

    MatchBoard marked({"1 1 1"});
    marked.Status(0, 0) = 3;
    EXPECT_FALSE(marked.match->MatchItem(0, 0, true)) << "already marked by the other swapped cell";
    marked.Status(0, 0) = 2;
    EXPECT_TRUE(marked.match->MatchItem(0, 0, false)) << "a special formed this cycle may still match";

    // One step beyond either end of a board three cells wide. The coordinates must be refused
    // before they index the grid.
    MatchBoard outside({"1 1 1"});
    EXPECT_FALSE(outside.match->MatchItem(-1, 0, true));
    EXPECT_FALSE(outside.match->MatchItem(3, 0, true));
}

// --- the same piece ------------------------------------------------------------------------

TEST(GameMatchSame, WhatBreaksARun) {
    struct Case {
        const char* middle;
        int run;
    };
    const Case cases[] = {
        {"1", 3},                                   // baseline
        {"1*", 3}, {"1#", 3}, {"1o", 3},            // ice, a cage, a bubble overlay do not matter
        {"1!", 1}, {"1~", 1}, {"1@", 1},            // falling, rubber, a bubble cover
        {"C", 1},  {"2", 1},                        // a special, another colour
        {"Q", 1},  {"P", 1},  {"T1", 1}, {"K", 1},  // other kinds, even of type 1 (time bomb, stone)
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.middle);
        MatchBoard b({std::string("1 ") + t.middle + " 1"});
        // Asked from both ends, as the count walks in both directions. A middle piece that breaks
        // the run leaves the asking cell on its own, hence 1 and not 0; zero is the answer for a
        // cell that cannot start a run.
        EXPECT_EQ(b.match->MatchX(0, 0, false), t.run);
        EXPECT_EQ(b.match->MatchX(2, 0, false), t.run);
    }

    // CheckSame takes the cell, then the type and the kind asked for. Balloons are type 7 of kind
    // 1, so asking for 7 with kind 0 fails on the same cell.
    MatchBoard b({"Q Q 1 1"});
    EXPECT_TRUE(b.match->CheckSame(0, 0, 7, 1)) << "balloons match balloons";
    EXPECT_FALSE(b.match->CheckSame(0, 0, 7, 0));
    EXPECT_TRUE(b.match->CheckSame(2, 0, 1, 0));
    EXPECT_FALSE(b.match->CheckSame(2, 0, 1, 2)) << "no kind above 1 is asked";
    EXPECT_FALSE(b.match->CheckSame(4, 0, 1, 0)) << "outside the board";
    EXPECT_FALSE(b.match->CheckSame(2, -1, 1, 0));
    EXPECT_EQ(b.match->MatchX(-1, 0, false), 0);

    MatchBoard others({"P P P", "C C C"});
    EXPECT_EQ(others.match->MatchX(0, 1, false), 0) << "bottles (type 8) make no run";
    EXPECT_EQ(others.match->MatchX(0, 0, false), 0) << "specials (type -1) make no run";
    EXPECT_FALSE(others.match->MatchSquare(0, 0, false));
}

// Marking writes 3 just over cells that are still at 1 and leaves the origin to the caller, which
// decides on its code. From (0, 0) the run is 4 long, yet of its cells (3, 0) alone changes: the
// origin stays 1, and 2 and 5 are kept.
TEST(GameMatchRuns, MarkingKeepsOriginAndLaterStatuses) {
    MatchBoard b({"1 1 1 1 2"});
    b.Status(1, 0) = 2;  // a special formed earlier in the cycle
    b.Status(2, 0) = 5;  // a build cell of another match
    EXPECT_EQ(b.match->MatchX(0, 0, true), 4);
    EXPECT_EQ(b.Statuses(), Pic({"1 2 5 3 1"}));
}

// One grassy cell inside a marked run passes its grass to the others. The run is 3 long in each
// case, so ice and cages alter where the grass lands and not the match itself.
TEST(GameMatchRuns, GrassSpreadsOverAMarkedRun) {
    struct Case {
        const char* board;
        const char* grass;
    };
    const Case cases[] = {
        {"1 1 1+ 2", "+ + + ."},  {"1 1 1 2+", ". . . +"},  // grass next to the run does not count
        {"1* 1 1+ 2", "+ + + ."},                           // an iced origin is set directly
        {"1 1* 1+ 2", "+ . + ."},                           // an iced cell of the run refuses it
        {"1 1# 1+ 2", "+ . + ."},                           // so does a caged one
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.board);
        MatchBoard b({t.board});
        const std::string before = b.Grass();
        EXPECT_EQ(b.match->MatchX(0, 0, false), 3);
        EXPECT_EQ(b.Grass(), before) << "the test mode spreads nothing";
        b.match->MatchX(0, 0, true);
        EXPECT_EQ(b.Grass(), Pic({t.grass}));
    }

    // The origin is (1, 0) and the grass starts at (0, 0). It reaches (0, 1) and the origin, but
    // the iced corner (1, 1) refuses it.
    MatchBoard square({"1  1*", "1+ 1"});
    EXPECT_TRUE(square.match->MatchSquare(1, 0, true));
    EXPECT_EQ(square.Grass(), Pic({"+ .", "+ +"})) << "every square cell through the grass rule";
}

TEST(GameMatchRuns, SquareMarksOnlyTheFirstSquareInOrder) {
    // (1, 1) is a corner of the lower-left and the upper-right square; the
    // lower-y squares come first.
    MatchBoard b({"3 1 1", "1 1 1", "1 1 2"});
    EXPECT_TRUE(b.match->MatchSquare(1, 1, true));
    // The origin (1, 1) keeps 1, as the origin of a run does, and the other three corners get 3.
    // The upper-right square would match too, but its cells stay at 1.
    EXPECT_EQ(b.Statuses(), Pic({"1 1 1", "3 1 1", "3 3 1"}));

    // Three corners of a square are not enough, neither from the shared corner nor from the one
    // with the wrong colour.
    MatchBoard none({"1 2", "1 1"});
    EXPECT_FALSE(none.match->MatchSquare(0, 0, true));
    EXPECT_FALSE(none.match->MatchSquare(1, 1, false));
}

// --- the cascade: build cells counted from the lower end of each match -------------------

struct CascadeCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::string> statuses;
};

// With no swapped cell the build cell follows from the shape. A run of 4 forms in its second cell
// along x but in its third along y, counted from the lower end; runs of 5 and more form in the
// third, an L, T or cross where its arms meet, and a square at its lower-left corner.
const std::vector<CascadeCase> kCascadeCases = {
    {"plain run of 3", {"2 3 2", "1 1 1"}, {"1 1 1", "3 3 3"}},
    {"run of 4 along x at x = 2..5 forms at x = 3",
     {"4 5 4 5 4 5 4", "2 3 1 1 1 1 3"},
     {"1 1 1 1 1 1 1", "1 1 3 5 3 3 1"}},
    {"run of 4 along y at y = 2..5 forms at y = 4",
     {"2 3", "1 5", "1 3", "1 5", "1 3", "4 5", "2 3"},
     {"1 1", "3 1", "6 1", "3 1", "3 1", "1 1", "1 1"}},
    {"run of 5 along x at x = 0..4 forms at x = 2", {"4 5 4 5 4 5", "1 1 1 1 1 3"}, {"1 1 1 1 1 1", "3 3 8 3 3 1"}},
    {"run of 6 along x forms in its third cell", {"4 5 4 5 4 5", "1 1 1 1 1 1"}, {"1 1 1 1 1 1", "3 3 8 3 3 3"}},
    {"run of 5 along y forms in its third cell",
     {"1 3", "1 5", "1 3", "1 5", "1 3"},
     {"3 1", "3 1", "9 1", "3 1", "3 1"}},
    {"T met first at the end of its bar", {"1 1 1", "4 1 5", "2 1 3"}, {"3 7 3", "1 3 1", "1 3 1"}},
    {"T met first at its crossing", {"2 1 3", "4 1 5", "1 1 1"}, {"1 3 1", "1 3 1", "3 7 3"}},
    {"T on its side", {"1 4 5", "1 1 1", "1 2 3"}, {"3 1 1", "7 3 3", "3 1 1"}},
    {"L forms at its corner", {"1 4 5", "1 2 3", "1 1 1"}, {"3 1 1", "3 1 1", "7 3 3"}},
    {"cross", {"2 1 3", "1 1 1", "4 1 5"}, {"1 3 1", "3 7 3", "1 3 1"}},
    {"square forms at its lowest corner", {"2 3 2 3", "4 1 1 5", "2 1 1 3"}, {"1 1 1 1", "1 3 3 1", "1 4 3 1"}},
    {"three balloons along x pop in the middle", {"2 3 2", "Q Q Q"}, {"1 1 1", "3 10 3"}},
    {"three balloons along y pop in the middle", {"Q 2", "Q 3", "Q 2"}, {"3 1", "10 1", "3 1"}},
    // A swap at (1, 0) would make an area special here; the scan meets the
    // run of 4 first and keeps it.
    {"run of 4 along x whose second cell starts a run of 3 along y",
     {"2 1 2 3", "4 1 4 5", "1 1 1 1"},
     {"1 3 1 1", "1 3 1 1", "3 5 3 3"}},
    {"two matches, one build cell each",
     {"2 3 2 3 2 6", "4 5 4 5 4 6", "2 3 2 3 2 6", "1 1 1 1 3 6"},
     {"1 1 1 1 1 3", "1 1 1 1 1 6", "1 1 1 1 1 3", "3 5 3 3 1 3"}},
};

TEST(GameMatchCascade, BuildCellTable) {
    for (const CascadeCase& t : kCascadeCases) {
        SCOPED_TRACE(t.name);
        MatchBoard b(t.board);
        EXPECT_TRUE(b.match->MatchAll(false));
        // The answer of the marking mode says nothing about whether a match was found. Ask with
        // false first, then mark.
        EXPECT_FALSE(b.match->MatchAll(true)) << "marking always answers false";
        EXPECT_EQ(b.Statuses(), Pic(t.statuses));
    }
}

TEST(GameMatchCascade, SettledBoardsAndRefusedOrigins) {
    MatchBoard settled({"2 3 2 3", "4 5 4 5", "2 3 2 3"});
    EXPECT_FALSE(settled.match->MatchAll(false));
    EXPECT_FALSE(settled.match->MatchAll(true));
    EXPECT_EQ(settled.Statuses(), Pic({"1 1 1 1", "1 1 1 1", "1 1 1 1"}));

    struct Case {
        const char* origin;
        bool accepted;
    };
    const Case origins[] = {{"1", true}, {"1@", false}, {"1~", false}, {"1*", true}, {"P", false}, {"J", false}};
    for (const Case& t : origins) {
        SCOPED_TRACE(t.origin);
        MatchBoard b({std::string(t.origin) + " 1 1"});
        // A rubber or covered origin is not part of the run, so (1, 0) makes none either.
        EXPECT_EQ(b.match->MatchAuto(0, 0, false), t.accepted);
    }

    // The flag bars the piece as an origin but not as a member: asked from (1, 0) the run still
    // counts (0, 0) and reaches 3.
    MatchBoard forming({"1 1 1"});
    forming.Box(0, 0)->m_bContract = true;
    EXPECT_FALSE(forming.match->MatchAuto(0, 0, false)) << "a piece being drawn into a build cell";
    EXPECT_TRUE(forming.match->MatchAuto(1, 0, false)) << "but it still counts in the runs of others";

    // No two neighbours on this board are alike, so it holds no match of its own. A piece with
    // bombSwich set counts as one by itself and is marked 3.
    MatchBoard bomb({"2 3", "1 4"});
    bomb.Box(0, 0)->bombSwich = true;
    EXPECT_TRUE(bomb.match->MatchAll(false));
    bomb.match->MatchAll(true);
    EXPECT_EQ(bomb.Statuses(), Pic({"1 1", "3 1"}));
}

// --- drawing the matched pieces into the build cell --------------------------------------

TEST(GameMatchContract, RunIsDrawnIntoTheBuildCell) {
    MatchBoard b({"2 3 2 3", "1 1 1 1"});
    b.SetGoals({{1, 10}});
    ASSERT_TRUE(b.match->MatchItem(1, 0, true));
    // Position and handles are taken before ContractX, because the drawn pieces are gone from the
    // grid as soon as it returns. After that the test can follow them through the handles alone.
    const eng::Vec3 start = b.Box(3, 0)->GetNode()->LocalPosition();
    const eng::Vec3 centre = b.gc->GetPoint(1, 0);
    const eng::Handle<eng::Node> far = b.Box(3, 0)->GetNode();
    const eng::Handle<eng::Node> near = b.Box(0, 0)->GetNode();
    const eng::Handle<BaseBox> drawn = b.Box(2, 0);

    // Both directions are asked after a match. Along y there is nothing to draw here, so that call
    // leaves the grid as it is.
    EXPECT_FALSE(b.match->ContractX(1, 0));
    EXPECT_FALSE(b.match->ContractY(1, 0));
    EXPECT_EQ(b.Pieces(), Pic({"2 3 2 3", ". 1 . ."})) << "drawn pieces leave the grid at once";
    EXPECT_EQ(b.Statuses(), Pic({"1 1 1 1", "3 5 3 3"}));
    // Three of the four pieces are drawn, so the goal falls from 10 to 7. The piece in the build
    // cell is not counted at this point.
    EXPECT_EQ(b.gc->m_targetCounts[0], 7) << "each drawn piece claims its colour";
    EXPECT_TRUE(b.Box(1, 0)->m_bContract);
    EXPECT_TRUE(drawn->m_bContract);

    // The move waits 0.07 s and lasts 0.18 s, so it ends at 0.25 s. The samples are at 0.07, 0.10,
    // 0.16, 0.24 and 0.26 s; at 0.16 s the piece has travelled for 0.09 s, exactly half.
    b.Run(0.07);
    EXPECT_EQ(far->LocalPosition(), start) << "the move starts after 0.07 s";
    b.Run(0.03);
    EXPECT_NEAR(far->LocalScale().x, 1.2f, 1e-4);
    EXPECT_NEAR(far->LocalScale().y, 0.8f, 1e-4);
    b.Run(0.06);  // 0.16 s: half of the 0.18 s move, at constant speed
    EXPECT_NEAR(far->LocalPosition().x, (start.x + centre.x) / 2, 1e-3);
    b.Run(0.08);
    EXPECT_TRUE(far && near) << "still moving at 0.24 s";
    b.Run(0.02);
    EXPECT_FALSE(far) << "destroyed when the move ends";
    EXPECT_FALSE(near);
    EXPECT_TRUE(b.Box(1, 0) != nullptr);
}

// Pieces stretch along the direction in which they travel: a row is 1.2 wide and 0.8 high, a
// column the reverse.
TEST(GameMatchContract, ColumnSquashesTheOtherWay) {
    MatchBoard b({"1 2", "1 3", "1 2", "1 3"});
    ASSERT_TRUE(b.match->MatchItem(0, 1, true));
    const eng::Handle<eng::Node> top = b.Box(0, 3)->GetNode();
    b.match->ContractX(0, 1);
    b.match->ContractY(0, 1);
    EXPECT_EQ(b.Pieces(), Pic({". 2", ". 3", "1 2", ". 3"}));
    b.Run(0.1);
    EXPECT_NEAR(top->LocalScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(top->LocalScale().y, 1.2f, 1e-4);
}

TEST(GameMatchContract, IcedAndCagedPiecesStayInPlace) {
    MatchBoard b({"2 3 2 3 2", "1 1* 1 1# 1"});
    b.SetGoals({{1, 10}});
    // The iced and the caged piece count as part of the run of 5, so the build cell gets 8.
    // ContractX then draws just the two free ends, and the goal falls from 10 to 8.
    ASSERT_TRUE(b.match->MatchItem(2, 0, true));
    ASSERT_EQ(b.Status(2, 0), 8);
    b.match->ContractX(2, 0);
    EXPECT_EQ(b.Pieces(), Pic({"2 3 2 3 2", ". 1 1 1 ."})) << "the walk goes on past them";
    EXPECT_EQ(b.gc->m_targetCounts[0], 8);
}

TEST(GameMatchContract, IcedOrCagedBuildCellIsNotHeldAsForming) {
    // No special forms on such a cell (its hit puts it back to 1), so the
    // piece must stay free for later cascades.
    for (const char* build : {"1*", "1#"}) {
        SCOPED_TRACE(build);
        MatchBoard b({"4 5 4 5", std::string("1 ") + build + " 1 1"});
        // The cascade takes the second cell of the run as build cell whether or not it is iced or
        // caged, so code 5 lands there all the same. ContractX has to tell the difference.
        b.match->MatchAll(true);
        ASSERT_EQ(b.Status(1, 0), 5);
        b.match->ContractX(1, 0);
        EXPECT_EQ(b.Pieces(), Pic({"4 5 4 5", ". 1 . ."}));
        EXPECT_FALSE(b.Box(1, 0)->m_bContract);
    }
}

TEST(GameMatchContract, GoalsOfBalloonsBubblesAndTimeBombs) {
    MatchBoard balloons({"2 3 2", "Q Q Q"});
    balloons.SetGoals({{11, 5}, {7, 5}});
    ASSERT_TRUE(balloons.match->MatchItem(1, 0, true));
    balloons.match->ContractX(1, 0);
    // The middle balloon is the build cell, so two are drawn and 5 becomes 3.
    EXPECT_EQ(balloons.gc->m_targetCounts[0], 3) << "balloons count the balloon goal";

    MatchBoard bubble({"2 3 2 3", "1o 1 1 1"});
    bubble.SetGoals({{18, 1}, {1, 5}});
    ASSERT_TRUE(bubble.match->MatchItem(1, 0, true));
    bubble.match->ContractX(1, 0);
    // Three pieces are drawn and one of them carries the bubble: the bubble goal goes from 1 to 0
    // and the colour goal from 5 to 2.
    EXPECT_EQ(bubble.gc->m_targetCounts[0], 0) << "a bubble overlay counts the bubble goal";
    EXPECT_EQ(bubble.gc->m_targetCounts[1], 2) << "and its colour as well";

    MatchBoard bomb({"T1 2 3 2", "1 1 1 1"});
    // Each drawn piece of its colour takes one off the bomb's level. At 2 it goes off before the
    // three pieces are through; the calm bomb below, left at its starting level, still has 6 after
    // the same three.
    bomb.Box(0, 1)->m_level = 2;
    ASSERT_TRUE(bomb.match->MatchItem(1, 0, true));
    bomb.match->ContractX(1, 0);
    EXPECT_EQ(bomb.Box(0, 1), nullptr) << "two drawn pieces of its colour set the bomb off";
    EXPECT_FLOAT_EQ(bomb.gc->m_clearTime, 0.3f) << "the pass waits for its blast";

    MatchBoard calm({"T1 2 3 2", "1 1 1 1"});
    ASSERT_TRUE(calm.match->MatchItem(1, 0, true));
    calm.match->ContractX(1, 0);
    EXPECT_EQ(calm.Box(0, 1)->m_level, 6);
    // A clear time of -1 is what remains when no blast asked the pass to wait.
    EXPECT_FLOAT_EQ(calm.gc->m_clearTime, -1.0f);
}

TEST(GameMatchContract, SquareDrawsOneFifthPieceInLine) {
    // A T-square of five: the square, and the fifth piece beside it on the build row.
    MatchBoard row({"2 3 2", "1 1 3", "1 1 1"});
    // The swapped cell belongs to the square (0, 0) to (1, 1), and (2, 0) is the fifth piece. Both
    // the three other corners and the fifth leave the grid, so one 1 remains in the build cell.
    ASSERT_TRUE(row.match->MatchItem(1, 0, true));
    ASSERT_EQ(row.Status(1, 0), 4);
    row.match->ContractS(1, 0);
    EXPECT_EQ(row.Pieces(), Pic({"2 3 2", ". . 3", ". 1 ."}));
    EXPECT_TRUE(row.Box(1, 0)->m_bContract);

    // Nothing beside it on the row: the fifth comes from the build column.
    MatchBoard column({"1 3", "1 1", "1 1"});
    // Here the build cell is (0, 1), at the top left of the lower square. With (2, 1) outside the
    // board, the fifth piece is (0, 2) above it.
    ASSERT_TRUE(column.match->MatchItem(0, 1, true));
    ASSERT_EQ(column.Status(0, 1), 4);
    column.match->ContractS(0, 1);
    EXPECT_EQ(column.Pieces(), Pic({". 3", "1 .", ". ."}));

    MatchBoard skipped({"2 3 2", "1* 1 3", "1 1 1"});
    ASSERT_TRUE(skipped.match->MatchItem(1, 0, true));
    skipped.match->ContractS(1, 0);
    EXPECT_EQ(skipped.Pieces(), Pic({"2 3 2", "1 . 3", ". 1 ."})) << "an iced square cell stays";
}

// --- forming the special -----------------------------------------------------------------------

TEST(GameMatchCombine, EachCreateCodeFormsItsSpecialAfterTwoTenths) {
    struct Case {
        int code;
        int special;
    };
    // Codes 8 and 9 differ in the direction of the run but form the same special. Codes 3 and 10
    // form none, yet they must release the piece as well, or it would stay barred from later
    // cascades.
    const Case cases[] = {{4, kFly},   {5, kCol},   {6, kRow},  {7, kArea},
                          {8, kColor}, {9, kColor}, {3, kNone}, {10, kNone}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.code);
        MatchBoard b({"1 2"});
        BaseBox* box = b.Box(0, 0);
        // Set by hand because no contract step runs here. MakeCombine has to clear it at 0.2 s,
        // which the samples at 0.19 and 0.20 s enclose.
        box->m_bContract = true;
        b.match->MakeCombine(0, 0, t.code);
        b.Run(0.19);
        EXPECT_EQ(Special(box), kNone);
        EXPECT_TRUE(box->m_bContract);
        b.Run(0.01);
        EXPECT_EQ(Special(box), t.special);
        // A special loses its colour: type -1 makes no run, so it no longer joins matches of the
        // piece it came from.
        EXPECT_EQ(box->m_type, t.special == kNone ? 1 : -1);
        EXPECT_FALSE(box->m_bContract);
    }
}

TEST(GameMatchCombine, ComesToTheFrontAndPops) {
    MatchBoard b({"1 2 3"});
    eng::Node* node = b.Box(0, 0)->GetNode();
    ASSERT_EQ(node->SiblingIndex(), 0);
    b.match->MakeCombine(0, 0, 5);
    EXPECT_EQ(node->SiblingIndex(), 2) << "drawn in front of the other pieces";
    // The pop starts once the special has formed at 0.2 s, peaks at 1.3 after 0.3 s and is back to
    // 1 at 0.4 s.
    b.Run(0.3);
    EXPECT_NEAR(node->LocalScale().x, 1.3f, 1e-4);
    b.Run(0.1);
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 1e-4);

    // Neither of the last two boards has an expectation; they pass if nothing crashes. In the
    // first the piece is destroyed while its forming is pending, in the second the cell was empty
    // from the start.
    MatchBoard gone({"1 2"});
    gone.match->MakeCombine(0, 0, 5);
    eng::Destroy(gone.Box(0, 0)->GetNode());
    gone.Run(0.3);  // the forming dies with the piece
    MatchBoard empty({". 2"});
    empty.match->MakeCombine(0, 0, 5);
    empty.Run(0.3);
}

TEST(GameMatchCombine, PiecesWithoutANode) {
    MatchBoard b({". . .", "2 3 2"});
    // Pieces with no node cannot be moved or scaled, but the rules must work for them all the
    // same: the grid is cleared, the flag released after 0.2 s, and a run of 4 still becomes a
    // column special.
    for (int x = 0; x < 3; ++x) b.AddLoosePiece(x, 1, 1);
    ASSERT_TRUE(b.match->MatchItem(1, 1, true));
    b.match->ContractX(1, 1);
    EXPECT_EQ(b.Pieces(), Pic({". 1 .", "2 3 2"}));
    b.match->MakeCombine(1, 1, b.Status(1, 1));
    b.Run(0.2);
    EXPECT_FALSE(b.Box(1, 1)->m_bContract);

    MatchBoard four({". . . .", "2 3 2 3"});
    for (int x = 0; x < 4; ++x) four.AddLoosePiece(x, 1, 1);
    ASSERT_TRUE(four.match->MatchItem(1, 1, true));
    four.match->ContractX(1, 1);
    four.match->MakeCombine(1, 1, four.Status(1, 1));
    four.Run(0.2);
    EXPECT_EQ(Special(four.Box(1, 1)), kCol);
}

// --- swaps that move a special -----------------------------------------------------------------

TEST(GameMatchSpecialSwap, Table) {
    struct Case {
        const char* pair;  // box1 at (0, 0), box2 at (1, 0)
        bool accepted;
        const char* statuses;  // after marking
    };
    // Marking writes 3 on one cell, the one whose special goes off: (1, 0) for "1 C", where the
    // first piece is plain, and (0, 0) for "A F", where both are special. In "R ." the second
    // pointer is null, which must be refused too.
    const Case cases[] = {
        {"R 1", true, "3 1"},   {"1 C", true, "1 3"},   {"A F", true, "3 1"},  {"X 2", true, "3 1"},
        {"X Q", true, "3 1"},   {"X C", true, "3 1"},   {"X P", false, "1 1"}, {"X J", false, "1 1"},
        {"P X", false, "1 1"},                           // a colour special needs a partner below type 8
        {"1 2", false, "1 1"},  {"R .", false, "1 1"},   // no special; no partner
        {"R@ 1", false, "1 1"}, {"R 1@", false, "1 1"},  // a bubble cover on either cell
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.pair);
        MatchBoard b({t.pair});
        EXPECT_EQ(b.match->MatchSpical(b.Box(0, 0), b.Box(1, 0), false), t.accepted);
        EXPECT_EQ(b.Statuses(), Pic({"1 1"}));
        EXPECT_EQ(b.match->MatchSpical(b.Box(0, 0), b.Box(1, 0), true), t.accepted);
        EXPECT_EQ(b.Statuses(), Pic({t.statuses}));
    }
}

// --- hits next to a match ------------------------------------------------------------------------

TEST(GameMatchObstacle, NeighboursThatTakeAHit) {
    MatchBoard b({
        "2   W   V3  V4  4",
        "P#  3   3   3   J",
        "4   3~  L   P   K",
    });
    b.match->MatchAll(true);
    // The rubber piece at (1, 0) is a 3 as well but stays out of the match, so its mark further
    // down can come from MatchObstacle alone.
    ASSERT_EQ(b.Statuses(), Pic({"1 1 1 1 1", "1 3 3 3 1", "1 1 1 1 1"}));
    b.match->MatchObstacle();
    // carton, colour carton of the colour, jelly, rubber, cloth with the colour,
    // bottle; not a caged bottle nor a carton of another colour.
    EXPECT_EQ(b.HitMarks(),
              Pic({
                  "1 3 3 1 1",
                  "1 1 1 1 3",
                  "1 3 3 3 1",
              }));
    // Besides its hit mark the cloth stores the colour that asked, here 3.
    EXPECT_EQ(dynamic_cast<BigObstacle*>(b.gc->Obstacle_Arr[2][0].Get())->m_clearType, 3);
}

TEST(GameMatchObstacle, NeighboursThatDoNot) {
    MatchBoard b({
        "2  Q   S    D   5",
        "K  6   6    6   T2",
        "3  L   2~#  1@  4",
    });
    // The run is of colour 6, which is left out of this list on purpose, so the cloth next to it
    // has nothing to give up.
    dynamic_cast<BigObstacle*>(b.gc->Obstacle_Arr[1][0].Get())->m_clothTypes = {1, 2, 3};
    b.match->MatchAll(true);
    ASSERT_EQ(b.Statuses(), Pic({"1 1 1 1 1", "1 3 3 3 1", "1 1 1 1 1"}));
    b.match->MatchObstacle();
    // Stone, time bomb, balloon, soup, duck, a cloth without the colour and a
    // caged rubber piece take nothing; the bubble cover does.
    EXPECT_EQ(b.HitMarks(), Pic({"1 1 1 1 1", "1 1 1 1 1", "1 1 1 3 1"}));
}

TEST(GameMatchObstacle, WhichMatchedCellsHitAndWhichNeighboursTakeIt) {
    MatchBoard b({"W  W  P  W", "1* 1  1  1#"});
    // Written by hand instead of through MatchAll, so the rule for hitting is tested apart from
    // the rule for matching. All four cells are about to clear, and just the plain ones at (1, 0)
    // and (2, 0) may hit what is above them.
    for (int x = 0; x < 4; ++x) b.Status(x, 0) = 3;
    b.Status(2, 1) = 2;
    b.match->MatchObstacle();
    // The iced piece hits nothing, the caged cell is not visited, and the
    // bottle above (2, 0) takes no hit: its status is not 1.
    EXPECT_EQ(b.HitMarks(), Pic({"1 3 1 1", "1 1 1 1"}));

    MatchBoard formed({"W", "1"});
    formed.Status(0, 0) = 2;
    formed.match->MatchObstacle();
    EXPECT_EQ(formed.HitMarks(), Pic({"1", "1"})) << "only cells about to clear hit their neighbours";

    MatchBoard special({"W", "R"});
    special.Status(0, 0) = 3;
    special.match->MatchObstacle();
    EXPECT_EQ(special.HitMarks(), Pic({"3", "1"})) << "a special set off by a swap hits its neighbours";
}

TEST(GameMatchObstacle, TheColourAskedLastChoosesTheCloth) {
    // Both runs touch the cloth at (1, 1). The row of 1s at y = 0 asks first and the row of 2s at
    // y = 2 after it, so the stored colour ends as 2.
    MatchBoard b({"2 2 2", "4 L 5", "1 1 1"});
    b.match->MatchAll(true);
    b.match->MatchObstacle();  // y outer: the lower run asks first
    EXPECT_EQ(b.gc->ObsStatus_Arr[1][1], 3);
    EXPECT_EQ(dynamic_cast<BigObstacle*>(b.gc->Obstacle_Arr[1][1].Get())->m_clearType, 2);
}

// The two questions are not opposites. Status 1 is available, 3 and a create code such as 7 are
// about to clear, and 2, a special formed this cycle, is neither. Cells outside the board answer
// false.
TEST(GameMatchCells, AvailableAndPreparedToClear) {
    MatchBoard b({"1 1 1 1"});
    b.Status(1, 0) = 2;
    b.Status(2, 0) = 3;
    b.Status(3, 0) = 7;
    EXPECT_TRUE(b.match->CheckAvail(0, 0));
    EXPECT_FALSE(b.match->CheckAvail(1, 0));
    EXPECT_FALSE(b.match->CheckPrepareClear(1, 0));
    EXPECT_TRUE(b.match->CheckPrepareClear(2, 0));
    EXPECT_TRUE(b.match->CheckPrepareClear(3, 0));
    EXPECT_FALSE(b.match->CheckAvail(-1, 0));
    EXPECT_FALSE(b.match->CheckAvail(4, 0));
    EXPECT_FALSE(b.match->CheckPrepareClear(0, 1));
}

}  // namespace
