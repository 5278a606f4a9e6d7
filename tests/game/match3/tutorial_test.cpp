// The tutorial overlay and the in-level tutorial, played headless through the
// level scene: the overlay's cut-outs, frame, hand and closing tap; level 1's
// swipe step, which lets only the shown swap through, and its rectangle step
// closed by a tap; a level without a script.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "game/core/asset_text.h"
#include "game/match3/game_guide.h"
#include "game/match3/guide.h"
#include "game/match3/level_loader.h"
#include "refill_scene.h"
#include "support/screen_shot.h"

namespace {

class TutorialTest : public refill::RefillScene {
protected:
    // The level file the game ships for `level`.
    static MapData ShippedMap(int level) {
        const AssetTextResult file = AssetText::Read(LevelLoader::ResourcePath(level), ".txt");
        EXPECT_TRUE(file.ok) << file.error;
        LevelLoadResult read = LevelLoader::Parse(file.text, "map");
        EXPECT_TRUE(read.map.has_value());
        return read.map.value_or(MapData{});
    }
    Guide* Overlay() const { return gc->gameGuide->Overlay(); }
    void Shoot(const std::string& name) { shot.Shoot(Tree().Root(), name); }
    test::ScreenShot shot;
    bool OverlayUp() const { return Overlay() && Overlay()->GetNode()->ActiveInHierarchy(); }
};

TEST_F(TutorialTest, TheOverlaysCutOutsFrameHandAndClosingTap) {
    Play({"1 2 3", "2 3 1", "3 1 2"});
    Guide* guide = eng::InstantiatePrefab<Guide>(Guide::kPrefab, gc->GetNode()->Parent());
    ASSERT_NE(guide, nullptr);
    guide->AddCeil({0, 0});
    guide->AddCeil({80, 0});
    guide->AddCeilRect({-200, 100}, {100, 100});
    EXPECT_EQ(guide->CutoutCount(), 3);
    EXPECT_TRUE(guide->_decoObj->ActiveSelf());
    EXPECT_EQ(guide->_decoObj->RectSize(), (eng::Vec2{140, 140}));
    guide->SetHandClick({50, 60, 0});
    EXPECT_EQ(guide->_handObj->LocalPosition(), (eng::Vec3{60, 30, 0}));
    // The same point twice: the hand rests there.
    guide->SetHandPoints({10, 10, 0}, {10, 10, 0});
    RunSeconds(1.3);
    EXPECT_EQ(guide->_handObj->LocalPosition(), (eng::Vec3{10, 10, 0}));
    guide->ClearMask();
    EXPECT_EQ(guide->CutoutCount(), 0);

    // Hidden between steps: the hand and the frame go.
    guide->GetNode()->SetActive(false);
    EXPECT_FALSE(guide->_handObj->ActiveSelf());
    EXPECT_FALSE(guide->_decoObj->ActiveSelf());
    guide->GetNode()->SetActive(true);

    int ran = 0;
    guide->SetTxt("read me", [&] { ++ran; });
    guide->Show(false);
    TapPixels(guide->TapPoint());
    EXPECT_EQ(ran, 0) << "a step without a tap to close swallows the tap";
    EXPECT_FALSE(guide->GetNode()->IsDestroying());
    guide->Show(true, {0, -100, 0});
    EXPECT_EQ(guide->guideNode->LocalPosition(), (eng::Vec3{0, -100, 0}));
    TapPixels(guide->TapPoint());
    EXPECT_EQ(ran, 1);
    RunSeconds(0.05);
    EXPECT_EQ(eng::Node::FindGlobal("guide"), nullptr);
}

TEST_F(TutorialTest, LevelOneLetsOnlyTheShownSwapThroughThenATapClosesItsTip) {
    Play(ShippedMap(1), 1);
    ASSERT_TRUE(OverlayUp());
    EXPECT_TRUE(gc->GuideSwitch);
    EXPECT_EQ(Overlay()->CutoutCount(), 4);
    EXPECT_EQ(gc->Guide_Arr[4][2] + gc->Guide_Arr[4][3], 2);
    const int moves = gc->m_moveNum;
    RunSeconds(0.7);
    Shoot("tutorial_level1_swipe.png");
    // The dim is drawn over the board, and not inside the cut-out of a shown cell.
    const SDL_Color dimmed = shot.At(TouchCell(0, 0)->GetNode());
    const SDL_Color shown = shot.At(TouchCell(2, 3)->GetNode());
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, shown.r + shown.g + shown.b);

    // Another swap that would match is refused without a move, and so is a
    // press outside the cut-outs.
    Drag({2, 3}, {2, 4});
    RunSeconds(1);
    EXPECT_EQ(gc->m_moveNum, moves);
    EXPECT_TRUE(gc->GuideSwitch);
    EXPECT_EQ(Box(4, 2)->m_type, 1);

    Drag({4, 2}, {4, 3});
    EXPECT_FALSE(gc->GuideSwitch);
    EXPECT_FALSE(OverlayUp()) << "the swap takes the step down";
    ASSERT_TRUE(WaitForInput());
    EXPECT_EQ(gc->m_moveNum, moves - 1);

    // The next settle shows the rectangle step, which only a tap closes.
    ASSERT_TRUE(OverlayUp());
    EXPECT_TRUE(Overlay()->_showTap);
    EXPECT_EQ(Overlay()->CutoutCount(), 1);
    EXPECT_FALSE(gc->GuideSwitch);
    RunSeconds(0.7);
    Shoot("tutorial_level1_tip.png");
    TapPixels(Overlay()->TapPoint());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(GameGuide::KindOf(1, gc->gameGuide->stepNum), GameGuide::StepKind::None);
}

TEST_F(TutorialTest, ALevelWithoutAScriptShowsNothing) {
    // Level 6 has a board step in the table but ships no script; level 30 has none at all.
    for (const int level : {6, 30}) {
        SCOPED_TRACE(level);
        Play(refill::MapFromPicture({"1 2 3", "2 3 1", "3 1 2"}), level);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_FALSE(gc->GuideSwitch);
        EXPECT_TRUE(gc->ControlTouch);
    }
}

TEST(GuideConfigTest, AScriptWithAWrongFieldIsRefused) {
    std::string error;
    EXPECT_TRUE(GuideConfig::Parse(R"({"stepList": [{"swapPoints": [[1, 2], [1, 3]], "isShowTap": true}]})", &error));
    for (const char* bad : {"[]", R"({"stepList": 3})", R"({"stepList": [{"swapPoints": [[1]]}]})",
                            R"({"stepList": [{"isShowTap": 1}]})", R"({"stepList": [{"maskpos": [0, 0]}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(GuideConfig::Parse(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
