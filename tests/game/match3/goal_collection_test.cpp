// Goal collection on the level scene: a claim counts at once for the lose
// test, its icon flies to the goal slot and the slot (and the win test) only
// counts when it lands; the last landing ticks the slot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/auto_destroy.h"
#include "game/match3/game_action.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

// Four colours, nothing matches.
const std::vector<std::string> kQuiet = {
    "1 2 3 4",
    "3 4 1 2",
    "1 2 3 4",
    "3 4 1 2",
};

// Plays small levels with chosen goals, claims goal units and checks the two counters behind each
// slot: one drops in the claim itself, the other when the claimed icon lands. Most tests call
// CollectTarget directly, while the last one drags a real match. Claimed icons and the tick effect
// both hang under m_actionRoot, so the helpers tell them apart by node name. The tests step time
// forward with RunSeconds to just before or after an expected landing, so the waits add up from
// the moment of the claim.
class GoalCollectionTest : public RefillScene {
protected:
    // Each goal is a {type, amount} pair, and its place in the list is the slot index the helpers
    // below take. The default board has no match, so only the test's own claims should move the
    // counters.
    GameControl* PlayWithGoals(const std::vector<Target>& goals, const std::vector<std::string>& rows = kQuiet) {
        MapData map = MapFromPicture(rows);
        map.targets = goals;
        return Play(map);
    }
    // Here r is the column from the left and c the row from the bottom: in the last test the 1
    // standing fourth in the bottom row is {3, 0}. The result is false when no goal of that type
    // has an unclaimed unit.
    bool Claim(int r, int c, int type) { return gc->gameAction->CollectTarget(r, c, type); }
    // Skips nodes already marked for destruction, so a landed icon stops counting at once, and
    // skips the tick effect, which shares this parent.
    std::vector<eng::Node*> Icons() const {
        std::vector<eng::Node*> out;
        for (size_t k = 0; k < gc->m_actionRoot->ChildCount(); ++k) {
            eng::Node* n = gc->m_actionRoot->Child(k);
            if (!n->IsDestroying() && n->Name() != "dagou") out.push_back(n);
        }
        return out;
    }
    eng::Node* TickEffect() const {
        eng::Node* n = gc->m_actionRoot->FindChild("dagou");
        return n && !n->IsDestroying() ? n : nullptr;
    }
    eng::Node* Slot(int i) const { return gc->m_targetBox[static_cast<size_t>(i)]->GetNode(); }
    // This is the slot's own tick, a child of the slot; the "dagou" effect is a separate node
    // under m_actionRoot.
    eng::Node* Tick(int i) const { return Slot(i)->FindChild("gou"); }
    eng::Text* Count(int i) const { return gc->m_targeText[static_cast<size_t>(i)].Get(); }
    // Units not yet claimed, counting down from the goal's amount to 0.
    std::array<int, 2> Claimed() const { return gc->m_targetCounts; }
    // Units whose icons have not landed yet; it stays at or above the claimed counter while icons
    // are in the air.
    std::array<int, 2> Shown() const { return gc->m_targetCounts2; }
};

TEST_F(GoalCollectionTest, TheCountDropsOnLandingAndTheLastLandingTicksTheSlot) {
    ASSERT_TRUE(PlayWithGoals({{1, 2}}));
    // Cleared after the level has started, so the sound counts below cover the claims alone.
    log.Clear();

    // Two claims half a second apart, from column 3: each icon lands
    // 0.1 s + 0.3 s of pop + 0.73 s of flight after its claim.
    ASSERT_TRUE(Claim(3, 1, 1));
    ASSERT_EQ(Icons().size(), 1u);
    eng::Node* icon = Icons()[0];
    EXPECT_EQ(icon->GetComponent<eng::Image>()->Sprite(), "m3game/target/1");
    EXPECT_EQ(icon->LocalPosition(), gc->GetPoint(3, 1)) << "it starts at the cell centre";
    // The pop: up 60 in 0.15 s after the 0.1 s wait, then down 30.
    const eng::Vec3 from = icon->LocalPosition();
    // 0.1 s of wait plus 0.15 s of rise ends exactly at the top of the pop.
    RunSeconds(0.25);
    EXPECT_NEAR(icon->LocalPosition().y - from.y, 60, 0.5);
    EXPECT_NEAR(icon->LocalScale().x, 1.2f, 0.01f);
    // Now 0.4 s after the claim, the end of the pop: 60 up and 30 back down leaves 30.
    RunSeconds(0.15);
    EXPECT_NEAR(icon->LocalPosition().y - from.y, 30, 0.5);
    RunSeconds(0.1);
    ASSERT_TRUE(Claim(3, 2, 1));
    // Neither icon has landed, so the refusal must come from the claimed counter; the shown one
    // still reads 2.
    EXPECT_FALSE(Claim(3, 0, 1)) << "both units are claimed";
    EXPECT_EQ(Icons().size(), 2u) << "a refused claim launches nothing";
    EXPECT_EQ(Claimed()[0], 0) << "the lose test sees the goal done";
    EXPECT_EQ(Shown()[0], 2) << "the win test waits for the icons";

    RunSeconds(0.08);  // 0.58 s: the first icon is in the air, at twice its size
    EXPECT_NEAR(icon->LocalScale().x, 2.0f, 0.2f);
    const eng::Vec3 end = Slot(0)->WorldPosition();
    RunSeconds(0.53);  // 1.117 s: a frame before it lands, the eased flight has nearly reached the slot
    EXPECT_LT(std::hypot(icon->WorldPosition().x - end.x, icon->WorldPosition().y - end.y), 1.0f);
    EXPECT_EQ(Shown()[0], 2);
    // The first landing is due at 1.13 s and the second at 0.5 + 1.13 = 1.63 s, so exactly one
    // unit has dropped here.
    RunSeconds(0.07);  // 1.18 s
    EXPECT_EQ(Shown()[0], 1);
    EXPECT_EQ(Count(0)->GetText(), "1");
    EXPECT_TRUE(Count(0)->GetNode()->ActiveSelf());
    EXPECT_EQ(log.Count("sound: m_collect"), 1u);
    EXPECT_EQ(log.Count("sound: game_target_complete"), 0u);
    EXPECT_EQ(Icons().size(), 1u) << "a landed icon is destroyed";
    EXPECT_EQ(TickEffect(), nullptr);

    RunSeconds(0.5);  // 1.68 s: the second icon has landed
    EXPECT_EQ(Shown()[0], 0);
    EXPECT_FALSE(Count(0)->GetNode()->ActiveSelf()) << "a finished slot hides its number";
    // Still 1 from the first landing: the landing that finishes a goal plays the completion sound
    // in place of the collect sound.
    EXPECT_EQ(log.Count("sound: m_collect"), 1u);
    EXPECT_EQ(log.Count("sound: game_target_complete"), 1u);
    EXPECT_TRUE(Icons().empty());
    ASSERT_NE(TickEffect(), nullptr);
    EXPECT_EQ(TickEffect()->LocalScale(), (eng::Vec3{83, 83, 83}));
    // The effect and the tick have different parents, so only their world positions can be
    // compared.
    EXPECT_LT(std::hypot(TickEffect()->WorldPosition().x - Tick(0)->WorldPosition().x,
                         TickEffect()->WorldPosition().y - Tick(0)->WorldPosition().y),
              0.01f);
    EXPECT_FALSE(Tick(0)->ActiveSelf()) << "the tick comes a second after the landing";

    // Reaches 2.73 s, just past the second landing at 1.63 s plus the one second that both the
    // effect and the tick wait for.
    RunSeconds(1.05);
    EXPECT_TRUE(Tick(0)->ActiveSelf());
    EXPECT_EQ(TickEffect(), nullptr) << "the effect lives 1 s";
    EXPECT_EQ(Claimed()[0], 0);
    EXPECT_EQ(Shown()[0], 0);
    EXPECT_FALSE(log.Contains("not found")) << "the icon template, its pictures and the tick effect all load";
}

TEST_F(GoalCollectionTest, ClaimsGoToTheFirstOpenGoalOfTheirType) {
    ASSERT_TRUE(PlayWithGoals({{2, 2}, {2, 3}}));
    // The first two claims take goal 0 from 2 to 0, the next two spill into goal 1 and take it
    // from 3 to 1. Claiming one cell repeatedly works, since CollectTarget does not use up the
    // piece.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Claim(1, 1, 2)) << k;
    EXPECT_EQ(Claimed(), (std::array<int, 2>{0, 1}));
    EXPECT_FALSE(Claim(1, 1, 3)) << "a type the level has no goal of";
    EXPECT_EQ(Claimed(), (std::array<int, 2>{0, 1}));
    EXPECT_EQ(Icons().size(), 4u);
    RunSeconds(1.3);
    EXPECT_EQ(Shown(), (std::array<int, 2>{0, 1}));
    EXPECT_EQ(Count(1)->GetText(), "1");
    EXPECT_FALSE(Count(0)->GetNode()->ActiveSelf());
    EXPECT_TRUE(Count(1)->GetNode()->ActiveSelf());
    EXPECT_EQ(log.Count("sound: game_target_complete"), 1u);
    EXPECT_TRUE(Icons().empty());
}

TEST_F(GoalCollectionTest, SandGrassAndBalloonGoalsCountAtOnce) {
    for (const int type : {9, 10, 11}) {
        SCOPED_TRACE("goal type " + std::to_string(type));
        // The second goal stays open to show that a refused claim does not spill into a goal of
        // another type.
        ASSERT_TRUE(PlayWithGoals({{type, 2}, {1, 5}}));
        log.Clear();
        ASSERT_TRUE(Claim(0, 0, type));
        EXPECT_EQ(Shown()[0], 1) << "in the same call";
        EXPECT_EQ(Count(0)->GetText(), "1");
        EXPECT_EQ(log.Count("sound: m_collect"), 0u);
        ASSERT_TRUE(Claim(0, 0, type));
        EXPECT_EQ(Shown()[0], 0);
        EXPECT_FALSE(Count(0)->GetNode()->ActiveSelf());
        EXPECT_EQ(log.Count("sound: game_target_complete"), 1u);
        EXPECT_NE(TickEffect(), nullptr);
        EXPECT_TRUE(Icons().empty());
        EXPECT_FALSE(Claim(0, 0, type));
        EXPECT_EQ(Shown()[0], 0);
        EXPECT_EQ(Shown()[1], 5);
    }
}

TEST_F(GoalCollectionTest, IconsByGoalType) {
    struct Case {
        int type;
        float delay;
        const char* sprite;
        // Scale of the icon right after the claim, before any time has passed.
        float startScale;
    };
    const Case cases[] = {
        {7, 0.1f, "m3game/target/7", 1},
        {16, 0.3f, "m3game/target/16", 0},  // bread grows out of its machine
        {23, 0.1f, "m3game/target/23", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("goal type " + std::to_string(c.type));
        ASSERT_TRUE(PlayWithGoals({{c.type, 3}}));
        log.Clear();
        ASSERT_TRUE(Claim(2, 0, c.type));
        ASSERT_EQ(Icons().size(), 1u);
        EXPECT_EQ(Icons()[0]->GetComponent<eng::Image>()->Sprite(), c.sprite);
        EXPECT_EQ(Icons()[0]->LocalScale(), (eng::Vec3{c.startScale, c.startScale, c.startScale}));
        // Lands after delay + 0.3 s of pop + 0.72 s of flight.
        const double landing = c.delay + 0.3 + 0.72;
        // Checks 0.04 s either side of the landing: for type 16 that is 0.3 + 0.3 + 0.72 = 1.32 s,
        // so at 1.28 s and 1.36 s.
        RunSeconds(landing - 0.04);
        EXPECT_EQ(Shown()[0], 3);
        RunSeconds(0.08);
        EXPECT_EQ(Shown()[0], 2);
        EXPECT_EQ(log.Count("sound: m_collect"), 1u);
    }
}

TEST_F(GoalCollectionTest, ADuckFliesAsACopyAndCountsTheDucksOff) {
    ASSERT_TRUE(PlayWithGoals({{13, 1}},
                              {
                                  "1 2 3 4",
                                  "3 D 1 2",
                                  "1 2 3 4",
                              }));
    const int exist = gc->m_existNutNums;
    const int remain = gc->m_remainNutNums;
    ASSERT_TRUE(Claim(1, 1, 13));
    EXPECT_EQ(gc->m_existNutNums, exist - 1);
    EXPECT_EQ(gc->m_remainNutNums, remain - 1);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->LocalPosition(), gc->GetPoint(1, 1));
    EXPECT_NE(Box(1, 1), nullptr) << "the piece itself stays for its caller";
    // Taken while the copy is in flight, so a type handed back when the copy is destroyed would
    // show as a difference.
    const std::vector<int> poolBefore = gc->m_showList;

    EXPECT_FALSE(Claim(1, 1, 13)) << "the duck goal is done";
    EXPECT_EQ(gc->m_existNutNums, exist - 1) << "and a refused duck leaves the duck counters alone";
    EXPECT_EQ(gc->m_remainNutNums, remain - 1);

    RunSeconds(0.2 + 0.3 + 0.71 + 0.05);
    EXPECT_EQ(Shown()[0], 0);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(gc->m_showList, poolBefore) << "the flying copy gives no type back to the refill pool";
}

TEST_F(GoalCollectionTest, SlicesAndPatchesFlyFromTheirObstacle) {
    // The cloth covers (0, 3) to (1, 2); its origin is the cell it was placed at.
    const std::vector<std::string> rows = {
        "L . 3 4",
        ". . 1 2",
        "1 2 3 4",
        "3 4 1 2",
    };
    struct Case {
        int type;
        int level;  // the obstacle's level when the icon leaves (cake only)
        const char* sprite;
        bool shifted;
    };
    // Levels 0 to 6 fly picture level + 2, level 7 wraps round to cake_1, and level 8 falls back
    // to the goal icon. The cloth and levels 0 to 3 start shifted from the origin.
    const Case cases[] = {
        {21, -1, "m3game/box/cloth1", true}, {14, 0, "m3game/box/cake_2", true},  {14, 1, "m3game/box/cake_3", true},
        {14, 2, "m3game/box/cake_4", true},  {14, 3, "m3game/box/cake_5", true},  {14, 4, "m3game/box/cake_6", false},
        {14, 5, "m3game/box/cake_7", false}, {14, 6, "m3game/box/cake_8", false}, {14, 7, "m3game/box/cake_1", false},
        {14, 8, "m3game/target/14", false},  // no such slice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("goal type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        ASSERT_TRUE(PlayWithGoals({{c.type, 2}}, rows));
        // Looked up through a covered cell that is not the origin; m_row and m_col of the obstacle
        // found there give the origin.
        Obstacle* big = gc->Obstacle_Arr[1][2].Get();
        ASSERT_NE(big, nullptr);
        // The cake cases reuse the cloth obstacle with its level overwritten, so the claimed type,
        // not the obstacle's kind, decides which picture flies.
        if (c.level >= 0) big->m_level = c.level;
        ASSERT_TRUE(Claim(1, 2, c.type));
        ASSERT_EQ(Icons().size(), 1u);
        eng::Node* icon = Icons()[0];
        EXPECT_EQ(icon->GetComponent<eng::Image>()->Sprite(), c.sprite);
        const eng::Vec3 origin = gc->GetPoint(big->m_row, big->m_col);
        // Without a slice picture the icon leaves from the claimed cell instead of the obstacle's
        // origin.
        const eng::Vec3 want =
            c.level > 7 ? gc->GetPoint(1, 2) : origin + (c.shifted ? eng::Vec3{40, -10, 0} : eng::Vec3{});
        EXPECT_EQ(icon->LocalPosition(), want);
        RunSeconds(0.3 + 0.71 + 0.05);  // no wait before the pop
        EXPECT_EQ(Shown()[0], 1);
    }
    EXPECT_TRUE(log.Contains("goal 14 at (1, 2): no 2 x 2 obstacle with a known picture"));

    // A cake goal claimed where no obstacle stands flies the goal icon from the cell.
    ASSERT_TRUE(PlayWithGoals({{14, 2}}, rows));
    ASSERT_TRUE(Claim(3, 0, 14));
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->GetComponent<eng::Image>()->Sprite(), "m3game/target/14");
    EXPECT_EQ(Icons()[0]->LocalPosition(), gc->GetPoint(3, 0));
}

TEST_F(GoalCollectionTest, AClearedRunLagsTheShownCountUntilItsIconsLand) {
    ASSERT_TRUE(PlayWithGoals({{1, 3}, {2, 10}},
                              {
                                  "2 3 4 2",
                                  "3 4 2 3",
                                  "1 1 3 1",
                              }));
    Drag({2, 0}, {3, 0});  // 1 1 1 along the bottom row
    // Stops as soon as the third unit is claimed, while the icons are still in the air, so the
    // shown counter can be caught at 3.
    const bool claimedFirst = app.RunUntil([&] { return Claimed()[0] == 0; }, 120);
    ASSERT_TRUE(claimedFirst);
    EXPECT_EQ(Shown()[0], 3) << "claimed in the pass, shown only on landing";
    ASSERT_TRUE(WaitForInput());
    // Input can return before the icons land, so this wait outlasts the wait, pop and flight of
    // about 1.1 s.
    RunSeconds(1.5);
    EXPECT_EQ(Shown()[0], 0);
    // Later matches may also clear 2s, so the test compares the two counters instead of expecting
    // a fixed amount.
    EXPECT_EQ(Shown()[1] - Claimed()[1], 0) << "every icon has landed";
    EXPECT_TRUE(Icons().empty());
}

}  // namespace
}  // namespace refill
