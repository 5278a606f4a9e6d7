// The level's banners and badges as the game's own templates make them: the
// difficulty badge of the level scene, the extra-moves badge of the streak
// and the revives, the combo banner's pictures, the streak tip, the windmill
// before a shuffle and the purchase popup of an empty tool; and the game's
// levels played through without a missing picture, template or sound.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/ui/image.h"
#include "game/economy/lian_sheng_tip.h"
#include "game/economy/prop_layer.h"
#include "game/match3/combo.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_badges.h"
#include "game/match3/sim/level_sim.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

const std::vector<std::string> kBoard = {
    "4 5 6 4 2",
    "3 4 5 6 1",
    "1 1 2 3 4",
    "2 6 3 5 6",
};

class BannersTest : public RefillScene {
protected:
    void TearDown() override {
        Global::difficulty = 0;
        SaveManager::Instance().GetSingleData().winStreakOpen = false;
        SaveManager::Instance().GetSingleData().winCount = -1;
        RefillScene::TearDown();
    }
    // The picture on a node's own image ("" without one).
    static std::string Picture(const eng::Node* node) {
        const auto* image = node ? node->GetComponent<eng::Image>() : nullptr;
        return image ? image->Sprite() : "";
    }
    // The live copies of a template, found by their root's name under `root`.
    static std::vector<eng::Node*> Named(eng::Node* root, const std::string& name) {
        std::vector<eng::Node*> out;
        if (!root) return out;
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            eng::Node* child = root->Child(i);
            if (child->Name() == name && !child->IsDestroying()) out.push_back(child);
        }
        return out;
    }
    eng::Node* PopupRoot() const { return gc->GetNode()->Parent(); }
};

// The badge beside the level number shows the level's difficulty; a normal
// level keeps the template's picture.
TEST_F(BannersTest, TheDifficultyBadgeShowsTheLevelsDifficulty) {
    const struct {
        int difficulty;
        const char* picture;
    } cases[] = {{0, "m3game/badge/normal"}, {1, "m3game/badge/hard"}, {2, "m3game/badge/superhard"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Global::difficulty = c.difficulty;
        ASSERT_TRUE(Play(kBoard));
        eng::Node* badge = gc->m_targetBg ? gc->m_targetBg->FindChild("difficulty") : nullptr;
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(Picture(badge), c.picture);
    }
}

// The extra-moves template shows five moves unless the streak (+2) or the
// video revive (+3) asks for its own picture.
TEST_F(BannersTest, TheExtraMovesBadgeShowsTheMovesItBrings) {
    ASSERT_TRUE(Play(kBoard));
    eng::Node* five = eng::InstantiatePrefab("Prefabs/Add5Step", PopupRoot());
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(Picture(five), "m3game/badge/add5");
    eng::Node* two = eng::InstantiatePrefab("Prefabs/Add5Step", PopupRoot());
    two->GetComponent<AddStep>()->Init2Step();
    EXPECT_EQ(Picture(two), "m3game/badge/add2");
    eng::Node* three = eng::InstantiatePrefab("Prefabs/Add5Step", PopupRoot());
    three->GetComponent<AddStep>()->Init3Step();
    EXPECT_EQ(Picture(three), "m3game/badge/add3");
}

// The badges the level flies to the move counter: +2 from the streak, +5 for
// a paid revive, +3 for a video revive; each brings its moves when it lands
// (1.2 s) and is gone then.
TEST_F(BannersTest, EachMovesBadgeFliesItsPictureAndBringsItsMoves) {
    const struct {
        const char* what;
        const char* picture;
        int movesAfter;  // from 0 moves
    } cases[] = {
        {"streak", "m3game/badge/add2", 2}, {"paid", "m3game/badge/add5", 5}, {"video", "m3game/badge/add3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Play(kBoard));
        gc->ControlTouch = false;
        gc->m_moveNum = 0;
        const std::string what = c.what;
        if (what == "streak") gc->gameTool->Add2Step();
        if (what == "paid") gc->gameFinish->OnFuhuo();
        if (what == "video") gc->gameFinish->OnFuhuoVideo();
        RunSeconds(0.4);
        const std::vector<eng::Node*> badges = Named(PopupRoot(), "Add5Step");
        ASSERT_EQ(badges.size(), 1u);
        EXPECT_EQ(Picture(badges[0]), c.picture);
        RunSeconds(1.0);
        EXPECT_EQ(gc->m_moveNum, c.movesAfter);
        EXPECT_TRUE(Named(PopupRoot(), "Add5Step").empty()) << "the badge is destroyed when it lands";
    }
}

// The combo banner's picture by the cascade: 4 to 7 have their own, longer
// cascades show 7's, and 3 or less leave the template's picture alone.
TEST_F(BannersTest, TheComboBannerPicksItsEntry) {
    ASSERT_TRUE(Play(kBoard));
    const struct {
        int combo;
        const char* picture;
    } cases[] = {{3, "m3game/combo/combo4"}, {4, "m3game/combo/combo4"}, {5, "m3game/combo/combo5"},
                 {6, "m3game/combo/combo6"}, {7, "m3game/combo/combo7"}, {12, "m3game/combo/combo7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        eng::Node* banner = eng::PrefabRef(GameFinish::kComboPath).Instantiate(gc->m_actionRoot.Get());
        ASSERT_NE(banner, nullptr);
        banner->GetComponent<Combo>()->SetCombo(c.combo);
        EXPECT_EQ(Picture(banner), c.picture);
        eng::Destroy(banner);
    }
    // Through the settle's call: a cascade of 6 shows the banner, which is gone a second later.
    gc->m_combo = 6;
    gc->gameFinish->DoCombo();
    EXPECT_EQ(gc->m_combo, 1);
    const std::vector<eng::Node*> shown = Named(gc->m_actionRoot.Get(), "combo");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Picture(shown[0]), "m3game/combo/combo6");
    RunSeconds(1.3);
    EXPECT_TRUE(Named(gc->m_actionRoot.Get(), "combo").empty());
}

// The streak tip plays the animation of the streak's step, and hides itself
// when the streak is closed or at 0.
TEST_F(BannersTest, TheStreakTipPlaysTheStepOfItsCount) {
    ASSERT_TRUE(Play(kBoard));
    const struct {
        bool open;
        int count;
        const char* clip;  // "" when the tip hides
    } cases[] = {{true, 1, "animation1_1"},
                 {true, 2, "animation2_1"},
                 {true, 3, "animation3_1"},
                 {true, 7, "animation3_1"},
                 {true, 0, ""},
                 {false, 3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.open ? " open" : " closed"));
        SaveManager::Instance().GetSingleData().winStreakOpen = c.open;
        SaveManager::Instance().GetSingleData().winCount = c.count;
        eng::Node* tip = eng::InstantiatePrefab("Prefabs/LianshengTip", gc->m_actionRoot.Get());
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(Picture(tip), "m3game/banner/streak");
        EXPECT_EQ(tip->ActiveSelf(), *c.clip != '\0');
        if (*c.clip != '\0') {
            EXPECT_EQ(tip->GetComponent<eng::SkeletonAnimationComponent>()->Player().CurrentName(0), c.clip);
        }
        eng::Destroy(tip);
    }
}

// The level start after straight wins: the tip and the sparkles come and go,
// and the two moves land with the +2 badge.
TEST_F(BannersTest, AStreakStartShowsItsTipAndSparklesAndAddsTwoMoves) {
    ASSERT_TRUE(Play(kBoard));
    SaveManager::Instance().GetSingleData().winStreakOpen = true;
    SaveManager::Instance().GetSingleData().winCount = 1;
    const int moves = gc->m_moveNum;
    log.Clear();
    gc->ControlTouch = false;
    gc->gameTool->InitBringBoost();
    app.RunFrames(1);
    EXPECT_EQ(Named(gc->m_actionRoot.Get(), "LianshengTip").size(), 1u);
    EXPECT_EQ(Named(gc->m_actionRoot.Get(), "sockets").size(), 1u);
    RunSeconds(2.5);
    EXPECT_TRUE(Named(gc->m_actionRoot.Get(), "LianshengTip").empty());
    EXPECT_TRUE(Named(gc->m_actionRoot.Get(), "sockets").empty());
    EXPECT_EQ(Named(PopupRoot(), "Add5Step").size(), 1u);
    RunSeconds(1.5);
    EXPECT_EQ(gc->m_moveNum, moves + 2);
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Prefabs/"), std::string::npos) << line;
}

// No move left: the banner, then at 1.7 s the windmill at the board centre
// and the shuffle.
TEST_F(BannersTest, TheWindmillTurnsBeforeTheBoardIsShuffled) {
    ASSERT_TRUE(Play(kBoard));
    gc->gameFinish->NoMoreMatches();
    EXPECT_FALSE(gc->ControlTouch);
    app.RunFrames(1);
    EXPECT_EQ(Named(gc->m_actionRoot.Get(), "nomorematch").size(), 1u);
    RunSeconds(1.6);
    EXPECT_TRUE(Named(gc->m_actionRoot.Get(), "windmill").empty()) << "not before the banner has shown";
    RunSeconds(0.2);
    const std::vector<eng::Node*> windmill = Named(gc->m_actionRoot.Get(), "windmill");
    ASSERT_EQ(windmill.size(), 1u);
    EXPECT_EQ(windmill[0]->LocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_TRUE(WaitForInput()) << "the shuffle's refill opens the input again";
}

// A tool with none left opens the purchase popup for its wallet slot; a
// purchase there fills the slot and chooses the tool at once.
TEST_F(BannersTest, AnEmptyToolOpensThePurchasePopupForItsSlot) {
    ASSERT_TRUE(Play(kBoard));
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    wallet.toolNums = {0, 0, 0, 0, 0, 0, 0};
    wallet.diamond = 200;
    gc->gameTool->BuyCallBack();
    gc->OnToolClick(1);
    const std::vector<eng::Node*> popups = Named(PopupRoot(), "PropLayer");
    ASSERT_EQ(popups.size(), 1u);
    auto* popup = popups[0]->GetComponent<PropLayer>();
    EXPECT_EQ(popup->_index, 4);
    popup->OnBuyOneClick();
    EXPECT_EQ(wallet.toolNums[4], 1);
    EXPECT_EQ(wallet.diamond, 110);
    EXPECT_EQ(gc->m_toolIndex, 1);
}

// The game's own levels, played through the level scene by the greedy bot
// with a win streak running, ask for no picture, template or sound that is
// missing.
class BannerAssets : public test::GameTest {
protected:
    void SetUp() override { AssetText::SetRoot(M3_ASSET_ROOT); }
};

TEST_F(BannerAssets, TheGamesLevelsNameNoMissingPictureTemplateOrSound) {
    for (int level : {1, 8, 12, 24, 27, 32, 40}) {
        SCOPED_TRACE(level);
        eng::LogCapture log;
        SaveManager::Instance().GetSingleData().winStreakOpen = true;
        SaveManager::Instance().GetSingleData().winCount = 3;
        SimOptions options;
        options.level = level;
        options.seed = 3;
        options.bot = SimBotKind::Greedy;
        LevelSim sim(options);
        std::ostringstream out;
        const SimResult result = sim.Run(&out);
        EXPECT_NE(result.outcome, SimOutcome::Rejected) << result.error;
        for (const std::string& line : log.Lines()) {
            for (const char* missing : {"resource ", "no prefab file", "has no picture", "missing", "no purchase"}) {
                EXPECT_EQ(line.find(missing), std::string::npos) << "level " << level << ": " << line;
            }
        }
        SaveManager::Instance().GetSingleData().winStreakOpen = false;
        SaveManager::Instance().GetSingleData().winCount = -1;
    }
}

}  // namespace
}  // namespace refill
