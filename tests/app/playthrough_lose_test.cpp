// A lost level played through the running game, in process: the main screen's
// play button, the level start popup, a level the bot cannot win (one move,
// goals out of reach), a revive by rewarded video through the scripted host,
// a second loss, giving up, the lose popup and its retry. Afterwards the save
// file holds one life less and the reset win streak, and nothing else of the
// wallet has moved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/app_pause.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/core/global.h"
#include "game/core/life_mgr.h"
#include "game/core/save_manager.h"
#include "game/match3/game_control.h"
#include "game_run.h"
#include "support/game_test.h"

namespace {

constexpr int kLevel = 7;

// The shipped level 7 with one move and goals no bot reaches in the few moves a
// revive adds, so that the level is lost through the real level end.
std::string OneMoveLevel() {
    std::ifstream in(std::filesystem::path(M3_ASSET_ROOT) / "maps" / ("map" + std::to_string(kLevel) + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::string map = text.str();
    const auto replace = [&map](const std::string& from, const std::string& to) {
        const size_t at = map.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        map.replace(at, from.size(), to);
    };
    replace("\"move\":29", "\"move\":1");
    replace("{\"type\":4,\"num\":22}", "{\"type\":4,\"num\":99}");
    replace("{\"type\":6,\"num\":22}", "{\"type\":6,\"num\":99}");
    return map;
}

// Rewarded videos are on and every one completes 2 s after it is asked for.
constexpr const char* kHostScript = R"({
  "answers": { "isIncludeAd": true, "getSwitchState": { "incentive_ad_2": true } },
  "replies": { "showRewardVideoAd": { "object": "SDKInterFaceTool", "method": "onCompleteCallBack", "delay": 2.0 } }
})";

class PlaythroughLoseTest : public test::GameTest {
protected:
    ~PlaythroughLoseTest() override {
        eng::ReportApplicationPause(false);
        eng::SetLogThreshold(eng::LogLevel::Warning);
    }
};

// When each screen of the play-through was first seen, in game seconds.
struct Seen {
    std::vector<double> reviveOffers;  // each time a revive offer opened
    std::optional<double> losePopup, retryLevel;
    bool reviveHadVideo[2] = {false, false};
};

TEST_F(PlaythroughLoseTest, ALostLevelRevivedByVideoLostAgainAndRetriedCostsOneLife) {
    UseAssetsFrom(Tree().Root() / "overlay");
    Tree().Write("overlay/maps/map" + std::to_string(kLevel) + ".txt", OneMoveLevel());
    constexpr int kGold = 1234, kDiamonds = 56;
    {
        SaveManager& save = SaveManager::Instance();
        save.LoadGameData();
        WalletData& wallet = save.GetWalletData();
        wallet.gameLevel = kLevel;
        wallet.energy = LifeMgr::Max_Life;
        wallet.gold = kGold;
        wallet.diamond = kDiamonds;
        SingleData& single = save.GetSingleData();
        single.winStreakOpen = true;
        single.winCount = 1;
        single.NewUserOneLogin = 2;  // not the first run
        single.storySection = 2;     // the first-run dialogs and tutorial are behind the player
        save.SaveGameData();
    }
    const WalletData walletBefore = SaveManager::Instance().GetWalletData();
    const int passPlaysBefore = SaveManager::Instance().GetSingleData().passPlayCount;
    SaveManager::DestroyInstance();

    const std::string host = Tree().Write("host.json", kHostScript).string();
    const std::string shots = Tree().Root().string();
    // The level's one move (and the streak's two) are gone well before 20 s, the
    // video revive's three before 45 s.
    const std::string input = Tree()
                                  .Write("input.txt",
                                         "at 2 tap-object btn_Play\n"
                                         "at 4 screenshot " +
                                             shots +
                                             "/start.png\n"
                                             "at 4 tap-object Btn_Play\n"
                                             "at 20 screenshot " +
                                             shots +
                                             "/revive.png\n"
                                             "at 20 tap-object Btn_Free\n"
                                             "at 45 tap-object Btn_Close\n"
                                             "at 47 screenshot " +
                                             shots +
                                             "/lose.png\n"
                                             "at 48 tap-object Btn_Play\n")
                                  .string();
    Seen seen;
    bool offerOpen = false, paused = false;
    const auto watch = [&] {
        const double now = eng::Time::unscaledTime();
        eng::Node* offer = eng::Node::FindGlobal("FuhuoLayer");
        if (offer && !offerOpen && seen.reviveOffers.size() < 2) {
            eng::Node* video = offer->Find("bg/Btn_Free");
            seen.reviveHadVideo[seen.reviveOffers.size()] = video && video->ActiveInHierarchy();
            seen.reviveOffers.push_back(now);
        }
        offerOpen = offer != nullptr;
        const bool lose = eng::Node::FindGlobal("LoseLayer") != nullptr;
        if (!seen.losePopup && lose) seen.losePopup = now;
        // The lose popup goes with its scene: a level controller after it is the retry's.
        if (seen.losePopup && !lose && !seen.retryLevel && GameControl::gameControl) seen.retryLevel = now;
        // The player leaves the app during the retry: the game saves on the way to the background.
        if (seen.retryLevel && !paused) {
            paused = true;
            eng::ReportApplicationPause(true);
            eng::ReportApplicationPause(false);
        }
    };
    std::ostringstream out, err;
    const int status = RunGame({"--headless", "--host", "scripted", host, "--bot", "greedy", "--seed", "1", "--input",
                                input, "--screenshot", shots + "/last.png"},
                               out, err, watch);
    ASSERT_EQ(status, 0) << err.str();

    // Main, the level from the start popup, and the retry straight into the level again.
    EXPECT_EQ(out.str().find("scene: Main\nscene: game\nscene: game\n"), 0u) << out.str();
    EXPECT_EQ(out.str().find("scene: Main", 1), std::string::npos) << out.str();
    ASSERT_EQ(seen.reviveOffers.size(), 2u);
    EXPECT_LT(seen.reviveOffers[0], 20);
    EXPECT_LT(seen.reviveOffers[1], 45);
    EXPECT_TRUE(seen.reviveHadVideo[0]);
    EXPECT_FALSE(seen.reviveHadVideo[1]) << "one video revive a level";
    ASSERT_TRUE(seen.losePopup);
    EXPECT_GT(*seen.losePopup, 45);
    ASSERT_TRUE(seen.retryLevel);
    EXPECT_GT(*seen.retryLevel, 48);
    for (const char* shot : {"start.png", "revive.png", "lose.png"}) {
        EXPECT_TRUE(std::filesystem::exists(Tree().Root() / shot)) << shot;
    }

    // The record on disk: one life less and its clock started, the streak reset,
    // the rest of the wallet as it was (the revive was the free one).
    SaveManager::DestroyInstance();
    SaveManager& save = SaveManager::Instance();
    save.LoadGameData();
    const WalletData& wallet = save.GetWalletData();
    EXPECT_EQ(wallet.energy, LifeMgr::Max_Life - 1);
    EXPECT_EQ(wallet.gold, walletBefore.gold);
    EXPECT_EQ(wallet.diamond, walletBefore.diamond);
    EXPECT_EQ(wallet.gameLevel, kLevel);
    EXPECT_EQ(wallet.toolNums, walletBefore.toolNums);
    const SingleData& single = save.GetSingleData();
    EXPECT_GE(single.lastTime, kClockStart);
    EXPECT_LE(single.lastTime, kClockStart + 120);
    EXPECT_EQ(single.winCount, 0);
    EXPECT_TRUE(single.winStreakOpen);
    EXPECT_EQ(single.passPlayCount, passPlaysBefore + (Global::OpenPassSwitch ? 1 : 0));
    EXPECT_EQ(Global::curLevel, kLevel);
}

}  // namespace
