// The board effects: each GameAction method makes its template at the cell's
// centre under the effect root (or the controller's object), with its
// picture, clip and sound, and the effect is gone once its lifetime is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_source_component.h"
#include "engine/io/prefs.h"
#include "engine/res/resources.h"
#include "engine/ui/image.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/match3/game_action.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

// Finds what an effect made by comparing a parent's children before and after a call, then steps
// game time until those nodes are destroyed. SetUp plays one small level, so the tests can call
// GameAction methods directly, without swaps or matches. Snapshots of raw node pointers serve for
// the comparison, while eng::Handle values watch lifetimes, because a handle turns false when its
// node goes. The order matters: take the snapshot, make the call, inspect the nodes, then let time
// run. A second fixture at the end starts a level under both settings of the music preference.
class EffectsTest : public RefillScene {
protected:
    void SetUp() override {
        RefillScene::SetUp();
        // No number stands three times in line in a row or column, so the board holds no ready
        // match. If Play fails, ASSERT_TRUE leaves SetUp and gtest skips the test body.
        ASSERT_TRUE(Play({
            "4 5 6 4 1",
            "3 4 5 6 2",
            "6 2 4 3 5",
            "2 5 2 1 4",
        }));
        app.RunFrames(30);  // the level's own effects and sounds are over
    }

    // Needs a played level, since both gc and its gameAction are dereferenced.
    GameAction& Action() { return *gc->gameAction; }

    // The children `parent` has now that it did not have in `before`.
    static std::vector<eng::Node*> Added(eng::Node* parent, const std::vector<eng::Node*>& before) {
        // The result keeps child order: with a, b before and a, c, b, d now it is c, d. Pointers
        // in `before` are only compared, not dereferenced, so nodes destroyed in between do no
        // harm.
        std::vector<eng::Node*> out;
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            eng::Node* child = parent->Child(i);
            if (std::find(before.begin(), before.end(), child) == before.end()) out.push_back(child);
        }
        return out;
    }
    // With nothing to compare against, every current child counts as new.
    static std::vector<eng::Node*> Children(eng::Node* parent) { return Added(parent, {}); }

    // Clip paths of the sounds the sound player is playing.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (auto* s : AudioManger::getInstance().PlayObject()->GetComponentsInChildren<eng::AudioSourceComponent>()) {
            // A source can still hold a clip after it has stopped, so IsPlaying is asked too. The
            // clip is tested before its path is read. Two sources playing one clip give two
            // entries.
            if (s->IsPlaying() && s->Source().Clip()) out.push_back(s->Source().Clip()->path);
        }
        return out;
    }
};

// Rows fill this aggregate by position, so the field order is part of the table. A row may stop
// after `life`, but one that needs a later field must spell out those in between, as QiuBombAtion
// does to reach firstLife.
struct Effect {
    const char* name;
    std::function<void(GameAction&, int, int)> call;
    std::vector<std::string> templates;  // root names of what is made, in order
    float life;                          // seconds until the effect is gone
    const char* sound = "";
    const char* clip = "";  // skeletal clip on track 0
    float scale = 1;
    // Zero means that the first object lives as long as the others.
    float firstLife = 0;  // the first object's own lifetime, when it differs
};

// The rows run one after another in the same level, and a failed ASSERT ends the whole test, so
// the rows after it are not tried.
TEST_F(EffectsTest, EachEffectIsMadeAtItsCellAndGoneAfterItsLifetime) {
    using A = GameAction;
    // Lambdas give methods with and without a third argument one signature. That argument is fixed
    // in the row, as the 3 in BoxAction or the 1 and 2 of ObstacleAction.
    const std::vector<Effect> effects = {
        {"BoxAction", [](A& a, int r, int c) { a.BoxAction(r, c, 3); }, {"element"}, 1},
        {"HengAction", [](A& a, int r, int c) { a.HengAction(r, c); }, {"remove_3"}, 1},
        {"ShuAction", [](A& a, int r, int c) { a.ShuAction(r, c); }, {"remove_3"}, 1},
        {"BombAction", [](A& a, int r, int c) { a.BombAction(r, c); }, {"zhadna"}, 2},
        {"ColorAction", [](A& a, int r, int c) { a.ColorAction(r, c); }, {"color_start"}, 2},
        {"ColorEnd", [](A& a, int r, int c) { a.ColorEnd(r, c); }, {"color_disapear"}, 2},
        {"QiuBombAtion", [](A& a, int r, int c) { a.QiuBombAtion(r, c); }, {"qiubomb", "balloon"}, 2, "", "", 1, 1},
        {"FlyAction", [](A& a, int r, int c) { a.FlyAction(r, c); }, {"ring"}, 2},
        {"FlySpark", [](A& a, int r, int c) { a.FlySpark(r, c); }, {"airSpark"}, 2},
        {"BuildAction", [](A& a, int r, int c) { a.BuildAction(r, c); }, {"rocket"}, 2, "Audios/combine2"},
        {"BringAction", [](A& a, int r, int c) { a.BringAction(r, c); }, {"transfer"}, 2, "Audios/combine1"},
        {"FloorAction", [](A& a, int r, int c) { a.FloorAction(r, c); }, {"frame"}, 1},
        {"IceAction", [](A& a, int r, int c) { a.IceAction(r, c); }, {"ice"}, 1},
        {"CageAction", [](A& a, int r, int c) { a.CageAction(r, c); }, {"cageAni"}, 1},
        {"RubberAction", [](A& a, int r, int c) { a.RubberAction(r, c); }, {"bubble"}, 1},
        {"DoFengShanAction", [](A& a, int r, int c) { a.DoFengShanAction(r, c); }, {"fengshan"}, 1},
        {"ChocolateAction", [](A& a, int r, int c) { a.ChocolateAction(r, c); }, {"chocolate"}, 1},
        {"OilAction", [](A& a, int r, int c) { a.OilAction(r, c); }, {"po"}, 1},
        {"ObstacleAction 1", [](A& a, int r, int c) { a.ObstacleAction(r, c, 1); }, {"box"}, 2},
        {"ObstacleAction 2", [](A& a, int r, int c) { a.ObstacleAction(r, c, 2); }, {"light"}, 2},
        {"WashingAction", [](A& a, int r, int c) { a.WashingAction(r, c); }, {"washingAni"}, 1},
        {"GiftBoxAction", [](A& a, int r, int c) { a.GiftBoxAction(r, c); }, {"giftBox 1"}, 1},
        {"GiftTonyAction 1", [](A& a, int r, int c) { a.GiftTonyAction(r, c, 1); }, {"chick"}, 1},
        {"GiftTonyAction 2", [](A& a, int r, int c) { a.GiftTonyAction(r, c, 2); }, {"wood 1"}, 1},
        {"IceMachineAction", [](A& a, int r, int c) { a.IceMachineAction(r, c); }, {"iceBox"}, 1},
        {"BombColAction", [](A& a, int r, int c) { a.BombColAction(r, c); }, {"bombcol"}, 2, "", "", 100},
        {"ColColAction", [](A& a, int r, int c) { a.ColColAction(r, c); }, {"bombcol"}, 2, "", "doubleRocket", 100},
        {"DbColorAction", [](A& a, int r, int c) { a.DbColorAction(r, c); }, {"bombcol"}, 2, "", "doubleColor", 100},
        {"DbBombAction", [](A& a, int r, int c) { a.DbBombAction(r, c); }, {"bombcol"}, 2, "", "doubleBomb", 100},
        {"BoxTransfer2", [](A& a, int r, int c) { a.BoxTransfer2(r, c); }, {"transfor"}, 1},
        {"ToolAction 0", [](A& a, int r, int c) { a.ToolAction(r, c, 0); }, {"hammer"}, 1},
        {"ToolAction 1", [](A& a, int r, int c) { a.ToolAction(r, c, 1); }, {"cross"}, 3},
    };
    eng::Node* root = gc->m_actionRoot.Get();
    ASSERT_NE(root, nullptr);
    // The two differ on purpose: a method that swapped them would place its object at GetPoint(1,
    // 3) and fail.
    const int r = 3, c = 1;
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        // Made anew for each row, so the count at the end covers only this row's call and the time
        // it runs.
        eng::LogCapture capture;
        // Taken per row because the root need not be empty. The second half of DbColorAction
        // appears about 0.7 s after the call and lives 3 s, so it outlasts that row's loop of
        // about 2.1 s and is still there when DbBombAction starts.
        const std::vector<eng::Node*> before = Children(root);
        e.call(Action(), r, c);
        const std::vector<eng::Node*> made = Added(root, before);
        // Must stop the test on a mismatch, since templates[i] and made[0] below rely on equal
        // sizes.
        ASSERT_EQ(made.size(), e.templates.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->Name(), e.templates[i]);
            EXPECT_EQ(made[i]->LocalPosition(), gc->GetPoint(r, c));
            EXPECT_EQ(made[i]->LocalScale().x, e.scale);
            auto* image = made[i]->GetComponent<eng::Image>();
            ASSERT_NE(image, nullptr);
            // A picture name alone proves little; loading it shows that the sprite exists.
            EXPECT_NE(eng::Res().LoadSprite(image->Sprite()), nullptr) << image->Sprite();
        }
        // Checked before any time runs, while the sound is still playing. Other sounds may play as
        // well, so the list is searched rather than compared whole.
        if (*e.sound) {
            const std::vector<std::string> sounds = Sounds();
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), e.sound), sounds.end());
        }
        if (*e.clip) {
            auto* skeleton = made[0]->GetComponent<eng::SkeletonAnimationComponent>();
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->Player().CurrentName(0), e.clip);
            EXPECT_FALSE(skeleton->Player().IsLooping(0));
        }
        for (size_t i = 0; i < made.size(); ++i) {
            // For QiuBombAtion this gives 1 s for "qiubomb" at index 0 and 2 s for "balloon" at
            // index 1.
            const double life = i == 0 && e.firstLife > 0 ? e.firstLife : e.life;
            auto* destroy = made[i]->GetComponent<AutoDestroy>();
            ASSERT_NE(destroy, nullptr);
            // The lifetimes are whole seconds, which float and double hold exactly, so no
            // tolerance is needed.
            EXPECT_EQ(destroy->time, life);
        }
        // Each object goes at its own lifetime, so step through both ends.
        std::vector<std::pair<eng::Handle<eng::Node>, double>> alive;
        // The pointers in `made` dangle once their nodes are destroyed, so from here on only
        // handles are asked.
        for (size_t i = 0; i < made.size(); ++i) {
            alive.emplace_back(made[i], i == 0 && e.firstLife > 0 ? e.firstLife : e.life);
        }
        // The 0.04 s margin is just under the 0.05 s step, which leaves out the check at the very
        // end of a lifetime. With a life of 1 s the object must exist at t = 0.95, is not judged
        // at 1.00 and must be gone at 1.05. The limit of life + 0.1 lets the loop reach that last
        // check.
        for (double t = 0; t < e.life + 0.1; t += 0.05) {
            for (const auto& [h, life] : alive) {
                if (t < life - 0.04) {
                    EXPECT_TRUE(h) << "gone before its lifetime at " << t;
                }
                if (t > life + 0.04) {
                    EXPECT_FALSE(h) << "still there after its lifetime at " << t;
                }
            }
            RunSeconds(0.05);
        }
        // Comes after the loop, so warnings raised while the objects are destroyed count too.
        EXPECT_EQ(capture.Count("[warn] ") + capture.Count("[error] "), 0u)
            << ::testing::PrintToString(capture.Lines());
    }
}

TEST_F(EffectsTest, WhatShowsNothingShowsNothing) {
    eng::Node* root = gc->m_actionRoot.Get();
    // One snapshot serves all the calls, so a single object made by any of them fails the check at
    // the end.
    const std::vector<eng::Node*> before = Children(root);
    for (int type : {0, 7, 8, -1}) Action().BoxAction(1, 1, type);  // balloons, bottles, nonsense
    Action().ToolAction(1, 1, 2);                                   // the bomb tool
    Action().ToolAction(1, 1, 9);
    EXPECT_TRUE(Added(root, before).empty());
}

TEST_F(EffectsTest, ExtrasOfSomeEffects) {
    eng::Node* root = gc->m_actionRoot.Get();
    std::vector<eng::Node*> before = Children(root);

    // The piece burst takes the piece's colour.
    Action().BoxAction(0, 0, 5);
    // Guards the index in the next line.
    ASSERT_EQ(Added(root, before).size(), 1u);
    EXPECT_EQ(Added(root, before)[0]->GetComponent<eng::Image>()->Sprite(), "m3game/effect/art/burst5");

    // The column beam stands upright in the world; the row beam lies flat.
    before = Children(root);
    // Both beams come from the template "remove_3", so rotation is what tells them apart. The
    // column beam is made first and is therefore beams[0].
    Action().ShuAction(2, 2);
    Action().HengAction(2, 2);
    const std::vector<eng::Node*> beams = Added(root, before);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_FLOAT_EQ(beams[0]->WorldRotation(), 90);
    EXPECT_FLOAT_EQ(beams[1]->WorldRotation(), root->WorldRotation());

    // The washing splash goes behind every other effect.
    Action().WashingAction(1, 2);
    // No time has run since the burst and the two beams were made, so they are still under the
    // root. Being child 0 means the splash was put in front of them in the child order.
    EXPECT_EQ(root->Child(0)->Name(), "washingAni");

    // The windmill turns at the board centre, whatever the cell.
    before = Children(root);
    Action().ToolAction(4, 3, 3);
    ASSERT_EQ(Added(root, before).size(), 1u);
    EXPECT_EQ(Added(root, before)[0]->Name(), "windmill");
    EXPECT_EQ(Added(root, before)[0]->LocalPosition(), (eng::Vec3{0, 0, 0}));
}

// Watches the delayed objects that the table test leaves out, as that one looks only at what
// exists right after the call.
TEST_F(EffectsTest, DoubleEffectsBringTheirSecondHalfAfterADelay) {
    struct Case {
        const char* name;
        void (GameAction::*call)(int, int);
        const char* second;
        // Seconds counted from the moment the second object appears, not from the call.
        double life;
        const char* sound;
    };
    const Case cases[] = {
        {"DbColorAction", &GameAction::DbColorAction, "doubleColor", 3, ""},
        {"DbBombAction", &GameAction::DbBombAction, "dbzha", 2, "Audios/bomb_bomb"},
    };
    eng::Node* root = gc->m_actionRoot.Get();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::vector<eng::Node*> before = Children(root);
        (Action().*k.call)(2, 1);
        // The checks at 0.65 s and 0.75 s enclose the delay of 0.7 s.
        RunSeconds(0.65);
        ASSERT_EQ(Added(root, before).size(), 1u) << "only the combination effect before 0.7 s";
        RunSeconds(0.1);
        const std::vector<eng::Node*> made = Added(root, before);
        // The combination effect lives 2 s, so it is still there at 0.75 s and the new object
        // comes after it, at index 1.
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[1]->Name(), k.second);
        EXPECT_EQ(made[1]->LocalPosition(), gc->GetPoint(2, 1));
        if (*k.sound) {
            const std::vector<std::string> sounds = Sounds();
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), k.sound), sounds.end());
        }
        const eng::Handle<eng::Node> second(made[1]);
        // The second object is about 0.05 s old here. With a life of 3 s it is checked at an age
        // of about 2.95 s, when it must exist, and again at about 3.15 s, when it must be gone.
        RunSeconds(k.life - 0.1);
        EXPECT_TRUE(second);
        RunSeconds(0.2);
        EXPECT_FALSE(second);
    }
}

TEST_F(EffectsTest, GrassAndOilTilesFlashUnderTheControllerAndGo) {
    eng::Node* board = gc->GetNode();
    for (auto call : {&GameAction::GrassAction, &GameAction::OilExtendAction}) {
        (Action().*call)(1, 2);
        // The tile must be the controller's first child. The one from the first pass is gone
        // before the second call, so child 0 cannot be a leftover.
        eng::Node* tile = board->Child(0);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->Name() == "grassImage" || tile->Name() == "oilImage") << tile->Name();
        EXPECT_EQ(tile->LocalPosition(), gc->GetPoint(1, 2));
        auto* image = tile->GetComponent<eng::Image>();
        ASSERT_NE(image, nullptr);
        const eng::Handle<eng::Node> h(tile);
        // At 0.2 s the tile is opaque and enlarged to 1.2; by 0.35 s it has been destroyed.
        // `image` may be read only at the first of these points.
        RunSeconds(0.2);
        EXPECT_NEAR(image->color.a, 1, 0.05);
        EXPECT_NEAR(tile->LocalScale().x, 1.2, 0.05);
        RunSeconds(0.15);
        EXPECT_FALSE(h) << "gone once it has faded out";
    }
}

TEST_F(EffectsTest, OneTimeBombGlowAtATime) {
    eng::Node* board = gc->GetNode();
    // Counts by name among all the controller's children, since other nodes hang there too.
    auto glows = [&] {
        int n = 0;
        for (eng::Node* child : Children(board)) n += child->Name() == "num_guang";
        return n;
    };
    Action().TimeNumAction(1, 1);
    EXPECT_EQ(glows(), 1);
    EXPECT_TRUE(Action().numAction);
    RunSeconds(0.3);
    Action().TimeNumAction(2, 2);  // within 0.5 s of the first: nothing
    EXPECT_EQ(glows(), 1);
    // Now 0.55 s after the first call. Had the refused call at 0.3 s made a glow or restarted the
    // wait, a glow would last until about 0.8 s. The flag clears with the glow, and the next call
    // is accepted.
    RunSeconds(0.25);
    EXPECT_EQ(glows(), 0);
    EXPECT_FALSE(Action().numAction);
    Action().TimeNumAction(2, 2);
    EXPECT_EQ(glows(), 1);
}

// The level's music plays looped from the object "Audio" unless the player
// has switched music off.
class LevelMusicTest : public RefillScene {
protected:
    void TearDown() override {
        // Removes the setting so that it does not carry over into a later test.
        eng::Prefs().DeleteKey("is_music");
        RefillScene::TearDown();
    }
    // Set "is_music" before calling, because the level starts in here. ASSERT macros need a void
    // function, so EXPECT is used with an early return. A missing object returns false but has
    // already recorded a failure, so the silent case cannot pass by accident. Clip and loop are
    // checked even when the music is off.
    bool MusicPlays() {
        EXPECT_TRUE(Play({"4 5 6", "3 4 5", "6 2 4"}));
        eng::Node* audio = eng::Node::FindGlobal("Audio");
        auto* music = audio ? audio->GetComponent<eng::AudioSourceComponent>() : nullptr;
        EXPECT_NE(music, nullptr);
        if (!music) return false;
        EXPECT_EQ(music->Source().Clip()->path, "Audios/music_game");
        EXPECT_TRUE(music->Source().Loop());
        return music->IsPlaying();
    }
};

TEST_F(LevelMusicTest, PlaysWhenMusicIsOn) {
    eng::Prefs().SetInt("is_music", 1);
    EXPECT_TRUE(MusicPlays());
}

TEST_F(LevelMusicTest, SilentWhenMusicIsOff) {
    eng::Prefs().SetInt("is_music", 0);
    EXPECT_FALSE(MusicPlays());
}

}  // namespace
}  // namespace refill
