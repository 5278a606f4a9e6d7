// Flies: the target a fly chooses, the reservations that spread several
// flies over several cells, the flight's timing and landing, the end of the
// turn held back while flies are in the air, and the energy fly.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "game/core/save_manager.h"
#include "game/match3/game_clear.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

class FlyTest : public RefillScene {
protected:
    GameClear& Clear() const { return *gc->gameClear; }
    void Goals(std::vector<std::pair<int, int>> goals) {
        gc->m_collectTargets.clear();
        for (size_t i = 0; i < goals.size(); ++i) {
            gc->m_collectTargets.push_back({goals[i].first, goals[i].second});
            gc->m_targetCounts[i] = goals[i].second;
            gc->m_targetCounts2[i] = goals[i].second;
        }
        gc->m_targetNum = static_cast<int>(goals.size());
    }
    static std::set<std::pair<int, int>> Cells(const std::vector<eng::Vec2>& cells) {
        std::set<std::pair<int, int>> out;
        for (const eng::Vec2& v : cells) out.insert({static_cast<int>(v.x), static_cast<int>(v.y)});
        return out;
    }
    int Reserved() const {
        int n = 0;
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) n += gc->FlySearch_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)];
        }
        return n;
    }
    // The cell a fly reserved (the only one), or (-1, -1).
    std::pair<int, int> ReservedCell() const {
        for (int x = 0; x < W(); ++x) {
            for (int y = 0; y < H(); ++y) {
                if (gc->FlySearch_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)] > 0) return {x, y};
            }
        }
        return {-1, -1};
    }
};

const std::vector<std::string> kBoard = {
    "1 2 3 4 5", "3 4 5 6 2", "2 5 F 1 4", "4 6 1 2 3", "5 1 2 3 6",
};

// Candidates of a colour goal are its pieces not reserved by another fly; a
// fly aims only at open goals and falls back to any playable cell.
TEST_F(FlyTest, AFlyChoosesACellOfAnOpenGoalThatNoOtherFlyHeadsTo) {
    ASSERT_TRUE(Play(kBoard));
    const std::set<std::pair<int, int>> ones = {{3, 2}, {2, 1}, {1, 0}, {0, 4}};
    EXPECT_EQ(Cells(Clear().SearchTarget(1)), ones);
    gc->FlySearch_Arr[3][2] = 1;
    std::set<std::pair<int, int>> free = ones;
    free.erase({3, 2});
    EXPECT_EQ(Cells(Clear().SearchTarget(1)), free) << "a reserved cell is no candidate";

    Goals({{1, 10}});
    for (int i = 0; i < 30; ++i) {
        const eng::Vec2 t = Clear().SearchTarget(false);
        EXPECT_TRUE(free.count({static_cast<int>(t.x), static_cast<int>(t.y)})) << t.x << ", " << t.y;
    }
    Goals({{1, 0}, {10, 5}});  // colour 1 done; grass open but the fly carries none
    EXPECT_EQ(Cells(Clear().SearchTarget(0)).size(), 25u);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 200; ++i) {
        const eng::Vec2 t = Clear().SearchTarget(false);
        seen.insert({static_cast<int>(t.x), static_cast<int>(t.y)});
    }
    EXPECT_GT(seen.size(), 20u) << "any playable cell";
    gc->GrassBg_Arr[0][0] = true;
    for (int i = 0; i < 50; ++i) {
        const eng::Vec2 t = Clear().SearchTarget(true);
        EXPECT_FALSE(t.x == 0 && t.y == 0) << "with grass it goes where grass is still wanted";
    }
}

// Goal rows that read hit marks offer nothing before the first refill
// (ObsStatus_Arr 0), and a duck's candidates are the cells below it.
TEST_F(FlyTest, DuckAndHitMarkCandidates) {
    ASSERT_TRUE(Play({
        "1 2 D 4",
        "3 4 W 6",
        "2 5 3 1",
    }));
    gc->ResetStatus();
    EXPECT_EQ(Cells(Clear().SearchDuck(2, 2)), (std::set<std::pair<int, int>>{{2, 1}})) << "the carton under it";
    EXPECT_EQ(Cells(Clear().SearchTarget(13)), Cells(Clear().SearchDuck(2, 2)));
    gc->Obstacle_Arr[2][1].Reset();
    EXPECT_EQ(Cells(Clear().SearchDuck(2, 2)), (std::set<std::pair<int, int>>{{2, 0}, {2, 1}}));
    EXPECT_TRUE(Clear().SearchDuck(0, 0).empty()) << "nothing below the bottom row";
    for (int y = 0; y < 3; ++y) gc->ObsStatus_Arr[2][static_cast<size_t>(y)] = 0;
    EXPECT_TRUE(Clear().SearchDuck(2, 2).empty()) << "before the first refill";
    EXPECT_EQ(Cells(Clear().SearchTarget(8)), (std::set<std::pair<int, int>>{})) << "the carton was taken off";
    EXPECT_TRUE(Clear().SearchTarget(23).empty());
}

// The fly clears its neighbours at once, reserves its target at take-off and
// lands 0.8 + 0.075 s per cell of distance + 0.2 s later, releasing it all.
TEST_F(FlyTest, AFlyTakesOffReservesItsTargetAndLandsOnTime) {
    ASSERT_TRUE(Play(kBoard));
    Goals({{1, 10}});
    gc->ControlTouch = false;
    gc->ResetStatus();
    Clear().MatchFly(2, 2, 0);
    EXPECT_EQ(gc->Status_Arr[3][2], 3);
    EXPECT_EQ(gc->Status_Arr[2][3], 3);
    EXPECT_EQ(gc->Status_Arr[1][2], 3);
    EXPECT_EQ(gc->Status_Arr[2][1], 3);
    EXPECT_EQ(gc->m_flyCount, 1);
    EXPECT_EQ(Reserved(), 0) << "the target is chosen at take-off";
    gc->ResetStatus();  // the launching pass would have cleared those
    RunSeconds(0.1 + 1.0 / 60);
    ASSERT_EQ(Reserved(), 1);
    const auto [tx, ty] = ReservedCell();
    ASSERT_NE(Box(tx, ty), nullptr);
    EXPECT_EQ(Box(tx, ty)->m_type, 1);
    EXPECT_TRUE(Box(tx, ty)->m_aim);
    const double d = std::sqrt(static_cast<double>((tx - 2) * (tx - 2) + (ty - 2) * (ty - 2)));
    log.Clear();
    RunSeconds(0.8 + 0.075 * d + 0.2 - 2.0 / 60);
    EXPECT_EQ(gc->m_flyCount, 1) << "still in the air";
    RunSeconds(3.0 / 60);
    EXPECT_EQ(gc->m_flyCount, 0);
    EXPECT_EQ(Reserved(), 0);
    EXPECT_EQ(log.Count("sound: game_fly_end"), 1u);
    EXPECT_EQ(Box(tx, ty), nullptr) << "the landing cleared its target";
    ASSERT_TRUE(WaitForInput());
    ExpectSettled("after the fly");
}

// Three flies toward one colour goal land on three different pieces.
TEST_F(FlyTest, SeveralFliesSpreadOverTheGoalsCells) {
    ASSERT_TRUE(Play(kBoard));
    Goals({{1, 10}});
    gc->ControlTouch = false;
    gc->ResetStatus();
    for (int i = 0; i < 3; ++i) Clear().MatchFly(2, 2, 0);
    gc->ResetStatus();
    RunSeconds(0.1 + 1.0 / 60);
    EXPECT_EQ(gc->m_flyCount, 3);
    int cells = 0;
    for (int x = 0; x < W(); ++x) {
        for (int y = 0; y < H(); ++y) {
            const int n = gc->FlySearch_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)];
            EXPECT_LE(n, 1) << x << ", " << y;
            if (n == 0) continue;
            ++cells;
            EXPECT_EQ(Box(x, y)->m_type, 1);
        }
    }
    EXPECT_EQ(cells, 3);
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(Reserved(), 0);
}

// A target that left while the fly was in the air is hit as it is at landing:
// an empty cell takes the mark, and nothing stays aimed or reserved.
TEST_F(FlyTest, AFlyLandsOnACellWhosePieceLeftMeanwhile) {
    for (int eff : {0, 5, 7}) {
        SCOPED_TRACE(eff);
        ASSERT_TRUE(Play(kBoard));
        Goals({{1, 10}});
        gc->ControlTouch = false;
        gc->ResetStatus();
        Clear().MatchFly(2, 2, eff);
        gc->ResetStatus();
        RunSeconds(0.1 + 1.0 / 60);
        const auto [tx, ty] = ReservedCell();
        ASSERT_GE(tx, 0);
        BaseBox* gone = Box(tx, ty);
        ASSERT_NE(gone, nullptr);
        eng::Destroy(gone->GetNode());
        gc->Box_Arr[static_cast<size_t>(tx)][static_cast<size_t>(ty)].Reset();
        ASSERT_TRUE(WaitForInput());
        EXPECT_EQ(gc->m_flyCount, 0);
        EXPECT_EQ(Reserved(), 0);
        ExpectSettled("after landing on an emptied cell");
    }
}

// A fly special set off by a swap: the input opens only once its fly has
// landed and its pass has settled.
TEST_F(FlyTest, NoFlyIsInTheAirWhenTheInputOpens) {
    ASSERT_TRUE(Play({
        "1 2 3 4 5",
        "3 4 5 6 2",
        "2 5 F 1 4",
        "4 6 2 2 3",
        "5 1 4 3 6",
    }));
    const int fired = gc->m_simCounters.specialsFired;
    Drag({2, 2}, {2, 3});  // a special swapped with a plain piece goes off
    bool early = false;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            if (gc->ControlTouch && gc->m_flyCount > 0) early = true;
            return gc->ControlTouch;
        },
        10 * 60));
    EXPECT_FALSE(early);
    EXPECT_EQ(gc->m_flyCount, 0);
    EXPECT_EQ(Reserved(), 0);
    EXPECT_GE(gc->m_simCounters.specialsFired - fired, 1);
    ExpectSettled("after the fly special");
}

// A full meter sends the energy fly (two with the gold pass, 0.2 s apart):
// the meter empties, the fly is in the air 1.2 s, then its landing clears a
// cell with its own pass.
TEST_F(FlyTest, AFullEnergyMeterSendsTheEnergyFly) {
    for (bool goldPass : {false, true}) {
        SCOPED_TRACE(goldPass);
        ASSERT_TRUE(Play(kBoard));
        Goals({{1, 10}});
        SaveManager::Instance().GetSingleData().buyGoldPass = goldPass;
        const int flies = goldPass ? 2 : 1;
        const int cleared = gc->m_simCounters.cleared;
        gc->m_energy = 970;
        gc->SetEnergy();
        ASSERT_TRUE(app.RunUntil([&] { return gc->m_flyCount > 0; }, 3 * 60)) << "no energy fly";
        EXPECT_EQ(gc->m_energy, 0);
        EXPECT_FALSE(gc->ControlTouch) << "no swap while it flies";
        if (eng::Node* shown = gc->m_timeFlyObj.Get()) {
            EXPECT_FALSE(shown->ActiveSelf());
        }
        RunSeconds(0.2 + 1.0 / 60);
        EXPECT_EQ(gc->m_flyCount, flies);
        EXPECT_EQ(Reserved(), 0) << "the energy fly reserves nothing";
        ASSERT_TRUE(app.RunUntil([&] { return gc->m_flyCount == 0; }, 2 * 60));
        ASSERT_TRUE(WaitForInput());
        EXPECT_GE(gc->m_simCounters.cleared - cleared, 1);
        if (eng::Node* shown = gc->m_timeFlyObj.Get()) {
            EXPECT_TRUE(shown->ActiveSelf());
        }
        ExpectSettled("after the energy fly");
    }
}

}  // namespace
}  // namespace refill
