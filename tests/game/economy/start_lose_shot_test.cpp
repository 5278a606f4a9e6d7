// The level start popup, the lose popup and the revive offer drawn by the
// software canvas. Each frame is written as a PNG (also into $M3_SHOT_DIR
// when it is set, for a look by eye), and a pixel inside each popup's main
// pictures must show their colour, which a missing or blank picture would not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/app.h"
#include "engine/prefab/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"
#include "game/core/global.h"
#include "game/economy/fuhuo_layer.h"
#include "game/economy/lose_layer.h"
#include "game/economy/start_layer.h"
#include "game/game_registration.h"
#include "support/game_test.h"
#include "support/screen_shot.h"

namespace {

class StartLoseShot : public test::GameTest {
protected:
    StartLoseShot() {
        app.SetFixedDelta(1.0 / 60);
        RegisterGameComponents();
        canvasNode = eng::Node::CreateRect("Canvas");
        canvasNode->AddComponent<eng::Canvas>();
    }
    void Shoot(const std::string& name) { shot.Shoot(Tree().Root(), name); }
    SDL_Color At(const eng::Node* node, float dx = 0, float dy = 0) const { return shot.At(node, dx, dy); }
    eng::Node* Open(const char* prefab) {
        eng::Node* popup = eng::InstantiatePrefab(prefab, canvasNode);
        EXPECT_NE(popup, nullptr);
        app.RunFrames(60);
        return popup;
    }

    eng::App app;
    eng::Node* canvasNode = nullptr;
    test::ScreenShot shot;
};

TEST_F(StartLoseShot, ThePopupsDrawTheirPictures) {
    Global::curLevel = 22;
    eng::Node* start = Open("Prefabs/StartLayer");
    start->GetComponent<StartLayer>()->OnToolClick(0);
    Shoot("start_layer.png");
    const SDL_Color play = At(start->Find("bg/Btn_Play"));
    EXPECT_GT(play.g, play.r) << "the green play button";
    const SDL_Color chosen = At(start->Find("bg/tool0"), 0, 40);
    EXPECT_GT(chosen.g, chosen.b) << "the chosen slot's green background";
    eng::Destroy(start);
    app.RunFrames(2);

    Global::curLevel = 13;
    eng::Node* lose = Open("Prefabs/LoseLayer");
    Shoot("lose_layer.png");
    const SDL_Color heart = At(lose->Find("bg/heart"), -30, 10);
    EXPECT_GT(heart.r, heart.g + 60) << "the red heart";
    eng::Destroy(lose);
    app.RunFrames(2);

    eng::Node* revive = eng::InstantiatePrefab("Prefabs/FuhuoLayer", canvasNode);
    ASSERT_NE(revive, nullptr);
    revive->GetComponent<FuhuoLayer>()->SetFuhuoNum(4, 0);
    app.RunFrames(60);
    Shoot("fuhuo_layer.png");
    const SDL_Color icon = At(revive->Find("bg/Image_Icon"), -50, 0);
    EXPECT_GT(icon.g, icon.r) << "the green +5 disc";
}

}  // namespace
