// The bridge's shared rules over a scripted host on the simulated clock: the
// rewarded-video slot and its waiting panel, the first-day counters, the
// interstitial rules and the start-up counters. Host messages are posted by
// the scripted host and handed out on the main thread by the frame's drain.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_inter_face_tool.h"
#include "game/game_registration.h"
#include "support/game_test.h"

namespace {

// Waiting panels on the screen (not counting those already destroyed).
size_t Panels() {
    // The canvas is used without a null check, so the Main scene from SetUp must be loaded first.
    // Only its direct children are counted.
    eng::Node* canvas = eng::Node::FindGlobal("Canvas");
    size_t n = 0;
    for (size_t i = 0; i < canvas->ChildCount(); ++i) {
        const eng::Node* child = canvas->Child(i);
        if (child->Name() == "buyLoad" && !child->IsDestroying()) ++n;
    }
    return n;
}

// A screen asking for videos; it notes what it hears, and whether the
// waiting panel was still up at that moment.
class VideoScreen : public eng::Cloneable<VideoScreen>, public iCabkll {
public:
    // Must be set before any callback arrives, since Note() writes through it; MakeScreen does
    // this. Screens of one test share the list, so it also records the order between them.
    std::vector<std::string>* heard = nullptr;
    std::function<void()> onComplete;  // runs inside onCompleteCallBack

    void onCloseCallBack() override { Note("close"); }
    void onCompleteCallBack() override {
        // The note comes first, so the panel state is recorded before the hook can ask for another
        // video and raise a new panel.
        Note("complete");
        if (onComplete) onComplete();
    }

private:
    void Note(const std::string& what) {
        // Gives, for example, "lives:complete" when the panel is already gone and
        // "lives:close+panel" when it is still up.
        heard->push_back(GetNode()->Name() + ":" + what + (Panels() > 0 ? "+panel" : ""));
    }
};

class SdkInterFaceToolTest : public test::GameTest {
protected:
    void SetUp() override {
        app.SetFixedDelta(0.1);
        RegisterGameComponents();
        eng::Scenes::Register("Main", [](eng::Scene&) { eng::Node::CreateRect("Canvas"); });
        ASSERT_TRUE(eng::Scenes::Load("Main"));
        // Update lets the scripted host post the replies that are due, and Drain then delivers
        // them in the same frame. Swapped, each reply would wait one frame more. The host is
        // looked up each frame, so a test can replace it midway.
        app.AddInputHook([this] {
            eng::TheHost().Update(app.FixedDelta());
            eng::TheHost().Messages().Drain();
        });
    }

    // A scripted host with `answers`; a rewarded video answers `reply` after `delay` s ("" for never).
    eng::ScriptedHost& UseHost(std::map<std::string, int, std::less<>> answers, const std::string& reply = "",
                               double delay = 1.0) {
        eng::HostScript script;
        script.answers = std::move(answers);
        // The reply names its target node, its method and an empty argument, followed by the delay
        // in seconds. With no entry here the host stays silent, and a test can post an answer by
        // hand.
        if (!reply.empty()) script.replies["showRewardVideoAd"] = {{"SDKInterFaceTool", reply, ""}, delay};
        auto host = std::make_shared<eng::ScriptedHost>(std::move(script));
        eng::SetHost(host);
        // A borrowed pointer, good only while that host is installed. Each UseHost call repoints
        // it, so CallNames() then starts from an empty list.
        hostPtr = host.get();
        return *host;
    }
    VideoScreen* MakeScreen(const std::string& name) {
        eng::Node* node = eng::Node::CreateRect(name, eng::Node::FindGlobal("Canvas"));
        auto* screen = node->AddComponent<VideoScreen>();
        screen->heard = &heard;
        return screen;
    }
    // Turns the recorded calls into text in call order, such as "showRewardVideoAd(strength)", so
    // that a test can compare whole sequences.
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const eng::HostCall& call : hostPtr->Calls()) names.push_back(eng::DescribeHostCall(call));
        return names;
    }
    // Adding 0.5 rounds to the nearest frame. 0.3 / 0.1 comes out just under 3 in floating point,
    // and plain truncation would run 2 frames instead of 3.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    // The cast to a reference throws std::bad_cast if the installed clock is not a manual one, so
    // a wrong set-up fails at once.
    static eng::ManualClock& TestClock() { return dynamic_cast<eng::ManualClock&>(eng::Clock()); }
    // Goes through Instance() on each call, so after DestroyInstance() it reads the record back
    // from the file instead of using a stale reference.
    static SingleData& Single() { return SaveManager::Instance().GetSingleData(); }

    // Declared before `app`, so it is destroyed after it and is still there while the app shuts
    // down.
    eng::LogCapture log{true};
    eng::App app;
    eng::ScriptedHost* hostPtr = nullptr;
    std::vector<std::string> heard;
};

// Both conditions are needed, and the order counts: when the build has no ads the switch must not
// even be asked for, which the recorded calls show.
TEST_F(SdkInterFaceToolTest, RewardedVideosAreOfferedOnlyWithAdsAndTheSwitch) {
    struct Case {
        int includeAd, switchOn;
        bool offered;
        bool switchRead;
    };
    for (const Case& c : {Case{0, 1, false, false}, Case{1, 0, false, true}, Case{1, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "isIncludeAd " << c.includeAd << ", switch " << c.switchOn);
        eng::HostScript script;
        script.answers["isIncludeAd"] = c.includeAd;
        // The answer is tied to this one argument, so the case also depends on the right switch
        // name being asked for.
        script.answersByArgument["getSwitchState"]["incentive_ad_2"] = c.switchOn;
        auto host = std::make_shared<eng::ScriptedHost>(std::move(script));
        eng::SetHost(host);
        EXPECT_EQ(SDKApiToolClass::Instance().isShowRewardedAdSwitch(), c.offered);
        const bool read = std::any_of(host->Calls().begin(), host->Calls().end(),
                                      [](const eng::HostCall& call) { return call.method == "getSwitchState"; });
        EXPECT_EQ(read, c.switchRead);
    }
}

TEST_F(SdkInterFaceToolTest, StartUpMakesTheBridgeOnceAndRunsTheFirstDayCounters) {
    UseHost({});
    const int today = eng::Clock().DayOfYear();
    ASSERT_FALSE(std::filesystem::exists(SaveManager::SaveFilePath()));

    SDKApiToolClass::Instance().initAdSDK();
    EXPECT_EQ(Single().NewUserOneLogin, 1);
    EXPECT_EQ(Single().isNewUser, today);
    EXPECT_TRUE(std::filesystem::exists(SaveManager::SaveFilePath())) << "the first start saves its counters";
    // Dropping the store makes the next Single() load from disk, which shows that the counters
    // were saved and not just set.
    SaveManager::DestroyInstance();
    EXPECT_EQ(Single().NewUserOneLogin, 1) << "read back from the file";
    EXPECT_EQ(Single().isNewUser, today);

    // Later start-ups in the same process: no second bridge, the counter stops at 2.
    TestClock().AdvanceSeconds(3 * 86400);
    // The stored day is now three days behind the clock, so the next start-up must treat the 4
    // videos as belonging to another day.
    Single().videoDay = today;
    Single().videoNum = 4;
    SDKApiToolClass::Instance().initAdSDK();
    // The second call checks the cap: the login counter goes 1, 2 and then stays at 2.
    SDKApiToolClass::Instance().initAdSDK();
    EXPECT_EQ(Single().NewUserOneLogin, 2);
    EXPECT_EQ(Single().isNewUser, today) << "the first start's day is kept";
    EXPECT_EQ(Single().videoNum, 0) << "another day resets the daily video count";
    // Three initAdSDK() calls have been made by now, yet the host must have seen a single
    // initSDK().
    const std::vector<std::string> calls = CallNames();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "initSDK()"), 1);
    EXPECT_NE(eng::Node::FindGlobal("SDKInterFaceTool"), nullptr);

    // The reset of videoNum is written only by the next save.
    SaveManager::DestroyInstance();
    // The 4 was set in memory only, so finding it on disk means that start-up saved the login
    // counter before it cleared videoNum. The last start-up wrote nothing more, or a 0 would be
    // here.
    EXPECT_EQ(Single().videoNum, 4);
}

// The two answers differ in order. On completion the panel goes before the requester is told, so a
// reward never runs under it; on closing the requester is told first, which the "+panel" suffix
// records.
TEST_F(SdkInterFaceToolTest, ACompletedVideoRemovesThePanelBeforeTheRewardAndAClosedOneAfter) {
    UseHost({}, "onCompleteCallBack", 2.0);
    SDKApiToolClass::Instance().initAdSDK();
    VideoScreen* screen = MakeScreen("lives");

    SDKApiToolClass::Instance().showRewardedAds("strength", screen);
    EXPECT_EQ(Panels(), 1u) << "the waiting panel covers the screen under Canvas";
    EXPECT_EQ(CallNames().back(), "showRewardVideoAd(strength)");
    // Stops at 1.5 s, before the 2 s reply, and the next run goes on to 2.5 s, past it.
    RunSeconds(1.5);
    EXPECT_TRUE(heard.empty());
    RunSeconds(1.0);
    EXPECT_EQ(heard, std::vector<std::string>{"lives:complete"});
    EXPECT_EQ(Panels(), 0u);

    UseHost({}, "onCloseCallBack", 0.5);
    SDKApiToolClass::Instance().initAdSDK();  // a new host: its messages reach the bridge too
    // Calls the bridge directly instead of through the facade; both ways must lead to the same
    // answer handling.
    SDKInterFaceTool::showRewardVideoAd("preProp", screen);
    RunSeconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"lives:complete", "lives:close+panel"}));
    EXPECT_EQ(Panels(), 0u);

    // An answer with nothing pending does nothing.
    eng::TheHost().Messages().Post({"SDKInterFaceTool", "onCompleteCallBack", ""});
    RunSeconds(0.2);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SdkInterFaceToolTest, AVideoRewardAfterItsScreenWasClosedGrantsNothing) {
    UseHost({}, "onCompleteCallBack", 2.0);
    SDKApiToolClass::Instance().initAdSDK();
    const int today = eng::Clock().DayOfYear();

    // Closed in the very frame the answer comes (not yet freed), and closed long before (freed).
    VideoScreen* sameFrame = MakeScreen("revive");
    SDKApiToolClass::Instance().showRewardedAds("revive", sameFrame);
    // 19 frames bring the time to 1.9 s, just short of the 2 s reply, so the screen is destroyed
    // while its request is still pending.
    RunSeconds(1.9);
    eng::Destroy(sameFrame->GetNode());
    RunSeconds(0.2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Panels(), 0u) << "the panel still goes";
    EXPECT_EQ(Single().isNewUser, today);
    // The count belongs to the player and not to the screen, so it goes up even though nobody is
    // left to receive the reward.
    EXPECT_EQ(Single().NewUserRewardNumber, 1) << "the watched video still counts";

    VideoScreen* gone = MakeScreen("signin");
    SDKApiToolClass::Instance().showRewardedAds("signin", gone);
    // From the next frames on `gone` may dangle, so it is not used again; the test looks only at
    // the list, the panels and the two slots.
    eng::Destroy(gone->GetNode());
    RunSeconds(3.0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Panels(), 0u);
    // The bridge and the facade each hold a requester slot, and both must read as null here, or a
    // later answer could reach a freed screen.
    EXPECT_EQ(SDKInterFaceTool::_cabkll, nullptr);
    EXPECT_EQ(SDKApiToolClass::Instance()._cabkll, nullptr);
}

TEST_F(SdkInterFaceToolTest, AVideoThatNeverAnswersLeavesTheScreenUsable) {
    UseHost({});
    SDKApiToolClass::Instance().initAdSDK();
    VideoScreen* screen = MakeScreen("winGift");
    SDKApiToolClass::Instance().showRewardedAds("winGift", screen);
    // One second before the timeout the panel must still be up; the next 1.5 s end half a second
    // after it.
    RunSeconds(SDKInterFaceTool::kLoadPanelTimeout - 1);
    EXPECT_EQ(Panels(), 1u);
    RunSeconds(1.5);
    EXPECT_EQ(Panels(), 0u) << "the panel gives up waiting";
    EXPECT_TRUE(log.Contains("no answer from the host"));

    // The request is still pending: a late answer still rewards, and a new request works.
    eng::TheHost().Messages().Post({"SDKInterFaceTool", "onCompleteCallBack", ""});
    RunSeconds(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"winGift:complete"});
    SDKApiToolClass::Instance().showRewardedAds("winGift", screen);
    EXPECT_EQ(Panels(), 1u);
}

// There is one slot, and the newest request owns it. The first request is made at 0 s and answered
// at 1.0 s, the second is made at 0.5 s and answered at 1.5 s. The answer at 1.0 s therefore finds
// `second` in the slot and empties it, and the one at 1.5 s finds nothing.
TEST_F(SdkInterFaceToolTest, ASecondRequestReplacesTheFirstRequesterAndItsPanel) {
    UseHost({}, "onCompleteCallBack", 1.0);
    SDKApiToolClass::Instance().initAdSDK();
    VideoScreen* first = MakeScreen("first");
    VideoScreen* second = MakeScreen("second");
    SDKApiToolClass::Instance().showRewardedAds("levelProp", first);
    RunSeconds(0.5);
    SDKApiToolClass::Instance().showRewardedAds("freeBill", second);
    RunSeconds(0.1);
    EXPECT_EQ(Panels(), 1u) << "the first panel does not stay behind";
    RunSeconds(2.0);
    // Both calls are answered; the first answer goes to the second requester, the second finds nothing pending.
    EXPECT_EQ(heard, std::vector<std::string>{"second:complete"});
    EXPECT_EQ(Panels(), 0u);
}

TEST_F(SdkInterFaceToolTest, ARequesterThatAsksAgainInsideItsRewardKeepsTheNewRequest) {
    UseHost({}, "onCompleteCallBack", 1.0);
    SDKApiToolClass::Instance().initAdSDK();
    VideoScreen* screen = MakeScreen("offer");
    int asks = 0;
    screen->onComplete = [&] {
        // Asks again only after the first reward; without the count each completion would start
        // another video and the requests would never end.
        if (++asks == 1) SDKApiToolClass::Instance().showRewardedAds("airplane", screen);
    };
    SDKApiToolClass::Instance().showRewardedAds("airplane", screen);
    RunSeconds(1.1);
    // The new request was made inside the callback. If the bridge emptied its slot or removed the
    // panel after that callback, it would wipe out the new request instead of the finished one.
    EXPECT_EQ(SDKInterFaceTool::_cabkll, screen);
    EXPECT_EQ(Panels(), 1u) << "the new request's panel stays up";
    RunSeconds(1.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"offer:complete", "offer:complete"}));
    EXPECT_EQ(Panels(), 0u);
}

TEST_F(SdkInterFaceToolTest, TheFirstFiveVideosOfTheFirstDaySendTheirEventsAndLaterDaysCountNothing) {
    UseHost({}, "onCompleteCallBack", 0.1);
    SDKApiToolClass::Instance().initAdSDK();
    VideoScreen* screen = MakeScreen("signin");
    // The reply comes after 0.1 s and the run lasts 0.3 s, so each video is finished before the
    // next one is asked for.
    auto watch = [&] {
        SDKApiToolClass::Instance().showRewardedAds("signin", screen);
        RunSeconds(0.3);
    };
    // Keeps only the event calls, since the host also records the start-up and video calls.
    auto events = [&] {
        std::vector<std::string> sent;
        for (const std::string& call : CallNames())
            if (call.starts_with("UmEvent(")) sent.push_back(call);
        return sent;
    };
    // One more than the five that send events: the sixth still raises the count to 6 but must send
    // nothing.
    for (int i = 0; i < 6; ++i) watch();
    EXPECT_EQ(Single().NewUserRewardNumber, 6);
    EXPECT_EQ(events(),
              (std::vector<std::string>{"UmEvent(event_1)", "UmEvent(event_2)", "UmEvent(event_3)", "UmEvent(event_4)",
                                        "UmEvent(event_5)"}));
    SaveManager::DestroyInstance();
    EXPECT_EQ(Single().NewUserRewardNumber, 6) << "each count is saved";

    // One day later the count stays at 6 and no event is added, but the reward itself is still
    // given, which makes seven callbacks in all.
    TestClock().AdvanceSeconds(86400);
    watch();
    EXPECT_EQ(Single().NewUserRewardNumber, 6);
    EXPECT_EQ(events().size(), 5u);
    EXPECT_EQ(heard.size(), 7u);
}

TEST_F(SdkInterFaceToolTest, InterstitialsShowOnlyWhenLoadedAndAdsWereNotRemoved) {
    struct Case {
        bool removeAds;
        int ready;
        std::vector<std::string> calls;
    };
    // The expected calls show where each case stops: with ads removed the host is not asked at
    // all, and with nothing loaded it is asked but no ad is shown.
    const std::vector<Case> cases = {
        {true, 1, {}},
        {false, 0, {"isReadyInterstitialAd()"}},
        {false, 1, {"isReadyInterstitialAd()", "showInterstitialAd(levelWin)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "removeAds " << c.removeAds << ", ready " << c.ready);
        // A fresh host per case keeps earlier calls out of the comparison.
        UseHost({{"isReadyInterstitialAd", c.ready}});
        SaveManager::Instance().GetWalletData().removeAds = c.removeAds;
        SDKApiToolClass::Instance().showInterstitial("levelWin");
        EXPECT_EQ(CallNames(), c.calls);
    }

    // The facade's readiness check loads one when none is ready and returns the second answer.
    UseHost({{"isReadyInterstitialAd", 0}});
    EXPECT_FALSE(SDKApiToolClass::Instance().isReadyInterstitialAd());
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"isReadyInterstitialAd()", "loadInterstitialAd()", "isReadyInterstitialAd()"}));
    UseHost({{"isReadyInterstitialAd", 1}});
    EXPECT_TRUE(SDKApiToolClass::Instance().isReadyInterstitialAd());
    EXPECT_EQ(CallNames(), std::vector<std::string>{"isReadyInterstitialAd()"});
}

TEST_F(SdkInterFaceToolTest, OnlyTheTwoVideoMessagesAreDelivered) {
    // The scripted reply is due after 5 s, far beyond the 0.2 s run, so anything heard could only
    // come from the messages posted below.
    UseHost({}, "onCompleteCallBack", 5.0);
    SDKApiToolClass::Instance().initAdSDK();
    VideoScreen* screen = MakeScreen("lives");
    SDKApiToolClass::Instance().showRewardedAds("strength", screen);
    // Each message is wrong in one way: a method that is not a video answer, another target node,
    // and a method name in the wrong case. Names must match exactly, and a dropped message must
    // leave the pending request and its panel alone.
    for (const eng::HostMessage& m :
         {eng::HostMessage{"SDKInterFaceTool", "Destroy", ""}, eng::HostMessage{"Canvas", "onCompleteCallBack", ""},
          eng::HostMessage{"SDKInterFaceTool", "oncompletecallback", ""}})
        eng::TheHost().Messages().Post(m);
    RunSeconds(0.2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Panels(), 1u);
    EXPECT_EQ(log.Count("dropped"), 3u);
}

TEST_F(SdkInterFaceToolTest, TheForwardedCallsReachTheBridgeUnderTheirNames) {
    // The 8 must come back as a number, while the two 1 answers must come back as true.
    eng::ScriptedHost& host = UseHost({{"getLevelWin", 8}, {"isTestModel", 1}, {"isZeltro", 1}});
    SDKApiToolClass::Instance().initAdSDK();
    EXPECT_EQ(SDKApiToolClass::getLevelWin(), 8);
    EXPECT_TRUE(SDKApiToolClass::isTestModel());
    EXPECT_TRUE(SDKApiToolClass::isZeltro());
    SDKApiToolClass::showToast("再次点击返回退出游戏");
    SDKApiToolClass::exitGame();
    SDKApiToolClass::showUserCenter();
    SDKApiToolClass::goToZeltro();
    SDKInterFaceTool::UMStartLevel("3");
    SDKInterFaceTool::UMFinishLevel("3");
    SDKInterFaceTool::UMFailLevel("4");
    SDKInterFaceTool::onUnlockLevel("4");
    // Comparing the whole list checks names, arguments and order, and also that no forwarder makes
    // an extra call. The toast text must arrive unchanged, non-ASCII characters included.
    EXPECT_EQ(
        CallNames(),
        (std::vector<std::string>{"initSDK()", "getLevelWin()", "isTestModel()", "isZeltro()",
                                  "showToast(再次点击返回退出游戏)", "exitGame()", "showUserCenter()", "goToZeltro()",
                                  "UMStartLevel(3)", "UMFinishLevel(3)", "UMFailLevel(4)", "onUnlockLevel(4)"}));
    for (const eng::HostCall& call : host.Calls()) EXPECT_EQ(call.target, SDKInterFaceTool::sdkInterFaceTool);
}

}  // namespace
