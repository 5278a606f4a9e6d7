// The lose popup: the loss booked once (a life, the streak, the pass count),
// retry with the chosen boosters, the video retry, and home.
#include "game/economy/lose_layer.h"

#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/core/life_mgr.h"
#include "tests/game/economy/start_lose_scene.h"

namespace startlose {
namespace {

// Opens the lose popup from its prefab and checks what it does to the saved record, the global
// booster choice and the next scene. Opening it books the loss, and the buttons then lead to the
// level again, to the main screen, to the lives popup or to a video. The video's answers are given
// by calling the popup's callbacks directly, so a test decides when they come and how often. The
// record and Global outlive a popup, so tests set or reset the values they depend on.
class LoseLayerTest : public StartLoseScene {
protected:
    // The level is set before the popup is built, since its title shows it, and the 0.1 s gives
    // the popup time to start.
    LoseLayer* Open(int level = 20) {
        Global::curLevel = level;
        auto* layer = eng::InstantiatePrefab<LoseLayer>(LoseLayer::kPrefab, root);
        EXPECT_NE(layer, nullptr);
        RunSeconds(0.1);
        return layer;
    }
};

TEST_F(LoseLayerTest, TheLossIsBookedOnce) {
    struct Case {
        const char* name;
        int energy;
        bool unlimited;
        bool streak;
        bool pass;
        int energyAfter;
        int winCountAfter;
        int passAfter;
    };
    // In "one life left" the life goes from 1 to 0, the streak from 4 to 0 and the pass count from
    // 0 to 1. A streak that is not open stays at -1, and lives never drop below 0.
    const Case cases[] = {
        {"full lives start the clock", 5, false, false, false, 4, -1, 0},
        {"one life left", 1, false, true, true, 0, 0, 1},
        {"unlimited lives", 3, true, true, false, 3, 0, 0},
        {"no life left after unlimited lives ran out", 0, false, false, false, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass count is not set below, so the old record has to go: the second case leaves it
        // at 1 and the third expects 0.
        SaveManager::DestroyInstance();
        Wallet().energy = c.energy;
        Single().unlimitOpen = c.unlimited;
        Single().winStreakOpen = c.streak;
        Single().winCount = c.streak ? 4 : -1;
        Single().lastTime = 0;
        Global::OpenPassSwitch = c.pass;
        LoseLayer* layer = Open();
        ASSERT_NE(layer, nullptr);
        // A further second of frames would reveal a loss booked again after the opening.
        RunSeconds(1);
        EXPECT_EQ(Wallet().energy, c.energyAfter);
        EXPECT_EQ(Single().winCount, c.winCountAfter);
        EXPECT_EQ(Single().passPlayCount, c.passAfter);
        if (c.energy == LifeMgr::Max_Life) {
            EXPECT_NE(Single().lastTime, 0) << "the life clock starts now";
        }
        EXPECT_EQ(layer->Text_Level->text, "关卡 20");
        eng::Destroy(layer->GetNode());
        RunSeconds(0.05);
    }
    // One report for each of the four cases, even where no life was taken.
    EXPECT_EQ(CallsOf("UMFailLevel").size(), 4u);
}

TEST_F(LoseLayerTest, RetryKeepsTheChoiceAndLoadsTheSameLevelOnce) {
    LoseLayer* layer = Open();
    Press(layer->GetNode(), "bg/tool1");
    Press(layer->GetNode(), "bg/Btn_Play");
    // The first press has already settled the way out, so neither this one nor the close button
    // may add a second scene change.
    Press(layer->GetNode(), "bg/Btn_Play");
    Press(layer->GetNode(), "bg/Btn_Close");
    EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"game"}));
    EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(Global::curLevel, 20);
}

TEST_F(LoseLayerTest, HomeClearsTheChoice) {
    LoseLayer* layer = Open();
    // A booster is chosen first; otherwise the cleared choice at the end would prove nothing.
    Press(layer->GetNode(), "bg/tool0");
    Press(layer->GetNode(), "bg/Btn_Close");
    EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{false, false, false}));
}

TEST_F(LoseLayerTest, TheLastLifeTakenTurnsBothRetriesIntoTheLivesPopup) {
    UseHost(true);
    // Booking the loss takes this life, so both buttons find 0 lives.
    Wallet().energy = 1;
    LoseLayer* layer = Open();
    Press(layer->GetNode(), "bg/Btn_Play");
    Press(layer->GetNode(), "bg/Btn_Video");
    RunSeconds(0.05);
    EXPECT_TRUE(Curtains(layer->GetNode()).empty());
    EXPECT_TRUE(CallsOf("showRewardVideoAd").empty());
    EXPECT_NE(root->FindChild("LifeLayer"), nullptr);
    EXPECT_NE(root->FindChild("LoseLayer"), nullptr) << "the lose popup stays for after the lives were added";
    // The lives are looked at again on each press, so the same popup can retry once there is one.
    Wallet().energy = 1;
    Press(layer->GetNode(), "bg/Btn_Play");
    EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"game"}));
}

TEST_F(LoseLayerTest, TheVideoRetryGrantsOnceAndAVideoThatNeverAnswersBlocksNothing) {
    UseHost(true);
    LoseLayer* layer = Open();
    Press(layer->GetNode(), "bg/Btn_Video");
    EXPECT_EQ(CallsOf("showRewardVideoAd"), (std::vector<std::string>{"failedRetry"}));
    // A closed video grants nothing and leaves the popup open, so the completed answer below still
    // counts.
    layer->onCloseCallBack();
    RunSeconds(0.1);
    EXPECT_FALSE(Global::freeBoosts);
    EXPECT_TRUE(Curtains(layer->GetNode()).empty());

    layer->onCompleteCallBack();
    // A repeated answer must not add a second scene change or a second lose_ad_get event.
    layer->onCompleteCallBack();
    RunSeconds(0.05);
    EXPECT_TRUE(Global::freeBoosts);
    EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"game"}));
    EXPECT_EQ(CallsOf("UmEvent"), (std::vector<std::string>{"lose_ad_click", "lose_ad_get"}));

    // A late answer after the player chose home grants nothing.
    Global::freeBoosts = false;
    eng::Destroy(layer->GetNode());
    layer = Open();
    Press(layer->GetNode(), "bg/Btn_Close");
    // Home has already been chosen, and the flag was cleared above, so only this late answer could
    // set it again.
    layer->onCompleteCallBack();
    RunSeconds(0.05);
    EXPECT_FALSE(Global::freeBoosts);
}

}  // namespace
}  // namespace startlose
