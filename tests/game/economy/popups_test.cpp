// The lives popup and the booster purchase popup on a headless screen with
// a scripted host: diamonds or a video, the shortfall path under both values
// of "pay_estimate", and video answers that come late or never.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/life_mgr.h"
#include "game/economy/economy_scene.h"
#include "game/economy/life_layer.h"
#include "game/economy/prop_layer.h"

namespace {

// EconomyScene supplies the root, the wallet and the scripted host. Time moves only when a test
// calls RunSeconds, so two presses with no RunSeconds between them fall in the same frame.
class PopupsTest : public economy::EconomyScene {
protected:
    // The returned pointer is raw and dangles once the popup has closed, so a test that checks for
    // closing takes an eng::Handle first.
    LifeLayer* OpenLives() {
        auto* layer = eng::InstantiatePrefab<LifeLayer>(LifeLayer::kPrefab, root);
        RunSeconds(0.5);
        return layer;
    }
    // The name of the screen the shortfall opened under the root, or "".
    std::string Opened() const {
        // Only direct children of the root are looked at and the first match wins, so a page left
        // over from an earlier case would be reported as this case's answer.
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            const std::string& name = root->Child(i)->Name();
            if (name == "ShopLayer" || name == "VideoCoin") return name;
        }
        return "";
    }
    // Nothing is checked for null here: a wrong node path or a node without a Button crashes the
    // test instead of failing an expectation.
    static void Press(eng::Node* node) { node->GetComponent<eng::Button>()->Press(); }
};

TEST_F(PopupsTest, LivesRefillForDiamondsOrTheShortfallTarget) {
    struct Case {
        int diamonds;
        bool payEstimate, videos;
        std::string opened;
    };
    // The refill costs 100, so 100 and 99 sit on the two sides of the limit. When short with both
    // switches on, the shop wins over the diamond video. With both off nothing opens, yet the
    // popup still closes.
    const std::vector<Case> cases = {
        {100, false, false, ""},        {99, true, false, "ShopLayer"}, {99, true, true, "ShopLayer"},
        {99, false, true, "VideoCoin"}, {0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diamonds) + (c.payEstimate ? " pay" : "") + (c.videos ? " videos" : ""));
        UseHost({c.payEstimate, c.videos});
        Wallet().diamond = c.diamonds;
        Wallet().energy = 1;
        // Built anew for each case, so the notes hold only what this case raised.
        economy::EventLog events({EventType::ON_GET_REWARD, EventType::ON_DIAMOND_CHANGED});
        LifeLayer* layer = OpenLives();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetNode()->Find("bg/video")->ActiveSelf(), c.videos);
        // The handle turns false when the popup is destroyed, which the raw pointer cannot show.
        // It has to be taken while the popup is still alive.
        const eng::Handle<LifeLayer> h(layer);
        Press(layer->GetNode()->Find("bg/play"));
        Press(layer->GetNode()->Find("bg/play"));  // a second tap in the same frame buys nothing more
        RunSeconds(0.1);
        EXPECT_FALSE(h) << "the popup closes either way";
        const bool bought = c.diamonds >= 100;
        EXPECT_EQ(Wallet().energy, bought ? 5 : 1);
        EXPECT_EQ(Wallet().diamond, bought ? c.diamonds - 100 : c.diamonds);
        // A refill fills up and does not add: the energy goes from 1 to 5, not to 6, though the
        // event carries key 10 with amount 5. The reward event comes before the diamond event.
        const std::vector<std::string> raised =
            bought ? std::vector<std::string>{"reward{10:5,}", "diamond"} : std::vector<std::string>{};
        EXPECT_EQ(events.notes, raised);
        EXPECT_EQ(Opened(), c.opened);
        // Destroying from the last child to the first keeps the lower indices valid. The test and
        // the decrement share one expression because size_t cannot go below zero.
        for (size_t i = root->ChildCount(); i-- > 0;) eng::Destroy(root->Child(i));
        RunSeconds(0.1);
    }
}

// The scripted video answers with a reward after 1.0 s. The life must come from that answer and
// not from the press, so the test looks once before it and once after.
TEST_F(PopupsTest, TheVideoLifeIsRaisedFirstThenAdded) {
    UseHost({false, true, "onCompleteCallBack", 1.0});
    Wallet().energy = 2;
    std::vector<int> energyAtEvent;
    economy::EventLog events({EventType::ON_GET_REWARD});
    LifeLayer* layer = OpenLives();
    const eng::Handle<LifeLayer> h(layer);
    Press(layer->GetNode()->Find("bg/video"));
    // The string names the place the video was asked from. A single entry also shows that one
    // press asks for one video.
    EXPECT_EQ(CallsOf("showRewardVideoAd"), (std::vector<std::string>{"strength"}));
    RunSeconds(0.9);
    EXPECT_TRUE(h) << "waiting for the video";
    // This brings the total to 1.2 s, past the answer at 1.0 s and the 0.02 s the popup waits
    // before it grants. One life is added, from 2 to 3.
    RunSeconds(0.3);
    EXPECT_EQ(events.notes, (std::vector<std::string>{"reward{10:1,}"}));
    EXPECT_EQ(Wallet().energy, 3);
    EXPECT_FALSE(h);
}

// The phases share one wallet and the energy must stay at 2 throughout, so a life granted by
// mistake in one phase also fails the checks of the later ones.
TEST_F(PopupsTest, VideoAnswersThatComeLateOrNeverChangeNothing) {
    // Closed without reward: the popup stays and still works.
    UseHost({false, true, "onCloseCallBack", 0.5});
    Wallet().energy = 2;
    Wallet().diamond = 100;
    LifeLayer* layer = OpenLives();
    Press(layer->GetNode()->Find("bg/video"));
    RunSeconds(1);
    ASSERT_TRUE(eng::Handle<LifeLayer>(layer));
    EXPECT_EQ(Wallet().energy, 2);

    // Never answered: the popup can still be closed.
    UseHost({false, true, nullptr});
    Press(layer->GetNode()->Find("bg/video"));
    RunSeconds(5);
    Press(layer->GetNode()->Find("bg/Btn_Close"));
    RunSeconds(0.1);
    EXPECT_EQ(Wallet().energy, 2);

    // The reward arrives after its screen was closed.
    UseHost({false, true, "onCompleteCallBack", 1.0});
    // Created after the first two phases and kept to the end, so the last empty check covers both
    // the late reward and the close inside the grant delay.
    economy::EventLog events({EventType::ON_GET_REWARD});
    layer = OpenLives();
    Press(layer->GetNode()->Find("bg/video"));
    // The close follows in the same frame as the request. The answer is due at 1.0 s, when the
    // popup is already gone, and the 2 s run goes well past it.
    Press(layer->GetNode()->Find("bg/Btn_Close"));
    RunSeconds(2);
    EXPECT_EQ(Wallet().energy, 2);
    EXPECT_TRUE(events.notes.empty());

    // The reward arrives and the screen closes inside the 0.02 s before it is granted.
    layer = OpenLives();
    // The handler is called directly because a scripted video could not place the close inside so
    // short a delay. With no time run between the two calls, the pending grant has to die with the
    // popup, or the energy would become 3.
    layer->onCompleteCallBack();
    layer->OnCloseClick();
    RunSeconds(0.5);
    EXPECT_EQ(Wallet().energy, 2);
    EXPECT_TRUE(events.notes.empty());
}

// Adds the booster popup to the lives fixture and reuses its Opened and Press helpers.
class PropLayerTest : public PopupsTest {
protected:
    PropLayer* OpenProp(int index) {
        // The callback captures the fixture and counts its runs, so a purchase reported twice
        // shows up as 2.
        PropLayer* layer = PropLayer::Open(root, index, [this] { ++actions; });
        RunSeconds(0.6);
        return layer;
    }
    int actions = 0;
};

TEST_F(PropLayerTest, BuyingWithAndWithoutEnoughDiamondsUnderBothSwitches) {
    struct Case {
        int index, n, diamonds;
        bool payEstimate, videos;
        bool bought;
        std::string opened;
    };
    // Pairs one diamond apart pin the prices: one of tool 6 costs 35, so 34 is short, and three of
    // tool 5 cost 250, so 249 is short. As with lives, the shop wins when both switches are on,
    // and neither matters when the wallet covers the price.
    const std::vector<Case> cases = {
        {6, 1, 35, false, false, true, ""},           {6, 1, 34, false, false, false, ""},
        {6, 1, 34, true, false, false, "ShopLayer"},  {6, 1, 34, false, true, false, "VideoCoin"},
        {6, 1, 34, true, true, false, "ShopLayer"},   {5, 3, 250, true, true, true, ""},
        {5, 3, 249, true, true, false, "ShopLayer"},  {0, 1, 80, false, false, true, ""},
        {2, 3, 169, false, true, false, "VideoCoin"}, {3, 1, 1000, true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.index) + " x" + std::to_string(c.n) + " with " +
                     std::to_string(c.diamonds) + (c.payEstimate ? " pay" : "") + (c.videos ? " videos" : ""));
        UseHost({c.payEstimate, c.videos});
        Wallet().diamond = c.diamonds;
        Wallet().toolNums = {0, 0, 0, 0, 0, 0, 0};
        // The counter belongs to the fixture, not to the case, so it would otherwise carry over
        // from the previous row.
        actions = 0;
        economy::EventLog events({EventType::ON_DIAMOND_CHANGED});
        PropLayer* layer = OpenProp(c.index);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->btn_free->GetNode()->ActiveSelf(), c.videos);
        EXPECT_EQ(layer->text_Diamond->GetText(), std::to_string(c.diamonds));
        const eng::Handle<PropLayer> h(layer);
        if (c.n == 1) {
            // Both calls land in the same frame, before the popup is gone. The second must not
            // charge again, even where the wallet could pay twice, as with 1000 diamonds for tool
            // 3.
            layer->OnBuyOneClick();
            layer->OnBuyOneClick();
        } else {
            layer->OnBuyThreeClick();
            layer->OnBuyThreeClick();
        }
        RunSeconds(0.1);
        EXPECT_FALSE(h);
        // The price is read from the popup's own tables, so this line alone would accept a changed
        // table. The rows that sit exactly on a price are what hold the numbers fixed.
        const int price = c.n == 3 ? PropLayer::kPriceThree[static_cast<size_t>(c.index)]
                                   : PropLayer::kPriceOne[static_cast<size_t>(c.index)];
        EXPECT_EQ(Wallet().diamond, c.bought ? c.diamonds - price : c.diamonds);
        EXPECT_EQ(Wallet().toolNums[static_cast<size_t>(c.index)], c.bought ? c.n : 0);
        // The action runs for a purchase only. A shortfall closes the popup without calling it.
        EXPECT_EQ(actions, c.bought ? 1 : 0);
        EXPECT_EQ(events.notes.size(), c.bought ? 1u : 0u);
        EXPECT_EQ(Opened(), c.opened);
        for (size_t i = root->ChildCount(); i-- > 0;) eng::Destroy(root->Child(i));
        RunSeconds(0.1);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

// The wallet and its label change at different moments: the diamonds are added when the video
// answers, the label follows when the flying icon lands. The checks are timed to fall between the
// two.
TEST_F(PropLayerTest, TheVideoGivesTenDiamondsOnceAndTheIconLandsEvenAfterAClose) {
    UseHost({false, true, "onCompleteCallBack", 0.5});
    Wallet().diamond = 20;
    economy::EventLog events({EventType::ON_DIAMOND_CHANGED});
    PropLayer* layer = OpenProp(4);
    layer->OnVideoClick();
    EXPECT_EQ(CallsOf("showRewardVideoAd"), (std::vector<std::string>{"levelProp"}));
    // The answer comes at 0.5 s, so at 0.6 s the wallet already holds 20 + 10 = 30 while the icon
    // is still in flight.
    RunSeconds(0.6);
    EXPECT_EQ(Wallet().diamond, 30);
    EXPECT_FALSE(layer->btn_free->GetNode()->Parent()->ActiveSelf()) << "the offer is gone";
    EXPECT_EQ(layer->text_Diamond->GetText(), "20") << "the text changes when the icon lands";
    layer->onCompleteCallBack();  // a stray second answer
    RunSeconds(1);
    EXPECT_EQ(Wallet().diamond, 30);
    EXPECT_EQ(layer->text_Diamond->GetText(), "30");
    EXPECT_EQ(events.notes.size(), 1u);

    // A second popup closed while its icon flies: the landing still saves and tells.
    Wallet().diamond = 0;
    layer = OpenProp(4);
    layer->OnVideoClick();
    RunSeconds(0.6);
    // The popup closes 0.1 s after the answer, with the icon still flying. The event must still be
    // raised, which makes two in the log shared by both popups.
    layer->OnCloseClick();
    RunSeconds(1.5);
    EXPECT_EQ(events.notes.size(), 2u);
    // Dropping the instance makes the next Wallet() call read the stored save, so the 10 diamonds
    // prove that they were written and not just held in memory.
    SaveManager::DestroyInstance();
    EXPECT_EQ(Wallet().diamond, 10);
}

TEST_F(PropLayerTest, ABadToolIndexClosesThePopup) {
    // The tools are numbered 0 to 6, so 7 is the first index past the end. Open is called directly
    // because OpenProp runs 0.6 s and would return a pointer to a popup that has already closed.
    PropLayer* layer = PropLayer::Open(root, 7, [this] { ++actions; });
    const eng::Handle<PropLayer> h(layer);
    RunSeconds(0.1);
    EXPECT_FALSE(h);
    EXPECT_EQ(actions, 0);
}

}  // namespace
