// The story dialogs drawn by the software canvas on the real main screen: the
// first dialog of a new player at a line of each speaker. Each frame is
// written as a PNG (also into $M3_SHOT_DIR when it is set, for a look by eye),
// and pixels inside the portraits and the panel must show their colours, which
// a missing or blank picture would not.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/scene_files.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "game/core/game_config.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "game/home/dialog_mgr.h"
#include "game/home/main_panel.h"
#include "support/game_test.h"
#include "support/screen_shot.h"

namespace {

class StoryShot : public test::GameTest {
protected:
    StoryShot() {
        app.SetFixedDelta(1.0 / 60);
        RegisterGameComponents();
        GameConfig::levelConfig.reset();
    }
    ~StoryShot() override { GameConfig::levelConfig.reset(); }
    void RunSeconds(double s) { app.RunFrames(static_cast<int>(s * 60 + 0.5)); }

    eng::LogCapture log{true};
    eng::App app;
    test::ScreenShot shot;
};

TEST_F(StoryShot, TheFirstDialogShowsBothSpeakersOverTheHouse) {
    SaveManager::Instance().InitFirstGameData();
    ASSERT_TRUE(eng::RegisterSceneFile("Main"));
    ASSERT_TRUE(eng::Scenes::Load("Main"));
    RunSeconds(1.5);
    ASSERT_NE(MainPanel::mainPanel, nullptr);
    eng::Node* node = MainPanel::mainPanel->GetNode()->FindChild("Dialog");
    ASSERT_NE(node, nullptr);
    auto* dialog = node->GetComponent<DialogMgr>();
    shot.Shoot(Tree().Root(), "story_arrival.png");
    const SDL_Color sky = shot.At(dialog->showImage->GetNode(), 0, -150);
    EXPECT_GT(sky.b, sky.r) << "the staged street under its blue sky";

    // Taps to Grandma Wang's first line, then to the girl's answer.
    while (dialog->_step < 3) {
        dialog->OnTap();
        RunSeconds(0.6);
    }
    RunSeconds(1.5);
    shot.Shoot(Tree().Root(), "story_grandma.png");
    const SDL_Color cardigan = shot.At(dialog->_youObj->FindChild("Image"), -60, 130);
    EXPECT_GT(cardigan.g, cardigan.r) << "Grandma Wang's green cardigan";
    dialog->OnTap();
    RunSeconds(1.5);
    shot.Shoot(Tree().Root(), "story_girl.png");
    const SDL_Color dress = shot.At(dialog->_zuoObj->FindChild("Image"), -50, 130);
    EXPECT_GT(dress.r, dress.g) << "the girl's pink dress";
    const SDL_Color panel = shot.At(dialog->_zuoObj->FindChild("panel"), 300, 0);
    EXPECT_GT(panel.r, 200) << "the cream panel";
    EXPECT_EQ(log.Count("[warn]") + log.Count("[error]"), 0u) << "the dialog's content logs no fault";
}

}  // namespace
