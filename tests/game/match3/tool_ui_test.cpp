// The tool bar of the level scene played by touch: screen taps on the tool
// buttons and on the board go through the engine's input routing, as a
// player's would. A tool in stock opens its panel and acts on the next board
// tap; an empty tool opens the purchase popup; a locked tool does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/economy/prop_layer.h"
#include "game/match3/game_tool.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

// Distinct neighbours everywhere, and one move (the 3 and the 1 at the top right).
const std::vector<std::string> kBoard = {
    "1 1 3 1 5", "3 4 5 1 2", "5 1 2 3 4", "2 3 4 5 1", "4 5 1 2 3",
};

class ToolUiTest : public RefillScene {
protected:
    void SetUp() override {
        RefillScene::SetUp();
        Global::bringBoosts = {};
        Global::freeBoosts = false;
        SaveManager::Instance().GetSingleData().winStreakOpen = false;
        Wallet() = {0, 0, 0, 2, 2, 2, 2};
    }
    static std::vector<int>& Wallet() { return SaveManager::Instance().GetWalletData().toolNums; }

    // The level scene on level `level` (every tool is open from 32).
    GameControl* PlayLevel(int level, const std::vector<std::string>& rows) {
        return Play(MapFromPicture(rows), level);
    }

    eng::Node* ToolButton(int t) const { return gc->toolBtns[static_cast<size_t>(t)]->GetNode(); }
    ToolPanelCtrl* Panel() const { return gc->m_toolPanel.Get(); }
    eng::Node* ToolAni() const { return gc->m_actionRoot->FindChild("toolAni"); }
    std::string CountText(int t) const { return gc->gameTool->toolText[static_cast<size_t>(t)]->text; }
    int PropLayers() const {
        int n = 0;
        eng::Node* canvas = gc->GetNode()->Parent();
        for (size_t i = 0; i < canvas->ChildCount(); ++i) {
            if (canvas->Child(i)->GetComponent<PropLayer>() && !canvas->Child(i)->IsDestroying()) ++n;
        }
        return n;
    }
};

// Each of the four tools, by touch: its button opens the panel with its
// picture, name and text; a board tap uses it with its animation object; the
// board settles with the tool's effect, one fewer in stock, no move spent,
// the panel closed and the input open again.
TEST_F(ToolUiTest, EachToolWorksByTouch) {
    struct Case {
        int tool;
        const char* clip;       // the animation object's clip, "" for none
        eng::Vec3 aniOffset;    // from the tapped cell's centre
        bool aniAtBoardCentre;  // the windmill turns at the board's centre
    };
    const Case cases[] = {
        {0, "hammer", {30, 30, 0}, false},
        {1, "cross", {0, 0, 0}, false},
        {2, "", {0, 0, 0}, false},
        {3, "windmill", {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        Wallet() = {0, 0, 0, 2, 2, 2, 2};
        ASSERT_TRUE(PlayLevel(32, kBoard));
        ASSERT_NE(Panel(), nullptr) << "the level scene has no tool panel";
        const int moves = gc->m_moveNum;
        const int cleared = gc->m_simCounters.cleared;
        const std::string before = Pieces();
        const size_t k = static_cast<size_t>(c.tool);

        TapNode(ToolButton(c.tool));
        ASSERT_EQ(gc->m_toolIndex, c.tool) << "the button's tap never reached OnToolClick";
        EXPECT_TRUE(Panel()->GetNode()->ActiveSelf());
        ASSERT_LT(k, Panel()->nameStr.size());
        EXPECT_FALSE(Panel()->nameStr[k].empty());
        EXPECT_EQ(Panel()->nameText->text, Panel()->nameStr[k]);
        EXPECT_EQ(Panel()->detailText->text, Panel()->detailStr[k]);
        EXPECT_EQ(Panel()->toolImage->sprite, Panel()->toolSps[k]);
        EXPECT_EQ(ToolButton(c.tool)->Parent(), Panel()->GetNode()) << "the chosen button is lifted into the panel";
        EXPECT_FALSE(gc->m_targetBg->ActiveSelf());
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(Panel()->frame->AnchoredPosition().x, 110);

        Tap({2, 2});
        EXPECT_EQ(gc->m_toolIndex, -1);
        EXPECT_EQ(Wallet()[k + 3], 1);
        EXPECT_EQ(CountText(c.tool), "1");
        if (*c.clip) {
            eng::Node* ani = ToolAni();
            ASSERT_NE(ani, nullptr) << "no tool animation object";
            auto* skeleton = ani->GetComponent<eng::SkeletonAnimationComponent>();
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->Player().CurrentName(0), c.clip);
            const eng::Vec3 want = c.aniAtBoardCentre ? eng::Vec3{0, 0, 0} : gc->GetPoint(2, 2) + c.aniOffset;
            EXPECT_NEAR(ani->LocalPosition().x, want.x, 0.5f);
            EXPECT_NEAR(ani->LocalPosition().y, want.y, 0.5f);
            RunSeconds(0.05);
            eng::Node* shown = ani->FindChild(c.clip);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->ActiveSelf()) << "the clip's picture is not shown";
            for (const char* other : {"hammer", "cross", "windmill"}) {
                if (std::string(other) != c.clip) {
                    EXPECT_FALSE(ani->FindChild(other)->ActiveSelf()) << other;
                }
            }
        } else {
            EXPECT_EQ(ToolAni(), nullptr) << "the area bomb has no animation object";
        }

        ASSERT_TRUE(WaitForInput());
        RunSeconds(1.5);  // the panel's slide-out and the animation objects' lifetimes
        ASSERT_TRUE(WaitForInput());
        switch (c.tool) {
            case 0: EXPECT_GE(gc->m_simCounters.cleared - cleared, 1); break;
            case 1: EXPECT_GE(gc->m_simCounters.cleared - cleared, 9); break;
            case 2: EXPECT_EQ(Letter(2, 2), "a"); break;
            case 3: EXPECT_NE(Pieces(), before); break;
            default: break;
        }
        EXPECT_EQ(gc->m_moveNum, moves) << "a tool costs no move";
        EXPECT_EQ(gc->gameTool->toolNums[k], 1);
        EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
        EXPECT_TRUE(gc->m_targetBg->ActiveSelf());
        EXPECT_EQ(ToolButton(c.tool)->Parent(), gc->m_toolBg.Get()) << "the button went back to the tool bar";
        EXPECT_EQ(ToolAni(), nullptr) << "the animation object outlived its tool";
        if (c.tool != 2) ExpectSettled("after the tool");
    }
}

// A second tap on the chosen button closes the panel and clears the choice:
// the next board tap is an ordinary one and spends nothing.
TEST_F(ToolUiTest, SecondTapClosesThePanel) {
    ASSERT_TRUE(PlayLevel(32, kBoard));
    ASSERT_NE(Panel(), nullptr);
    TapNode(ToolButton(0));
    ASSERT_EQ(gc->m_toolIndex, 0);
    RunSeconds(0.1);
    TapNode(ToolButton(0));
    EXPECT_EQ(gc->m_toolIndex, -1);
    EXPECT_EQ(ToolButton(0)->Parent(), gc->m_toolBg.Get());
    RunSeconds(0.35);
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(Panel()->frame->AnchoredPosition().x, -125);
    Tap({2, 2});
    EXPECT_TRUE(gc->ControlTouch);
    EXPECT_EQ(gc->Status_Arr[2][2], 1);
    EXPECT_EQ(Wallet()[3], 2);
    EXPECT_EQ(ToolAni(), nullptr);
}

// On level 30 the windmill is still locked: its button shows the lock and a
// tap on it does nothing, whatever the wallet holds. The hammer with none
// left opens the purchase popup for its wallet slot instead of choosing it.
TEST_F(ToolUiTest, EmptyToolOpensThePurchasePopupAndALockedToolDoesNothing) {
    Wallet() = {0, 0, 0, 0, 2, 2, 2};
    ASSERT_TRUE(PlayLevel(30, kBoard));
    EXPECT_EQ(gc->toolBtns[3]->sprite, gc->toolBgSp[1]);
    EXPECT_EQ(CountText(0), "");

    const int clicked = gc->m_clickToolIndex;
    TapNode(ToolButton(3));
    EXPECT_EQ(gc->m_toolIndex, -1);
    EXPECT_EQ(gc->m_clickToolIndex, clicked);
    EXPECT_EQ(PropLayers(), 0) << "a locked tool opened the purchase popup";
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());

    TapNode(ToolButton(0));
    EXPECT_EQ(gc->m_toolIndex, -1);
    EXPECT_EQ(gc->m_clickToolIndex, 0);
    ASSERT_EQ(PropLayers(), 1) << "the empty hammer did not open the purchase popup";
    eng::Node* canvas = gc->GetNode()->Parent();
    for (size_t i = 0; i < canvas->ChildCount(); ++i) {
        if (auto* popup = canvas->Child(i)->GetComponent<PropLayer>()) {
            EXPECT_EQ(popup->_index, 3);
        }
    }
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace refill
