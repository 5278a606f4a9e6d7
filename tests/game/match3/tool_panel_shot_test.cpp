// The level scene drawn by the software canvas with the tool panel open (the
// hammer chosen by a tap on its button) and then with the hammer's animation
// object over the tapped cell. Each frame is written as a PNG (also into
// $M3_SHOT_DIR when it is set, for a look by eye), and pixels inside the
// panel's frame and the animation must show their pictures' colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/ui_space.h"
#include "game/core/save_manager.h"
#include "game/match3/game_tool.h"
#include "tests/game/match3/refill_scene.h"
#include "support/screen_shot.h"

namespace refill {
namespace {

const std::vector<std::string> kBoard = {
    "4 5 6 4 2 1 3", "3 4 5 6 1 2 4", "1 1 2 3 4 5 6", "2 6 3 5 6 4 1", "5 3 4 1 2 6 3", "6 2 1 4 3 5 2",
};

class ToolPanelShot : public RefillScene {
protected:
    void Shoot(const std::string& name) { shot.Shoot(Tree().Root(), name); }
    SDL_Color At(const eng::Node* node, float dx = 0, float dy = 0) const { return shot.At(node, dx, dy); }

    test::ScreenShot shot;
};

TEST_F(ToolPanelShot, ThePanelAndTheHammerDrawTheirPictures) {
    SaveManager::Instance().GetWalletData().toolNums = {0, 0, 0, 2, 2, 2, 2};
    ASSERT_TRUE(Play(kBoard));
    ASSERT_TRUE(gc->m_toolPanel);
    TapNode(gc->toolBtns[0]->GetNode());
    ASSERT_EQ(gc->m_toolIndex, 0);
    RunSeconds(0.4);
    Shoot("tool_panel.png");
    const eng::Node* frame = gc->m_toolPanel->frame.Get();
    const SDL_Color card = At(frame, 0, 140);
    EXPECT_GT(card.r, 200) << "the cream card";
    EXPECT_GT(card.g, 180);
    EXPECT_GT(card.r, card.b);
    const SDL_Color icon = At(gc->m_toolPanel->toolImage->GetNode(), 0, 0);
    EXPECT_LT(icon.r + icon.g + icon.b, 3 * 235) << "the hammer icon in the card's well";

    Tap({3, 3});
    RunSeconds(0.3);
    Shoot("tool_hammer.png");
    eng::Node* ani = gc->m_actionRoot->FindChild("toolAni");
    ASSERT_NE(ani, nullptr);
    const SDL_Color steel = At(ani->FindChild("hammer"), 0, 0);
    EXPECT_GT(steel.r + steel.g + steel.b, 0);
    ASSERT_TRUE(WaitForInput());
}

}  // namespace
}  // namespace refill
