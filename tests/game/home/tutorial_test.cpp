// The main screen's first-run tutorial on the real scene "Main" and the first
// room: the buy button, then the Buy of its bubble (which the backdrop cannot
// close), then Play, with the analytics steps sent in the first run only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/host/scripted_host.h"
#include "engine/prefab/scene_files.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "game/home/buy_panel.h"
#include "game/home/main_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/select_panel.h"
#include "game/home/step_mgr.h"
#include "game/match3/guide.h"
#include "support/game_test.h"
#include "support/screen_shot.h"

namespace {

// The fixture loads the real scene Main against a scripted host, whose recorded calls give the
// analytics steps. PlayTutorial drives one whole run; the test calls it twice and moves seen
// between the runs so that Steps reports the later run alone.
class MainTutorialTest : public test::GameTest {
protected:
    void SetUp() override {
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        ASSERT_TRUE(eng::RegisterSceneFile("Main"));
        eng::Scenes::Register("game", [](eng::Scene&) { eng::Node::CreateRect("Canvas"); });
        SaveManager::Instance().InitFirstGameData();
        SaveManager::Instance().GetWalletData().gold = 10000;
        host = std::make_shared<eng::ScriptedHost>(eng::HostScript{});
        eng::SetHost(host);
    }
    // The added 0.5 rounds to the nearest frame: 0.6 s at 0.01 s is 60 frames, even when the
    // division comes out just below 60.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (size_t i = seen; i < host->Calls().size(); ++i) {
            const std::string text = eng::DescribeHostCall(host->Calls()[i]);
            if (text.starts_with("UmEvent(step_")) out.push_back(text);
        }
        return out;
    }
    // One run of the first-run tutorial as the story dialogs lead into it.
    void PlayTutorial(MainPanel* panel) {
        // The panel keeps the guide in m_gradeTip, and this one guide serves the whole run, so the
        // pointer taken here is checked again at the Play step.
        panel->GuideSofaTip();
        Guide* guide = panel->m_gradeTip.Get();
        ASSERT_NE(guide, nullptr);
        StepMgr* room = panel->stepMgr->GetComponent<StepMgr>();
        ASSERT_FALSE(room->openBuys.empty());
        OpenBuyButton* buy = room->openBuys[0].Get();
        // A control counts as highlighted while its node hangs below the guide's node; the checks
        // further down use the same parent test.
        EXPECT_TRUE(buy->GetNode()->IsChildOf(guide->GetNode())) << "the buy button shows above the dim";
        EXPECT_EQ(guide->CutoutCount(), 1);
        RunSeconds(0.6);
        shot.Shoot(Tree().Root(), "tutorial_main_buy_button.png");
        buy->btn_OpenBuy->Press();
        RunSeconds(0.2);
        // The highlight has moved on: the button has left the guide's subtree and the bubble it
        // opened has entered it.
        EXPECT_FALSE(buy->GetNode()->IsChildOf(guide->GetNode()));
        BuyPanel* bubble = buy->buyPanel.Get();
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->GetNode()->IsChildOf(guide->GetNode()));
        EXPECT_TRUE(bubble->isLock) << "a tap on the backdrop cannot close the bubble";
        RunSeconds(0.6);
        shot.Shoot(Tree().Root(), "tutorial_main_buy.png");
        bubble->btn_Buy->Press();
        // No frame runs after the press, so the guide must hide within the press itself. It is
        // only deactivated, and GuidePlay shows it again.
        EXPECT_FALSE(guide->GetNode()->ActiveSelf());
        RunSeconds(1);
        // The variant chooser's OK ends the purchase; dialog 2 then closes into GuidePlay.
        eng::Node* chooser = eng::Node::FindGlobal("SelectPanel");
        ASSERT_NE(chooser, nullptr);
        chooser->GetComponent<SelectPanel>()->OnOKClick();
        RunSeconds(3);
        panel->GuidePlay();
        EXPECT_TRUE(panel->btn_Play->GetNode()->IsChildOf(guide->GetNode()));
        EXPECT_TRUE(guide->GetNode()->ActiveSelf());
        RunSeconds(0.6);
        shot.Shoot(Tree().Root(), "tutorial_main_play.png");
    }

    // Declared first, so it is built before the log and the screen shot and destroyed after them.
    eng::App app;
    eng::LogCapture log{true};
    std::shared_ptr<eng::ScriptedHost> host;
    size_t seen = 0;  // host calls of earlier runs
    test::ScreenShot shot;
};

TEST_F(MainTutorialTest, BuyBubbleBuyThenPlayWithItsStepsInTheFirstRunOnly) {
    // With 1 the run sends its steps; with 2, set below, it sends none.
    SaveManager::Instance().GetSingleData().NewUserOneLogin = 1;
    ASSERT_TRUE(eng::Scenes::Load("Main"));
    RunSeconds(0.05);
    ASSERT_NE(MainPanel::mainPanel, nullptr);
    PlayTutorial(MainPanel::mainPanel);
    // The whole list is compared, so a repeated, extra or reordered step fails too.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"UmEvent(step_3)", "UmEvent(step_4)", "UmEvent(step_5)"}));

    // A second run sends none of them.
    seen = host->Calls().size();
    SaveManager::Instance().GetSingleData().NewUserOneLogin = 2;
    ASSERT_TRUE(eng::Scenes::Load("Main"));
    RunSeconds(0.05);
    // The second load makes a new run, so the panel is read from the static pointer again.
    PlayTutorial(MainPanel::mainPanel);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(log.Count("[warn]") + log.Count("[error]"), 0u);
}

}  // namespace
