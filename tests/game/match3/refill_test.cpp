// Gravity and refill: straight falls through gaps, blockers, diagonal slides,
// teleports, spawning at the top and under spawner cells, and the settle that
// cascades until nothing matches and then opens the input.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/match3/game_finish.h"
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

    // Whether the piece at (x, y) is in a run of three or a 2 x 2 square.
    bool MatchesAt(int x, int y) const {
        const int k = MatchKey(x, y);
        if (k == 0) return false;
        const auto run = [&](int dx, int dy) {
            int n = 1;
            for (int i = 1; MatchKey(x + i * dx, y + i * dy) == k; ++i) ++n;
            for (int i = 1; MatchKey(x - i * dx, y - i * dy) == k; ++i) ++n;
            return n;
        };
        if (run(1, 0) >= 3 || run(0, 1) >= 3) return true;
        for (int sx = x - 1; sx <= x; ++sx) {
            for (int sy = y - 1; sy <= y; ++sy) {
                if (MatchKey(sx, sy) == k && MatchKey(sx + 1, sy) == k && MatchKey(sx, sy + 1) == k &&
                    MatchKey(sx + 1, sy + 1) == k) {
                    return true;
                }
            }
        }
        return false;
    }
    // Every swap a player could make that the game must accept: it makes a
    // match at one of its cells, or it moves a special.
    std::vector<std::pair<Cell, Cell>> ValidSwaps() {
        std::vector<std::pair<Cell, Cell>> out;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                BaseBox* a = Box(x, y);
                if (!a || IsHeldPiece(a) || IsCoveredCell(*gc, x, y)) continue;
                for (const Direction d : {Direction::Right, Direction::Up}) {
                    const eng::Vec2 p = gc->GetBox2ByDirection(a, d);
                    if (p.x < 0) continue;
                    const int px = static_cast<int>(p.x);
                    const int py = static_cast<int>(p.y);
                    BaseBox* b = Box(px, py);
                    const auto special = [](const BaseBox* s, const BaseBox* other) {
                        return s && other && s->m_specialType != SpecialType::No_Clear &&
                            (s->m_specialType != SpecialType::Color_Clear || other->m_type < 8);
                    };
                    bool valid = special(a, b) || special(b, a);
                    if (!valid) {
                        auto& ca = gc->Box_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)];
                        auto& cb = gc->Box_Arr[static_cast<size_t>(px)][static_cast<size_t>(py)];
                        std::swap(ca, cb);
                        valid = MatchesAt(x, y) || MatchesAt(px, py);
                        std::swap(ca, cb);
                    }
                    if (valid) out.push_back({{x, y}, {px, py}});
                }
            }
        }
        return out;
    }
    // Plays up to `moves` random valid swaps; after each the board must settle.
    void PlayRandomMoves(int moves, const std::string& name) {
        int retries = 0;
        for (int move = 1; move <= moves; ++move) {
            const auto swaps = ValidSwaps();
            if (swaps.empty()) return;  // no move left: the shuffle's business
            const auto& [from, to] =
                swaps[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(swaps.size())))];
            const int before = gc->m_moveNum;
            const eng::Handle<BaseBox> moving = Box(from.x, from.y);
            Drag(from, to);
            if (!gc->ControlTouch && Box(to.x, to.y) != moving.Get() && retries < 5) {
                ++retries;
                // An energy fly took off and closed the input: choose again once its landing settled.
                ASSERT_TRUE(WaitForInput(120)) << name << " move " << move << ": stuck after an energy fly";
                --move;
                continue;
            }
            if (gc->ControlTouch) {
                // The moves banner (5 moves left) lies over the board's top for 2.2 s and takes touches.
                RunSeconds(2.5);
                Drag(from, to);
            }
            ASSERT_FALSE(gc->ControlTouch) << name << " move " << move << ": the swap did not start";
            // The level end takes over once the level is won or its moves run out.
            const auto ended = [&] { return gc->gameFinish->isWin || gc->gameFinish->isShow; };
            ASSERT_TRUE(app.RunUntil([&] { return gc->ControlTouch || ended(); }, 120 * 60))
                << name << " move " << move << ": stuck\n"
                << Pieces();
            if (ended()) return;
            EXPECT_EQ(gc->m_moveNum, before - 1) << name << " move " << move;
            ExpectSettled(name + " after move " + std::to_string(move));
            if (HasFailure()) return;
        }
    }
};

TEST_F(RefillTest, APieceFallsThroughAGapInOneStepAndTheTopRowSpawns) {
    ASSERT_TRUE(Play({
        "1 2 3",
        "_ 4 5",
        ". 6 1",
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
        "1 . 2 .",
        "3 v 4 .",
        "5 . 6 .",
        "1 . 2 .",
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
        Cell slider;       // the piece that slides
        std::string path;  // its path
        Cell above;        // the piece on the blocker: nothing falls past it
    };
    const Case cases[] = {
        {"under a blocker, sweeping left to right", {"1 2 3 4", "5 = 6 1", "2 . 3 4"}, 0, {0, 1}, "(1,-1)", {1, 2}},
        {"under a blocker, sweeping right to left", {"1 2 3 4", "5 = 6 1", "2 . 3 4"}, 1, {2, 1}, "(-1,-1)", {1, 2}},
        {"under an obstacle", {"1 2 3 4", "5 W 6 1", "2 . 3 4"}, 0, {0, 1}, "(1,-1)", {1, 2}},
        {"both sides free: left first", {"4 1 5", "= 2 =", ". 3 ."}, 0, {1, 1}, "(-1,-1)", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Play(c.rows));
        BaseBox* slider = Box(c.slider.x, c.slider.y);
        BaseBox* above = Box(c.above.x, c.above.y);
        Sweeps(c.fillDir);
        EXPECT_EQ(Path(slider), c.path);
        EXPECT_EQ(Path(above), "");
        EXPECT_EQ(Box(c.above.x, c.above.y), above);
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

TEST_F(RefillTest, NoSlideIntoAColumnStillFedNorAcrossAGapNorPastAPieceAboveTheHole) {
    // Column 1 is open to the top: its cells wait for their own column.
    ASSERT_TRUE(Play({
        "1 . 2",
        "3 . 4",
        "5 . 6",
    }));
    Sweeps(0);
    EXPECT_EQ(PathAt(0, 1), "");
    EXPECT_EQ(PathAt(2, 1), "");
    EXPECT_EQ(PathAt(1, 0), "(0,-1) (0,-1) (0,-1)");

    // (0, 2) is blocked below only across a gap: it stays, and the cell under the blocker stays empty.
    ASSERT_TRUE(Play({
        "1 = =",
        "_ . 2",
        "3 4 5",
    }));
    Sweeps(0);
    EXPECT_EQ(PathAt(0, 2), "");
    EXPECT_EQ(Box(1, 1), nullptr);

    // The cell under (1, 1) belongs to the piece standing there: the neighbour
    // swept first does not slide into it.
    ASSERT_TRUE(Play({
        "4 = 5",
        "1 2 3",
        "6 . 4",
    }));
    BaseBox* own = Box(1, 1);
    Sweeps(0);
    EXPECT_EQ(PathAt(0, 1), "");
    EXPECT_EQ(Box(1, 0), own);
    EXPECT_EQ(Path(own), "(0,-1)");
}

TEST_F(RefillTest, TeleportsCarryPiecesToTheirExitAndHoldThemWhileTheExitIsTaken) {
    ASSERT_TRUE(Play({
        "1   2 .<1",
        "3   4 =",
        "5>1 6 =",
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
        "1   2 3<1",
        "4>1 5 6",
        ".   1 2",
    }));
    BaseBox* kept = Box(0, 1);
    Sweeps(0);
    EXPECT_EQ(Box(0, 1), kept);
    EXPECT_EQ(Path(kept), "");
    EXPECT_EQ(Box(0, 0), nullptr);
}

// A piece may pass several channels on its way down: through the first to
// the second's entrance, and on through the second.
TEST_F(RefillTest, APiecePassesTwoChannelsInOneRefill) {
    ASSERT_TRUE(Play({
        "1   .<1 .<2",
        "2   .   .",
        "3>1 .>2 .",
    }));
    BaseBox* first = Box(0, 0);
    gc->ControlTouch = false;
    gc->gameDown->FillBox();
    EXPECT_EQ(Box(2, 0), first) << Pieces();
    EXPECT_EQ(ReachableHoles(), std::vector<std::string>{}) << Pieces();
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after two channels");
}

// An exit above its own entrance in one column would keep pieces circling
// through the teleport; each piece passes each channel once per refill.
TEST_F(RefillTest, ATeleportLoopEndsAndTheTurnSettles) {
    ASSERT_TRUE(Play({
        ".<1 1 2 3",
        "4   5 6 1",
        "2>1 2 4 5",
        "1   6 2 2",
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

// A piece something is flying at stays where it is, and so does what it holds up.
TEST_F(RefillTest, APieceAFlyingEffectAimsAtStaysPut) {
    ASSERT_TRUE(Play({
        "1 2 3",
        "4 5 6",
        "1 2 3",
    }));
    Hole(1, 0);
    BaseBox* aimed = Box(1, 1);
    aimed->m_aim = true;
    Sweeps(0);
    EXPECT_EQ(Box(1, 1), aimed);
    EXPECT_EQ(Path(aimed), "");
    EXPECT_EQ(Box(1, 0), nullptr);
    aimed->m_aim = false;
    Sweeps(0);
    EXPECT_EQ(Box(1, 0), aimed) << "it falls once the effect has landed";
}

// After the win new pieces are plain colours; the refill pool is not drawn.
TEST_F(RefillTest, AfterTheWinNewPiecesArePlainColours) {
    ASSERT_TRUE(Play({
        "1 2 3",
        "4 5 6",
    }));
    gc->m_creators = {{8, 10}};
    gc->m_showList.assign(30, 8);  // only bottles left to draw
    gc->gameFinish->isWin = true;
    for (int x = 0; x < 3; ++x) Hole(x, 1);
    Sweeps(0);
    for (int x = 0; x < 3; ++x) {
        const BaseBox* b = Box(x, 1);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_kind, BaseBox::kColour) << x;
        EXPECT_GE(b->m_type, 1) << x;
        EXPECT_LE(b->m_type, 6) << x;
        EXPECT_FALSE(b->m_canRecover) << x;
    }
    EXPECT_EQ(gc->m_showList.size(), 30u);
}

// A spawn makes a duck half of the time while fewer ducks stand on the board
// than the level holds and than are still to collect; never once they cover them.
TEST_F(RefillTest, DucksSpawnHalfTheTimeUntilTheBoardHoldsEnough) {
    ASSERT_TRUE(Play({
        "1 2 3 4",
        "4 5 6 1",
    }));
    const auto spawnTopRow = [&] {
        int ducks = 0;
        for (int x = 0; x < 4; ++x) Hole(x, 1);
        Sweeps(0);
        for (int x = 0; x < 4; ++x) ducks += Box(x, 1)->m_kind == BaseBox::kDuck;
        return ducks;
    };
    // Plenty still to come: about half of 200 spawns.
    gc->m_curNutNums = 1000;
    gc->m_remainNutNums = 1000;
    gc->m_existNutNums = 0;
    int ducks = 0;
    for (int i = 0; i < 50; ++i) ducks += spawnTopRow();
    EXPECT_NEAR(ducks, 100, 25);
    EXPECT_EQ(gc->m_existNutNums, ducks);

    // Two in the level, one on the board: one more at most.
    gc->m_curNutNums = 2;
    gc->m_remainNutNums = 3;
    gc->m_existNutNums = 1;
    ducks = 0;
    for (int i = 0; i < 5; ++i) ducks += spawnTopRow();
    EXPECT_EQ(ducks, 1);
    EXPECT_EQ(gc->m_existNutNums, 2);

    // One still to collect and one on the board: none.
    gc->m_curNutNums = 3;
    gc->m_remainNutNums = 1;
    gc->m_existNutNums = 1;
    ducks = 0;
    for (int i = 0; i < 5; ++i) ducks += spawnTopRow();
    EXPECT_EQ(ducks, 0);
}

// A refill asked for while the last refill's pieces still fall runs when
// they have landed; the input opens only on a board at rest.
TEST_F(RefillTest, ARefillAskedForDuringTheFallsRunsWhenTheyLand) {
    ASSERT_TRUE(Play({
        "1 2 3 4",
        "3 4 5 1",
        "5 1 2 3",
        "2 3 4 5",
    }));
    gc->ControlTouch = false;
    Hole(0, 0);
    gc->gameDown->FillBox();
    RunSeconds(0.1);
    ASSERT_TRUE(Box(0, 0)->m_moving);
    Hole(3, 0);
    gc->gameDown->FillBox();
    EXPECT_EQ(Box(3, 0), nullptr) << "not while the falls play";
    bool openWhileFalling = false;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            for (int x = 0; x < W() && gc->ControlTouch; ++x) {
                for (int y = 0; y < H(); ++y) openWhileFalling |= Box(x, y) && Box(x, y)->m_moving;
            }
            return gc->ControlTouch;
        },
        60 * 60));
    EXPECT_FALSE(openWhileFalling);
    EXPECT_NE(Box(3, 0), nullptr);
    ExpectSettled("after the second refill");
}

TEST_F(RefillTest, AClearedBoardRefillsThroughEveryKindOfCellAndSettles) {
    ASSERT_TRUE(Play({
        "? ? ? ? ? v ?",
        "? ? = ? ? . ?",
        "? ? . ? _ ? ?",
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

// Random valid moves on a board with every kind of cell: every turn ends on
// a settled board (no run, no reachable hole, every piece in its cell).
TEST_F(RefillTest, EveryMoveEndsOnASettledBoard) {
    const LevelLoadResult level = LevelLoader::LoadFile(fs::path(M3_FIXTURES) / "levels" / "refill_mixed.txt");
    ASSERT_TRUE(level.ok()) << level.error;
    for (const int seed : {1, 2, 3}) {
        eng::Random::Shared().Seed(static_cast<uint64_t>(seed));
        ASSERT_TRUE(Play(*level.map));
        PlayRandomMoves(25, "seed " + std::to_string(seed));
    }
}

TEST_F(RefillTest, TheGameLevelsSettleAfterEveryMove) {
    for (int n = 1; n <= 20; ++n) {
        const LevelLoadResult level =
            LevelLoader::LoadFile(fs::path(M3_ASSET_ROOT) / "maps" / ("map" + std::to_string(n) + ".txt"));
        ASSERT_TRUE(level.ok()) << level.error;
        eng::Random::Shared().Seed(static_cast<uint64_t>(100 + n));
        ASSERT_TRUE(Play(*level.map)) << "map" << n;
        PlayRandomMoves(20, "map" + std::to_string(n));
    }
}

}  // namespace
}  // namespace refill
