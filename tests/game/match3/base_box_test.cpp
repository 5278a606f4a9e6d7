/*
 * Checks BaseBox, the piece made from the box prefab, on a bare board node: its fall along a path
 * of cell steps, the fields and pictures its initialisers set, the overlay it may carry, and the
 * pool its type returns to. The fall tests note the clock, call Move and run fixed frames to
 * moments counted from that start, mostly up to the landing time Move returns. The look tests call
 * a setter and read the picture at once, without running frames. The pool tests need a GameControl
 * with a filled m_showList before a piece calls InitRandom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_animation_component.h"
#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/match3/base_box.h"
#include "game/match3/game_control.h"

namespace {

constexpr const char* kPiece = "Prefabs/m3game/box";

class BaseBoxTest : public ::testing::Test {
protected:
    // The shared random generator gets a fixed seed, so draws repeat from run to run. The 0.01 s
    // step sets how closely the fall tests can place their samples.
    BaseBoxTest() {
        app.SetFixedDelta(0.01);
        GameControl::RegisterBoardComponents();
        eng::Random::Shared().Seed(11);
        board = eng::Node::CreateRect("board");
    }

    // The piece starts with the prefab's own picture, box1, and keeps it until an initialiser
    // picks another.
    BaseBox* NewPiece() {
        BaseBox* box = eng::InstantiatePrefab<BaseBox>(kPiece, board);
        EXPECT_NE(box, nullptr);
        return box;
    }
    double Now() const { return eng::TicksToSeconds(eng::App::Current().clock().Now()); }
    // Stops on the first frame at or after t, so the clock may stand up to one 0.01 s step late.
    // Checks against a curve therefore read Now() again instead of using t.
    void RunUntilTime(double t) {
        app.RunUntil([&] { return Now() >= t; }, 100000);
    }
    static std::string Picture(const BaseBox* box) { return box->m_texture->Sprite(); }
    // Ice, rubber and bubble all draw on the one m_rubber image, so its node's own active flag
    // tells whether an overlay shows.
    static bool OverlayShown(const BaseBox* box) { return box->m_rubber->GetNode()->ActiveSelf(); }

    eng::App app;
    eng::Node* board = nullptr;
};

// --- the fall ------------------------------------------------------------------------------

struct FallCase {
    const char* name;
    // Steps in cells of 80 units, taken in order: {0, -1} falls one cell, {1, -1} slides
    // diagonally, {0, 0} waits, and a longer jump such as {3, 4} is a teleport. The x part belongs
    // to m_row and the y part to m_col.
    std::vector<eng::Vec2> path;
    float landing;  // what Move returns
    bool fadesIn;   // a transparent new piece is opaque when it has landed
};

TEST_F(BaseBoxTest, FallTimingsAndDistances) {
    // A straight cell takes 0.1 s, and each further one 0.9 of the cell before; a fall's first
    // straight stretch costs 0.1 s extra. A slide takes 0.13 s and sets the cell time back to 0.1,
    // so the third case is 0.29 + 0.13 + 0.19 = 0.61 s. A teleport takes two cell times at the
    // current pace: after two cells that is 2 * 0.081, and the next cell still takes 0.081. A wait
    // takes 0.12 s.
    const std::vector<FallCase> cases = {
        // The worked example: 240 units in 0.1 + 0.1 + 0.09 + 0.081 = 0.371 s.
        {"three straight cells", {{0, -1}, {0, -1}, {0, -1}}, 0.371f, true},
        {"a slide first keeps the extra 0.1 s", {{-1, -1}, {0, -1}}, 0.13f + 0.2f, true},
        {"a slide resets the cell time", {{0, -1}, {0, -1}, {1, -1}, {0, -1}, {0, -1}}, 0.29f + 0.13f + 0.19f, true},
        {"a teleport keeps the cell time",
         {{0, -1}, {0, -1}, {3, 4}, {0, -1}, {0, -1}},
         0.29f + 2 * 0.081f + 0.081f + 0.0729f,
         true},
        {"waits only", {{0, 0}, {0, 0}}, 0.24f, false},
        {"a wait does not end a stretch", {{0, -1}, {0, 0}, {0, -1}}, 0.12f + 0.1f + 0.1f + 0.09f, true},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseBox* box = NewPiece();
        box->m_texture->SetAlpha(0);  // a new piece: it appears during its fall
        box->arrayOfPoint = c.path;
        eng::Vec2 sum;
        for (const eng::Vec2 step : c.path) sum += step;

        const double start = Now();
        const float landing = box->Move();
        EXPECT_NEAR(landing, c.landing, 1e-5);
        // Move takes the whole path at once: the list is empty while the piece is still on its
        // way, and m_moving is what marks the fall.
        EXPECT_TRUE(box->arrayOfPoint.empty());
        EXPECT_TRUE(box->m_moving);

        // The margin of 0.015 s is one and a half frames. With a stop up to one frame late, this
        // sample still lies at least 0.005 s before the landing.
        RunUntilTime(start + landing - 0.015);
        EXPECT_TRUE(box->m_moving) << "lands at " << landing;
        RunUntilTime(start + landing + 0.015);
        EXPECT_FALSE(box->m_moving);
        // The bounce follows: 4 units down in its first 0.1 s.
        const float landed = box->GetNode()->LocalPosition().y;
        // m_moving is already false while the bounce plays, so it means landed, not at rest.
        RunUntilTime(start + landing + 0.1 + 0.005);
        EXPECT_LT(box->GetNode()->LocalPosition().y, landed);

        ASSERT_TRUE(app.RunUntilIdle(1000));
        const eng::Vec3 end = box->GetNode()->LocalPosition();
        // Only the sum of the steps decides the end: the teleport case adds up to (3, 0) and ends
        // at x 240, y 0. The bounce must leave no offset behind.
        EXPECT_NEAR(end.x, 80 * sum.x, 1e-3);
        EXPECT_NEAR(end.y, 80 * sum.y, 1e-3);
        // The fade belongs to the movement, so a path of waits leaves the piece transparent.
        EXPECT_FLOAT_EQ(box->m_texture->Alpha(), c.fadesIn ? 1.0f : 0.0f);
        eng::Destroy(box->GetNode());
        // The destroy takes effect as the frame runs, which clears the board for the next case.
        app.RunFrames(1);
    }
}

// The fall eases in (slow start), lands with the drop sound, and bounces
// 4 units down, 6 up and 2 down, 0.1 s each.
TEST_F(BaseBoxTest, TheFallEasesInLandsWithASoundAndBounces) {
    eng::LogCapture log{true};
    BaseBox* box = NewPiece();
    box->arrayOfPoint = {{0, -1}, {1, -1}};  // 0.2 s straight, then a 0.13 s slide
    const double start = Now();
    ASSERT_NEAR(box->Move(), 0.33f, 1e-5);
    const auto y = [&] { return box->GetNode()->LocalPosition().y; };
    const auto x = [&] { return box->GetNode()->LocalPosition().x; };
    // The expected ease, from 0 to 1. Halfway it gives 1 - cos(45°) = 0.293, so 0.1 s into the 0.2
    // s stretch the piece has fallen only about 23 of its 80 units.
    const auto inSine = [](double t) { return 1 - std::cos(t * 3.14159265358979 / 2); };
    RunUntilTime(start + 0.1);
    EXPECT_NEAR(y(), -80 * inSine((Now() - start) / 0.2), 0.5);
    RunUntilTime(start + 0.27);
    // The slide eases on its own, from zero again, so its time counts from 0.2 s and runs over
    // 0.13 s.
    EXPECT_NEAR(x(), 80 * inSine((Now() - start - 0.2) / 0.13), 0.5);
    EXPECT_FALSE(log.Contains("sound: m_drop"));
    RunUntilTime(start + 0.33);
    EXPECT_EQ(log.Count("sound: m_drop"), 1u);
    EXPECT_NEAR(y(), -160, 0.01);
    RunUntilTime(start + 0.43);
    EXPECT_NEAR(y(), -164, 0.01);
    RunUntilTime(start + 0.53);
    EXPECT_NEAR(y(), -158, 0.01);
    RunUntilTime(start + 0.63);
    // The bounce offsets -4, +6 and -2 add up to 0, which brings the piece back exactly onto its
    // cell.
    EXPECT_NEAR(y(), -160, 0.01);
    EXPECT_FALSE(box->m_moveTween.IsActive());
    EXPECT_EQ(log.Count("sound: m_drop"), 1u);
}

TEST_F(BaseBoxTest, TeleportFadesOutAndBackIn) {
    BaseBox* box = NewPiece();
    box->arrayOfPoint = {{2, 5}};
    const double start = Now();
    // A teleport as the first step runs at the starting pace: two cell times of 0.1 s, the first
    // to fade out and the second to fade in.
    EXPECT_NEAR(box->Move(), 0.2f, 1e-6);
    RunUntilTime(start + 0.1);
    EXPECT_NEAR(box->m_texture->Alpha(), 0, 1e-3);  // gone a cell below the entrance
    ASSERT_TRUE(app.RunUntilIdle(1000));
    EXPECT_FLOAT_EQ(box->m_texture->Alpha(), 1);
    EXPECT_NEAR(box->GetNode()->LocalPosition().x, 160, 1e-3);
    EXPECT_NEAR(box->GetNode()->LocalPosition().y, 400, 1e-3);
}

TEST_F(BaseBoxTest, EmptyPathAndStoppedFall) {
    BaseBox* still = NewPiece();
    // A leftover count shows that Move resets m_cc_count even when there is no path to follow.
    still->m_cc_count = 3;
    EXPECT_EQ(still->Move(), 0);
    EXPECT_EQ(still->m_cc_count, 0);
    EXPECT_FALSE(still->m_moving);
    EXPECT_FALSE(eng::Tweens::IsTweening(still->GetNode()));

    BaseBox* falling = NewPiece();
    falling->arrayOfPoint = {{0, -1}, {0, -1}};
    falling->Move();
    // Five frames are 0.05 s of a 0.29 s fall, so the stop comes well before the landing.
    app.RunFrames(5);
    const eng::Vec3 where = falling->GetNode()->LocalPosition();
    falling->StopMove();
    EXPECT_FALSE(eng::Tweens::IsTweening(falling->GetNode()));
    app.RunFrames(50);
    EXPECT_EQ(falling->GetNode()->LocalPosition(), where);  // stopped where it was, no landing
    // The landing is what clears m_moving. A stopped fall does not reach it, so the flag stays
    // set.
    EXPECT_TRUE(falling->m_moving);
}

TEST_F(BaseBoxTest, OldCellUndoesThePendingPath) {
    BaseBox* box = NewPiece();
    box->m_row = 4;
    box->m_col = 2;
    box->arrayOfPoint = {{0, -1}, {1, -1}, {0, 0}, {-2, 3}};
    // The path is subtracted from the current cell, x from the row and y from the col. The x parts
    // add up to -1 and the y parts to 1, so the piece came from row 5, col 1.
    EXPECT_EQ(box->GetOldRow(), 4 - 1 + 2);
    EXPECT_EQ(box->GetOldCol(), 2 + 1 + 1 - 3);
}

// --- initialisers and looks ------------------------------------------------------------------------

TEST_F(BaseBoxTest, InitialisersSetKindTypeLevelAndPicture) {
    struct Case {
        const char* name;
        void (*init)(BaseBox&);
        int kind, type, level;
        const char* picture;
    };
    // Type alone does not identify a piece: jelly, soup, grass bag and duck carry type 8 like the
    // bottle, and only the kind separates them. Types 7 and 8 ignore the special passed to
    // InitType, here 3. A time bomb takes its colour from the argument and starts at level 9.
    const Case cases[] = {
        {"colour", [](BaseBox& b) { b.InitType(1, 2, 4, 0); }, 0, 4, 0, "m3game/box/box4"},
        {"bottle", [](BaseBox& b) { b.InitType(1, 2, 8, 3); }, 0, 8, 0, "m3game/box/box_pingzi"},
        {"balloon by type", [](BaseBox& b) { b.InitType(1, 2, 7, 3); }, 1, 7, 0, "m3game/box/box_qiu"},
        {"balloon", [](BaseBox& b) { b.InitQiu(1, 2); }, 1, 7, 0, "m3game/box/box_qiu"},
        {"jelly", [](BaseBox& b) { b.InitJelly(1, 2, 3); }, 2, 8, 3, "m3game/box/fens3"},
        {"soup", [](BaseBox& b) { b.InitSoup(1, 2); }, 3, 8, 0, "m3game/box/DIAMOND"},
        {"grass bag", [](BaseBox& b) { b.InitGrassBag(1, 2, 2); }, 4, 8, 2, "m3game/box/JAM_BAG2"},
        {"time bomb", [](BaseBox& b) { b.InitTimeBomb(1, 2, 5); }, 5, 5, 9, "m3game/box/bomb_5"},
        {"duck", [](BaseBox& b) { b.InitDuck(1, 2, 4); }, 6, 8, 0, "m3game/box/wa"},
        {"stone", [](BaseBox& b) { b.InitStone(1, 2, 1, 3); }, 7, 1, 3, "m3game/box/stone3"},
        {"grass clump", [](BaseBox& b) { b.InitStone(1, 2, 2, 1); }, 7, 2, 1, "m3game/box/caom1"},
        {"other stone keeps the picture", [](BaseBox& b) { b.InitStone(1, 2, 3, 1); }, 7, 3, 1, "m3game/box/box1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseBox* box = NewPiece();
        c.init(*box);
        EXPECT_EQ(box->m_row, 1);
        EXPECT_EQ(box->m_col, 2);
        EXPECT_EQ(box->m_kind, c.kind);
        EXPECT_EQ(box->m_type, c.type);
        EXPECT_EQ(box->m_level, c.level);
        EXPECT_EQ(Picture(box), c.picture);
        EXPECT_EQ(box->m_specialType, SpecialType::No_Clear);
        EXPECT_FALSE(box->m_canRecover);
    }
}

TEST_F(BaseBoxTest, SpecialsTakeTheirPictureAndClip) {
    struct Case {
        int type, special;
        const char* picture;
        const char* clip;
    };
    // A special gives up its colour, so m_type is -1 whatever type was passed in. The row and
    // column pieces have clips of their own; the other three share color_idle.
    const Case cases[] = {
        {3, 1, "m3game/box/box_row", "line_row"},
        {3, 2, "m3game/box/box_col", "line_col"},
        {3, 3, "m3game/box/box_bomb", "color_idle"},
        {3, 4, "m3game/box/box_color", "color_idle"},
        {3, 5, "m3game/box/box_fly", "color_idle"},
        {-1, 5, "m3game/box/box_fly", "color_idle"},  // a cell that found no colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        BaseBox* box = NewPiece();
        box->InitType(0, 0, c.type, c.special);
        EXPECT_EQ(box->m_type, -1);
        EXPECT_EQ(static_cast<int>(box->m_specialType), c.special);
        EXPECT_EQ(Picture(box), c.picture);
        // The clip component sits on the picture's node, not on the piece's root.
        auto* animation = box->m_texture->GetComponent<eng::ClipAnimationComponent>();
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->Enabled());
        EXPECT_EQ(animation->CurrentClip(), c.clip);
    }
    // Outside 1 to 5 only the two fields change.
    BaseBox* odd = NewPiece();
    odd->InitType(0, 0, 2, 0);
    odd->SetSpecial(static_cast<SpecialType>(6));
    EXPECT_EQ(odd->m_type, -1);
    EXPECT_EQ(Picture(odd), "m3game/box/box2");
}

TEST_F(BaseBoxTest, ColourShareAndAnimationCalls) {
    BaseBox* colour = NewPiece();
    colour->InitType(0, 0, 3, 0);
    // The plain colour piece changes to its _1 picture. The balloon and the special below keep
    // theirs under the same call.
    colour->ColorShare();
    EXPECT_EQ(Picture(colour), "m3game/box/box3_1");
    auto* animation = colour->m_texture->GetComponent<eng::ClipAnimationComponent>();
    EXPECT_EQ(animation->CurrentClip(), "color_share");

    BaseBox* balloon = NewPiece();
    balloon->InitQiu(0, 0);
    balloon->ColorShare();
    EXPECT_EQ(Picture(balloon), "m3game/box/box_qiu");

    BaseBox* special = NewPiece();
    special->InitType(0, 0, 2, 3);
    special->ColorShare();
    EXPECT_EQ(Picture(special), "m3game/box/box_bomb");

    colour->WillBomb();
    EXPECT_EQ(animation->CurrentClip(), "will_bomb");
    colour->StopAnimtion();
    // Stopping switches the component off, so Enabled is what tells, not the name of the clip.
    EXPECT_FALSE(animation->Enabled());
}

TEST_F(BaseBoxTest, OverlaysShareOnePicture) {
    BaseBox* box = NewPiece();
    box->InitType(0, 0, 1, 0);
    EXPECT_FALSE(OverlayShown(box));

    box->SetIce(2);
    EXPECT_TRUE(OverlayShown(box));
    EXPECT_EQ(box->m_rubber->Sprite(), "m3game/box/obj_ice_2");
    EXPECT_EQ(box->iceLv, 2);
    box->SetIce(0);  // the hit code lowers iceLv itself
    EXPECT_FALSE(OverlayShown(box));
    EXPECT_EQ(box->iceLv, 2);

    // iceLv is still 2 here, yet the rubber's picture replaces the ice: a setter draws its own
    // overlay without weighing the others.
    box->SetRubber(3);
    EXPECT_EQ(box->m_rubber->Sprite(), "m3game/box/ICE3");
    EXPECT_EQ(box->rubberLv, 3);
    box->SetBubble();  // the last setter decides the picture
    EXPECT_EQ(box->m_rubber->Sprite(), "m3game/box/bubble1");
    EXPECT_TRUE(box->m_isBubble);
}

TEST_F(BaseBoxTest, AnOverlayThatGoesShowsWhatIsLeft) {
    BaseBox* box = NewPiece();
    box->InitType(0, 0, 1, 0);
    box->SetBubble();
    box->SetIce(1);
    // The level has to drop before SetIce(0), which then picks the picture from the overlays still
    // recorded on the piece. Here the bubble flag is left, so bubble1 comes back.
    box->iceLv = 0;  // the ice breaks
    box->SetIce(0);
    EXPECT_TRUE(OverlayShown(box));
    EXPECT_EQ(box->m_rubber->Sprite(), "m3game/box/bubble1");

    BaseBox* held = NewPiece();
    held->InitType(0, 0, 1, 0);
    held->SetRubber(2);
    held->SetIce(1);
    held->iceLv = 0;
    held->SetIce(0);
    // The rubber still holds level 2, so its picture returns at that level.
    EXPECT_EQ(held->m_rubber->Sprite(), "m3game/box/ICE2");
    held->rubberLv = 0;
    // With ice and rubber both at 0 and no bubble, nothing is left to draw and the overlay hides.
    held->SetRubber(0);
    EXPECT_FALSE(OverlayShown(held));
}

TEST_F(BaseBoxTest, LevelSettersRedrawAboveZeroOnly) {
    BaseBox* jelly = NewPiece();
    jelly->InitJelly(0, 0, 3);
    // These setters take no argument: the caller writes m_level first, and the setter redraws from
    // it.
    jelly->m_level = 2;
    jelly->SetJelly();
    EXPECT_EQ(Picture(jelly), "m3game/box/fens2");
    jelly->m_level = 0;
    jelly->SetJelly();
    EXPECT_EQ(Picture(jelly), "m3game/box/fens2");

    BaseBox* bag = NewPiece();
    bag->InitGrassBag(0, 0, 3);
    // Going straight from 3 to 1 shows that the picture follows the level itself and does not step
    // down one at a time.
    bag->m_level = 1;
    bag->SetBagLevel();
    EXPECT_EQ(Picture(bag), "m3game/box/JAM_BAG1");

    BaseBox* clump = NewPiece();
    clump->InitStone(0, 0, 2, 3);
    clump->m_level = 2;
    // SetStone also goes by the type: type 2 takes the caom pictures, where type 1 would take the
    // stone ones.
    clump->SetStone();
    EXPECT_EQ(Picture(clump), "m3game/box/caom2");
}

TEST_F(BaseBoxTest, TimeBombStartsAtNineWithItsDigit) {
    BaseBox* bomb = NewPiece();
    bomb->InitTimeBomb(2, 3, 4);
    ASSERT_TRUE(bomb->numTxt);
    // The digit node made with the bomb is kept and reused, so this pointer stays good through the
    // later level changes.
    eng::Node* digit = bomb->numTxt.Get();
    EXPECT_EQ(digit->Name(), "txt");
    EXPECT_EQ(digit->Parent(), bomb->m_texture->GetNode());
    EXPECT_EQ(digit->GetComponent<eng::Image>()->Sprite(), "m3game/num/9");
    EXPECT_EQ(digit->LocalScale(), (eng::Vec3{1, 1, 1}));

    bomb->m_level = 8;
    bomb->SetTimeBomb();
    EXPECT_EQ(digit->GetComponent<eng::Image>()->Sprite(), "m3game/num/8");
    // The new digit is enlarged to 1.2 within the call itself; no frame has run yet.
    EXPECT_FLOAT_EQ(digit->LocalScale().x, 1.2f);

    bomb->m_level = 0;
    bomb->SetTimeBomb();
    // Level 0 has no digit drawn, so the last one stays.
    EXPECT_EQ(digit->GetComponent<eng::Image>()->Sprite(), "m3game/num/8");

    BaseBox* plain = NewPiece();  // no digit: nothing happens
    plain->m_level = 5;
    plain->SetTimeBomb();
    EXPECT_FALSE(plain->numTxt);
}

// --- the refill pool ---------------------------------------------------------------------------------

TEST_F(BaseBoxTest, DestroyedPoolPieceGivesItsTypeBack) {
    // Only the pool of a controller: kept inactive so that it starts no level of its own.
    eng::Node* root = eng::Node::CreateRect("game");
    root->SetActive(false);
    auto* control = root->AddComponent<GameControl>();
    // The inactive controller is put into the static pointer by hand. The next test keeps its
    // controller active and needs no such line.
    GameControl::gameControl = control;
    control->m_creators = {{3, 1}};
    control->SetShowList();
    // One creator entry for type 3 fills the list with three pieces to draw.
    ASSERT_EQ(control->m_showList.size(), 3u);

    BaseBox* drawn = NewPiece();
    drawn->InitRandom(1, 1);
    EXPECT_TRUE(drawn->m_canRecover);
    EXPECT_EQ(drawn->m_type, 3);
    EXPECT_EQ(Picture(drawn), "m3game/box/box3");
    BaseBox* special = NewPiece();
    special->InitRandom(2, 1);
    // Becoming a special sets the type to -1, so this piece has no colour left to give back,
    // although it came from the pool.
    special->SetSpecial(SpecialType::Row_Clear);
    BaseBox* start = NewPiece();
    start->InitType(3, 1, 3, 0);
    // The two InitRandom calls took one entry each and InitType took none: 3 - 2 = 1.
    EXPECT_EQ(control->m_showList.size(), 1u);

    eng::Destroy(drawn->GetNode());
    eng::Destroy(special->GetNode());
    eng::Destroy(start->GetNode());
    app.RunFrames(1);
    // One entry was left and one came back, which makes two.
    EXPECT_EQ(control->m_showList, (std::vector<int>{3, 3}));  // only the pool-drawn colour piece

    // A controller that is gone takes nothing back.
    BaseBox* late = NewPiece();
    late->InitRandom(1, 1);
    eng::Destroy(root);
    app.RunFrames(1);
    // Destroying the controller also clears the static pointer, so the piece destroyed next finds
    // null there and must cope with it.
    EXPECT_EQ(GameControl::gameControl, nullptr);
    eng::Destroy(late->GetNode());
    app.RunFrames(1);
}

TEST_F(BaseBoxTest, PoolDrawsMakeBalloonsAndBottles) {
    eng::Node* root = eng::Node::CreateRect("game");
    auto* control = root->AddComponent<GameControl>();
    control->m_creators = {{7, 1}};
    control->SetShowList();
    BaseBox* balloon = NewPiece();
    balloon->InitRandom(0, 0);
    EXPECT_EQ(balloon->m_kind, BaseBox::kBalloon);
    EXPECT_EQ(Picture(balloon), "m3game/box/box_qiu");

    // Writing the list directly, with a single entry, makes the next draw certain whatever the
    // random generator gives.
    control->m_showList = {8};
    BaseBox* bottle = NewPiece();
    bottle->InitRandom(0, 0);
    EXPECT_EQ(bottle->m_type, 8);
    // A bottle stays of the colour kind and differs from the colours by its type 8 alone, while
    // type 7 above changed the kind.
    EXPECT_EQ(bottle->m_kind, BaseBox::kColour);
    EXPECT_EQ(Picture(bottle), "m3game/box/box_pingzi");
}

}  // namespace
