// The move search against the swap's own rules, the hint after six idle
// seconds, the no-more-moves banner with the shuffle, and the combo banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/match3/combo.h"
#include "game/match3/game_finish.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

// Keeps a second version of the move rules beside the game's own, so a test can ask AnyMove and
// CheckCanMatch about the same board and compare. The other helpers watch the scene from outside:
// a hint shows as pictures off their rest pose, a banner as a named node.
class MoveSearchTest : public RefillScene {
protected:
    GameFinish& Finish() const { return *gc->gameFinish; }

    // --- an oracle written from the touch rules, independent of the game's helpers ---
    bool Held(const BaseBox* b) const { return b && (b->m_kind == BaseBox::kStone || b->iceLv > 0 || b->rubberLv > 0); }
    bool Covered(int x, int y) const { return gc->Cage_Arr[x][y] || gc->PaoPao_Arr[x][y]; }
    bool Special(const BaseBox* b) const { return b && b->m_specialType != SpecialType::No_Clear; }
    bool CanDrag(int x, int y) const {
        const BaseBox* b = Box(x, y);
        return b && !Held(b) && !Covered(x, y);
    }
    bool CanReceive(int x, int y) const {
        // The bounds are tested before the arrays are indexed, since AnyMove also asks about
        // neighbours one step past the edge, such as x = -1. A null piece is not held, so an empty
        // cell can receive.
        return x >= 0 && y >= 0 && x < W() && y < H() && gc->ChessBoard_Arr[x][y] == 0 && !gc->Obstacle_Arr[x][y] &&
            !Covered(x, y) && !Held(Box(x, y));
    }
    // Whether dragging (x, y) onto (x2, y2) is played: a run or square
    // forms, or a special moves (a colour special needs a piece below type 8).
    bool Accepts(int x, int y, int x2, int y2) {
        if (!CanDrag(x, y) || !CanReceive(x2, y2)) return false;
        BaseBox* a = Box(x, y);
        BaseBox* b = Box(x2, y2);
        // Either piece may be the special one, so both are looked at. With an empty target the
        // special has no partner, and the answer falls through to the match test below. So does a
        // colour special beside an ordinary piece of type 8 or more.
        for (BaseBox* s : {a, b}) {
            if (!Special(s)) continue;
            BaseBox* other = s == a ? b : a;
            if (!other) continue;
            if (s->m_specialType != SpecialType::Color_Clear || other->m_type < 8) return true;
        }
        // The swap is made on the live board for Matches to read. It has to be undone before
        // returning, or the next question would be asked of a different board; moving a back to
        // (x, y) also restores what stood at (x2, y2).
        gc->ChangeBoxWithBox(a, x2, y2);
        const bool match = !Matches().empty();
        gc->ChangeBoxWithBox(a, x, y);
        return match;
    }
    bool AnyMove() {
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                const BaseBox* b = Box(x, y);
                // A special other than the colour one counts as a move without any partner, so a
                // row special walled in by stones is enough. It must still be free of cage, ice
                // and rubber, through CanDrag.
                if (CanDrag(x, y) && Special(b) && b->m_specialType != SpecialType::Color_Clear) return true;
                if (Accepts(x, y, x + 1, y) || Accepts(x, y, x - 1, y) || Accepts(x, y, x, y + 1) ||
                    Accepts(x, y, x, y - 1)) {
                    return true;
                }
            }
        }
        return false;
    }

    // The pictures the hint has moved off their rest pose.
    std::vector<std::string> Nudged() const {
        std::vector<std::string> out;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                const BaseBox* b = Box(x, y);
                if (!b || !b->m_texture) continue;
                const eng::Vec3 p = b->m_texture->GetNode()->LocalPosition();
                // Half a unit is the margin that keeps tiny offsets from counting as a nudge. The
                // scan goes by x and then by y, so in a vertical pair the cell with the smaller y
                // is listed first.
                if (std::fabs(p.x) > 0.5f || std::fabs(p.y) > 0.5f) {
                    out.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
                }
            }
        }
        return out;
    }
    eng::Vec3 PictureAt(int x, int y) const { return Box(x, y)->m_texture->GetNode()->LocalPosition(); }
    eng::Node* Banner(const char* name) const { return gc->m_actionRoot->FindChild(name); }
    std::map<std::string, int> Colours() const {
        std::map<std::string, int> out;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) out[Letter(x, y)] += 1;
        }
        return out;
    }
};

// Pictures whose colour pieces the test paints over and over; the objects
// that refuse drags or block partners stay where the picture puts them.
const std::vector<std::vector<std::string>> kSearchBoards = {
    {"1 2 3 4 5", "2 3 4 5 6", "3 4 5 6 1", "4 5 6 1 2", "5 6 1 2 3"},
    {"1 K 3 4 5", "2 3* 4 5 6", "3 4 W 6 1", "4 5~ 6 1# 2", "5 6 1 2@ 3"},
    {"1 2 . 4 5", "2 _ 4 5 6", "3 4 5 P 1", "4 Q 6 1 2", "5 6 Q 2 3"},
    {"1 2 3 4 5", "2 R 4 5 6", "3 4 5 6 1", "4 X 6 P 2", "5 6 1 K 3"},
    {"1* 2 3 4 5", "2 3 X 5 6", "3 K 4* 6 1", "4 5 6 1 2", "5 6 1 2 3"},
};

// Repaints each board sixty times and compares the search with the oracle wherever the paint
// leaves no match. Both answers are counted, so the test cannot pass on boards that all have a
// move or all lack one.
TEST_F(MoveSearchTest, TheSearchFindsAMoveExactlyWhenTheSwapAcceptsOne) {
    int withMove = 0;
    int without = 0;
    for (size_t board = 0; board < kSearchBoards.size(); ++board) {
        ASSERT_TRUE(Play(kSearchBoards[board])) << board;
        for (int round = 0; round < 60; ++round) {
            // Each board and round gets its own seed, as round stays below 100: board 2 in round 7
            // uses 207. The numbers in a failure message are enough to find the seed again.
            eng::Random::Shared().Seed(static_cast<uint32_t>(board * 100 + round));
            // Few colours give many moves, many colours few.
            const int colours = 2 + round % 5;
            for (int x = 0; x < W(); ++x) {
                for (int y = 0; y < H(); ++y) {
                    BaseBox* b = Box(x, y);
                    if (!b || b->m_kind != BaseBox::kColour || Special(b) || b->m_type > 6) continue;
                    // The colour count runs from 2 in round 0 to 6 in round 4 and then starts
                    // over. Only the type changes here; the ice, cages and covers set by the
                    // board's rows stay on through all rounds.
                    b->m_type = eng::Random::Shared().Range(1, colours + 1);
                }
            }
            if (!Matches().empty()) continue;  // a settled board has no match
            const bool expected = AnyMove();
            (expected ? withMove : without) += 1;
            EXPECT_EQ(Finish().CheckCanMatch(false), expected) << "board " << board << ", round " << round << "\n"
                                                               << Pieces();
        }
    }
    EXPECT_GT(withMove, 20);
    EXPECT_GT(without, 5);
}

TEST_F(MoveSearchTest, SearchTable) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool move;
    };
    // The first string is the top row, with the highest y. In the first case the 1 at (2, 2) swaps
    // with the 4 at (2, 1), and row y = 1 becomes 1 1 1 2. In the last case the 2 at (1, 0) goes
    // up into the hole at (1, 1) and makes 2 2 2.
    const Case cases[] = {
        {"a plain move", {"1 2 3 4", "2 3 1 6", "1 1 4 2", "3 4 5 6"}, true},
        {"a move to the left into an empty cell", {"4 5 = 6", "1 1 . 1", "3 4 5 2"}, true},
        {"a move down into the row", {"4 5 1 3", "2 3 4 6", "1 1 5 1", "3 4 5 6"}, true},
        {"a match with a stone partner is no move", {"4 5 6 3", "2 3 1 6", "1 1 K 3", "3 4 5 6"}, false},
        {"a match with an iced partner is no move", {"4 5 6 3", "2 3 1 6", "1 1 5* 3", "3 4 5 6"}, false},
        {"a colour special next to stones only", {"K K 2 3", "X K 4 5", "K 2 3 4", "5 6 1 2"}, false},
        {"a colour special next to a bottle", {"K K 2 3", "X P 4 5", "K 2 3 4", "5 6 1 2"}, false},
        {"a colour special next to a colour piece", {"K K 2 3", "X 1 4 5", "K 2 3 4", "5 6 1 2"}, true},
        {"a caged row special", {"R# 1 2 3", "4 5 6 1", "2 3 4 5", "6 1 2 3"}, false},
        {"a row special fires by itself", {"K K K K", "K R K K", "K K K K", "K K K K"}, true},
        {"into an empty cell", {"4 = 5", "2 . 2", "3 2 6"}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Play(c.rows)) << c.what;
        EXPECT_EQ(Finish().CheckCanMatch(false), c.move) << c.what << "\n" << Pieces();
        EXPECT_EQ(AnyMove(), c.move) << "the oracle disagrees: " << c.what;
    }
}

// The three answers narrow from left to right: a bottle passes only the first, the specials and
// the balloon pass the first two, and a plain colour piece passes all three. Anything held or
// covered fails from the start.
TEST_F(MoveSearchTest, PieceTestsTable) {
    ASSERT_TRUE(Play({"1 K 3* 4~", "R X Q P", "2# 5@ . 6"}));
    struct Case {
        int x, y;
        const char* what;
        bool move, colourSwap, normal;
    };
    const Case cases[] = {
        {0, 2, "a colour piece", true, true, true},    {1, 2, "a stone", false, false, false},
        {2, 2, "an iced piece", false, false, false},  {3, 2, "a piece with rubber", false, false, false},
        {0, 1, "a row special", true, true, false},    {1, 1, "a colour special", true, true, false},
        {2, 1, "a balloon", true, true, false},        {3, 1, "a bottle", true, false, false},
        {0, 0, "a caged piece", false, false, false},  {1, 0, "a piece under a bubble cover", false, false, false},
        {2, 0, "an empty cell", false, false, false},  {3, 0, "colour 6", true, true, true},
        {-1, 0, "off the board", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Finish().CheckCanMove(c.x, c.y), c.move) << c.what;
        EXPECT_EQ(Finish().CheckColorSwap(c.x, c.y), c.colourSwap) << c.what;
        EXPECT_EQ(Finish().CheckNormalBox(c.x, c.y), c.normal) << c.what;
    }
}

// 5 x 5 with few moves: the 6 at (3, 2) moves down into the row of 1s.
const std::vector<std::string> kOneHint = {
    "1 2 3 4 5", "2 3 4 5 6", "3 4 1 6 1", "4 5 6 1 2", "5 6 1 2 3",
};

TEST_F(MoveSearchTest, TheHintAfterSixIdleSecondsShowsAnAcceptedSwapAndGoesAwayOnTouch) {
    ASSERT_TRUE(Play(kOneHint));
    gc->StartTipAction();  // as the settle does when it opens the input
    int frames = 0;
    // The comma expression counts the frame and then asks whether a picture has moved, so frames
    // ends as the number of the frame with the first nudge. It must lie above 300 and within the
    // limit of 420.
    ASSERT_TRUE(app.RunUntil([&] { return ++frames, !Nudged().empty(); }, 7 * 60)) << "no hint";
    EXPECT_GT(frames, 5 * 60) << "the hint comes after the sixth tick of the one-second timer";
    RunSeconds(0.1);
    const std::vector<std::string> nudged = Nudged();
    ASSERT_EQ(nudged.size(), 2u) << Pieces();
    // Two neighbours pulled toward each other, a pair the swap plays.
    int ax = -1, ay = -1, bx = -1, by = -1;
    sscanf(nudged[0].c_str(), "(%d, %d)", &ax, &ay);
    sscanf(nudged[1].c_str(), "(%d, %d)", &bx, &by);
    ASSERT_EQ(std::abs(ax - bx) + std::abs(ay - by), 1);
    const eng::Vec3 pa = PictureAt(ax, ay);
    // This is the dot product of the offset and the step to the partner. If a is (3, 1) and b is
    // (3, 2), the step is (0, 1), so only pa.y counts and it must be positive.
    EXPECT_GT((pa.x * static_cast<float>(bx - ax)) + (pa.y * static_cast<float>(by - ay)), 0) << "toward the partner";
    EXPECT_LE(std::max(std::fabs(pa.x), std::fabs(pa.y)), 80.0f / 6 + 0.01f) << "a sixth of a cell at most";

    // The nudge plays twice and ends at rest; the grid never moved.
    const std::string before = Pieces();
    RunSeconds(0.95);
    EXPECT_EQ(Nudged(), std::vector<std::string>{});
    EXPECT_EQ(Box(ax, ay)->m_texture->GetNode()->LocalScale(), eng::Vec3(1, 1, 1));
    EXPECT_EQ(Pieces(), before);

    // The next hint, six seconds later, stops at the first touch.
    ASSERT_TRUE(app.RunUntil([&] { return !Nudged().empty(); }, 6 * 60)) << "no second hint";
    RunSeconds(0.1);
    ASSERT_EQ(Nudged().size(), 2u);
    // The tap comes while two pictures are known to be displaced. Without the size check above, an
    // empty list afterwards could also mean that no hint was running.
    Tap({0, 0});
    EXPECT_EQ(Nudged(), std::vector<std::string>{}) << "the touch puts the pictures back";
    EXPECT_EQ(Box(ax, ay)->m_texture->GetNode()->LocalScale(), eng::Vec3(1, 1, 1));

    Drag({ax, ay}, {bx, by});
    RunSeconds(0.25);
    EXPECT_EQ(gc->m_moveNum, 19) << "the hinted swap is played";
}

TEST_F(MoveSearchTest, AHintIsNeverShownOnASpecialOrWhileInputIsClosed) {
    // The board also holds a plain move, the 1 at (0, 2) down into the row 2 1 1 3. A pair to
    // nudge does exist, so the stillness comes from the special being found first.
    ASSERT_TRUE(Play({"2 R 4 5", "1 3 5 6", "2 1 1 3", "4 5 6 1"}));
    EXPECT_TRUE(Finish().CheckCanMatch(true));
    RunSeconds(0.1);
    EXPECT_EQ(Nudged(), std::vector<std::string>{}) << "the row special is found first and needs no nudge";

    ASSERT_TRUE(Play(kOneHint));
    gc->ControlTouch = false;
    Finish().ShowTip();
    RunSeconds(0.1);
    EXPECT_EQ(Nudged(), std::vector<std::string>{});
}

// No move: four colours in a pattern no single swap can line up, with pieces
// that the shuffle must leave where they are.
const std::vector<std::string> kStuck = {
    "1 2 K 4 5", "3 4* 5 1 2", "5 1 P 3# 4", "2 3 4 5 Q", "4 5 1 2 3",
};

TEST_F(MoveSearchTest, ABoardWithoutAMoveShowsTheBannerAndIsShuffledIntoOneWithAMoveAndNoMatch) {
    ASSERT_TRUE(Play(kStuck));
    ASSERT_FALSE(Finish().CheckCanMatch(false)) << Pieces();
    const auto colours = Colours();
    const std::string iced = Letter(1, 3);
    const std::string caged = Letter(3, 2);
    gc->m_combo = 3;

    Finish().NoMoreMatches();
    EXPECT_FALSE(gc->ControlTouch);
    EXPECT_EQ(gc->m_combo, 1);
    eng::Node* banner = Banner("nomorematch");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->LocalScale().x, 0);
    // The waits add up to 0.79, 0.99, 1.65, 1.72 and 2.07 s after the call, which puts the checks
    // just before or after the limits of 0.8, 1.7 and 2 s. Changing one wait shifts all the checks
    // that follow it.
    RunSeconds(0.79);
    EXPECT_EQ(banner->LocalScale().x, 0) << "the banner waits 0.8 s";
    RunSeconds(0.2);
    EXPECT_GT(banner->LocalScale().x, 1.0f) << "growing wide";
    RunSeconds(0.66);
    EXPECT_FALSE(log.Contains("sound: m_exchange")) << "the shuffle waits 1.7 s";
    RunSeconds(0.07);
    EXPECT_TRUE(log.Contains("sound: m_exchange"));
    RunSeconds(0.35);
    EXPECT_EQ(Banner("nomorematch"), nullptr) << "gone 2 s after it came";

    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the shuffle");
    EXPECT_TRUE(Finish().CheckCanMatch(false)) << Pieces();
    // Equal counts rule out a shuffle that repaints or replaces pieces to get a move. The checks
    // below add that the stone, bottle, balloon, iced piece and caged piece have kept their cells.
    EXPECT_EQ(Colours(), colours) << "the same pieces, only rearranged";
    EXPECT_EQ(Letter(2, 4), "K");
    EXPECT_EQ(Letter(2, 2), "P");
    EXPECT_EQ(Letter(4, 1), "Q");
    EXPECT_EQ(Letter(1, 3), iced);
    EXPECT_GT(Box(1, 3)->iceLv, 0);
    EXPECT_EQ(Letter(3, 2), caged);
    EXPECT_EQ(gc->m_moveNum, 20) << "a shuffle costs no move";
}

TEST_F(MoveSearchTest, TheShuffleDrawsAgainUntilTheBoardHasAMoveAndNoMatch) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(Play(kStuck));
        // Seeded after Play, so nothing drawn while the board is built can shift the shuffle's
        // numbers. The board is checked right after ExchangeBox with no frames run by the test, so
        // the new order must already stand in the grid.
        eng::Random::Shared().Seed(seed);
        Finish().ExchangeBox();
        EXPECT_EQ(Matches(), std::vector<std::string>{}) << "seed " << seed << "\n" << Pieces();
        EXPECT_TRUE(AnyMove()) << "seed " << seed << "\n" << Pieces();
    }
}

TEST_F(MoveSearchTest, ABoardNoShuffleCanFreeGivesTheInputBackAfterFiveTries) {
    // Two movable pieces among stones: no arrangement of them makes a move.
    ASSERT_TRUE(Play({"K K K", "1 K 2", "K K K"}));
    Finish().NoMoreMatches();
    EXPECT_FALSE(gc->ControlTouch);
    ASSERT_TRUE(WaitForInput(60)) << "the settle never gave up shuffling";
    // The sound marks each try, so its count is the number of shuffles: five here, and still five
    // after ten more seconds. Without a limit this board would be shuffled for ever, as two loose
    // pieces cannot form a run of three.
    EXPECT_EQ(log.Count("sound: m_exchange"), 5u);
    EXPECT_TRUE(Finish().ShuffleGivenUp());
    RunSeconds(10);
    EXPECT_EQ(log.Count("sound: m_exchange"), 5u);
    EXPECT_TRUE(gc->ControlTouch);
}

TEST_F(MoveSearchTest, NothingHappensWhileTheEnergyFlyIsPending) {
    ASSERT_TRUE(Play(kStuck));
    gc->ControlTouch = false;  // as the settle leaves it
    gc->m_energyFull2 = true;
    gc->m_combo = 4;
    Finish().NoMoreMatches();
    // Three seconds is longer than the 2 s that the banner and the shuffle take, so finding
    // neither shows that the call was dropped and not merely slow.
    RunSeconds(3);
    EXPECT_FALSE(gc->ControlTouch);
    EXPECT_EQ(gc->m_combo, 4);
    EXPECT_EQ(Banner("nomorematch"), nullptr);
    EXPECT_FALSE(log.Contains("sound: m_exchange"));

    // A fly that goes without landing anything leaves no locked board behind.
    gc->m_energyFull2 = false;
    // Only the flag has been cleared and nothing calls NoMoreMatches again, so the shuffle has to
    // start by itself for the input to open.
    ASSERT_TRUE(WaitForInput());
    EXPECT_TRUE(log.Contains("sound: m_exchange"));
    EXPECT_TRUE(Finish().CheckCanMatch(false));
}

TEST_F(MoveSearchTest, TheComboBannerPraisesCascadesOfFourOrMore) {
    struct Case {
        int combo;
        const char* voice;   // null: no banner and no voice
        const char* sprite;  // the banner's picture
    };
    const Case cases[] = {
        {1, nullptr, nullptr},
        {3, nullptr, nullptr},
        {4, "m_good", "m3game/combo/combo4"},
        {5, "m_great", "m3game/combo/combo5"},
        {6, "m_nice", "m3game/combo/combo6"},
        {7, "m_excellent", "m3game/combo/combo7"},
        {12, "m_excellent", "m3game/combo/combo7"},
    };
    ASSERT_TRUE(Play(kOneHint));
    for (const Case& c : cases) {
        const std::string at = "combo " + std::to_string(c.combo);
        // Cleared for each case because 7 and 12 share a voice: a line left over from 7 would look
        // like a voice that came too early for 12.
        log.Clear();
        gc->m_combo = c.combo;
        Finish().DoCombo();
        EXPECT_EQ(gc->m_combo, 1) << at;
        eng::Node* banner = Banner("combo");
        if (!c.voice) {
            EXPECT_EQ(banner, nullptr) << at;
            RunSeconds(0.3);
            EXPECT_FALSE(log.Contains("sound: m_")) << at;
            continue;
        }
        ASSERT_NE(banner, nullptr) << at;
        EXPECT_EQ(banner->GetComponent<eng::Image>()->Sprite(), c.sprite) << at;
        RunSeconds(0.19);
        EXPECT_FALSE(log.Contains(std::string("sound: ") + c.voice)) << at;
        RunSeconds(0.03);
        EXPECT_TRUE(log.Contains(std::string("sound: ") + c.voice)) << at;
        RunSeconds(0.9);
        EXPECT_EQ(Banner("combo"), nullptr) << at << ": gone after 1.1 s";
    }
}

}  // namespace
}  // namespace refill
