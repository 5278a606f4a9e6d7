// The season pass and the gold pass on a headless screen: the season table,
// level-ups over wins, claims, the gold pass granted once, the end
// of a season across a restart, the lives maximum and the level's medal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/core/jiangpai.h"
#include "game/core/life_mgr.h"
#include "game/economy/buy_gold_pass.h"
#include "game/economy/economy_scene.h"
#include "game/economy/season_layer.h"
#include "game/economy/season_pass.h"
#include "support/screen_shot.h"

namespace {

class PassTest : public economy::EconomyScene {
protected:
    PassTest() {
        SeasonTable::ClearCache();
        SetDay(20);
        Global::curLevel = 40;
    }
    ~PassTest() override { SeasonTable::ClearCache(); }

    void SetDay(int dayOfYear) {
        eng::LocalDateTime t;
        t.year = 2025;
        t.month = 1;
        t.day = 1;
        t.hour = 12;
        clock->Set(t);
        clock->AdvanceSeconds(int64_t{dayOfYear - 1} * 86400);
        Global::netDayOfYear = 0;  // read again, as a new run would
    }

    // A new process: the record is read back from the file.
    void Restart() {
        SaveManager::DestroyInstance();
        Global::Reset();
        Global::curLevel = 40;
        LifeMgr::Max_Life = 5;
        SeasonTable::ClearCache();
    }

    SeasonLayer* OpenSeason() {
        eng::Node* node = SeasonPass::Open(root);
        RunSeconds(0.2);
        return node ? node->GetComponent<SeasonLayer>() : nullptr;
    }
    // Opens the screen, lets any level-up run to its save, and closes it.
    void OpenAndClose() {
        SeasonLayer* layer = OpenSeason();
        ASSERT_NE(layer, nullptr);
        RunSeconds(7);
        layer->OnCloseClick();
        RunSeconds(0.1);
    }
    eng::Node* Child(const std::string& name) const {
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            if (root->Child(i)->Name() == name && !root->Child(i)->IsDestroying()) return root->Child(i);
        }
        return nullptr;
    }
    static std::string TextOf(const eng::Handle<eng::Text>& text) { return text ? text->GetText() : "<none>"; }
    static bool Claimable(const PassItem* cell) { return cell->btnClaim->GetNode()->ActiveSelf(); }

    const SeasonTable& Table() { return SeasonTable::Load(); }
};

TEST_F(PassTest, EveryPassTemplateBuilds) {
    for (const char* path :
         {"Season/Season", "Season/BuyGoldPass", "Season/howto", "Season/guide", "Season/ActiveGoldPass",
          "Season/unlock", "Season/saoguang", "lizi/unlock", "lizi/Trail 1", "lizi/unlock_3", "lizi/bigLock"}) {
        const std::optional<eng::PrefabError> error = eng::CheckPrefab(path);
        EXPECT_FALSE(error.has_value()) << (error ? error->Text() : "");
    }
}

TEST_F(PassTest, ShippedTableIsUsableAndBrokenTablesAreRefused) {
    ASSERT_TRUE(Table().Usable());
    EXPECT_EQ(Table().rows.size(), 30u);
    EXPECT_TRUE(Complaints().empty());

    auto tableWith = [](const std::string& lastRow) {
        std::string text = "[[";
        for (int r = 0; r < 29; ++r) text += "[1, 3, [0, [[9, 10]]], [0, [[11, 50]]]],";
        return text + lastRow + "]]";
    };
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"thirty good rows", tableWith("[30, 5, [2, [[8, 0.5], [9, 5]]], [0, [[1, 1]]]]"), true},
        {"29 rows", tableWith("").substr(0, tableWith("").size() - 3) + "]]", false},
        {"a need of 0", tableWith("[30, 0, [0, [[9, 10]]], [0, [[11, 50]]]]"), false},
        {"key 10 grants nothing", tableWith("[30, 5, [0, [[10, 1]]], [0, [[11, 50]]]]"), false},
        {"a key twice", tableWith("[30, 5, [0, [[9, 1], [9, 2]]], [0, [[11, 50]]]]"), false},
        {"no entry", tableWith("[30, 5, [1, []], [0, [[11, 50]]]]"), false},
        {"three elements", tableWith("[30, 5, [0, [[9, 10]]]]"), false},
        {"not JSON", "[[", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(SeasonTable::FromJson(c.text, &error).has_value(), c.ok) << error;
        EXPECT_EQ(error.empty(), c.ok);
    }
}

TEST_F(PassTest, WinsClimbOneLevelPerOpeningAsTheTableSays) {
    // Five wins: first tries, then one after a failed attempt and one after three.
    int exp = 0;
    for (int playCount : {0, 0, 1, 3, 0}) exp += SeasonPass::WinPoints(playCount);
    EXPECT_EQ(exp, 3 + 3 + 2 + 1 + 3);
    Single().passExp = exp;

    // Each opening raises at most one level, paying its need out of the experience.
    int lv = 0;
    int left = exp;
    while (left >= Table().NeedOf(lv)) {
        SCOPED_TRACE("opening at level " + std::to_string(lv));
        OpenAndClose();
        left -= Table().NeedOf(lv);
        ++lv;
        EXPECT_EQ(Single().passLv, lv);
        EXPECT_EQ(Single().passExp, left);
    }
    OpenAndClose();  // short of the next need: nothing changes
    EXPECT_EQ(Single().passLv, lv);
    EXPECT_EQ(Single().passExp, left);

    Restart();  // the levels were saved
    EXPECT_EQ(Single().passLv, lv);
    EXPECT_EQ(Single().passExp, left);
}

TEST_F(PassTest, OpeningStateAndTheTopLevel) {
    SeasonLayer* layer = OpenSeason();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(TextOf(layer->textExp), "0/" + std::to_string(Table().NeedOf(0)));
    EXPECT_EQ(TextOf(layer->textLv), "1");
    EXPECT_EQ(TextOf(layer->text_day), "19day");
    EXPECT_FALSE(layer->LevelUpRunning());
    EXPECT_TRUE(Claimable(layer->firstFreeItem.Get()));
    ASSERT_EQ(layer->freePassItems.size(), 30u);
    EXPECT_FALSE(Claimable(layer->freePassItems[0].Get()));
    layer->OnCloseClick();
    RunSeconds(0.1);

    Single().passLv = 30;
    Single().passExp = 500;
    layer = OpenSeason();
    RunSeconds(7);
    EXPECT_EQ(TextOf(layer->textExp), "0/0");
    EXPECT_EQ(TextOf(layer->textLv), "31");
    EXPECT_FLOAT_EQ(layer->imgExpBar->FillAmount(), 0);
    EXPECT_EQ(Single().passLv, 30);
    EXPECT_EQ(Single().passExp, 500);
}

TEST_F(PassTest, CloseWaitsForTheLevelUp) {
    Single().passExp = Table().NeedOf(0);
    SeasonLayer* layer = OpenSeason();
    ASSERT_TRUE(layer->panel->ActiveSelf());
    RunSeconds(2);
    layer->OnCloseClick();  // refused half-way
    RunSeconds(5);
    EXPECT_EQ(Single().passLv, 1);
    EXPECT_EQ(Single().passExp, 0);
    EXPECT_FALSE(layer->panel->ActiveSelf());
    EXPECT_TRUE(Claimable(layer->freePassItems[0].Get()));
}

TEST_F(PassTest, EachRewardIsClaimedOnceAndGoldNeedsTheGoldPass) {
    Single().passLv = 2;
    Wallet().gold = 0;
    const SeasonRow& row1 = Table().rows[0];
    ASSERT_EQ(row1.free.entries.front().type, kGoldRewardKey);
    const int freeGold = static_cast<int>(row1.free.entries.front().num);

    SeasonLayer* layer = OpenSeason();
    PassItem* free1 = layer->freePassItems[0].Get();
    PassItem* gold1 = layer->goldPassItems[0].Get();
    EXPECT_TRUE(Claimable(free1));
    EXPECT_FALSE(Claimable(gold1));
    EXPECT_TRUE(gold1->objLock->ActiveSelf());
    EXPECT_FALSE(Claimable(layer->freePassItems[2].Get()));  // level 3 is not reached

    free1->btnClaim->Press();
    free1->OnClaimFree();  // a second tap in the same frame
    gold1->OnClaimGold();  // no gold pass: refused
    RunSeconds(0.5);
    EXPECT_EQ(Wallet().gold, freeGold);
    EXPECT_EQ(Single().passFreeClaimList, std::vector<int>{1});
    EXPECT_TRUE(Single().passGoldClaimList.empty());

    layer->firstFreeItem->OnClainFirst();
    RunSeconds(0.5);
    EXPECT_TRUE(Single().unlimitOpen);
    EXPECT_EQ(Single().unlimitNum, 12 * 60);
    layer->OnCloseClick();
    RunSeconds(0.1);

    // Across a restart the claims hold: the cells show ticks and grant nothing more.
    Restart();
    layer = OpenSeason();
    EXPECT_FALSE(Claimable(layer->freePassItems[0].Get()));
    EXPECT_FALSE(Claimable(layer->firstFreeItem.Get()));
    layer->freePassItems[0]->OnClaimFree();
    RunSeconds(0.5);
    EXPECT_EQ(Wallet().gold, freeGold);
    EXPECT_EQ(Single().passFreeClaimList, (std::vector<int>{1, 0}));
}

TEST_F(PassTest, TheGoldPassIsGrantedOnceByItsButton) {
    Single().passLv = 2;
    Wallet().energy = 2;
    // Closed without buying: nothing granted, the season screen back.
    SeasonLayer* layer = OpenSeason();
    layer->OnUpgradeClick();
    RunSeconds(0.2);
    eng::Node* page = Child("BuyGoldPass");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(layer->GetNode()->ActiveSelf());
    page->GetComponent<BuyGoldPass>()->OnClose();
    RunSeconds(0.1);
    EXPECT_FALSE(Single().buyGoldPass);
    EXPECT_EQ(Wallet().energy, 2);
    EXPECT_TRUE(layer->GetNode()->ActiveSelf());
    layer->OnCloseClick();
    RunSeconds(0.1);

    economy::EventLog events({EventType::ON_BUY_GOLDPASS});
    layer = OpenSeason();
    const eng::Handle<SeasonLayer> season(layer);
    layer->OnUpgradeClick();
    RunSeconds(0.2);
    auto* buy = Child("BuyGoldPass")->GetComponent<BuyGoldPass>();
    buy->OnBuyClick();
    buy->OnBuyClick();  // a second tap before the page has gone grants nothing more
    RunSeconds(1);
    EXPECT_TRUE(Single().buyGoldPass);
    EXPECT_EQ(LifeMgr::Max_Life, 8);
    EXPECT_EQ(Wallet().energy, 8);
    EXPECT_EQ(events.notes.size(), 1u);
    EXPECT_FALSE(season);  // the season screen closed itself
    EXPECT_NE(Child("ActiveGoldPass"), nullptr);

    // A second grant (another page) gives nothing more: the lives spent stay spent.
    Wallet().energy = 3;
    EXPECT_FALSE(BuyGoldPass::GrantGoldPass());
    EXPECT_EQ(Wallet().energy, 3);

    // The next opening has the gold track unlocked, each reached gold cell claimable.
    Restart();
    EXPECT_TRUE(Single().buyGoldPass);
    layer = OpenSeason();
    EXPECT_FALSE(layer->btnUpgrade->ActiveSelf());
    for (int lv : {1, 2}) {
        PassItem* gold = layer->goldPassItems[static_cast<size_t>(lv - 1)].Get();
        EXPECT_TRUE(Claimable(gold)) << lv;
        EXPECT_FALSE(gold->objLock->ActiveSelf()) << lv;
    }
    EXPECT_FALSE(Claimable(layer->goldPassItems[2].Get()));
    const int diamonds = Wallet().diamond;
    layer->goldPassItems[0]->OnClaimGold();
    RunSeconds(0.5);
    EXPECT_EQ(Wallet().diamond, diamonds + static_cast<int>(Table().rows[0].gold.entries.front().num));
    EXPECT_EQ(Single().passGoldClaimList, std::vector<int>{1});
}

TEST_F(PassTest, SeasonEndResetsOnceAcrossARestartAndLivesAreKept) {
    Single().passLv = 4;
    Single().passExp = 2;
    Single().passPlayCount = 2;
    Single().buyGoldPass = true;
    Single().passFreeClaimList = {0, 1, 2};
    Single().passGoldClaimList = {1};
    Wallet().energy = 8;
    SaveManager::Instance().SaveGameData();

    struct Step {
        int day;
        bool switchOn;
        int passLv;  // after the bars started
    };
    // Inside the season, a clock set back changes nothing; day 40 ends it; a
    // clock set back afterwards finds a fresh pass, not the old claims.
    const std::vector<Step> steps = {{39, true, 4}, {9, true, 4}, {8, false, 4}, {40, false, 0}, {20, true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day));
        Restart();
        SetDay(s.day);
        EXPECT_EQ(SeasonPass::UpdateSwitch(), s.switchOn);
        EXPECT_EQ(Single().passLv, s.passLv);
        EXPECT_EQ(Single().passPlayCount, 2);  // never touched by the reset
        if (s.passLv > 0) {
            EXPECT_EQ(Single().passFreeClaimList, (std::vector<int>{0, 1, 2}));
            EXPECT_TRUE(Single().buyGoldPass);
        } else {
            EXPECT_EQ(Single().passExp, 0);
            EXPECT_FALSE(Single().buyGoldPass);
            EXPECT_TRUE(Single().passFreeClaimList.empty());
            EXPECT_TRUE(Single().passGoldClaimList.empty());
        }
    }

    // In the next run the lives counter starts with the maximum of 5, and the
    // lives held above it are brought down to it.
    eng::Node* bar = eng::Node::CreateRect("bar");
    bar->SetParent(root);
    bar->AddComponent<LifeMgr>();
    RunSeconds(1.5);
    EXPECT_EQ(LifeMgr::Max_Life, 5);
    EXPECT_EQ(Wallet().energy, 5);
}

TEST_F(PassTest, BelowTheOpeningLevelThePassNeverRuns) {
    Global::curLevel = Global::OpenPassLv;
    SetDay(20);
    EXPECT_FALSE(SeasonPass::UpdateSwitch());
    Single().passLv = 3;
    SetDay(60);
    SeasonPass::UpdateSwitch();
    EXPECT_EQ(Single().passLv, 3);  // the bars leave a player below the pass alone
}

TEST_F(PassTest, MedalShowsThePointsTheWinWillBring) {
    eng::Node* medalNode = eng::Node::CreateRect("jp");
    medalNode->SetParent(root);
    medalNode->AddComponent<eng::Image>();
    auto* medal = medalNode->AddComponent<Jiangpai>();
    medal->paiSps = {"ui/pass/medal0", "ui/pass/medal1", "ui/pass/medal2"};
    struct Case {
        int playCount, points, medal;
    };
    for (const Case& c : std::vector<Case>{{0, 3, 0}, {1, 2, 1}, {2, 1, 2}, {5, 1, 2}}) {
        SCOPED_TRACE(c.playCount);
        EXPECT_EQ(SeasonPass::WinPoints(c.playCount), c.points);
        EXPECT_EQ(SeasonPass::MedalIndex(c.playCount), c.medal);
        medal->SetJp(SeasonPass::MedalIndex(c.playCount));
        // Medal i is drawn for 3 - i points.
        EXPECT_EQ(medalNode->GetComponent<eng::Image>()->sprite, "ui/pass/medal" + std::to_string(3 - c.points));
    }
}

TEST_F(PassTest, Screenshots) {
    Single().passLv = 3;
    Single().passExp = 1;
    Single().passFreeClaimList = {0, 1};
    root->AddComponent<eng::Canvas>();
    test::ScreenShot shot;
    SeasonLayer* layer = OpenSeason();
    RunSeconds(1);
    shot.Shoot(Tree().Root(), "season_pass.png");
    layer->OnGuideClick();
    RunSeconds(1.5);
    shot.Shoot(Tree().Root(), "season_guide.png");
    Child("guide")->GetComponent<GoldPassGuide>()->OnPointerClick({});
    RunSeconds(0.1);
    layer->OnUpgradeClick();
    RunSeconds(1);
    shot.Shoot(Tree().Root(), "gold_pass.png");
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

}  // namespace
