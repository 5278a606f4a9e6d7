// The level scene "game" and its controller: creation from the level file,
// layout, moves and their warnings, the energy meter, the coin counter, the
// hint timer, the end of the scene, and a rejected level file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/host/scripted_host.h"
#include "engine/io/data_folders.h"
#include "engine/prefab/scene_files.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/res/resources.h"
#include "game//core/loading.h"
#include "game/core/save_manager.h"
#include "game/core/video_tool.h"
#include "game/core/asset_text.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/game_registration.h"
#include "game/match3/game_action.h"
#include "game/editor/editer_scene.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/target_layer.h"
#include "support/game_test.h"

namespace {

namespace fs = std::filesystem;

// Runs the level scene against a simulated clock. A test prepares wallet, save data or host first,
// calls Play, then moves time on with RunSeconds or TimeWhen and reads the outcome from the
// controller, the captured log or the host's call list. GoogleTest builds a new fixture for each
// test, but SaveManager and Global are not members of it, so a test that depends on a value there
// writes it before use.
class LevelSceneTest : public test::GameTest {
protected:
    void SetUp() override {
        UseAssetsFrom(fs::path(M3_FIXTURES) / "levels" / "scene");
        // A fixed step turns time into a frame count: 0.45 s is 45 frames. Tolerances such as
        // 0.011 further down are one such frame plus a little rounding.
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test goes on to
        // load "game" when no scene file was registered.
        ASSERT_GE(eng::RegisterSceneFiles(), 1);
    }

    // The player's wallet says `level`; the level scene is loaded and its first frame runs.
    GameControl* Play(int level) {
        // The wallet has to be written before the load, because the controller takes its level
        // from there while the scene starts and overwrites Global::curLevel with it. A test that
        // wants another curLevel sets it after Play.
        SaveManager::Instance().GetWalletData().gameLevel = level;
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot be used
        // in a function that returns a pointer. A failed load therefore still reaches the return
        // below, and callers check the pointer.
        EXPECT_TRUE(eng::Scenes::Load("game"));
        app.RunFrames(1);
        return GameControl::gameControl;
    }
    // The cast truncates, so half a frame is added to round to the nearest count. Without it a
    // quotient that comes out slightly below 45 for 0.45 s would run 44 frames.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    double Now() const { return eng::TicksToSeconds(app.clock().Now()); }
    // Runs frame by frame until `done` holds; the time it first held (or -1).
    double TimeWhen(const std::function<bool()>& done, double limitSeconds) {
        const int frames = static_cast<int>(limitSeconds / app.FixedDelta());
        for (int i = 0; i < frames; ++i) {
            if (done()) return Now();
            app.RunFrames(1);
        }
        return done() ? Now() : -1;
    }
    // Install the host before Play, so that the calls made while the scene starts are recorded and
    // answered by the script. The same object is shared between the engine and the test, which can
    // read its call list afterwards.
    std::shared_ptr<eng::ScriptedHost> UseHost(bool rewardedAds) {
        eng::HostScript script;
        script.answers["isIncludeAd"] = 1;
        script.answersByArgument["getSwitchState"]["incentive_ad_2"] = rewardedAds ? 1 : 0;
        auto host = std::make_shared<eng::ScriptedHost>(script);
        eng::SetHost(host);
        return host;
    }
    static eng::Node* Canvas() { return eng::Scenes::Active().FindRoot("Canvas"); }
    // An empty `arg` accepts a call with whatever arguments. Otherwise the first argument must
    // equal it, and std::get throws if that argument holds something other than a string, so pass
    // `arg` just for methods whose first argument is text.
    static bool Called(const eng::ScriptedHost& host, const std::string& method, const std::string& arg = "") {
        for (const eng::HostCall& call : host.Calls()) {
            if (call.method != method) continue;
            if (arg.empty()) return true;
            if (!call.args.empty() && std::get<std::string>(call.args[0]) == arg) return true;
        }
        return false;
    }

    eng::LogCapture log{true};  // before the app: its teardown may still log
    eng::App app;
};

// One scene carries the whole timeline, from the first frame through the curtain and the goal
// banner to the opening of the input gate. Each section starts at the time the previous one
// reached, so frames added in the middle shift what follows.
TEST_F(LevelSceneTest, LoadingTheSceneBuildsTheControllerFromTheLevelFile) {
    auto host = UseHost(false);
    Global::curLevel = 3;  // whatever was on offer before, the wallet decides
    GameControl* control = Play(8);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(log.Contains("Scenes/game:")) << "the scene file builds cleanly";

    EXPECT_EQ(Global::curLevel, 8);
    EXPECT_EQ(control->Row_InMap, 7);
    EXPECT_EQ(control->Col_InMap, 6);
    EXPECT_EQ(control->m_moveNum, 25);
    EXPECT_EQ(control->m_targetNum, 2);
    EXPECT_EQ(control->m_targetCounts, (std::array<int, 2>{30, 4}));
    EXPECT_EQ(control->m_targetCounts2, (std::array<int, 2>{30, 4}));
    // The first index is x, with Row_InMap as its extent, and the second is y, counted upwards
    // from the bottom. On this 7 by 6 map x runs from 0 to 6 and y from 0 to 5, so [0][5] is the
    // top-left cell.
    EXPECT_EQ(control->ChessBoard_Arr[0][5], GameControl::__Can_Create_);  // top-left
    EXPECT_EQ(control->ChessBoard_Arr[0][0], GameControl::__Can_Fill_);    // bottom-left
    EXPECT_EQ(control->ChessBoard_Arr[6][0], GameControl::__Not_Fill_Create_);
    EXPECT_EQ(control->ChessBoard_Arr[3][3], 0);
    // Cell (10, 10) lies outside the 7 by 6 map, so the status array is larger than the level and
    // its spare cells are set to available too.
    EXPECT_EQ(control->Status_Arr[10][10], GameControl::_Available_);
    EXPECT_EQ(control->m_moveText->GetText(), "25");
    EXPECT_EQ(control->m_lvText->GetText(), "lv 8");
    EXPECT_EQ(control->m_targetBox[0]->Sprite(), "m3game/target/3");
    EXPECT_EQ(control->m_targeText[1]->GetText(), "4");
    // Cells are 80 units apart and the board is centred on the origin: with 7 cells along x the
    // first is at -3 * 80 = -240, and with 6 along y the first is at -2.5 * 80 = -200. The
    // opposite corner mirrors both values.
    EXPECT_EQ(control->GetPoint(0, 0), eng::Vec3(-240, -200, 0));
    EXPECT_EQ(control->GetPoint(6, 5), eng::Vec3(240, 200, 0));

    // The gate stays closed; the helpers, the listener and the timer are there.
    EXPECT_FALSE(control->ControlTouch);
    EXPECT_TRUE(control->gameDown && control->gameClear && control->gameDoObj && control->gameAction &&
                control->gameFinish && control->gameTool && control->gameGuide);
    EXPECT_EQ(control->gameAction->m_actionRoot.Get(), control->m_actionRoot.Get());
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_GET_REWARD), 1u);
    EXPECT_TRUE(control->IsInvoking("OnTimer"));
    EXPECT_TRUE(Called(*host, "UMStartLevel", "8"));
    EXPECT_FALSE(Called(*host, "UmEvent", "step_7"));
    EXPECT_TRUE(Called(*host, "isReadyInterstitialAd"));
    EXPECT_TRUE(Called(*host, "loadInterstitialAd"));  // none was ready

    // The arriving half of the curtain: opaque, then gone after 0.5 s.
    auto* curtain = Canvas()->GetComponentInChildren<Loading>();
    ASSERT_NE(curtain, nullptr);
    // The handle turns false once the node is destroyed, which a raw pointer could not show. With
    // the frame from Play the two checks fall at 0.46 s and 0.56 s, on either side of the 0.5 s
    // fade.
    eng::Handle<eng::Node> curtainNode = curtain->GetNode();
    RunSeconds(0.45);
    EXPECT_TRUE(curtainNode);
    RunSeconds(0.1);
    EXPECT_FALSE(curtainNode);

    // The goal banner shows 1 s after the board was built, and hands over when it has left.
    const double built = 0.01;
    ASSERT_TRUE(control->m_targetLayer);
    eng::Node* banner = control->m_targetLayer->GetNode();
    const double shown = TimeWhen([&] { return banner->ActiveSelf(); }, 2);
    EXPECT_NEAR(shown - built, 1.0, 0.011);
    EXPECT_EQ(control->m_targetLayer->targetBoxs[0]->Sprite(), "m3game/target/3");
    eng::Handle<TargetLayer> layer = control->m_targetLayer;
    const double left = TimeWhen([&] { return !layer; }, 4);
    // Both ends of this span are read once per frame, so each may be a frame late; hence a
    // tolerance of two frames where the check above needs one.
    EXPECT_NEAR(left - shown, 2.6, 0.021);
    EXPECT_FALSE(control->ControlTouch);
    const double open = TimeWhen([&] { return control->ControlTouch; }, 1);
    EXPECT_NEAR(open - shown, 2.9, 0.021);  // nothing to place: input opens 0.3 s later
    EXPECT_EQ(log.Count("sound: target"), 2u);

    // The layers faded in and the panels slid to their places.
    EXPECT_EQ(control->GetComponent<eng::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(control->m_targetBg->AnchoredPosition().x, 18.0f);
    EXPECT_EQ(control->m_toolBg->AnchoredPosition().x, -25.0f);
}

TEST_F(LevelSceneTest, FirstLevelOfTheFirstRunSendsStepSeven) {
    auto host = UseHost(false);
    // Set before Play, because the step event goes out while the scene starts. The level 8 scene
    // in the test above reports its start as well, but without the step event.
    SaveManager::Instance().GetSingleData().NewUserOneLogin = 1;
    ASSERT_NE(Play(1), nullptr);
    EXPECT_TRUE(Called(*host, "UMStartLevel", "1"));
    EXPECT_TRUE(Called(*host, "UmEvent", "step_7"));
}

TEST_F(LevelSceneTest, WideScreensShrinkTheBoardLayers) {
    struct Case {
        int width, height;
        float scale;
    };
    // Past 1.7791667 the expected scale is 0.95 * (16/9) / (width/height). For 1440x720 that is
    // 0.95 * 1.7778 / 2 = 0.8444, and for 2400x1080 it is 0.95 * 1.7778 / 2.2222 = 0.76. At or
    // below the limit 0.95 stays as it is.
    const Case cases[] = {
        {1280, 720, 0.95f},                        // 16:9 keeps the scene's scale
        {1281, 720, 0.95f},                        // exactly 1.7791667 is not wide
        {1440, 720, 0.8444f},                      // 2:1
        {2400, 1080, 0.76f},  {1024, 768, 0.95f},  // narrower screens keep it too
    };
    for (const Case& c : cases) {
        // The size is set before the scene is loaded, since the controller has its scale worked
        // out by the time Play returns. Each case therefore loads the scene afresh.
        eng::Screen::SetSize(c.width, c.height);
        GameControl* control = Play(8);
        ASSERT_NE(control, nullptr);
        EXPECT_NEAR(control->m_winScale, c.scale, 1e-4) << c.width << "x" << c.height;
        for (eng::Node* layer : {control->GetNode(), control->objLayer.Get(), control->m_actionRoot.Get(),
                                 control->m_targetBg.Get(), control->m_toolBg.Get(), control->m_boardLayer.Get()}) {
            EXPECT_NEAR(layer->LocalScale().x, c.scale, 1e-4) << layer->Name();
            EXPECT_NEAR(layer->LocalScale().y, c.scale, 1e-4) << layer->Name();
            EXPECT_EQ(layer->LocalScale().z, 1.0f) << layer->Name();
        }
        // The curtain's logo and the goal banner use the same fit without the board's 0.95.
        const float fit = c.scale / 0.95f;
        eng::Node* logo = Canvas()->GetComponentInChildren<Loading>()->GetNode()->FindChild("logo");
        EXPECT_NEAR(logo->LocalScale().x, fit, 1e-4) << c.width << "x" << c.height;
        // The banner comes up 1 s after the board was built, so its own scale is read after that
        // wait. Its background gives up height and keeps its full width, while the girl shrinks
        // along x as well.
        RunSeconds(1.0);
        ASSERT_TRUE(control->m_targetLayer);
        EXPECT_NEAR(control->m_targetLayer->scale, fit, 1e-4);
        EXPECT_NEAR(control->m_targetLayer->bg->LocalScale().y, fit, 1e-4);
        EXPECT_EQ(control->m_targetLayer->bg->LocalScale().x, 1.0f);
        EXPECT_NEAR(control->m_targetLayer->girl->LocalScale().x, fit, 1e-4);
    }
}

TEST_F(LevelSceneTest, MoveWarningsPlayOnExactlyFiveAndTen) {
    struct Case {
        const char* what;
        int level;
        bool ads;
        bool won;
        int moves;
        // The two expected outcomes: `fiveLeft` means the banner slides in, `videoOffer` means a
        // picture flies out and the video button appears. Both play the same sound, so the sound
        // alone does not tell them apart.
        bool fiveLeft;
        bool videoOffer;
    };
    const Case cases[] = {
        {"a swap down to 5", 8, true, false, 5, true, false},
        {"5 after the win", 8, true, true, 5, false, false},
        {"a swap down to 10", 8, true, false, 10, false, true},
        {"10 on level 5", 5, true, false, 10, false, false},
        {"10 with rewarded ads off", 8, false, false, 10, false, false},
        {"10 after the win", 8, true, true, 10, false, false},
        {"a +2 gift from 9 to 11", 8, true, false, 11, false, false},
        {"stepping from 6 to 4", 8, true, false, 4, false, false},
    };
    for (const Case& c : cases) {
        UseHost(c.ads);
        GameControl* control = Play(8);
        ASSERT_NE(control, nullptr);
        // The board is level 8 in every case; just the number that SetMove looks at changes. It
        // has to be assigned after Play, which would otherwise put the wallet's 8 back.
        Global::curLevel = c.level;
        control->gameFinish->isWin = c.won;
        eng::Node* banner = control->m_5MoveLeft.Get();
        // The log runs on across the cases, so it is emptied here for the sound count below to
        // start from zero.
        log.Clear();

        control->m_moveNum = c.moves;
        control->SetMove();
        EXPECT_EQ(control->m_moveText->GetText(), std::to_string(c.moves)) << c.what;
        EXPECT_EQ(log.Count("sound: m_5left"), (c.fiveLeft || c.videoOffer) ? 1u : 0u) << c.what;
        eng::Node* picture = control->m_actionRoot->FindChild("video_image");
        EXPECT_EQ(picture != nullptr, c.videoOffer) << c.what;
        RunSeconds(0.6);
        // Two samples of the slide: at 0.6 s the banner is at -150 if it was called in, and at 2.2
        // s it is back at its resting height of 115. A banner that was not called reads 115 both
        // times.
        EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, c.fiveLeft ? -150.0f : 115.0f) << c.what;
        RunSeconds(1.6);
        EXPECT_FLOAT_EQ(banner->AnchoredPosition().y, 115.0f) << c.what;
        EXPECT_EQ(control->m_videoTool->ActiveSelf(), c.videoOffer) << c.what;
        if (c.videoOffer) {
            EXPECT_EQ(control->m_videoTool->LocalScale(), eng::Vec3(1, 1, 1));
            EXPECT_EQ(control->m_actionRoot->FindChild("video_image"), nullptr) << "gone after 1.2 s";
            auto* tool = control->m_videoTool->GetComponent<VideoTool>();
            // ASSERT stops the test here if no callback was set, before the next line would call
            // it.
            ASSERT_TRUE(tool->callback);
            tool->callback();
            EXPECT_TRUE(log.Contains("video reward: a fly special"));
        }
    }
}

TEST_F(LevelSceneTest, VideoOfferPictureGrowsAndShrinksAtTheFixedPoint) {
    UseHost(true);
    GameControl* control = Play(8);
    control->m_moveNum = 10;
    control->SetMove();
    eng::Node* picture = control->m_actionRoot->FindChild("video_image");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<eng::Image>()->Sprite(),
              control->m_videoTool->GetComponent<eng::Image>()->Sprite());
    EXPECT_NEAR(picture->WorldPosition().x, 1, 1e-5);
    EXPECT_NEAR(picture->WorldPosition().y, 1, 1e-5);
    // Samples of the picture's life at 0.3, 0.5, 1.0 and 1.25 s: grown to 1.5, back to 1.3, held
    // there, and then destroyed, which the test above puts at 1.2 s.
    RunSeconds(0.3);
    EXPECT_NEAR(picture->LocalScale().x, 1.5f, 1e-5);
    EXPECT_TRUE(control->m_videoTool->ActiveSelf());
    // At this moment the button is active but has scale 0, so ActiveSelf alone does not tell that
    // a player can see it.
    EXPECT_EQ(control->m_videoTool->LocalScale().x, 0.0f) << "the button pops in after 1 s";
    RunSeconds(0.2);
    EXPECT_NEAR(picture->LocalScale().x, 1.3f, 1e-5);
    RunSeconds(0.5);
    EXPECT_NEAR(picture->LocalScale().x, 1.3f, 1e-5);
    RunSeconds(0.25);
    EXPECT_EQ(control->m_actionRoot->FindChild("video_image"), nullptr);
}

TEST_F(LevelSceneTest, CoinsAfterAWin) {
    struct Case {
        int level, difficulty, coins;
    };
    // The sums fit (400 + 50 for each full hundred levels) * (difficulty + 1). Level 250 at
    // difficulty 2 gives (400 + 100) * 3 = 1500. The pairs 99 and 100, and 199 with its single
    // full hundred, guard the integer division.
    const Case cases[] = {{250, 2, 1500}, {99, 0, 400}, {100, 1, 900}, {199, 0, 450}, {1000, 0, 900}, {300, 1, 1100}};
    for (const Case& c : cases) {
        GameControl* control = Play(8);
        ASSERT_NE(control, nullptr);
        Global::curLevel = c.level;
        Global::difficulty = c.difficulty;
        eng::Node* slot0 = control->m_targetBox[0]->GetNode();
        // Switched on beforehand, so that finding it inactive afterwards proves ChangeCoinTarget
        // hid it. The x is kept for a similar reason: the slot may move to y = 39 but not
        // sideways.
        slot0->Find("gou")->SetActive(true);
        const float x = slot0->LocalPosition().x;

        control->ChangeCoinTarget();
        EXPECT_EQ(control->m_coinNum, c.coins) << c.level << "/" << c.difficulty;
        EXPECT_EQ(control->m_targeText[0]->GetText(), std::to_string(c.coins));
        EXPECT_EQ(control->m_targetBox[0]->Sprite(), "m3game/target/0");
        EXPECT_EQ(slot0->LocalPosition(), eng::Vec3(x, 39, 0));
        EXPECT_FALSE(slot0->Find("gou")->ActiveSelf());
        EXPECT_FALSE(control->m_targetBox[1]->GetNode()->ActiveSelf());
        RunSeconds(0.4);
        EXPECT_EQ(slot0->LocalScale(), eng::Vec3(1, 1, 1));
    }
}

TEST_F(LevelSceneTest, EnergyMeterIsOffOnLevelsOneToSeven) {
    GameControl* control = Play(7);
    ASSERT_NE(control, nullptr);
    for (int energy : {500, 970, 5000}) {
        control->m_energy = energy;
        control->SetEnergy();
        // Nine seconds outlast even the largest value: at the 1.6 s per 1000 measured in the next
        // test, 5000 would need 8 s if nothing capped it.
        RunSeconds(9);
        EXPECT_EQ(control->m_energyImage->FillAmount(), 0.0f);
        EXPECT_FALSE(control->m_energyFull);
    }
    EXPECT_FALSE(log.Contains("energy fly released"));
}

TEST_F(LevelSceneTest, EnergyMeterFillsAndAFullOneReleasesOneOrTwoFlies) {
    for (bool goldPass : {false, true}) {
        GameControl* control = Play(8);
        ASSERT_NE(control, nullptr);
        SaveManager::Instance().GetSingleData().buyGoldPass = goldPass;
        eng::Image* fill = control->m_energyImage.Get();

        control->m_energy = 500;
        control->SetEnergy();
        // The fill is energy / 1000 and takes 1.6 s for a whole meter, so 500 arrives at 0.5 after
        // 0.8 s.
        RunSeconds(0.8);
        EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
        EXPECT_FALSE(control->m_energyFull);
        control->m_energy = 960;  // full means above 960
        control->SetEnergy();
        EXPECT_FALSE(control->m_energyFull);

        log.Clear();
        control->m_energy = 970;
        control->SetEnergy();
        EXPECT_TRUE(control->m_energyFull);
        EXPECT_TRUE(control->m_energyFull2);
        // The meter is already full, so this second call must not restart the fill. The release
        // time checked below would otherwise move away from that of 970.
        control->m_energy += 500;
        control->SetEnergy();  // a full meter takes no more
        const double start = Now();
        const double first = TimeWhen([&] { return log.Count("energy fly released") >= 1; }, 3);
        // The time follows from the target, 0.97 * 1.6 = 1.552 s, and not from the distance left,
        // although the fill already stood at 0.5 when 970 was set.
        EXPECT_NEAR(first - start, 0.97 * 1.6, 0.011);
        EXPECT_EQ(control->m_energy, 0);
        EXPECT_FALSE(control->m_energyFull2);
        const double second = TimeWhen([&] { return log.Count("energy fly released") >= 2; }, 1);
        if (goldPass) {
            EXPECT_NEAR(second - first, 0.2, 0.011);
        } else {
            // TimeWhen answers -1 when its limit passes, so a full second without another fly is
            // the proof that one was all.
            EXPECT_EQ(second, -1);
        }
        RunSeconds(0.6);
        EXPECT_FALSE(control->m_energyFull);
        EXPECT_LT(fill->FillAmount(), 0.1f) << "emptied (the fly's landing pass may add a little)";
        EXPECT_EQ(log.Count("energy fly released"), goldPass ? 2u : 1u);
    }
}

TEST_F(LevelSceneTest, EnergyMeterStaysStillAfterTheWin) {
    GameControl* control = Play(8);
    control->gameFinish->isWin = true;
    control->m_energy = 970;
    control->SetEnergy();
    // Longer than the 1.552 s that a fill to 970 takes, so a fill that had started would show
    // here.
    RunSeconds(2);
    EXPECT_FALSE(control->m_energyFull);
    EXPECT_EQ(control->m_energyImage->FillAmount(), 0.0f);
}

TEST_F(LevelSceneTest, HintComesOnTheSixthTickAndNeverWhileParked) {
    GameControl* control = Play(8);
    ASSERT_NE(control, nullptr);
    RunSeconds(0.5);
    control->StartTipAction();
    std::vector<int> ticks;
    for (int tick = 1; tick <= 13; ++tick) {
        RunSeconds(1);
        // Each step of one second stands for one tick, and a growing hint count records its
        // number. Hints on 6 and 12 show that the count starts again after a hint.
        if (log.Count("hint due") > ticks.size()) ticks.push_back(tick);
    }
    EXPECT_EQ(ticks, (std::vector<int>{6, 12}));

    control->StopTipAction();
    // Parking sets the counter to 100 instead of stopping the timer check by check. The 20 s that
    // follow would hold three more hints at one per six ticks.
    EXPECT_EQ(control->ShowTipTime, 100);
    RunSeconds(20);
    EXPECT_EQ(log.Count("hint due"), 2u);
}

TEST_F(LevelSceneTest, RewardsReloadTheTools) {
    GameControl* control = Play(8);
    ASSERT_NE(control, nullptr);
    // Sent through EventMgr and not by a direct call, so the test also covers the listener that
    // the controller registered when the scene started.
    EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, 42);
    EXPECT_EQ(log.Count("tool counts reloaded"), 1u);
}

TEST_F(LevelSceneTest, SeasonMedalShowsWhileThePassIsOn) {
    Global::OpenPassSwitch = true;
    SaveManager::Instance().GetSingleData().passPlayCount = 7;
    GameControl* control = Play(8);
    eng::Handle<eng::Node> jp = control->m_targetBg->FindChild("jp");
    ASSERT_TRUE(jp);
    EXPECT_TRUE(jp->ActiveSelf());
    EXPECT_EQ(jp->GetComponent<eng::Image>()->Sprite(), "ui/pass/medal2");  // medal 2: one pass point
    const float x = jp->LocalPosition().x;
    // Play's frame and these 3.99 s make 4.00 s, the last moment at rest. At 4.80 s the medal is
    // at about -200, and two frames later it is destroyed.
    RunSeconds(3.99);
    EXPECT_FLOAT_EQ(jp->LocalPosition().x, x);  // it stays 4 s
    RunSeconds(0.8);
    ASSERT_TRUE(jp);
    EXPECT_NEAR(jp->LocalPosition().x, -200.0f, 0.1f);
    RunSeconds(0.02);
    EXPECT_FALSE(jp);

    Global::OpenPassSwitch = false;
    control = Play(8);
    // With the switch off the node is still in the scene and can be found; it is merely inactive,
    // unlike the destroyed one above.
    EXPECT_FALSE(control->m_targetBg->FindChild("jp")->ActiveSelf());
}

TEST_F(LevelSceneTest, EndOfTheSceneRemovesTheListenerAndKillsEveryTween) {
    // An empty scene creates no tweens of its own, so the live count of zero below speaks for the
    // old scene alone.
    eng::Scenes::Register("Main", [](eng::Scene&) {});
    GameControl* control = Play(8);
    ASSERT_NE(control, nullptr);
    eng::Node* kept = eng::Node::Create("kept");
    // This node outlives the load and its tween has 10 s to run. Finding it still afterwards shows
    // that leaving the level kills tweens globally, not just those on its own nodes.
    eng::DontDestroyOnLoad(kept);
    eng::Tweens::MoveLocalX(kept, 100, 10);
    EXPECT_GT(eng::Tweens::LiveCount(), 1u);
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_GET_REWARD), 1u);

    ASSERT_TRUE(eng::Scenes::Load("Main"));
    EXPECT_EQ(GameControl::gameControl, nullptr);
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_GET_REWARD), 0u);
    EXPECT_EQ(eng::Tweens::LiveCount(), 0u);
    EXPECT_FALSE(eng::Tweens::IsTweening(kept));
    app.RunFrames(200);  // the timer and the banner's call ended with the scene
    EXPECT_EQ(log.Count("sound: target"), 0u);
    EXPECT_EQ(log.Count("hint due"), 0u);
}

TEST_F(LevelSceneTest, EditorButtonOpensTheEditor) {
    GameControl* control = Play(8);
    control->OnEditerScene();
    app.RunFrames(1);
    EXPECT_EQ(eng::Scenes::Active().Name(), "Editer");
    EXPECT_NE(EditerScene::editer, nullptr);
}

TEST_F(LevelSceneTest, RejectedLevelShowsANoticeAndGoesBack) {
    struct Case {
        int level;
        const char* fault;
    };
    const Case cases[] = {
        {99, "Level file maps/map99 rejected"},             // no such file
        {98, "Level file maps/map98 rejected: malformed"},  // broken JSON
        {97, "Level file maps/map97 rejected"},             // three goals
        {0, "Level file maps/map0 rejected"},               // a wallet that says level 0
    };
    eng::Scenes::Register("Main", [](eng::Scene&) {});
    for (const Case& c : cases) {
        log.Clear();
        GameControl* control = Play(c.level);
        // A rejected file still leaves a controller in the scene. What is missing is the rest of
        // the level, so the pointer alone does not mean that it can be played.
        ASSERT_NE(control, nullptr) << c.level;
        EXPECT_TRUE(log.Contains(c.fault)) << c.level;
        EXPECT_TRUE(log.Contains("level scene: level " + std::to_string(c.level) + " cannot be played"));

        eng::Node* notice = Canvas()->FindChild("LevelFileNotice");
        ASSERT_NE(notice, nullptr);
        const std::string text = notice->GetComponentInChildren<eng::Text>()->GetText();
        EXPECT_EQ(text, "关卡文件有误（第" + std::to_string(c.level) + "关）");
        EXPECT_EQ(text.find("rejected"), std::string::npos) << "the technical message stays in the log";
        EXPECT_EQ(notice->SiblingIndex(), static_cast<int>(Canvas()->ChildCount()) - 1) << "on top of the curtain";

        // Nothing else of the level runs.
        EXPECT_FALSE(control->m_targetLayer);
        EXPECT_FALSE(control->IsInvoking("OnTimer"));
        EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_GET_REWARD), 0u);
        EXPECT_FALSE(control->ControlTouch);

        // Play's frame makes this 1.91 s, and the next step 2.11 s, so the return to "Main" is
        // pinned to about 2 s after the load.
        RunSeconds(1.9);
        EXPECT_EQ(eng::Scenes::Active().Name(), "game");
        RunSeconds(0.2);
        EXPECT_EQ(eng::Scenes::Active().Name(), "Main");
        EXPECT_EQ(log.Count("sound: target"), 0u);
        EXPECT_EQ(log.Count("hint due"), 0u);
    }
}

// The game ships the home screen, so a rejected level goes back to it.
TEST_F(LevelSceneTest, RejectedLevelFallsBackToTheHomeScreen) {
    // "Main" is not registered here, unlike in the test above, so it has to come from the scene
    // files registered in SetUp.
    GameControl* control = Play(99);
    ASSERT_NE(control, nullptr);
    RunSeconds(2.1);
    EXPECT_EQ(eng::Scenes::Active().Name(), "Main");
}

}  // namespace
