// The reward popup and the reward assets: the key table, the labels and the
// layout, the grant made once and saved before anything shows, and the
// closing chain.
#include "game/economy/reward_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/economy/economy_scene.h"
#include "game/economy/gift_reward.h"

namespace {

class RewardLayerTest : public economy::EconomyScene {
protected:
    RewardLayerTest() {
        Wallet().toolNums = {0, 0, 0, 0, 0, 0, 0};
        Wallet().diamond = 0;
        Wallet().gold = 0;
    }
    // Calls the click handler directly, without a pointer position or hit test, so the layer's own
    // state decides whether the tap counts.
    static void Tap(RewardLayer* layer) { layer->OnPointerClick(eng::PointerEventData{}); }
    static std::vector<std::string> Labels(RewardLayer* layer) {
        std::vector<std::string> out;
        for (size_t i = 0; i < layer->obj_reward->ChildCount(); ++i) {
            eng::Node* item = layer->obj_reward->Child(i);
            // Inactive children are not rewards on show, so they are left out. The labels keep the
            // order of the children.
            if (!item->ActiveSelf()) continue;
            out.push_back(item->FindChild("Text")->GetComponent<eng::Text>()->GetText());
        }
        return out;
    }
};

TEST_F(RewardLayerTest, EachKeyIsGrantedByTheTable) {
    struct Case {
        int key;
        float amount;
        std::vector<int> tools;
        int diamond, gold, unlimitSeconds;
    };
    // Keys 1 to 7 add to the tool at key - 1, 9 gives diamonds and 11 gold, with fractions cut
    // off: 3.9 gives 3 and 1.9 gives 1. Key 8 counts hours, so 0.5 becomes 1800 s. The other keys,
    // and amounts that do not fit an int such as NaN or 1e20, must leave these totals alone.
    const std::vector<Case> cases = {
        {1, 2, {2, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {4, 1, {0, 0, 0, 1, 0, 0, 0}, 0, 0, 0},
        {7, 3.9f, {0, 0, 0, 0, 0, 0, 3}, 0, 0, 0},
        {9, 1.9f, {0, 0, 0, 0, 0, 0, 0}, 1, 0, 0},
        {8, 0.5f, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 1800},
        {8, 0.2f, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 720},
        {8, 0.7f, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 2520},  // float arithmetic: 2519 in double
        {8, 2, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 7200},
        {10, 5, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {11, 300, {0, 0, 0, 0, 0, 0, 0}, 0, 300, 0},
        {12, 5, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {0, 5, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {-3, 5, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {9, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {9, 1e20f, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " amount " + ShortestDecimal(c.amount));
        // Unlimited time adds up within one save. Without a new instance the 0.2 h row after the
        // 0.5 h row would read 2520 s instead of 720.
        SaveManager::DestroyInstance();
        Wallet().toolNums = {0, 0, 0, 0, 0, 0, 0};
        Wallet().diamond = 0;
        Wallet().gold = 0;
        RewardLayer::SaveData(c.key, c.amount);
        EXPECT_EQ(Wallet().toolNums, c.tools);
        EXPECT_EQ(Wallet().diamond, c.diamond);
        EXPECT_EQ(Wallet().gold, c.gold);
        EXPECT_EQ(Single().unlimitOpen, c.unlimitSeconds > 0);
        EXPECT_EQ(Single().unlimitNum, c.unlimitSeconds);
    }
}

TEST_F(RewardLayerTest, LabelsAndLayout) {
    // Parts of an hour read as minutes and longer times as hours, so 0.7 gives "42min" but 1.5
    // gives "1.5h". Other keys show the plain amount after an x, with the fraction the grant would
    // cut off.
    const std::vector<std::pair<std::pair<int, float>, std::string>> labels = {
        {{8, 0.5f}, "30min"}, {{8, 0.2f}, "12min"}, {{8, 0.7f}, "42min"}, {{8, 2}, "2h"},
        {{8, 1.5f}, "1.5h"},  {{9, 50}, "x50"},     {{9, 1.5f}, "x1.5"},  {{12, 3}, "x3"},
    };
    for (const auto& [entry, text] : labels) EXPECT_EQ(RewardLabel(entry.first, entry.second), text);

    using V = eng::Vec3;
    // Rewards stand 200 apart and each row is centred on 0: five start at -400. From six on there
    // are two rows and the upper one takes the odd item, so seven split into 4 and 3. Ten is
    // beyond the layout and puts everything at the centre.
    const std::vector<std::pair<int, std::vector<V>>> layouts = {
        {1, {V(0, 0)}},
        {2, {V(-100, 0), V(100, 0)}},
        {5, {V(-400, 0), V(-200, 0), V(0, 0), V(200, 0), V(400, 0)}},
        {6, {V(-200, 100), V(0, 100), V(200, 100), V(-200, -100), V(0, -100), V(200, -100)}},
        {7, {V(-300, 100), V(-100, 100), V(100, 100), V(300, 100), V(-200, -100), V(0, -100), V(200, -100)}},
        {8,
         {V(-300, 100), V(-100, 100), V(100, 100), V(300, 100), V(-300, -100), V(-100, -100), V(100, -100),
          V(300, -100)}},
        {9,
         {V(-400, 100), V(-200, 100), V(0, 100), V(200, 100), V(400, 100), V(-300, -100), V(-100, -100), V(100, -100),
          V(300, -100)}},
        {10, std::vector<V>(10, V(0, 0))},
    };
    for (const auto& [n, positions] : layouts) {
        SCOPED_TRACE(n);
        for (int k = 0; k < n; ++k) {
            const V p = RewardLayer::GetPosByIndex(k, n);
            EXPECT_EQ(p.x, positions[static_cast<size_t>(k)].x);
            EXPECT_EQ(p.y, positions[static_cast<size_t>(k)].y);
        }
    }
}

TEST_F(RewardLayerTest, GrantedAndSavedAtOnceThenATapClosesWithActionBeforeEvent) {
    economy::EventLog events({EventType::ON_GET_REWARD});
    RewardDict dict;
    // Key 9 goes in before key 8 on purpose: the labels and the event text must follow the order
    // of insertion, not the order of the keys.
    dict.Set(9, 50);
    dict.Set(8, 0.5f);
    std::vector<std::string> order;
    RewardLayer* layer = RewardLayer::Open(root, dict, [&] {
        order.push_back("action");
        EXPECT_TRUE(events.notes.empty()) << "the action runs before the event";
    });
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetNode()->Name(), "RewardLayer");
    // No time has run since Open, so the grant and the save must happen inside that call.
    EXPECT_EQ(Wallet().diamond, 50);
    EXPECT_EQ(Single().unlimitNum, 1800);
    EXPECT_TRUE(Saved()) << "saved before anything shows";
    EXPECT_EQ(Labels(layer), (std::vector<std::string>{"x50", "30min"}));

    RunSeconds(0.5);
    Tap(layer);  // not yet: taps open at 2 x 0.1 + 0.4 s
    // The total is now 0.7 s, just past the 0.6 s at which two rewards start to accept taps.
    RunSeconds(0.2);
    EXPECT_TRUE(layer->canClick);
    const eng::Handle<RewardLayer> h(layer);
    Tap(layer);
    Tap(layer);  // a second tap is ignored
    // Closing takes longer than 0.3 s. The event is not due until the popup has finished, so it
    // must still be missing here and present 0.2 s later.
    RunSeconds(0.3);
    EXPECT_TRUE(events.notes.empty());
    RunSeconds(0.2);
    EXPECT_EQ(events.notes, (std::vector<std::string>{"reward{9:50,8:0.5,}"}));
    EXPECT_EQ(order, (std::vector<std::string>{"action"}));
    EXPECT_FALSE(h) << "destroyed";
    EXPECT_EQ(Wallet().diamond, 50) << "granted once";
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(RewardLayerTest, TapsBeforeTheyAreAcceptedAreIgnored) {
    economy::EventLog events({EventType::ON_GET_REWARD});
    // With no rewards the wait shrinks to 0.4 s, so the tap at 0.3 s is still too early.
    RewardLayer* layer = RewardLayer::Open(root, RewardDict{});
    RunSeconds(0.3);
    Tap(layer);
    // By now a tap would be accepted, and the missing event shows that the early one was dropped
    // and not kept for later.
    RunSeconds(1.0);
    EXPECT_TRUE(events.notes.empty());
    EXPECT_TRUE(Saved()) << "an empty dictionary still saves";
    Tap(layer);
    RunSeconds(0.5);
    EXPECT_EQ(events.notes, (std::vector<std::string>{"reward{}"}));
}

TEST_F(RewardLayerTest, APopupClosedEarlyHasGrantedOnceAndAsksNoMore) {
    economy::EventLog events({EventType::ON_GET_REWARD});
    RewardDict dict;
    dict.Set(9, 30);
    dict.Set(12, 4);  // no such reward: laid out without an icon, granted as nothing
    RewardLayer* layer = RewardLayer::Open(root, dict);
    // Had the second dictionary been accepted, the wallet would hold 60 instead of 30.
    layer->SetReward(dict, nullptr);  // a second dictionary is refused
    EXPECT_EQ(Wallet().diamond, 30);
    // The item for the second entry is child 2, one higher than its place counted from zero in the
    // dictionary.
    EXPECT_FALSE(layer->obj_reward->Child(2)->FindChild("icon")->ActiveSelf());
    eng::Destroy(layer->GetNode());  // the scene goes before the tap
    RunSeconds(2);
    EXPECT_EQ(Wallet().diamond, 30);
    EXPECT_TRUE(events.notes.empty());
    SaveManager::DestroyInstance();  // a new process reads what was saved
    EXPECT_EQ(Wallet().diamond, 30);
}

TEST_F(RewardLayerTest, ListFormKeepsOrderAndMergesAKeyGivenTwice) {
    // The repeated key keeps its first place and the amounts add up, 10 + 5 = 15. The merge is not
    // silent: it leaves one complaint.
    const RewardDict dict = RewardDictFromSteps({{9, 10}, {8, 0.5f}, {9, 5}});
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.begin()->first, 9);
    EXPECT_EQ(dict.begin()->second, 15);
    EXPECT_EQ(Complaints().size(), 1u);
}

TEST_F(RewardLayerTest, TheAuthoredAssetsAreValid) {
    // The numbers are lower bounds, so items can be added to an asset without touching this test,
    // while a truncated list still fails.
    const std::vector<std::pair<const char*, size_t>> assets = {
        {ShopConfig::kShop, 6}, {ShopConfig::kDailyPack, 4}, {ShopConfig::kPackConfig, 7}};
    for (const auto& [path, least] : assets) {
        SCOPED_TRACE(path);
        const ShopConfig& config = ShopConfig::Load(path);
        EXPECT_GE(config.shopList.size(), least);
        for (const RewardConfig& item : config.shopList) {
            EXPECT_FALSE(item.dict.empty());
            for (const RewardStep& step : item.dict) {
                EXPECT_TRUE((step.type >= 1 && step.type <= 9) || step.type == kGoldRewardKey) << step.type;
            }
        }
    }
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
    std::string error;
    // The parser is stricter than RewardDictFromSteps: a key given twice in one item is refused
    // instead of merged, and the error must say so. A negative amount and broken JSON are refused
    // as well.
    EXPECT_FALSE(ShopConfig::FromJson(R"({"shopList":[{"dict":[{"type":9,"num":1},{"type":9,"num":2}]}]})", &error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
    EXPECT_FALSE(ShopConfig::FromJson(R"({"shopList":[{"dict":[{"type":9,"num":-1}]}]})", &error));
    EXPECT_FALSE(ShopConfig::FromJson("[", &error));
}

TEST_F(RewardLayerTest, GiftBoxesOpenIntoTheirRewards) {
    struct Case {
        int kind;
        bool jumps;
        std::string reward;
        std::vector<int> tools;
        int diamond, unlimit;
    };
    // Kind 7 has no rewards but still plays the jump and opens an empty popup, so the player can
    // tap through. Only kind 2 starts without the jump animation.
    const std::vector<Case> cases = {
        {1, true, "reward{8:0.5,6:1,9:50,}", {0, 0, 0, 0, 0, 1, 0}, 50, 1800},
        {2, false, "reward{3:1,8:0.5,}", {0, 0, 1, 0, 0, 0, 0}, 0, 1800},
        {3, true, "reward{9:50,8:0.5,}", {0, 0, 0, 0, 0, 0, 0}, 50, 1800},
        {7, true, "reward{}", {0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Wallet().toolNums = {0, 0, 0, 0, 0, 0, 0};
        Wallet().diamond = 0;
        // The save instance lives through the whole loop here, so the unlimited time of one box
        // would otherwise be added to the next.
        SaveManager::Instance().ResetUnlimit();
        economy::EventLog events({EventType::SET_PROGRESS, EventType::ON_GET_REWARD});
        // Each box gets its own parent. The reward popup is then searched for under it, and
        // destroying it clears the case in one go.
        eng::Node* screen = eng::Node::CreateRect("screen", root);
        auto* gift = eng::InstantiatePrefab<GiftReward>(GiftReward::kPrefab, screen);
        ASSERT_NE(gift, nullptr);
        gift->Init(c.kind);
        auto* anim = gift->GetNode()->FindChild("giftBox")->GetComponent<eng::SkeletonAnimationComponent>();
        EXPECT_EQ(anim->Player().CurrentName(0) == "boxJump_3", c.jumps);
        // The box bursts between 1.9 s and 2.1 s. Checking on both sides shows that the reward is
        // granted at the burst and not when the box appears.
        RunSeconds(1.9);
        EXPECT_EQ(Wallet().diamond, 0) << "nothing before the burst";
        RunSeconds(0.2);
        auto* layer = screen->GetComponentInChildren<RewardLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(Wallet().toolNums, c.tools);
        EXPECT_EQ(Wallet().diamond, c.diamond);
        EXPECT_EQ(Single().unlimitNum, c.unlimit);
        // Three rewards accept taps after 3 x 0.1 + 0.4 = 0.7 s, so one second is enough for every
        // row.
        RunSeconds(1);
        Tap(layer);
        RunSeconds(0.5);
        EXPECT_EQ(events.notes, (std::vector<std::string>{"progress", c.reward}));
        eng::Destroy(screen);
        RunSeconds(1.2);  // the burst goes by itself
    }
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(RewardLayerTest, TwoBoxesInARowLengthenOnePeriod) {
    for (int i = 0; i < 2; ++i) {
        auto* gift = eng::InstantiatePrefab<GiftReward>(GiftReward::kPrefab, root);
        gift->Init(1);
        RunSeconds(2.1);
        // Moves the clock on between the boxes, so a period that restarted with the second box
        // would get a later start time.
        clock->AdvanceSeconds(60);
    }
    // Two half hours make 2 x 1800 = 3600 s, still counted from the first box.
    EXPECT_EQ(Single().unlimitNum, 3600);
    EXPECT_EQ(Single().unlimitTime, kClockStart);
}

}  // namespace
