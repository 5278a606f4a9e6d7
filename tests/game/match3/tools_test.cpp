// The in-level tools (hammer, row and column, area bomb, windmill) and the
// gifts placed when play starts: what each tool does to a small board, that
// it costs no move but one from the wallet, that the input stays closed while
// it acts, and the rhythm of the boosters and win-streak gifts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/match3/game_tool.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

// Distinct neighbours everywhere, and one move (the 3 and the 1 at the top right).
const std::vector<std::string> kBoard = {
    "1 1 3 1 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 3",
};

class ToolsTest : public RefillScene {
protected:
    void SetUp() override {
        RefillScene::SetUp();
        Global::bringBoosts = {};
        Global::freeBoosts = false;
        SaveManager::Instance().GetSingleData().winStreakOpen = false;
        SaveManager::Instance().GetSingleData().winCount = -1;
        Wallet() = {3, 3, 3, 2, 2, 2, 2};
    }
    void TearDown() override {
        Global::bringBoosts = {};
        Global::freeBoosts = false;
        RefillScene::TearDown();
    }
    static std::vector<int>& Wallet() { return SaveManager::Instance().GetWalletData().toolNums; }
    // Chooses tool t through its button, with the counts reloaded from the wallet.
    void Choose(int t) {
        gc->gameTool->BuyCallBack();
        gc->OnToolClick(t);
    }
    int Status(int x, int y) const { return gc->Status_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
};

// The hammer clears the one tapped cell, the cross its row and column; both
// close the input until the board has settled again, and neither costs a move.
TEST_F(ToolsTest, HammerAndCrossClearWithoutSpendingAMove) {
    struct Case {
        int tool;
        double markedAt;  // when the cells are marked after the tap
        bool crossMarks;  // row and column, or the one cell
    };
    for (const Case& c : {Case{0, 0.0, false}, Case{1, 0.15, true}}) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        ASSERT_TRUE(Play(kBoard));
        const int moves = gc->m_moveNum;
        const int cleared = gc->m_simCounters.cleared;
        Choose(c.tool);
        ASSERT_EQ(gc->m_toolIndex, c.tool);
        Tap({2, 2});
        EXPECT_EQ(gc->m_toolIndex, -1);
        EXPECT_FALSE(gc->ControlTouch) << "input stays open while the tool acts";
        EXPECT_EQ(Wallet()[static_cast<size_t>(c.tool + 3)], 1);
        EXPECT_EQ(gc->gameTool->toolNums[static_cast<size_t>(c.tool)], 1);
        RunSeconds(c.markedAt);
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                const bool hit = (x == 2 && y == 2) || (c.crossMarks && (x == 2 || y == 2));
                EXPECT_EQ(Status(x, y), hit ? 3 : 1) << "cell " << x << ", " << y;
            }
        }
        RunSeconds(0.3);
        EXPECT_FALSE(gc->ControlTouch);
        ASSERT_TRUE(WaitForInput());
        EXPECT_GE(gc->m_simCounters.cleared - cleared, c.crossMarks ? 9 : 1);
        EXPECT_EQ(gc->m_moveNum, moves);
        ExpectSettled("after the tool");
    }
}

// The area bomb takes only a plain colour piece (a bubble overlay is
// allowed); anywhere else nothing is spent and the tool stays chosen. The
// special it makes waits for the player.
TEST_F(ToolsTest, AreaBombOnlyOnAPlainPiece) {
    ASSERT_TRUE(Play({
        "R 2 3* 6",
        "Q 4o 5@ 6",
        "1 1 2 1",
        "2 3 4 5",
    }));
    const int moves = gc->m_moveNum;
    Choose(2);
    const struct {
        const char* what;
        Cell at;
    } refused[] = {{"special", {0, 3}}, {"ice", {2, 3}}, {"bubble cover", {2, 2}}, {"balloon", {0, 2}}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        const std::string before = Letter(r.at.x, r.at.y);
        Tap(r.at);
        EXPECT_EQ(gc->m_toolIndex, 2);
        EXPECT_EQ(Wallet()[5], 2);
        EXPECT_EQ(Letter(r.at.x, r.at.y), before);
    }
    Tap({1, 2});
    EXPECT_EQ(Letter(1, 2), "a");
    EXPECT_EQ(gc->m_toolIndex, -1);
    EXPECT_EQ(Wallet()[5], 1);
    EXPECT_TRUE(gc->ControlTouch) << "nothing acts: the special waits for the player";
    RunSeconds(1.0);
    EXPECT_EQ(Letter(1, 2), "a");
    EXPECT_EQ(gc->m_moveNum, moves);
}

// The windmill shuffles the board with the input closed; the shuffle's
// refill opens it again.
TEST_F(ToolsTest, WindmillShufflesWithInputClosed) {
    ASSERT_TRUE(Play(kBoard));
    const int moves = gc->m_moveNum;
    const std::string before = Pieces();
    Choose(3);
    Tap({0, 0});
    EXPECT_FALSE(gc->ControlTouch);
    EXPECT_EQ(Wallet()[6], 1);
    RunSeconds(0.5);
    EXPECT_FALSE(gc->ControlTouch);
    ASSERT_TRUE(WaitForInput());
    EXPECT_NE(Pieces(), before);
    EXPECT_EQ(gc->m_moveNum, moves);
    ExpectSettled("after the windmill");
}

// A tool with nothing in stock is not chosen (its button leads to the
// purchase popup instead), and a tap on the board then is an ordinary tap.
TEST_F(ToolsTest, ToolWithoutStockIsNotChosen) {
    ASSERT_TRUE(Play(kBoard));
    Wallet()[3] = 0;
    Choose(0);
    EXPECT_EQ(gc->m_toolIndex, -1);
    EXPECT_EQ(gc->m_clickToolIndex, 0);
    Tap({2, 2});
    EXPECT_TRUE(gc->ControlTouch);
    EXPECT_EQ(Status(2, 2), 1);
    EXPECT_EQ(Wallet()[3], 0);
    // A second press, on the chosen tool or another in stock, clears the choice.
    Choose(1);
    gc->OnToolClick(2);
    EXPECT_EQ(gc->m_toolIndex, -1);
}

// The start gifts: the streak's, then each booster on a 0.2 s rhythm, and the
// input opening 0.3 s after the last slot.
TEST_F(ToolsTest, StartGiftsOnTheirRhythm) {
    struct Case {
        const char* what;
        int streak;  // winCount, 0 for no streak
        std::array<bool, 3> boosts;
        bool video;
        std::string want;  // letter@tenths of a second, in order
        int openAt;        // tenths
    };
    const Case cases[] = {
        {"nothing", 0, {}, false, "", 3},
        {"booster 0", 0, {true, false, false}, false, "a@1 a@3", 7},
        {"all three", 0, {true, true, true}, false, "a@1 a@3 c@5 r@7 z@9", 13},
        {"all three and the video", 0, {true, true, true}, true, "a@1 a@3 c@5 r@7 z@9 z@11", 13},
        {"streak 1 and booster 0", 1, {true, false, false}, false, "a@31 a@33", 37},
        {"streak 3 and booster 2", 3, {false, false, true}, false, "f@24 c@26 z@35", 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::Instance().GetSingleData().winStreakOpen = false;  // the level's own start places nothing
        ASSERT_TRUE(Play(kBoard));
        SaveManager::Instance().GetSingleData().winStreakOpen = c.streak > 0;
        SaveManager::Instance().GetSingleData().winCount = c.streak;
        Global::bringBoosts = c.boosts;
        Global::freeBoosts = c.video;
        Wallet() = {3, 3, 3, 2, 2, 2, 2};
        const int moves = gc->m_moveNum;
        gc->ControlTouch = false;
        gc->gameTool->InitBringBoost();
        EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{})) << "the flags serve one start";
        EXPECT_FALSE(Global::freeBoosts);
        std::string got;
        int openAt = -1;
        int movesAt = -1;
        std::vector<std::string> seen(static_cast<size_t>(W() * H()), "");
        for (int frame = 1; frame <= 4 * 60; ++frame) {
            app.RunFrames(1);
            const int tenths = static_cast<int>(std::lround(frame / 6.0));
            for (int x = 0; x < W(); ++x) {
                for (int y = 0; y < H(); ++y) {
                    const std::string l = Letter(x, y);
                    std::string& was = seen[static_cast<size_t>(x * H() + y)];
                    if (l != was && std::string("rcazf").find(l) != std::string::npos) {
                        got += (got.empty() ? "" : " ") + l + "@" + std::to_string(tenths);
                    }
                    was = l;
                }
            }
            if (movesAt < 0 && gc->m_moveNum != moves) movesAt = tenths;
            if (openAt < 0 && gc->ControlTouch) openAt = tenths;
        }
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(openAt, c.openAt);
        if (c.streak > 0) {
            EXPECT_EQ(gc->m_moveNum, moves + 2);
            EXPECT_EQ(movesAt, 34);
        } else {
            EXPECT_EQ(gc->m_moveNum, moves);
        }
    }
}

// A booster is charged from the wallet only above its level; one chosen
// without stock where it would be charged is not placed.
TEST_F(ToolsTest, BoosterChargeByLevel) {
    struct Case {
        int booster, level, stock, wantStock;
        bool placed;
    };
    const Case cases[] = {
        {0, 14, 3, 3, true}, {0, 15, 3, 2, true}, {1, 18, 3, 3, true}, {1, 19, 3, 2, true},
        {2, 22, 3, 3, true}, {2, 23, 3, 2, true}, {2, 22, 0, 0, true}, {2, 23, 0, 0, false},
    };
    ASSERT_TRUE(Play(kBoard));
    for (const Case& c : cases) {
        SCOPED_TRACE("booster " + std::to_string(c.booster) + " at level " + std::to_string(c.level));
        Wallet()[static_cast<size_t>(c.booster)] = c.stock;
        Global::bringBoosts = {};
        Global::bringBoosts[static_cast<size_t>(c.booster)] = true;
        gc->gameTool->gameLevel = c.level;
        const int specials = gc->gameTool->InitBoxList().size();
        gc->ControlTouch = false;
        gc->gameTool->InitBringBoost();
        ASSERT_TRUE(WaitForInput());
        EXPECT_EQ(Wallet()[static_cast<size_t>(c.booster)], c.wantStock);
        EXPECT_EQ(static_cast<int>(gc->gameTool->InitBoxList().size()) < specials, c.placed);
    }
}

// The plain-piece list leaves out specials, non-colour pieces and held or
// covered pieces; draws never repeat and an empty list gives nothing.
TEST_F(ToolsTest, PlainPieceList) {
    ASSERT_TRUE(Play({
        "R 2 3* 6",
        "Q 4o 5@ 6",
        "1 1 2 1",
        "2 3 4 5",
    }));
    std::vector<BaseBox*> list = gc->gameTool->InitBoxList();
    std::string cells;
    for (const BaseBox* b : list) cells += std::to_string(b->m_row) + std::to_string(b->m_col) + " ";
    EXPECT_EQ(cells, "00 10 20 30 01 11 21 31 12 32 13 33 ");
    EXPECT_EQ(gc->gameTool->InitNotBubbleBoxList().size(), list.size() - 1);
    std::vector<BaseBox*> drawn;
    while (BaseBox* b = GameTool::GetBoxByList(list)) drawn.push_back(b);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn.size(), 12u);
    EXPECT_EQ(GameTool::GetBoxByList(list), nullptr);
}

}  // namespace
}  // namespace refill
