// The win popup on the simulated clock: the booking of a won level in one call,
// the tap that is accepted only after a second, the ten coins counting the
// gold up, the return to "Main", the video button by level and switch, the
// video's 15 diamonds, and the analytics the popup sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/host/scripted_host.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/core/save_format.h"
#include "game/core/save_manager.h"
#include "game/economy/win_layer.h"
#include "game/game_registration.h"
#include "game/match3/level_end_popups.h"
#include "support/game_test.h"

namespace {

// Opens the popup on a bare canvas in the "game" scene and drives it frame by frame on the
// simulated clock. Results are read from the globals, the wallet, the decoded save file and the
// calls recorded by a scripted host. A test that looks at host calls must run UseHost before
// OpenWin, because the popup may report as soon as it opens.
class WinLayerTest : public test::GameTest {
protected:
    void SetUp() override {
        // A step of 0.01 s makes the short waits in these tests, such as 0.02 s, whole numbers of
        // frames.
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        for (const char* name : {"game", "Main"}) {
            eng::Scenes::Register(name, [this, name](eng::Scene&) {
                ++builds[name];
                eng::Node::CreateRect("Canvas");
            });
        }
        ASSERT_TRUE(eng::Scenes::Load("game"));
        // Loading "game" above has already counted itself; clearing leaves just the loads caused
        // by a test.
        builds.clear();
        SaveManager::Instance().InitFirstGameData();
    }

    // A host whose videos are on (or off) and which records every call.
    eng::ScriptedHost& UseHost(bool videos) {
        eng::HostScript script;
        script.answers["isIncludeAd"] = 1;
        // The same switch is answered in both cases, with 1 or 0, so "videos off" is an explicit
        // answer and not a missing one.
        script.answersByArgument["getSwitchState"]["incentive_ad_2"] = videos ? 1 : 0;
        auto host = std::make_shared<eng::ScriptedHost>(script);
        eng::SetHost(host);
        // host_ does not own the host. The local shared pointer ends with this call, so host_
        // relies on the one given to SetHost, and a later UseHost replaces both.
        host_ = host.get();
        return *host;
    }
    static std::string Text(const eng::HostArg& arg) {
        // The pointer form of get_if yields null for another type, so a non-string argument
        // becomes a visible mismatch in a comparison and does not throw.
        const auto* text = std::get_if<std::string>(&arg);
        return text ? *text : "<object>";
    }
    // Filters the recorded calls down to the first argument of "UmEvent", in call order. Without a
    // host the list is empty, which is indistinguishable from a popup that sent nothing.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        if (!host_) return out;
        for (const eng::HostCall& call : host_->Calls()) {
            if (call.method == "UmEvent" && !call.args.empty()) out.push_back(Text(call.args[0]));
        }
        return out;
    }
    std::vector<std::string> Calls(const std::string& method) const {
        std::vector<std::string> out;
        if (!host_) return out;
        for (const eng::HostCall& call : host_->Calls()) {
            // A call without arguments is kept as an empty string, so the size of the result is
            // still the number of calls.
            if (call.method == method) out.push_back(call.args.empty() ? "" : Text(call.args[0]));
        }
        return out;
    }

    static eng::Node* Canvas() { return eng::Scenes::Active().FindRoot("Canvas"); }
    // The level end's own way in: the win popup through the installed popups.
    WinLayer* OpenWin(int level, int coins) {
        // The level is held in two places, and the booking moves both on, so both have to start at
        // the won level.
        Global::curLevel = level;
        SaveManager::Instance().GetWalletData().gameLevel = level;
        LevelEndPopups::Current().OpenWin(Canvas(), coins);
        // The popup is looked up by name under the canvas. A popup left over from an earlier row
        // could be found in place of the new one, so the row loops need their Destroy and the
        // frames after it.
        eng::Node* node = Canvas()->FindChild("WinLayer");
        EXPECT_NE(node, nullptr);
        return node ? node->GetComponent<WinLayer>() : nullptr;
    }
    // Adding 0.5 before the cast rounds to the nearest frame. 1.1 / 0.01 may come out a hair under
    // 110 in floating point, and plain truncation would then lose a frame.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    static void Tap(WinLayer* win) { win->GetComponent<eng::Button>()->Press(); }
    static std::string Shown(const eng::Handle<eng::Text>& text) { return text ? text->GetText() : "<none>"; }
    static std::filesystem::path SaveFile() { return SaveManager::SaveFilePath(); }
    // Reads the record back from disk, independent of the one in memory. Null means that the file
    // could not be opened or that decoding gave no data.
    static std::unique_ptr<SaveData> SavedRecord() {
        std::ifstream in(SaveFile(), std::ios::binary);
        if (!in) return nullptr;
        // The braces pick the iterator-range constructor, since stream iterators cannot be
        // elements of a byte list. They also keep the line from being parsed as a function
        // declaration.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return DecodeSaveData(bytes).data;
    }

    std::map<std::string, int> builds;
    // Members are destroyed in reverse order, so the log capture and the build counts outlive the
    // app declared after them.
    eng::LogCapture log{true};
    eng::App app;
    eng::ScriptedHost* host_ = nullptr;
};

// One win booked in one call: coins, level, streak and pass experience, saved
// at once; the popup shows the figures from before the credit.
TEST_F(WinLayerTest, TheWinIsBookedInOneCallAndSaved) {
    struct Row {
        const char* what;
        bool streakOpen;
        int winCount;
        bool pass;
        int passPlayCount;
        int wantWinCount;
        // Every row starts with 10 pass experience. With the pass on, the gain is 3 less one for
        // each failed attempt but at least 1: 0, 1 and 2 attempts give 13, 12 and 11, and 5
        // attempts still give 11. With the pass off it stays 10.
        int wantPassExp;
    };
    const Row rows[] = {
        {"streak closed, pass off", false, -1, false, 0, -1, 10},
        {"streak open", true, 2, false, 0, 3, 10},
        {"pass, no failed attempt", false, -1, true, 0, -1, 13},
        {"pass, one failed attempt", false, -1, true, 1, -1, 12},
        {"pass, two failed attempts", false, -1, true, 2, -1, 11},
        {"pass, five failed attempts", true, 0, true, 5, 1, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The file goes first, so the record read back below must have been written by this row's
        // booking.
        std::filesystem::remove(SaveFile());
        SaveManager& save = SaveManager::Instance();
        save.GetWalletData().gold = 300;
        save.GetWalletData().diamond = 7;
        save.GetSingleData().winStreakOpen = row.streakOpen;
        save.GetSingleData().winCount = row.winCount;
        save.GetSingleData().passExp = 10;
        save.GetSingleData().passPlayCount = row.passPlayCount;
        Global::OpenPassSwitch = row.pass;
        // Reset in each row, because the previous booking left it true and the check below would
        // pass without a new one.
        Global::playNext = false;

        WinLayer* win = OpenWin(12, 40);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(Global::curLevel, 13);
        EXPECT_EQ(save.GetWalletData().gameLevel, 13);
        EXPECT_EQ(save.GetWalletData().gold, 340);
        EXPECT_EQ(save.GetSingleData().winCount, row.wantWinCount);
        EXPECT_EQ(save.GetSingleData().passExp, row.wantPassExp);
        EXPECT_EQ(save.GetSingleData().passPlayCount, row.passPlayCount) << "the home bars reset the count";
        EXPECT_TRUE(Global::playNext);
        EXPECT_EQ(Shown(win->text_Coin), "300");
        EXPECT_EQ(Shown(win->text_Diamond), "7");
        EXPECT_EQ(Shown(win->text_GetCoin), "40");
        EXPECT_EQ(win->preCoin, 300);
        const std::unique_ptr<SaveData> saved = SavedRecord();
        ASSERT_NE(saved, nullptr) << "the booking saves";
        EXPECT_EQ(*saved, save.SaveData());

        // A second booking of the same popup changes nothing.
        win->SetCoinNum(40);
        EXPECT_EQ(save.GetWalletData().gold, 340);
        EXPECT_EQ(Global::curLevel, 13);

        // Nothing more is saved by the popup: not at start-up, not by the taps.
        std::filesystem::remove(SaveFile());
        // 1.1 s takes the popup past the first second, so the tap below is accepted and the exit
        // really begins before the file is checked.
        RunSeconds(1.1);
        Tap(win);
        RunSeconds(1.0);
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));
        eng::Destroy(win->GetNode());
        // Two frames let the destruction finish before the next row opens its popup.
        RunSeconds(0.02);
    }
}

TEST_F(WinLayerTest, ATapCountsOnlyAfterASecondAndLeadsToMainTwoSecondsLater) {
    SaveManager::Instance().GetWalletData().gold = 100;
    WinLayer* win = OpenWin(12, 400);
    ASSERT_NE(win, nullptr);
    RunSeconds(0.5);
    Tap(win);
    EXPECT_FALSE(win->isTouch) << "a tap in the first second does nothing";
    RunSeconds(0.6);
    Tap(win);
    EXPECT_TRUE(win->isTouch);
    Tap(win);  // a second tap starts nothing more

    // The coins land at ii x 0.1 + 0.8 s: the counter counts 45 a coin, whatever
    // was won, and the tenth coin shows the wallet's gold.
    std::vector<std::string> seen;
    // 200 frames are 2 s, longer than the last coin needs. Text that stays the same is recorded
    // once, so the list holds the counter's changes and not its frames.
    for (int frame = 0; frame < 200; ++frame) {
        app.RunFrames(1);
        const std::string now = Shown(win->text_Coin);
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    // From 100, nine coins of 45 lead to 505. The tenth sets the real wallet gold, 100 + 400 =
    // 500, so the last step goes down.
    const std::vector<std::string> want = {"100", "145", "190", "235", "280", "325", "370", "415", "460", "505", "500"};
    EXPECT_EQ(seen, want);
    RunSeconds(0.4);  // 2 s after the tap the curtain starts; it loads 0.5 s later
    EXPECT_EQ(builds["Main"], 0);
    // The tap was 2.4 s ago before this wait and 2.6 s ago after it, which brackets the load at
    // 2.5 s.
    RunSeconds(0.2);
    EXPECT_EQ(builds["Main"], 1);
    EXPECT_EQ(eng::Scenes::Active().Name(), "Main");
}

// The video button: only from the sixth level on (a win of levels 1 to 4 uses
// the compact layout) and only when rewarded videos are offered.
TEST_F(WinLayerTest, TheVideoButtonByLevelAndSwitch) {
    struct Row {
        int levelWon;
        bool videos;
        bool shown;
    };
    // Winning level 5 opens level 6, the first one with the button, while a win of level 4 hides
    // it even with videos on.
    for (const Row row : {Row{4, true, false}, Row{5, true, true}, Row{5, false, false}, Row{20, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(row.levelWon) + (row.videos ? ", videos on" : ", videos off"));
        // A fresh host per row starts with no recorded calls, so the exact one-element lists below
        // hold for this row alone.
        UseHost(row.videos);
        WinLayer* win = OpenWin(row.levelWon, 10);
        ASSERT_NE(win, nullptr);
        RunSeconds(1.1);
        eng::Node* video = win->videoBtn->GetNode();
        EXPECT_EQ(video->ActiveSelf(), row.shown);
        if (row.shown) {
            // By 1.1 s the button must have reached full size, not merely be active.
            EXPECT_FLOAT_EQ(video->LocalScale().x, 1);
        }
        const float goodjobY = win->GetNode()->FindChild("goodjob")->AnchoredPosition().y;
        const float textY = win->GetNode()->FindChild("Text")->AnchoredPosition().y;
        if (row.levelWon <= 4) {
            EXPECT_FLOAT_EQ(goodjobY, 175);
            EXPECT_FLOAT_EQ(win->GetNode()->FindChild("WinCoin")->AnchoredPosition().y, 7);
            EXPECT_FLOAT_EQ(textY, -105);
        } else {
            EXPECT_NE(goodjobY, 175);
        }
        // The two reports differ by one: after a win of level 5, "6" is unlocked and "5" is
        // finished.
        EXPECT_EQ(Calls("onUnlockLevel"), std::vector<std::string>{std::to_string(row.levelWon + 1)});
        EXPECT_EQ(Calls("UMFinishLevel"), std::vector<std::string>{std::to_string(row.levelWon)});
        eng::Destroy(win->GetNode());
        RunSeconds(0.02);
    }
}

// A completed video before any tap adds 15 diamonds (not saved here), starts
// the exit, and the diamond counter shows them when the icon lands.
TEST_F(WinLayerTest, ACompletedVideoAddsDiamondsAndStartsTheExit) {
    UseHost(true);
    SaveManager::Instance().GetWalletData().diamond = 20;
    WinLayer* win = OpenWin(10, 10);
    ASSERT_NE(win, nullptr);
    RunSeconds(0.7);
    win->videoBtn->Press();
    EXPECT_EQ(Calls("showRewardVideoAd"), std::vector<std::string>{"winGift"});
    // The script holds no reply to the video request, so the test plays the host's answer by
    // calling the popup's callbacks itself.
    win->onCloseCallBack();
    RunSeconds(0.1);
    EXPECT_FALSE(win->isTouch) << "a video closed without reward changes nothing";
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, 20);

    // Opening the popup has already saved the booking. Removing that file lets the check further
    // down see a save made by the reward.
    std::filesystem::remove(SaveFile());
    win->onCompleteCallBack();
    RunSeconds(0.01);
    EXPECT_FALSE(win->isTouch) << "the reward comes 0.02 s later";
    RunSeconds(0.02);
    EXPECT_TRUE(win->isTouch);
    // The wallet has 20 + 15 = 35 at once, while the text keeps 20 until the icon lands. The two
    // must be checked apart.
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, 35);
    EXPECT_FALSE(win->videoBtn->GetNode()->ActiveSelf());
    EXPECT_EQ(Shown(win->text_Diamond), "20");
    RunSeconds(1.0);
    EXPECT_EQ(Shown(win->text_Diamond), "35");
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the diamonds wait for the next save";
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "win_ad_click"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "win_ad_get"), 1);
    // About 2.6 s have now passed since the completed video, beyond the 2.5 s that the exit takes
    // from the accepted reward.
    RunSeconds(1.6);
    EXPECT_EQ(builds["Main"], 1);
}

TEST_F(WinLayerTest, FunnelAndFirstDayEvents) {
    struct Row {
        const char* what;
        int levelWon;
        int newUserOneLogin;
        bool firstDay;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {"first run, level 1", 1, 1, false, {"step_8"}},
        {"later run, level 1", 1, 2, false, {}},
        {"first day, level 4", 4, 0, true, {"event_6"}},
        {"first day, level 7", 7, 0, true, {"event_7"}},
        {"first day, level 11", 11, 0, true, {"event_8"}},
        {"first day, level 17", 17, 0, true, {"event_9"}},
        {"first day, level 5", 5, 0, true, {}},
        {"another day, level 4", 4, 0, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        UseHost(false);
        SingleData& single = SaveManager::Instance().GetSingleData();
        single.NewUserOneLogin = row.newUserOneLogin;
        // The field holds a day of the year. Adding 1 makes it differ from today, which stands for
        // a player who did not begin today.
        single.isNewUser = eng::Clock().DayOfYear() + (row.firstDay ? 0 : 1);
        WinLayer* win = OpenWin(row.levelWon, 10);
        ASSERT_NE(win, nullptr);
        RunSeconds(0.05);
        // The whole list is compared, so an additional event fails a row just as a missing one
        // does.
        EXPECT_EQ(Events(), row.want);
        eng::Destroy(win->GetNode());
        RunSeconds(0.02);
    }
}

}  // namespace
