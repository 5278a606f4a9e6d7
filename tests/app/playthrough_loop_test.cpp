// The game's loop played through in process from a fresh data folder: the
// main screen, Play, level 1 won by the greedy bot, the win popup, back on the
// main screen with the coins, and the first step of the first room bought by
// taps; with a save holding enough gold the whole first room is bought and the
// second room is reached. The story dialogs that open on the way (at the first
// start, after the first purchase and after the first room) are skipped by
// their skip button. The checks read the save file the run left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/core/save_records.h"
#include "game/home/main_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/room_config.h"
#include "game/home/step_mgr.h"
#include "game_run.h"
#include "support/game_test.h"

namespace {

// Level 1 (entered at 11 s, after the first-run tutorial) is won by the greedy
// bot (seed 1) well before this much game time.
constexpr int kWinTap = 72;
// The first purchase starts this long after the win popup's tap.
constexpr int kFirstBuy = kWinTap + 8;
// A purchase: coins fly 0.6 s to the chooser, the progress bar takes 1.5 s after OK.
constexpr int kPurchaseSeconds = 7;
// A purchase that pays a gift box: the box jumps 2 s before its reward popup takes a tap.
constexpr int kGiftPurchaseSeconds = 11;

// The first room (house 0, room 0): its steps and costs, in buying order of the script.
const std::vector<std::string> kFirstRoom = {"沙发", "茶几", "绿植", "落地灯", "地毯", "书架", "窗帘", "挂画"};
constexpr int kFirstRoomCost = 450 + 490 + 540 + 580 + 630 + 670 + 720 + 760;
constexpr int kSofaCost = 450;
constexpr int kNewPlayerGold = 500;

struct GameOutput {
    int status = -1;
    std::string out, err;
};

// What the test sees of the main screen, frame by frame.
struct Watch {
    bool sawWin = false;
    std::optional<int> goldBack;       // the wallet when the main screen is back after the win
    std::string room;                  // the room scene on screen at the last frame
    std::vector<std::string> offered;  // steps whose buy buttons are shown at the last frame
    std::string goldCounter;           // the gold counter's text at the last frame

    void Frame() {
        if (eng::Node::FindGlobal("WinLayer")) sawWin = true;
        MainPanel* panel = MainPanel::mainPanel;
        if (!panel) return;
        if (sawWin && !goldBack) goldBack = SaveManager::Instance().GetWalletData().gold;
        if (eng::Node* counter = panel->CounterNode("text_Gold"))
            goldCounter = counter->GetComponent<eng::Text>()->GetText();
        StepMgr* mgr = panel->stepMgr ? panel->stepMgr->GetComponent<StepMgr>() : nullptr;
        room = mgr ? mgr->GetNode()->Name() : "";
        offered.clear();
        if (!mgr) return;
        for (const auto& button : mgr->openBuys) {
            if (button && button->GetNode()->ActiveInHierarchy() && button->step)
                offered.push_back(button->step->stepName);
        }
    }
};

class PlaythroughLoopTest : public test::GameTest {
protected:
    ~PlaythroughLoopTest() override { eng::SetLogThreshold(eng::LogLevel::Warning); }

    std::string Shot(const std::string& name) const { return (Tree().Root() / name).string(); }

    GameOutput Game(const std::string& scriptText, Watch& watch) {
        const std::string script = Tree().Write("script.txt", scriptText).string();
        const std::vector<std::string> args = {"--headless", "--bot", "greedy",       "--seed",        "1",
                                               "--input",    script,  "--screenshot", Shot("last.png")};
        std::ostringstream out, err;
        GameOutput r;
        r.status = RunGame(args, out, err, [&watch] { watch.Frame(); });
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // The record as the next start of the game reads it from the data folder.
    static SaveData SavedRecord() {
        SaveManager::DestroyInstance();
        SaveData saved = SaveManager::Instance().SaveData();
        SaveManager::DestroyInstance();
        return saved;
    }

    // A fresh start: the first story dialog skipped, the first-run tutorial's
    // sofa bought (its button is moved over the tutorial's dim, so it is tapped
    // where it stands), the second dialog skipped, the tutorial's Play (level 1
    // opens at once), the bot's win, the tap on the win popup, and the main
    // screen again with the room and its buy buttons.
    std::string ToTheRoom() const {
        return std::string("at 1 tap-object _skipObj\n") +      //
            "at 2 screenshot " + Shot("main.png") + "\n" +     //
            "at 2.5 tap 770 475\n" +                          //
            "at 3.5 screenshot " + Shot("bubble.png") + "\n" + //
            "at 3.5 tap-object btn_Buy\n" +                   //
            "at 5.5 tap-object btn_OK\n" +                    //
            "at 8.5 screenshot " + Shot("bought.png") + "\n" + //
            "at 9 tap-object _skipObj\n" +                    //
            "at 11 tap-object btn_Play\n" +                   //
            "at " + std::to_string(kWinTap) + " tap-object WinLayer\n" + "at " + std::to_string(kWinTap + 6) +
            " screenshot " + Shot("room.png") + "\n";
    }

    // One purchase from `at` seconds: the first buy button on screen, its price
    // bubble's Buy, and the variant chooser's OK once the coins have flown; with
    // `gift`, the tap on the gift box's reward popup.
    std::string Purchase(int at, bool gift = false) const {
        const auto line = [at](int later, const std::string& what) {
            return "at " + std::to_string(at + later) + " " + what + "\n";
        };
        return line(0, "tap-object btn_OpenBuy") + line(1, "tap-object btn_Buy") + line(3, "tap-object btn_OK") +
            (gift ? line(7, "screenshot " + Shot("gift.png")) + line(8, "tap-object RewardLayer") : "");
    }
};

const RoomData* SavedRoom(const SaveData& saved, size_t house, size_t room) {
    const auto& houses = saved.gameProgress.levelDatas;
    if (house >= houses.size() || room >= houses[house].roomDatas.size()) return nullptr;
    return &houses[house].roomDatas[room];
}

std::vector<std::string> Bought(const RoomData& room) {
    std::vector<std::string> names;
    for (const auto& [name, step] : room.steps) {
        if (step.isUnlock) names.push_back(name);
    }
    return names;
}

TEST_F(PlaythroughLoopTest, FromAFreshStartTheTutorialBuysTheFirstStepAndAWinPaysItsCoins) {
    eng::LogCapture logs(true);
    Watch watch;
    const GameOutput r = Game(ToTheRoom(), watch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("scene: Main\nscene: game\nscene: Main\ngame: ran "), 0u) << r.out;
    EXPECT_EQ(logs.Count("[warn]") + logs.Count("[error]"), 0u) << "the game's own content logs no fault";
    for (const char* shot : {"main.png", "room.png", "bubble.png", "bought.png"}) {
        EXPECT_TRUE(std::filesystem::exists(Shot(shot))) << shot;
    }

    // The sofa took its price from the new player's gold; the win's coins came on top.
    ASSERT_TRUE(watch.goldBack) << "the main screen never came back after the win";
    EXPECT_GT(*watch.goldBack, kNewPlayerGold - kSofaCost);
    const SaveData saved = SavedRecord();
    EXPECT_EQ(saved.walletData.gameLevel, 2);
    EXPECT_EQ(saved.walletData.gold, *watch.goldBack);
    EXPECT_EQ(watch.goldCounter, std::to_string(saved.walletData.gold)) << "the counter shows the wallet";
    EXPECT_EQ(saved.gameProgress.currentRoom, 0);
    EXPECT_EQ(saved.gameProgress.selectRoom, 0);
    const RoomData* room = SavedRoom(saved, 0, 0);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(Bought(*room), std::vector<std::string>{"沙发"});
    EXPECT_EQ(room->steps.size(), kFirstRoom.size());
    // The sofa's children (the rug and the floor lamp) join the shelf on the
    // frontier, each with its button.
    EXPECT_EQ(watch.room, "Scene0");
    std::vector<std::string> offered = watch.offered;
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"书架", "地毯", "落地灯"}));
}

TEST_F(PlaythroughLoopTest, WithEnoughGoldTheFirstRoomIsFinishedAndTheSecondIsReached) {
    {
        auto rich = std::make_unique<SaveData>(NewPlayerSaveData(kClockStart));
        rich->walletData.gold = 10000;
        SaveManager::Instance().saveData = std::move(rich);
        SaveManager::Instance().SaveGameData();
        SaveManager::DestroyInstance();
    }
    std::string script = ToTheRoom();
    int at = kFirstBuy;
    // The sofa was bought in the tutorial; the half-way purchase and the last one pay gift boxes.
    for (size_t bought = 2; bought <= kFirstRoom.size(); ++bought) {
        const bool gift = bought == kFirstRoom.size() / 2 || bought == kFirstRoom.size();
        script += Purchase(at, gift);
        at += gift ? kGiftPurchaseSeconds : kPurchaseSeconds;
    }
    // The last gift box's popup was tapped 3 s before `at`; the room is revealed
    // before it moves on, and the story dialog of the first room comes before the next.
    script += "at " + std::to_string(at + 2) + " screenshot " + Shot("finished.png") + "\n";
    script += "at " + std::to_string(at + 4) + " tap-object _skipObj\n";
    script += "at " + std::to_string(at + 8) + " screenshot " + Shot("second.png") + "\n";
    eng::LogCapture logs(true);
    Watch watch;
    const GameOutput r = Game(script, watch);
    ASSERT_EQ(r.status, 0) << r.err;
    // The next room is built on the same screen: no scene change.
    EXPECT_EQ(r.out.find("scene: Main\nscene: game\nscene: Main\ngame: ran "), 0u) << r.out;
    EXPECT_EQ(logs.Count("[warn]") + logs.Count("[error]"), 0u) << "the game's own content logs no fault";
    EXPECT_TRUE(std::filesystem::exists(Shot("finished.png")));
    EXPECT_TRUE(std::filesystem::exists(Shot("second.png")));

    ASSERT_TRUE(watch.goldBack);
    const SaveData saved = SavedRecord();
    EXPECT_EQ(saved.walletData.gold, *watch.goldBack - (kFirstRoomCost - kSofaCost)) << "the sofa was paid before the win";
    EXPECT_EQ(watch.goldCounter, std::to_string(saved.walletData.gold));
    const RoomData* first = SavedRoom(saved, 0, 0);
    ASSERT_NE(first, nullptr);
    std::vector<std::string> bought = Bought(*first);
    std::sort(bought.begin(), bought.end());
    std::vector<std::string> all = kFirstRoom;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(bought, all);
    EXPECT_EQ(saved.gameProgress.currentLevel, 0);
    EXPECT_EQ(saved.gameProgress.currentRoom, 1);
    EXPECT_EQ(saved.gameProgress.selectLevel, 0);
    EXPECT_EQ(saved.gameProgress.selectRoom, 1);
    const RoomData* second = SavedRoom(saved, 0, 1);
    ASSERT_NE(second, nullptr) << "the second room has its record";
    EXPECT_TRUE(second->isUnlock);
    EXPECT_TRUE(Bought(*second).empty());
    EXPECT_EQ(watch.room, "Scene1");
    EXPECT_EQ(watch.offered, (std::vector<std::string>{"橱柜", "冰箱"}));
}

}  // namespace
