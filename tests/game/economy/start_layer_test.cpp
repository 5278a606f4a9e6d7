// The level start popup: the booster row by level, the layout by level and
// videos switch, goals and difficulty from the level file, play, video and close.
#include "game/economy/start_layer.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/economy/prop_layer.h"
#include "game/match3/level_loader.h"
#include "tests/game/economy/start_lose_scene.h"

namespace startlose {
namespace {

// Opens the level start popup at a chosen level, presses its buttons or calls its video callbacks,
// and checks the popup's own fields, the booster choice in Global, the wallet, the host calls and
// the loading curtains under the popup. Open passes the level through Global::curLevel, so a test
// changes records, host or level file before calling it. UseLevel replaces the level file through
// a static override, which TearDown clears. Where a test opens the popup more than once, the
// earlier one is destroyed first unless it has closed itself.
class StartLayerTest : public StartLoseScene {
protected:
    // The level is set before the popup is created because the popup takes it from the global. At
    // 60 frames a second the 0.1 s is 6 frames, enough for its first setup.
    StartLayer* Open(int level) {
        Global::curLevel = level;
        auto* layer = eng::InstantiatePrefab<StartLayer>(StartLayer::kPrefab, root);
        EXPECT_NE(layer, nullptr);
        RunSeconds(0.1);
        return layer;
    }
    // A level file of `goals` goals and `difficulty`, read in place of every level.
    void UseLevel(int goals, int difficulty) {
        // Starts from the real level 20 and changes only goals and difficulty, so the rest of the
        // written file stays a valid level.
        auto map = LevelLoader::Load(20).map;
        ASSERT_TRUE(map);
        map->targets.assign(static_cast<size_t>(goals), Target{3, 12});
        map->difficulty = difficulty;
        const auto file = Tree().Root() / "level.txt";
        std::string error;
        ASSERT_TRUE(LevelLoader::WriteFile(file, *map, &error)) << error;
        // Reached only once the file is written: a failed assertion leaves this helper but not the
        // calling test, which would then go on with the normal level files.
        LevelLoader::SetFileOverride(file);
    }
    // The override is static and outlives the fixture; left in place, it would make later tests
    // load this test's file.
    void TearDown() override { LevelLoader::SetFileOverride({}); }
};

TEST_F(StartLayerTest, TheBoosterRowOpensSlotsByLevelAndMarksTheOpeningLevelFree) {
    struct Case {
        int level;
        std::array<bool, 3> locked;
        int free;  // the slot shown free, or -1
    };
    // Levels 14, 18 and 22 each open one more slot and offer it free for that level only. At 17
    // slot 0 is still open but no longer free, so the guide index is back to -1.
    const Case cases[] = {{13, {true, true, true}, -1},   {14, {false, true, true}, 0},
                          {17, {false, true, true}, -1},  {18, {false, false, true}, 1},
                          {22, {false, false, false}, 2}, {23, {false, false, false}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartLayer* layer = Open(c.level);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->m_guideIndex, c.free);
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<size_t>(i);
            auto* button = layer->toolBgs[k]->GetNode()->GetComponent<eng::Button>();
            EXPECT_EQ(!button->IsInteractable(), c.locked[k]) << "slot " << i;
            EXPECT_EQ(layer->toolIcon[k]->GetNode()->ActiveSelf(), !c.locked[k]) << "slot " << i;
            if (i == c.free) {
                EXPECT_EQ(layer->toolText[k]->text, "free");
            }
            // An open slot that is not free shows the stock, which is 3 of each booster in a new
            // wallet.
            if (i != c.free && !c.locked[k]) {
                EXPECT_EQ(layer->toolText[k]->text, "3");
            }
        }
        eng::Destroy(layer->GetNode());
        RunSeconds(0.05);
    }
}

TEST_F(StartLayerTest, PlayAndVideoButtonsByLevelAndVideoSwitch) {
    struct Case {
        int level;
        bool videos;
        bool video;  // the video button is shown
        float playX;
    };
    // Level 6 has no video button whatever the switch says. From level 7 the switch decides: with
    // videos on, Play moves 130 to the left to make room; with them off, it stays centred at 0.
    const Case cases[] = {{6, true, false, 0}, {6, false, false, 0}, {7, true, true, -130}, {7, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.videos ? " videos" : " no videos"));
        UseHost(c.videos);
        StartLayer* layer = Open(c.level);
        ASSERT_NE(layer, nullptr);
        // Gives the video button time to finish growing, since its scale is expected to be 1
        // below.
        RunSeconds(0.7);
        eng::Node* play = layer->Btn_Play->GetNode();
        EXPECT_EQ(layer->Btn_Video->GetNode()->ActiveSelf(), c.video);
        EXPECT_FLOAT_EQ(play->AnchoredPosition().x, c.playX);
        if (c.level <= 6) {
            EXPECT_FLOAT_EQ(play->AnchoredPosition().y, -228);
        }
        if (c.video) {
            EXPECT_NEAR(layer->Btn_Video->GetNode()->LocalScale().x, 1, 1e-4);
        }
        eng::Destroy(layer->GetNode());
        RunSeconds(0.05);
    }
}

TEST_F(StartLayerTest, GoalsAndDifficultyComeFromTheLevelFile) {
    UseLevel(1, 2);
    StartLayer* layer = Open(20);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->m_targetBox[0]->GetNode()->ActiveSelf());
    // The goal written by UseLevel is {3, 12}: the first number selects the picture and the second
    // is the amount shown.
    EXPECT_EQ(layer->m_targetBox[0]->sprite, "m3game/target/3");
    EXPECT_EQ(layer->m_targetText[0]->text, "12");
    EXPECT_EQ(layer->m_targetBox[0]->GetNode()->AnchoredPosition(), (eng::Vec2{0, 125}));
    EXPECT_FALSE(layer->m_targetBox[1]->GetNode()->ActiveSelf());
    // Difficulty 2 uses background 1 and difficulty 1 uses background 0, so the index is the
    // difficulty minus one.
    EXPECT_EQ(layer->GetNode()->Find("bg")->GetComponent<eng::Image>()->sprite, layer->kuangBgs[1]);
    EXPECT_EQ(layer->GetNode()->Find("bg/hardText")->GetComponent<eng::Text>()->text, "Super Hard");
    EXPECT_TRUE(layer->GetNode()->Find("bg/jinbi")->ActiveSelf());

    eng::Destroy(layer->GetNode());
    // The new file has to be in place before the next Open, since the goals are read when a popup
    // opens.
    UseLevel(2, 1);
    layer = Open(20);
    EXPECT_TRUE(layer->m_targetBox[1]->GetNode()->ActiveSelf());
    EXPECT_EQ(layer->GetNode()->Find("bg")->GetComponent<eng::Image>()->sprite, layer->kuangBgs[0]);
    EXPECT_EQ(layer->GetNode()->Find("bg/hardText")->GetComponent<eng::Text>()->text, "Hard");
}

TEST_F(StartLayerTest, AnUnreadableLevelFileLeavesOnlyTheWayOut) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the popup tries to load it.
    std::ofstream(Tree().Root() / "broken.txt") << "{not json";
    LevelLoader::SetFileOverride(Tree().Root() / "broken.txt");
    StartLayer* layer = Open(20);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->Btn_Play->GetNode()->ActiveSelf());
    Press(layer->GetNode(), "bg/Btn_Close");
    RunSeconds(0.05);
    EXPECT_EQ(root->FindChild("StartLayer"), nullptr);
}

TEST_F(StartLayerTest, PlayTwiceLoadsTheLevelOnceAndTakesNoLife) {
    StartLayer* layer = Open(20);
    // Copied before the presses, so the later comparison is with the count the popup started from.
    const int lives = Wallet().energy;
    Press(layer->GetNode(), "bg/Btn_Play");
    Press(layer->GetNode(), "bg/Btn_Play");
    // One curtain for two presses means the second started no other load. The curtain hangs under
    // the popup, which therefore has to stay alive while the level loads.
    EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"game"}));
    EXPECT_EQ(Wallet().energy, lives);
}

TEST_F(StartLayerTest, WithoutALifeTheLivesPopupReplacesItAndTheChoiceIsDropped) {
    for (const bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited);
        Wallet().energy = 0;
        // With no lives left, unlimited lives alone decide whether Play loads the level or gives
        // way to LifeLayer.
        Single().unlimitOpen = unlimited;
        StartLayer* layer = Open(20);
        Press(layer->GetNode(), "bg/tool0");
        // Shows that the choice was really made; otherwise finding it false after the lives popup
        // would prove nothing.
        ASSERT_TRUE(Global::bringBoosts[0]);
        Press(layer->GetNode(), "bg/Btn_Play");
        RunSeconds(0.05);
        if (unlimited) {
            EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"game"}));
            EXPECT_TRUE(Global::bringBoosts[0]);
            // In this pass the popup is still there beneath its curtain; in the other it has
            // already closed itself, and its pointer must not be used again.
            eng::Destroy(layer->GetNode());
            RunSeconds(0.05);
        } else {
            EXPECT_NE(root->FindChild("LifeLayer"), nullptr);
            EXPECT_EQ(root->FindChild("StartLayer"), nullptr);
            EXPECT_FALSE(Global::bringBoosts[0]) << "a choice that never reached a level would be charged at the next";
        }
    }
}

TEST_F(StartLayerTest, TheVideoGrantsOneFreeSpecialOnceAndANeverAnsweredVideoBlocksNothing) {
    UseHost(true);
    StartLayer* layer = Open(20);
    Press(layer->GetNode(), "bg/Btn_Video");
    EXPECT_EQ(CallsOf("showRewardVideoAd"), (std::vector<std::string>{"preProp"}));
    EXPECT_EQ(CallsOf("UmEvent"), (std::vector<std::string>{"level_ad_click"}));
    // No answer yet: the popup still works.
    Press(layer->GetNode(), "bg/tool1");
    EXPECT_TRUE(Global::bringBoosts[1]);
    // This host only records the video request, so the test plays the answers itself. A closed
    // video grants nothing and still lets a later completion count.
    layer->onCloseCallBack();
    EXPECT_FALSE(Global::freeBoosts);
    layer->onCompleteCallBack();
    layer->onCompleteCallBack();
    EXPECT_FALSE(Global::freeBoosts) << "the reward comes 0.02 s later";
    // Three frames, which cover the 0.02 s delay. The flag cannot show a double reward, so the
    // single curtain and the single level_ad_get event prove that the second completion was
    // ignored.
    RunSeconds(0.05);
    EXPECT_TRUE(Global::freeBoosts);
    EXPECT_EQ(Curtains(layer->GetNode()), (std::vector<std::string>{"game"}));
    EXPECT_EQ(CallsOf("UmEvent"), (std::vector<std::string>{"level_ad_click", "level_ad_get"}));
}

TEST_F(StartLayerTest, ASlotIsChosenFreeOfChargeAndAnEmptySlotIsBoughtOnceThenChosen) {
    StartLayer* layer = Open(20);
    const int diamonds = Wallet().diamond = 200;
    Press(layer->GetNode(), "bg/tool0");
    EXPECT_TRUE(Global::bringBoosts[0]);
    // A chosen slot hides its number; the second press takes the choice back.
    EXPECT_FALSE(layer->toolText[0]->GetNode()->ActiveSelf());
    Press(layer->GetNode(), "bg/tool0");
    EXPECT_FALSE(Global::bringBoosts[0]);
    EXPECT_EQ(Wallet().toolNums[0], 3) << "choosing spends nothing: the level places and charges it";

    // Emptied before the popup is opened again, so slot 1 comes up with no stock.
    Wallet().toolNums[1] = 0;
    eng::Destroy(layer->GetNode());
    layer = Open(20);
    Press(layer->GetNode(), "bg/tool1");
    // Pressing an empty slot opens PropLayer and chooses nothing yet.
    EXPECT_FALSE(Global::bringBoosts[1]);
    auto* prop = root->FindChild("PropLayer");
    ASSERT_NE(prop, nullptr);
    prop->GetComponent<PropLayer>()->OnBuyOneClick();
    // One booster costs 60: 200 - 60 = 140 diamonds, and the stock goes from 0 to 1.
    EXPECT_EQ(Wallet().diamond, diamonds - 60);
    EXPECT_EQ(Wallet().toolNums[1], 1);
    // The purchase also picks the slot in the start popup still open behind it: the global choice,
    // the popup's own flag, the number and the background all change together.
    EXPECT_TRUE(Global::bringBoosts[1]);
    EXPECT_TRUE(layer->m_isUse[1]);
    EXPECT_EQ(layer->toolText[1]->text, "1");
    EXPECT_EQ(layer->toolBgs[1]->sprite, layer->toolBgSp[1]);

    Press(layer->GetNode(), "bg/Btn_Close");
    // No frame runs after the press, so closing drops the choice at once.
    EXPECT_EQ(Global::bringBoosts, (std::array<bool, 3>{false, false, false}));
}

}  // namespace
}  // namespace startlose
