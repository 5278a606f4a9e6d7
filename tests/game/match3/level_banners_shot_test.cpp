// The level scene drawn by the software canvas with its banners and badges
// up: the goal banner, the difficulty badge with a combo banner, and the +2
// moves badge. Each frame is written as a PNG (also into $M3_SHOT_DIR when it
// is set, for a look by eye), and a pixel inside each picture must show the
// picture's colour, which a missing or blank picture would not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefab/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_space.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_tool.h"
#include "game/match3/target_layer.h"
#include "tests/game/match3/refill_scene.h"
#include "support/screen_shot.h"

namespace refill {
namespace {

const std::vector<std::string> kBoard = {
    "4 5 6 4 2 1 3", "3 4 5 6 1 2 4", "1 1 2 3 4 5 6", "2 6 3 5 6 4 1", "5 3 4 1 2 6 3", "6 2 1 4 3 5 2",
};

class LevelBannersShot : public RefillScene {
protected:
    void TearDown() override {
        Global::difficulty = 0;
        RefillScene::TearDown();
    }
    void Shoot(const std::string& name) { shot.Shoot(Tree().Root(), name); }
    SDL_Color At(const eng::Node* node, float dx = 0, float dy = 0) const { return shot.At(node, dx, dy); }

    test::ScreenShot shot;
};

TEST_F(LevelBannersShot, TheBannersAndBadgesDrawTheirPictures) {
    Global::difficulty = 2;
    ASSERT_TRUE(Play(kBoard));

    // The goal banner as the level start shows it, with the level's goals.
    auto* layer = eng::InstantiatePrefab<TargetLayer>("Prefabs/TargetLayer", gc->GetNode()->Parent());
    ASSERT_NE(layer, nullptr);
    for (size_t i = 0; i < layer->targetBoxs.size(); ++i) {
        const bool used = i < gc->m_collectTargets.size();
        if (used) layer->targetBoxs[i]->SetSprite("m3game/target/" + std::to_string(gc->m_collectTargets[i].type));
        if (used) layer->targetText[i]->SetText(std::to_string(gc->m_targetCounts[i]));
        layer->targetBoxs[i]->GetNode()->SetActive(used);
    }
    layer->ShowAndHide(nullptr);
    RunSeconds(1.5);
    Shoot("level_goal_banner.png");
    const SDL_Color band = At(layer->bg.Get(), 400, 0);
    EXPECT_GT(band.r, 200) << "the pink band";
    EXPECT_GT(band.r, band.g);
    RunSeconds(2);

    // A cascade of 6 and the super-hard badge beside the level number.
    gc->m_combo = 6;
    gc->gameFinish->DoCombo();
    RunSeconds(0.7);
    Shoot("level_combo_banner.png");
    eng::Node* combo = gc->m_actionRoot->FindChild("combo");
    ASSERT_NE(combo, nullptr);
    const SDL_Color purple = At(combo, -150, 0);
    EXPECT_GT(purple.b, purple.g) << "the purple ribbon of a cascade of 6";
    EXPECT_GT(purple.r, purple.g);
    eng::Node* badge = gc->m_targetBg->FindChild("difficulty");
    ASSERT_NE(badge, nullptr);
    const SDL_Color red = At(badge, 0, 12);
    EXPECT_GT(red.r, red.g + 60) << "the red super-hard shield";
    RunSeconds(1);

    // The +2 moves badge of the win streak, at full size.
    gc->gameTool->Add2Step();
    RunSeconds(0.3);
    Shoot("level_add2_badge.png");
    eng::Node* add = gc->GetNode()->Parent()->FindChild("Add5Step");
    ASSERT_NE(add, nullptr);
    const SDL_Color green = At(add, 0, 36);
    EXPECT_GT(green.g, green.r) << "the green disc";
    EXPECT_GT(green.g, green.b);
}

}  // namespace
}  // namespace refill
