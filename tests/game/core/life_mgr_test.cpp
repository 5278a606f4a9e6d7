// The lives counter on a headless top bar, against a manual wall clock: the
// start-up catch-up, the one-second tick, unlimited periods and restarts.
#include "game/core/life_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/economy/economy_scene.h"

namespace {

class LifeMgrTest : public economy::EconomyScene {
protected:
    // A top bar with the counter; its start-up runs on the next frame.
    LifeMgr* OpenBar() {
        eng::Node* bar = eng::Node::CreateRect("top", root);
        auto* mgr = bar->AddComponent<LifeMgr>();
        mgr->timeTxt = eng::Node::CreateRect("timeTxt", bar)->AddComponent<eng::Text>();
        mgr->lifeTxt = eng::Node::CreateRect("lifeTxt", bar)->AddComponent<eng::Text>();
        eng::Node* badge = eng::Node::CreateRect("unlimitObj", bar);
        badge->SetActive(false);
        mgr->unlimitObj = badge;
        app.Tick(0);
        bar_ = bar;
        return mgr;
    }
    void CloseBar() {
        eng::Destroy(bar_);
        app.Tick(0);
    }
    // `seconds` of wall and frame time, one tick a second.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->AdvanceSeconds(1);
            app.Tick(1.0);
        }
    }
    std::string TimeText(LifeMgr* m) const { return m->timeTxt->GetText(); }
    std::string LifeText(LifeMgr* m) const { return m->lifeTxt->GetText(); }
    int64_t Now() const { return clock->TimeStamp(); }

    eng::Node* bar_ = nullptr;
};

TEST_F(LifeMgrTest, StartUpCatchesUpOnTheTimeAway) {
    struct Case {
        const char* what;
        int energy;
        int64_t away;  // seconds since the stamp (negative: the clock was set back)
        bool goldPass;
        int lives;
        int64_t stampBehind;  // how far the stamp lies behind now afterwards
        std::string time;
    };
    const std::vector<Case> cases = {
        {"two periods, part of the third kept", 2, 2500, false, 4, 100, "18:20"},
        {"one period fills up", 4, 1300, false, 5, 1300, "已满"},
        {"long away caps at the maximum", 0, 7000, false, 5, 7000, "已满"},
        {"above the maximum after a video", 6, 0, false, 5, 0, "已满"},
        {"a debt below zero regains from there", -1, 2500, false, 1, 100, "18:20"},
        {"the clock set back takes nothing", 2, -2500, false, 2, 0, "20:00"},
        {"the gold pass raises the maximum to 8", 3, 4 * 1200 + 5, true, 7, 5, "19:55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LifeMgr::Max_Life = 5;
        Wallet().energy = c.energy;
        Single().lastTime = Now() - c.away;
        Single().buyGoldPass = c.goldPass;
        LifeMgr* mgr = OpenBar();
        EXPECT_EQ(Wallet().energy, c.lives);
        EXPECT_EQ(LifeText(mgr), std::to_string(c.lives));
        EXPECT_EQ(TimeText(mgr), c.time);
        if (c.lives < LifeMgr::Max_Life) {
            EXPECT_EQ(Now() - Single().lastTime, c.stampBehind);
        }
        EXPECT_EQ(LifeMgr::Max_Life, c.goldPass ? 8 : 5);
        CloseBar();
    }
}

// Spend, regain after 20 and 40 minutes, the cap, a restart in between.
TEST_F(LifeMgrTest, LivesSpentComeBackOneEveryTwentyMinutesAcrossARestart) {
    SaveManager& save = SaveManager::Instance();
    Wallet().energy = 5;
    save.UseOneLife();  // the count leaves full: the clock starts now
    save.UseOneLife();
    EXPECT_EQ(Wallet().energy, 3);
    EXPECT_EQ(Single().lastTime, Now());

    LifeMgr* mgr = OpenBar();
    EXPECT_EQ(TimeText(mgr), "20:00");
    Wait(1199);
    EXPECT_EQ(TimeText(mgr), "00:01");
    Wait(1);
    EXPECT_EQ(TimeText(mgr), "00:00") << "1200 s is not yet more than a period";
    EXPECT_EQ(Wallet().energy, 3);
    Wait(1);
    EXPECT_EQ(Wallet().energy, 4) << "20 minutes";
    EXPECT_EQ(LifeText(mgr), "4");
    EXPECT_EQ(Single().lastTime, Now());
    Wait(1);
    EXPECT_EQ(TimeText(mgr), "19:59");

    // The game stops 10 minutes into the next period and comes back 30 minutes later.
    Wait(599);
    CloseBar();
    clock->AdvanceSeconds(1800);
    mgr = OpenBar();
    EXPECT_EQ(Wallet().energy, 5) << "40 minutes after the first life";
    EXPECT_EQ(TimeText(mgr), "已满");
    Wait(3600);
    EXPECT_EQ(Wallet().energy, 5) << "never past the maximum";

    // Full again: the next life used restarts the clock at that moment.
    CloseBar();
    clock->AdvanceSeconds(5000);
    save.UseOneLife();
    EXPECT_EQ(Single().lastTime, Now());
    mgr = OpenBar();
    EXPECT_EQ(Wallet().energy, 4);
    EXPECT_EQ(TimeText(mgr), "20:00");
}

TEST_F(LifeMgrTest, ARefillJustBeforeADueLifeDoesNotPassTheMaximum) {
    Wallet().energy = 3;
    Single().lastTime = Now();
    LifeMgr* mgr = OpenBar();
    Wait(1200);
    Wallet().energy = LifeMgr::Max_Life;  // the lives popup's refill, in the second before the life is due
    Wait(1);
    EXPECT_EQ(Wallet().energy, 5);
    EXPECT_EQ(LifeText(mgr), "5");
    EXPECT_EQ(TimeText(mgr), "已满");
}

TEST_F(LifeMgrTest, AClockSetBackWhileTheCounterRunsRestartsThePeriod) {
    Wallet().energy = 2;
    Single().lastTime = Now();
    LifeMgr* mgr = OpenBar();
    Wait(600);
    clock->AdvanceSeconds(-3600);
    Wait(1);
    EXPECT_EQ(Wallet().energy, 2);
    EXPECT_EQ(TimeText(mgr), "20:00") << "the period starts again from the new now";
    Wait(1201);
    EXPECT_EQ(Wallet().energy, 3);
}

TEST_F(LifeMgrTest, UnlimitedLivesCountDownThenTheClockResumes) {
    SaveManager& save = SaveManager::Instance();
    Wallet().energy = 2;
    Single().lastTime = Now() - 1300;  // one life due at start-up, 100 s into the next
    LifeMgr::Max_Life = 5;
    save.SetUnlimit(3601);
    save.UseOneLife();
    EXPECT_EQ(Wallet().energy, 2) << "no life taken while unlimited";

    // The start-up catch-up still counts the time away; the period shows first.
    LifeMgr* mgr = OpenBar();
    EXPECT_TRUE(mgr->unlimitObj->ActiveSelf());
    EXPECT_FALSE(mgr->lifeTxt->GetNode()->ActiveSelf());
    EXPECT_EQ(TimeText(mgr), "01:00:01");
    Wait(1);
    EXPECT_EQ(TimeText(mgr), "60:00");
    const int livesDuring = Wallet().energy;
    Wait(3599);
    EXPECT_EQ(TimeText(mgr), "00:01");
    EXPECT_EQ(Wallet().energy, livesDuring) << "nothing regenerates while unlimited";
    Wait(1);
    EXPECT_FALSE(Single().unlimitOpen);
    EXPECT_EQ(Single().unlimitNum, 0);
    EXPECT_FALSE(mgr->unlimitObj->ActiveSelf());
    EXPECT_TRUE(mgr->lifeTxt->GetNode()->ActiveSelf());
    Wait(1);
    EXPECT_EQ(Wallet().energy, livesDuring + 1) << "the stood-still clock pays a life at once";
    save.UseOneLife();
    EXPECT_EQ(Wallet().energy, livesDuring) << "lives are taken again";
}

TEST_F(LifeMgrTest, AnUnlimitedPeriodThatEndedWhileAwayIsClosedAtStartUp) {
    SaveManager::Instance().SetUnlimit(1800);
    clock->AdvanceSeconds(1800);
    Wallet().energy = 1;
    Single().lastTime = Now();
    LifeMgr* mgr = OpenBar();
    EXPECT_FALSE(Single().unlimitOpen);
    EXPECT_FALSE(mgr->unlimitObj->ActiveSelf());
    EXPECT_EQ(LifeText(mgr), "1");
    EXPECT_EQ(TimeText(mgr), "20:00");
}

}  // namespace
