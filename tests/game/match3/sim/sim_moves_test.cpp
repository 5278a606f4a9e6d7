// The swaps the headless level player may choose, and its two bots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "game/match3/game_control.h"
#include "game/match3/match_board.h"
#include "game/match3/sim/sim_moves.h"

namespace {

using Swaps = std::vector<SimSwap>;

// Swaps as text for failure messages: {1, 0, 1, 1} becomes [1 0 1 1].
std::string Show(const Swaps& swaps) {
    std::string out;
    for (const SimSwap& s : swaps) {
        out += "[" + std::to_string(s.x1) + " " + std::to_string(s.y1) + " " + std::to_string(s.x2) + " " +
            std::to_string(s.y2) + "]";
    }
    return out;
}

// Rows are drawn from the top down, but y counts from the bottom. In the first case the 1 at (1,
// 0) trades places with the 2 at (1, 1), and the middle row becomes 1 1 1.
TEST(SimMoves, ValidSwapsAreTheOnesTheGameWouldPlay) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Swaps swaps;
    };
    // The cell dragged from comes first and must hold a piece, so the case with an empty (1, 0)
    // expects the pair reversed. The lists are compared in order: the special's swap to the right
    // has to come before the one upward.
    const std::vector<Case> cases = {
        {"one run", {"4 5 6", "1 2 1", "2 1 3"}, {{1, 0, 1, 1}}},
        {"iced piece takes no drag", {"4 5 6", "1 2 1", "2 1* 3"}, {}},
        {"nor does an iced partner", {"4 5 6", "1 2* 1", "2 1 3"}, {}},
        {"rubber", {"4 5 6", "1 2~ 1", "2 1 3"}, {}},
        {"a caged partner", {"4 5 6", "1 2# 1", "2 1 3"}, {}},
        {"a covered piece", {"4 5 6", "1 2 1", "2 1@ 3"}, {}},
        {"a stone", {"4 5 6", "1 K 1", "2 1 3"}, {}},
        {"into an empty cell", {"4 5 6", "1 . 1", "2 1 3"}, {{1, 0, 1, 1}}},
        {"out of the other cell when the first holds nothing", {"5 1 6", "1 . 1"}, {{1, 1, 1, 0}}},
        {"a special goes with any neighbour", {"4 5", "R 6"}, {{0, 0, 1, 0}, {0, 0, 0, 1}}},
        {"a colour special needs a coloured partner", {"4 P", "X P"}, {{0, 0, 0, 1}}},
        {"a carton takes no piece", {"4 5 6", "1 W 1", "2 1 3"}, {}},
    };
    for (const Case& c : cases) {
        MatchBoard board(c.rows);
        const Swaps found = ValidSwaps(*board.gc);
        EXPECT_EQ(found, c.swaps) << c.name << ": " << Show(found);
        for (const SimSwap& s : found) EXPECT_TRUE(IsValidSwap(*board.gc, s)) << c.name;
    }
}

TEST(SimMoves, TestingASwapLeavesTheBoardAsItWas) {
    MatchBoard board({"4 5 6", "1 . 1", "2 1 3"});
    const std::string before = board.Pieces();
    // The pointer is kept because another piece of the same colour would give the same picture.
    // The piece's own row and column are checked too, since they are stored apart from the grid
    // and could be left at the tried cell.
    BaseBox* mover = board.Box(1, 0);
    EXPECT_TRUE(IsValidSwap(*board.gc, {1, 0, 1, 1}));
    EXPECT_EQ(EstimateCleared(*board.gc, {1, 0, 1, 1}), 3);
    EXPECT_EQ(board.Pieces(), before);
    EXPECT_EQ(board.Box(1, 0), mover);
    EXPECT_EQ(mover->m_row, 1);
    EXPECT_EQ(mover->m_col, 0);
    EXPECT_EQ(board.Statuses(), Pic({"1 1 1", "1 1 1", "1 1 1"}));
}

TEST(SimMoves, OnlyTheTutorialCellsDuringATutorialStep) {
    MatchBoard board({"4 5 6", "1 2 1", "2 1 3"});
    board.gc->GuideSwitch = true;
    // This board has a valid swap, as the last check shows, so the empty list comes from the
    // tutorial switch with no cell marked.
    EXPECT_TRUE(ValidSwaps(*board.gc).empty());
    board.gc->Guide_Arr[1][0] = 1;
    board.gc->Guide_Arr[1][1] = 1;
    EXPECT_EQ(ValidSwaps(*board.gc), (Swaps{{1, 0, 1, 1}}));
}

TEST(SimMoves, GreedyTakesTheLargestClearAndRandomStaysAmongTheValid) {
    MatchBoard board({"3 4 3 4 3", "1 1 2 1 1", "4 3 1 6 2"});
    const SimSwap five{2, 0, 2, 1};
    EXPECT_EQ(EstimateCleared(*board.gc, five), 5);
    const Swaps all = ValidSwaps(*board.gc);
    ASSERT_GT(all.size(), 1u) << Show(all);
    // The five must be the only best swap, or the greedy pick would hang on how ties are broken.
    // Moving the 1 at (1, 1) right, for example, gives 1 2 1 1 1 and clears just three.
    for (const SimSwap& s : all) {
        if (!(s == five)) {
            EXPECT_LT(EstimateCleared(*board.gc, s), 5) << Show({s});
        }
    }
    eng::Random random(7);
    EXPECT_EQ(ChooseSwap(SimBotKind::Greedy, *board.gc, random), five);

    Swaps seen;
    // The generator is seeded, so these draws are the same on each run. 200 draws over a handful
    // of swaps leave little chance of missing one.
    for (int i = 0; i < 200; ++i) {
        const std::optional<SimSwap> s = ChooseSwap(SimBotKind::Random, *board.gc, random);
        ASSERT_TRUE(s.has_value());
        ASSERT_NE(std::find(all.begin(), all.end(), *s), all.end()) << Show({*s});
        if (std::find(seen.begin(), seen.end(), *s) == seen.end()) seen.push_back(*s);
    }
    EXPECT_EQ(seen.size(), all.size()) << "every valid swap gets drawn";
}

TEST(SimMoves, SpecialsCountWhatTheyReach) {
    MatchBoard board({"1 2 1 2", "3 4 3 4", "R 5 6 1"});
    // The row's four cells include the special itself after the swap. In the colour case below,
    // the four 1s alone make up the count, one of them being the swapped partner.
    EXPECT_EQ(EstimateCleared(*board.gc, {0, 0, 1, 0}), 4);  // a row of four
    MatchBoard colour({"1 2 1 2", "3 1 3 4", "X 1 6 5"});
    EXPECT_EQ(EstimateCleared(*colour.gc, {0, 0, 1, 0}), 4);  // every 1 on the board
}

TEST(SimMoves, NoSwapOnABoardWithoutMoves) {
    // No colour appears more than twice, so no swap can line up three.
    MatchBoard board({"1 2 3", "4 5 6", "1 2 3"});
    eng::Random random(1);
    EXPECT_TRUE(ValidSwaps(*board.gc).empty());
    EXPECT_FALSE(ChooseSwap(SimBotKind::Random, *board.gc, random).has_value());
    EXPECT_FALSE(ChooseSwap(SimBotKind::Greedy, *board.gc, random).has_value());
}

TEST(SimMoves, MovesFileLines) {
    struct Case {
        const char* line;
        std::optional<SimSwap> swap;
        bool error;
    };
    // A blank line or comment gives no swap and no error, while a bad line gives no swap and a
    // message. A caller therefore has to look at the message to tell a line to skip from one to
    // report.
    const std::vector<Case> cases = {
        {"1 2 3 4", SimSwap{1, 2, 3, 4}, false},
        {"  0\t0 1 0\r", SimSwap{0, 0, 1, 0}, false},
        {"-1 0 0 0", SimSwap{-1, 0, 0, 0}, false},  // read; the game refuses it
        {"", std::nullopt, false},
        {"   ", std::nullopt, false},
        {"# a comment", std::nullopt, false},
        {"1 2 3", std::nullopt, true},
        {"1 2 3 4 5", std::nullopt, true},
        {"a b c d", std::nullopt, true},
        {"1 2 3 4x", std::nullopt, true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(ParseSimSwap(c.line, &error), c.swap) << c.line;
        EXPECT_EQ(!error.empty(), c.error) << c.line << ": " << error;
    }
}

}  // namespace
