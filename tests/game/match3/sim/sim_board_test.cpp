// The board checks of the headless level player: the cell text, runs of
// three and 2 x 2 squares, empty cells the refill would still fill, and misplaced pieces.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/match3/base_box.h"
#include "game/match3/game_control.h"
#include "game/match3/match_board.h"
#include "game/match3/sim/sim_board.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(SimBoard, CellTextNamesNoCellEmptyCellsAndPieces) {
    MatchBoard board({"1 R Q", "_ . P"});
    EXPECT_EQ(SimBoardRows(*board.gc), (Rows{{"0:1:0", "0:-1:1", "1:7:0"}, {"", ".", "0:8:0"}}));
    board.gc->ChessBoard_Arr[1][0] = GameControl::__Not_Fill_Create_;
    EXPECT_EQ(SimCellText(*board.gc, 1, 0), "");
}

TEST(SimBoard, RunsOfThreeAndSquaresFollowTheSamePieceRules) {
    struct Case {
        std::vector<std::string> rows;
        bool match;
    };
    const std::vector<Case> cases = {
        {{"1 1", "1 1"}, true},       // a 2 x 2 square matches too
        {{"2 1 1", "3 1 1"}, true},   // anywhere on the board
        {{"Q Q", "Q Q"}, true},       // of balloons
        {{"1 1", "1 2"}, false},      // three of a square are nothing
        {{"1 1", "1 1~"}, false},     // nor with rubber on the fourth
        {{"1 1 2", "2 1 1"}, false},  // nor a step
        {{"1 1 1"}, true},           {{"1 1 2"}, false}, {{"1", "1", "1"}, true}, {{"1 2", "1 3", "1 4"}, true},
        {{"Q Q Q"}, true},    // balloons
        {{"Q 1 1"}, false},   // another kind
        {{"1 1* 1"}, true},   // ice does not keep a piece out of a run
        {{"1 1# 1"}, true},   // nor does a cage
        {{"1 1~ 1"}, false},  // rubber does
        {{"1 1@ 1"}, false},  // and a bubble cover
        {{"1 1! 1"}, false},  // a falling piece is not there yet
        {{"P P P"}, false},   // bottles never match
        {{"R R R"}, false},   // nor do specials
    };
    for (const Case& c : cases) {
        MatchBoard board(c.rows);
        EXPECT_EQ(FindMatch(*board.gc).has_value(), c.match) << Pic(c.rows);
    }
}

TEST(SimBoard, EmptyCellsTheRefillWouldStillFill) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void(GameControl&)> tweak;
        std::optional<std::string> fault;  // a fragment of the finding
    };
    const auto blocker = [](int x, int y) {
        return [x, y](GameControl& gc) { gc.ChessBoard_Arr[x][y] = GameControl::__Not_Fill_Create_; };
    };
    const std::vector<Case> cases = {
        {"full board", {"1 2 1", "3 4 5"}, nullptr, std::nullopt},
        {"empty top row cell", {". 2 1", "3 4 5"}, nullptr, "the spawn cell (0, 1) is empty"},
        {"piece over a hole", {"1 2 1", "3 . 4"}, nullptr, "(1, 1) could fall to the empty cell (1, 0)"},
        {"through a gap", {"2", "_", "."}, nullptr, "could fall to the empty cell (0, 0)"},
        {"gap over a piece", {"2", "_", "1"}, nullptr, std::nullopt},
        {"under a spawner",
         {"1", "3", "."},
         [](GameControl& gc) {
             gc.ChessBoard_Arr[0][1] = GameControl::__Can_Create_;
             gc.Box_Arr[0][1].Reset();
         },
         "the spawn cell (0, 0) is empty"},
        {"sealed pocket", {".", "."}, blocker(0, 1), std::nullopt},
        {"slide under a blocker", {"1 . 2", "3 . 4"}, blocker(1, 1), "(0, 1) could slide to the empty cell (1, 0)"},
        {"no slide across a gap",
         {"1 .", "_ .", "2 ."},
         [](GameControl& gc) {
             gc.ChessBoard_Arr[1][2] = GameControl::__Not_Fill_Create_;
             gc.ChessBoard_Arr[1][1] = GameControl::__Not_Fill_Create_;
         },
         std::nullopt},
        {"a caged piece stays", {"1# . 2#", "3 . 4"}, blocker(1, 1), std::nullopt},
        {"teleport to an empty exit",
         {"1 .", "2 ."},
         [](GameControl& gc) {
             gc.ChessBoard_Arr[1][1] = GameControl::__Not_Fill_Create_;
             gc.Tp_Up_Arr[0][1] = 3;
             gc.Tp_Down_Arr[1][0] = 3;
             gc.Tp_Down_Vec_Arr[3] = {1, 0};
         },
         "through its teleport to the empty cell (1, 0)"},
    };
    for (const Case& c : cases) {
        MatchBoard board(c.rows);
        if (c.tweak) c.tweak(*board.gc);
        const std::optional<std::string> found = FindReachableEmptyCell(*board.gc);
        ASSERT_EQ(found.has_value(), c.fault.has_value()) << c.name << ": " << found.value_or("none");
        if (found) {
            EXPECT_NE(found->find(*c.fault), std::string::npos) << c.name << ": " << *found;
        }
    }
}

TEST(SimBoard, SettledBoardFaultsListEveryCheck) {
    MatchBoard board({"1 2 3", "4 5 6"});
    EXPECT_TRUE(SettledBoardFaults(*board.gc).empty());

    board.Box(2, 0)->m_row = 1;       // the grid and the piece disagree
    board.gc->Box_Arr[1][1].Reset();  // and a piece went missing under the top row
    const std::vector<std::string> faults = SettledBoardFaults(*board.gc);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("spawn cell (1, 1)"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("the piece in (2, 0) thinks it stands at (1, 0)"), std::string::npos) << faults[1];
}

}  // namespace
