// The revive offer: the price by paid-revive count, the shortfall that keeps
// the offer open, the video revive offered once, the gold-pass offer, and one
// answer per offer.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/core/ordered_dictionary.h"
#include "game/economy/buy_gold_pass.h"
#include "game/economy/fuhuo_layer.h"
#include "tests/game/economy/start_lose_scene.h"

namespace startlose {
namespace {

// Each of the three callbacks appends its own word to notes, so one string shows which answer
// came, in what order and how often: a doubled answer would read "paid paid ".
class ReviveLayerTest : public StartLoseScene {
protected:
    FuhuoLayer* Open(int fuhuoNum, int videoNum) {
        auto* layer = eng::InstantiatePrefab<FuhuoLayer>(FuhuoLayer::kPrefab, root);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer, so the failure is recorded here and the null is handed back to the caller.
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->Init([this] { notes += "paid "; }, [this] { notes += "video "; }, [this] { notes += "lose "; });
        layer->SetFuhuoNum(fuhuoNum, videoNum);
        RunSeconds(0.5);
        return layer;
    }
    bool IsOpen() const { return root->FindChild("FuhuoLayer") != nullptr; }
    std::string notes;
};

TEST_F(ReviveLayerTest, ThePaidReviveCostsItsPriceByCountAndOneDiamondLessKeepsTheOfferOpen) {
    // The fifth paid revive and every later one cost the last price.
    const int prices[] = {60, 120, 180, 240, 300, 300, 300};
    for (int count = 0; count < 7; ++count) {
        // Each price is tried with the exact sum and with one diamond less. At count 1 the price
        // is 120: a wallet of 120 ends at 0 with "paid ", while 119 stays 119 and the offer
        // remains.
        for (const int shortBy : {0, 1}) {
            SCOPED_TRACE("count " + std::to_string(count) + " short by " + std::to_string(shortBy));
            notes.clear();
            const int price = prices[count];
            Wallet().diamond = price - shortBy;
            FuhuoLayer* layer = Open(count, 0);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->priceText->text, std::to_string(price));
            Press(layer->GetNode(), "bg/Btn_Play");
            RunSeconds(0.05);
            EXPECT_EQ(Wallet().diamond, shortBy ? price - 1 : 0);
            EXPECT_EQ(notes, shortBy ? "" : "paid ");
            EXPECT_EQ(IsOpen(), shortBy == 1);
            // After a shortfall the offer is still there and must be removed by hand, or IsOpen
            // would find it in the next round. After a purchase the pointer is dead, hence the
            // condition.
            if (IsOpen()) eng::Destroy(layer->GetNode());
            RunSeconds(0.05);
        }
    }
}

TEST_F(ReviveLayerTest, AShortfallOpensTheShopOrTheDiamondVideoAndTheOfferStays) {
    struct Case {
        bool payEstimate, videos;
        const char* opened;
    };
    const Case cases[] = {{true, true, "ShopLayer"}, {false, true, "VideoCoin"}, {false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened ? c.opened : "nothing");
        // The arguments are in the opposite order to the fields of Case: videos first, then
        // payEstimate. Both are bool, so a swap would compile.
        UseHost(c.videos, c.payEstimate);
        eng::LogCapture log{true};
        Wallet().diamond = 0;
        FuhuoLayer* layer = Open(0, 0);
        Press(layer->GetNode(), "bg/Btn_Play");
        EXPECT_TRUE(IsOpen());
        const eng::Node* shop = eng::Node::FindGlobal("ShopLayer");
        const eng::Node* videoCoin = eng::Node::FindGlobal("VideoCoin");
        // Both pages are checked in every case, so the wrong page opening fails just as the right
        // one missing does.
        EXPECT_EQ(shop != nullptr, c.opened && std::string(c.opened) == "ShopLayer");
        EXPECT_EQ(videoCoin != nullptr, c.opened && std::string(c.opened) == "VideoCoin");
        // Diamonds gained on top show on the offer.
        Wallet().diamond = 500;
        OrderedDictionary<int, float> reward;
        reward.Set(9, 500);
        // The wallet was already set to 500 by hand and the event only tells the offer to refresh.
        // A listener that added the reward again would show 1000.
        EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, reward);
        EXPECT_EQ(layer->text_Diamond->text, "500");
        eng::Destroy(layer->GetNode());
        // The opened page does not go with the offer. Left alive, it would be found by name in the
        // next case.
        for (const char* name : {"ShopLayer", "VideoCoin"})
            if (eng::Node* opened = eng::Node::FindGlobal(name)) eng::Destroy(opened);
        RunSeconds(0.05);
    }
}

TEST_F(ReviveLayerTest, TheVideoReviveIsOfferedOnceAndAnsweredOnce) {
    UseHost(true);
    FuhuoLayer* layer = Open(0, 1);
    EXPECT_FALSE(layer->Btn_Free->GetNode()->ActiveSelf()) << "one video revive per level";
    EXPECT_EQ(layer->Btn_Play->GetNode()->AnchoredPosition(), (eng::Vec2{0, -185}));
    eng::Destroy(layer->GetNode());
    RunSeconds(0.05);

    // The second argument counts video revives already used, so 0 brings the button back even
    // though one paid revive has been made.
    layer = Open(1, 0);
    ASSERT_TRUE(layer->Btn_Free->GetNode()->ActiveSelf());
    Press(layer->GetNode(), "bg/Btn_Free");
    EXPECT_EQ(CallsOf("showRewardVideoAd"), (std::vector<std::string>{"revive"}));
    layer->onCloseCallBack();
    RunSeconds(0.1);
    EXPECT_TRUE(IsOpen()) << "a video closed without reward leaves the offer";
    // Both answers arrive in the same frame, before the offer is gone, and only the first may
    // count.
    layer->onCompleteCallBack();
    layer->onCompleteCallBack();
    RunSeconds(0.1);
    EXPECT_EQ(notes, "video ");
    EXPECT_FALSE(IsOpen());
    // One click and one reward are reported, although the video was also closed once and rewarded
    // twice.
    EXPECT_EQ(CallsOf("UmEvent"), (std::vector<std::string>{"fuhuo_ad_click", "fuhuo_ad_get"}));
}

TEST_F(ReviveLayerTest, WithVideosOffTheFreeButtonGoesAndPlayIsCentred) {
    // No video revive has been used here, so only the host's video switch can hide the button.
    FuhuoLayer* layer = Open(0, 0);
    EXPECT_FALSE(layer->Btn_Free->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(layer->Btn_Play->GetNode()->AnchoredPosition().x, 0);
}

TEST_F(ReviveLayerTest, GivingUpAnswersOnceAndNothingAnswersAfterIt) {
    UseHost(true);
    // The wallet covers the price of 60 easily, so a press on Play after giving up would show as a
    // lower balance.
    Wallet().diamond = 1000;
    FuhuoLayer* layer = Open(0, 0);
    Press(layer->GetNode(), "bg/Btn_Close");
    Press(layer->GetNode(), "bg/Btn_Close");
    Press(layer->GetNode(), "bg/Btn_Play");
    layer->onCompleteCallBack();
    EventMgr::Instance().TriggerEvent(EventType::ON_BUY_GOLDPASS);
    RunSeconds(0.1);
    EXPECT_EQ(notes, "lose ");
    EXPECT_EQ(Wallet().diamond, 1000);
    // The offer must drop both listeners when it closes, or a later event would call into a
    // destroyed layer.
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_GET_REWARD), 0u);
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_BUY_GOLDPASS), 0u);
}

TEST_F(ReviveLayerTest, TheGoldPassOfferShowsWhileThePassRunsAndRevivesForFree) {
    Global::OpenPassSwitch = true;
    // With an empty wallet the "paid " answer can come only from the pass, since the third revive
    // would cost 180.
    Wallet().diamond = 0;
    FuhuoLayer* layer = Open(2, 0);
    EXPECT_TRUE(layer->GetNode()->Find("bg/goldpass")->ActiveSelf());
    EXPECT_EQ(layer->GetNode()->Find("bg")->AnchoredPosition(), (eng::Vec2{-50, 0}));
    // The gold-pass page opens with the offer as the screen to show again.
    Press(layer->GetNode(), "bg/goldpass/Btn_Learn");
    EXPECT_FALSE(layer->GetNode()->ActiveSelf());
    eng::Node* page = layer->GetNode()->Parent()->FindChild("BuyGoldPass");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetComponent<BuyGoldPass>()->preObj.Get(), layer->GetNode());
    // The offer is hidden at this point, so its listener has to work while its node is inactive.
    // It answers through the paid callback without taking diamonds.
    EventMgr::Instance().TriggerEvent(EventType::ON_BUY_GOLDPASS);
    RunSeconds(0.05);
    EXPECT_EQ(notes, "paid ");
    EXPECT_EQ(Wallet().diamond, 0);

    // The switch is still on, so it is owning the pass that hides the offer this time.
    Single().buyGoldPass = true;
    layer = Open(0, 0);
    EXPECT_FALSE(layer->GetNode()->Find("bg/goldpass")->ActiveSelf());
}

}  // namespace
}  // namespace startlose
