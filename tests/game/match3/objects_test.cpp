/*
 * Builds the board's obstacles and covers from their prefabs and checks which picture each one
 * shows at each level and how it animates. The level is written into the object first and the
 * redraw called second, since the redraw reads the level and does not lower it. Cake and cloth are
 * judged by which of their parts are hidden. Animations are measured by running a clock with a
 * fixed step and reading the scale of the picture, while removal is followed through a handle that
 * goes empty once the node is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/match3/covers.h"
#include "game/match3/game_control.h"
#include "game/match3/obstacle.h"

namespace {

class ObjectsTest : public ::testing::Test {
protected:
    // The components are registered before any Make call, as the prefabs are built from them. The
    // fixed step of 0.01 s makes the timings repeatable: 0.2 s is 20 frames.
    ObjectsTest() {
        app.SetFixedDelta(0.01);
        GameControl::RegisterBoardComponents();
        board = eng::Node::CreateRect("board");
    }

    // A null result is only recorded here, because the ASSERT macros return without a value and
    // cannot be used in a function that returns a pointer. A caller that must stop on null needs
    // its own ASSERT_NE.
    template <class T>
    T* Make(const char* path) {
        T* object = eng::InstantiatePrefab<T>(path, board);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    double Now() const { return eng::TicksToSeconds(eng::App::Current().clock().Now()); }
    void RunFor(double seconds) {
        const double until = Now() + seconds;
        // Stops on the first frame at or past the end. The 1e-9 absorbs rounding, without which a
        // time just under the target would cost one more frame. The limit of 100000 frames equals
        // 1000 s at this step, so it is only a backstop.
        app.RunUntil([&] { return Now() >= until - 1e-9; }, 100000);
    }
    // Runs for `seconds` and gives the largest picture scale seen on a frame.
    float PeakScaleFor(const Obstacle* o, double seconds) {
        const double until = Now() + seconds;
        float peak = PictureScale(o);
        app.RunUntil(
            [&] {
                // Sampled on each frame, because a single reading at the end of a pop would find
                // the picture back at 1 and miss the top.
                peak = std::max(peak, PictureScale(o));
                return Now() >= until - 1e-9;
            },
            100000);
        return peak;
    }
    static std::string Picture(const Obstacle* o) { return o->m_texture->Sprite(); }
    static float PictureScale(const Obstacle* o) { return o->m_texture->GetNode()->LocalScale().x; }
    static std::set<int> Hidden(const BigObstacle* big) {
        std::set<int> hidden;
        for (size_t i = 0; i < big->m_cakeObject.size(); ++i) {
            if (!big->m_cakeObject[i]->ActiveSelf()) hidden.insert(int(i));
        }
        return hidden;
    }

    eng::App app;
    eng::Node* board = nullptr;
};

constexpr const char* kObstacle = "Prefabs/m3game/obstacle";

// --- single-cell obstacles -----------------------------------------------------------------------

struct LevelledCase {
    const char* name;
    std::function<void(Obstacle&)> init;  // makes it at level 3
    void (Obstacle::*redraw)();
    std::string picture;  // the level is appended
    int kind;
    float pop;  // 0: the redraw does not pop
    float up;
    float back;
    bool guardsZero;  // the redraw does nothing at level 0
};

TEST_F(ObjectsTest, EachObstacleRedrawsLevelByLevel) {
    const LevelledCase cases[] = {
        {"carton", [](Obstacle& o) { o.Init(1, 3); }, &Obstacle::SetLevel, "m3game/box/carton", 0, 1.3f, 0.2f, 0.1f,
         false},
        {"lamp", [](Obstacle& o) { o.Init(2, 3); }, &Obstacle::SetLevel, "m3game/box/deng", 0, 0, 0, 0, false},
        {"toy box", [](Obstacle& o) { o.InitToyBox(3); }, &Obstacle::DoToyBox, "m3game/box/Toybox", 3, 1.2f, 0.2f, 0.1f,
         true},
        {"gift box", [](Obstacle& o) { o.InitGiftBox(3); }, &Obstacle::DoGiftBox, "m3game/box/GIFT_BOX", 4, 1.2f, 0.15f,
         0.15f, true},
        {"jewelry", [](Obstacle& o) { o.InitJewelry(3, Obstacle::kJewelry); }, &Obstacle::DoJewelry,
         "m3game/box/JEWELRY", 6, 1.1f, 0.1f, 0.1f, true},
        {"colour carton", [](Obstacle& o) { o.InitColorCorton(4, 3); }, &Obstacle::DoColorCorton,
         "m3game/box/wood/carton_4_", 7, 1.3f, 0.2f, 0.1f, false},
        {"flowerpot", [](Obstacle& o) { o.InitFlowerpot(3); }, &Obstacle::DoFlowerpot, "m3game/box/SHELL", 8, 1.3f,
         0.2f, 0.1f, false},
    };
    for (const LevelledCase& c : cases) {
        SCOPED_TRACE(c.name);
        Obstacle* o = Make<Obstacle>(kObstacle);
        ASSERT_NE(o, nullptr);
        c.init(*o);
        EXPECT_EQ(o->m_kind, c.kind);
        EXPECT_EQ(o->m_level, 3);
        EXPECT_EQ(Picture(o), c.picture + "3");
        for (int lv : {2, 1}) {
            SCOPED_TRACE(lv);
            o->m_level = lv;
            (o->*c.redraw)();
            EXPECT_EQ(Picture(o), c.picture + std::to_string(lv));
            if (c.pop == 0) {
                EXPECT_FLOAT_EQ(PeakScaleFor(o, 0.3), 1.0f);
                continue;
            }
            // Up in `up`, back to 1 in `back`, by the picture only.
            EXPECT_NEAR(PeakScaleFor(o, c.up + 0.02), c.pop, 0.01f);
            // The peak was sampled for two frames longer than the way up, so this wait ends 0.02 s
            // after the pop should be over. For the carton that is 0.22 s and then 0.1 s, against
            // a pop of 0.3 s.
            RunFor(c.back);
            EXPECT_NEAR(PictureScale(o), 1.0f, 0.01f);
            EXPECT_FLOAT_EQ(o->GetNode()->LocalScale().x, 1.0f);
        }
        if (c.guardsZero) {
            // The last round left the picture of level 1. A redraw that does nothing keeps it,
            // while one that ran would build a name ending in 0.
            o->m_level = 0;
            (o->*c.redraw)();
            EXPECT_EQ(Picture(o), c.picture + "1");
        }
        // Removal shrinks the object, not just the picture, and destroys it.
        const eng::Handle<eng::Node> node = o->GetNode();
        o->ShrinkAway();
        // Looked at twice, after 0.05 s and after 0.12 s: first partly shrunk, then gone. A plain
        // pointer would dangle by the second look, which is why the node is held by a handle.
        RunFor(0.05);
        ASSERT_TRUE(node.Get());
        EXPECT_GT(node->LocalScale().x, 0.0f);
        EXPECT_LT(node->LocalScale().x, 1.0f);
        RunFor(0.07);
        EXPECT_FALSE(node.Get());
    }
}

TEST_F(ObjectsTest, MachinesAndOtherTypesKeepTheirPicture) {
    Obstacle* other = Make<Obstacle>(kObstacle);
    // Level 2 would give carton2 if type 5 were drawn like a carton, so carton1 shows that neither
    // Init nor SetLevel has changed the picture.
    other->Init(5, 2);  // neither carton nor lamp: the template's picture stays
    EXPECT_EQ(Picture(other), "m3game/box/carton1");
    EXPECT_EQ(other->m_kind, 0);
    other->SetLevel();
    EXPECT_EQ(Picture(other), "m3game/box/carton1");

    Obstacle* bread = Make<Obstacle>(kObstacle);
    bread->InitBreadMachine();
    EXPECT_EQ(bread->m_kind, Obstacle::kBreadMachine);
    EXPECT_EQ(Picture(bread), "m3game/box/BreadMachine");
    Obstacle* ice = Make<Obstacle>(kObstacle);
    ice->InitIceMachine();
    EXPECT_EQ(ice->m_kind, Obstacle::kIceMachine);
    EXPECT_EQ(Picture(ice), "m3game/box/ice_machine");
}

// --- 2 x 2 obstacles -----------------------------------------------------------------------------

TEST_F(ObjectsTest, CakeHidesOneSliceAHitToRemoval) {
    struct Case {
        int level;  // as the level file gives it
        int made;   // the level it is made with
        std::set<int> hidden;
        bool warns;
    };
    // A cake of n slices starts with the first 8 - n hidden, so 3 hides slices 0 to 4. Levels
    // outside 1 to 8 are pulled to the nearer end and logged, which is what warns stands for.
    const Case cases[] = {
        {8, 8, {}, false},
        {3, 3, {0, 1, 2, 3, 4}, false},
        {1, 1, {0, 1, 2, 3, 4, 5, 6}, false},
        {0, 1, {0, 1, 2, 3, 4, 5, 6}, true},   // no cake of no slices: one is left to hit
        {-4, 1, {0, 1, 2, 3, 4, 5, 6}, true},  // nor a hidden slice 11
        {12, 8, {}, true},                     // nor hits without a slice to hide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        eng::LogCapture log;
        BigObstacle* cake = Make<BigObstacle>("Prefabs/m3game/big_obstacle");
        ASSERT_NE(cake, nullptr);
        ASSERT_EQ(cake->m_cakeObject.size(), 8u);
        cake->InitPoint(2, 5, c.level);
        EXPECT_EQ(cake->m_row, 2);
        EXPECT_EQ(cake->m_col, 5);
        EXPECT_TRUE(cake->m_can);
        EXPECT_EQ(cake->m_kind, Obstacle::kBig);
        EXPECT_EQ(cake->m_type, 1);
        EXPECT_EQ(cake->m_level, c.made);
        EXPECT_EQ(Hidden(cake), c.hidden);
        EXPECT_EQ(log.Contains("cake of"), c.warns);
        // Each hit hides the next slice in line, until none is left to show.
        std::set<int> hidden = c.hidden;
        for (int lv = c.made - 1; lv >= 1; --lv) {
            cake->m_level = lv;
            cake->SetLevel();
            // The slice hidden at a new level is 7 - lv. A cake made with 3 loses slice 5 at level
            // 2 and slice 6 at level 1, which leaves slice 7 showing.
            hidden.insert(7 - lv);
            EXPECT_EQ(Hidden(cake), hidden) << "level " << lv;
        }
        EXPECT_EQ(int(Hidden(cake).size()), 7);
        cake->m_level = 0;
        cake->SetLevel();  // removed, not redrawn
        EXPECT_EQ(int(Hidden(cake).size()), 7);
        EXPECT_FALSE(log.Contains("no part"));
    }
}

TEST_F(ObjectsTest, ClothLosesTheColourAskedLastOrItsHighest) {
    BigObstacle* cloth = Make<BigObstacle>("m3game/big_obstacle2");
    ASSERT_NE(cloth, nullptr);
    cloth->InitCloth(0, 1);
    // Colour n is shown by part n - 1. Through the test the list shrinks from 1 2 3 4 5 to 1 2 4 5
    // when 3 is asked for, to 1 2 4 by an unasked hit, to 1 4 when 2 is asked last, and then to
    // nothing.
    EXPECT_EQ(cloth->m_clothTypes, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cloth->m_level, 5);
    EXPECT_EQ(cloth->m_type, 2);
    EXPECT_EQ(cloth->m_collectType, 1);
    EXPECT_TRUE(Hidden(cloth).empty());

    // A neighbouring match of colour 3 takes colour 3.
    EXPECT_TRUE(cloth->ExistType(3));
    // ExistType does more than answer: a yes also stores the colour in m_clearType, which SetCloth
    // uses and sets back to 0. A no leaves the field alone, as the calls with 3 and 6 below show.
    EXPECT_EQ(cloth->m_clearType, 3);
    cloth->SetCloth();
    EXPECT_EQ(cloth->m_collectType, 3);
    EXPECT_EQ(cloth->m_clearType, 0);
    EXPECT_EQ(Hidden(cloth), (std::set<int>{2}));
    EXPECT_FALSE(cloth->ExistType(3));
    EXPECT_FALSE(cloth->ExistType(6));
    EXPECT_EQ(cloth->m_clearType, 0);

    // A special's hit (nothing asked) takes the highest left.
    cloth->SetCloth();
    EXPECT_EQ(cloth->m_collectType, 5);
    // Two matches asked in one move: the one asked last goes.
    EXPECT_TRUE(cloth->ExistType(1));
    EXPECT_TRUE(cloth->ExistType(2));
    cloth->SetCloth();
    EXPECT_EQ(cloth->m_collectType, 2);
    EXPECT_EQ(cloth->m_clothTypes, (std::vector<int>{1, 4}));
    EXPECT_EQ(Hidden(cloth), (std::set<int>{1, 2, 4}));
    cloth->SetCloth();
    cloth->SetCloth();
    EXPECT_EQ(Hidden(cloth), (std::set<int>{0, 1, 2, 3, 4}));

    // Hit once more than it has colours: nothing is read past the list.
    eng::LogCapture log;
    cloth->SetCloth();
    EXPECT_TRUE(log.Contains("no colour left"));
    EXPECT_EQ(cloth->m_collectType, 1);
}

TEST_F(ObjectsTest, BubbleMachineShowsItsChargeAndRestarts) {
    BigObstacle* machine = Make<BigObstacle>("m3game/big_obstacle3");
    ASSERT_NE(machine, nullptr);
    machine->InitBubbleMachine(4, 4);
    EXPECT_EQ(machine->m_level, 0);
    EXPECT_EQ(machine->m_type, 3);
    EXPECT_EQ(Picture(machine), "m3game/box/haimpp1");
    for (int charge : {1, 2}) {
        SCOPED_TRACE(charge);
        machine->m_level = charge;
        machine->DoBubbleMachine();
        EXPECT_EQ(Picture(machine), "m3game/box/haimpp" + std::to_string(charge + 1));
        float low = 1;
        const double until = Now() + 0.12;
        app.RunUntil(
            [&] {
                // The machine dips where the other obstacles pop, so the lowest scale is kept:
                // 0.95 within 0.12 s, then back to 1 after another 0.1 s.
                low = std::min(low, PictureScale(machine));
                return Now() >= until;
            },
            100000);
        EXPECT_NEAR(low, 0.95f, 0.005f);
        RunFor(0.1);
        EXPECT_NEAR(PictureScale(machine), 1.0f, 0.005f);
    }
    machine->m_level = 3;  // fires: the hit code shoots, then restarts it
    // The picture number is otherwise one above the charge, but at 3 it stays at haimpp3 and no
    // fourth picture is asked for.
    machine->DoBubbleMachine();
    EXPECT_EQ(Picture(machine), "m3game/box/haimpp3");
    machine->ClearBubbleMachine();
    EXPECT_EQ(machine->m_level, 0);
    EXPECT_EQ(Picture(machine), "m3game/box/haimpp1");
}

// --- cages, bubble covers, sand floors -----------------------------------------------------------

struct CoverCase {
    const char* path;
    std::string picture;  // the level is appended
    // The functions take the node and not the cover, so that three separate classes fit one table.
    // Cover fills them in by looking up its own T on the node.
    std::function<void(eng::Node*, int type, int level)> init;
    std::function<void(eng::Node*, int level)> setLevel;
    std::function<void(eng::Node*)> shrink;
};

template <class T>
CoverCase Cover(const char* path, std::string picture) {
    return {path, std::move(picture), [](eng::Node* n, int type, int lv) { n->GetComponent<T>()->Init(type, lv); },
            [](eng::Node* n, int lv) {
                T* t = n->GetComponent<T>();
                t->m_level = lv;
                t->SetLevel();
            },
            [](eng::Node* n) { n->GetComponent<T>()->ShrinkAway(); }};
}

TEST_F(ObjectsTest, CoversDrawTheirListLevelByLevel) {
    const CoverCase cases[] = {
        Cover<Cage>("Prefabs/m3game/cage", "m3game/box/cage"),
        Cover<PaoPao>("Prefabs/m3game/paopao", "m3game/box/paopao"),
        Cover<Floor>("Prefabs/m3game/floor", "m3game/box/sand"),
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.path);
        eng::Node* node = eng::InstantiatePrefab(c.path, board);
        ASSERT_NE(node, nullptr);
        const auto picture = [node] { return node->GetComponent<eng::Image>()->Sprite(); };
        // Opened after the prefab is built, so only lines from Init and the redraws count. Levels
        // 3, 2 and 1 must log nothing.
        eng::LogCapture log;
        c.init(node, 1, 3);
        EXPECT_EQ(picture(), c.picture + "3");
        for (int lv : {2, 1}) {
            c.setLevel(node, lv);
            EXPECT_EQ(picture(), c.picture + std::to_string(lv));
        }
        EXPECT_TRUE(log.Lines().empty());

        // Levels the list has no picture for show its nearest entry, with a line.
        c.setLevel(node, 7);
        // Levels are pulled into the list's range of 1 to 3: 7 shows picture 3, while 0 and -3
        // show picture 1. Each of the three logs one line, which the count below relies on.
        EXPECT_EQ(picture(), c.picture + "3");
        c.setLevel(node, 0);
        EXPECT_EQ(picture(), c.picture + "1");
        c.setLevel(node, -3);
        EXPECT_EQ(picture(), c.picture + "1");
        EXPECT_EQ(log.Count("has no picture"), 3u);

        const eng::Handle<eng::Node> handle = node;
        c.shrink(node);
        RunFor(0.12);
        EXPECT_FALSE(handle.Get());
    }
}

TEST_F(ObjectsTest, OtherCoverTypesKeepTheTemplatePicture) {
    Cage* cage = Make<Cage>("Prefabs/m3game/cage");
    // This name belongs to no level picture, so any redraw for type 2 would replace it and be
    // noticed.
    cage->GetComponent<eng::Image>()->SetSprite("template");
    cage->Init(2, 2);
    cage->SetLevel();
    EXPECT_EQ(cage->GetComponent<eng::Image>()->Sprite(), "template");

    Floor* floor = Make<Floor>("Prefabs/m3game/floor");
    floor->Init(2, 1);
    EXPECT_EQ(floor->GetComponent<eng::Image>()->Sprite(), "m3game/box/SPREAD_SAND");
}

}  // namespace
