// The shop, the packs and the video offers: an item or a pack is granted once
// on its tap; a video offer rewards once and not after its screen closed; the
// free-diamond offer keeps its daily limit; the diamond shortfall opens the
// real shop and offer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/host/host_message_queue.h"
#include "engine/prefab/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "economy_scene.h"
#include "game/economy/diamond_shortfall.h"
#include "game/economy/gift_reward.h"
#include "game/economy/reward_layer.h"
#include "game/economy/shop_layer.h"
#include "game/economy/video_coin.h"
#include "support/screen_shot.h"

namespace {

using economy::EventLog;
using economy::HostSetUp;

// Drives the shop, packs, video offers and pack icon through their own click handlers, then reads
// the outcome from the wallet and single records, the nodes left under root and the recorded host
// calls. UseHost sets the host's switches and the answer a video gets; the records a test depends
// on are set before the component opens, and RunSeconds plays the frames in which openings,
// answers and closings happen. Loops share one scene, so each pass sets its records again and
// clears leftover popups. After SaveManager::DestroyInstance the next Wallet or Single call shows
// what was saved, not what was in memory.
class ShopTest : public economy::EconomyScene {
protected:
    // The null check does not stop the test, so a shop that fails to open still reaches the caller
    // as null. The half second lets the shop settle before it is tapped.
    ShopLayer* OpenShop() {
        ShopLayer* shop = ShopLayer::Open(root);
        EXPECT_NE(shop, nullptr);
        RunSeconds(0.5);
        return shop;
    }
    // Looks at direct children only and skips a node already marked for destruction, so a popup
    // counts as gone from the moment it is destroyed. Null means no live child has that name.
    static eng::Node* Under(eng::Node* parent, const char* name) {
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            if (parent->Child(i)->Name() == name && !parent->Child(i)->IsDestroying()) return parent->Child(i);
        return nullptr;
    }
};

TEST_F(ShopTest, AShopItemIsGrantedOnceOnItsTap) {
    struct Case {
        int item;
        int diamonds;  // granted
        float hours;   // of unlimited lives granted
    };
    const Case cases[] = {{1, 100, 0}, {6, 14000, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item));
        UseHost({});
        Wallet().diamond = 5;
        // The records carry over from the previous pass, so both unlimited-lives fields are
        // cleared before each item.
        Single().unlimitOpen = false;
        Single().unlimitNum = 0;
        ShopLayer* shop = OpenShop();
        shop->OnItemClick(c.item);
        shop->OnItemClick(c.item);  // a second tap before the shop has gone grants nothing more
        RunSeconds(0.5);
        EXPECT_EQ(Wallet().diamond, 5 + c.diamonds);
        EXPECT_NE(Under(root, "RewardLayer"), nullptr);
        EXPECT_EQ(Under(root, "ShopLayer"), nullptr) << "the shop closes with its grant";
        // Unlimited lives are counted in seconds: item 6 gives 6 h, 6 * 3600 = 21600, and item 1
        // leaves 0.
        EXPECT_EQ(Single().unlimitNum, static_cast<int>(c.hours * 3600));
        // A reward popup left here would satisfy the next pass's RewardLayer check even if that
        // item opened none.
        if (eng::Node* n = Under(root, "RewardLayer")) eng::Destroy(n);
        RunSeconds(0.1);
    }
}

TEST_F(ShopTest, TheShopsPagesAndItsCloseOfferingFreeDiamonds) {
    UseHost({});
    Wallet().diamond = 0;
    // Four is the highest count that still brings up the offer on closing; the second half of the
    // test takes the other side of the limit with five.
    Single().videoNum = 4;
    ShopLayer* shop = OpenShop();
    EXPECT_EQ(CallsOf("UmEvent"), std::vector<std::string>{"shop_1_show"});
    shop->OnMoreClick();
    EXPECT_TRUE(shop->m_panel1->ActiveSelf());
    EXPECT_FALSE(shop->m_panel2->ActiveSelf());
    EXPECT_EQ(CallsOf("UmEvent").back(), "shop_2_show");
    shop->OnCloseClick();
    RunSeconds(0.5);
    EXPECT_EQ(Wallet().diamond, 0);
    EXPECT_EQ(Under(root, "RewardLayer"), nullptr);
    EXPECT_EQ(Under(root, "ShopLayer"), nullptr);
    EXPECT_NE(Under(root, "VideoCoin"), nullptr) << "four videos today: the offer opens";
    // Removed so that the null check after the second close can only be about a newly opened
    // offer.
    eng::Destroy(Under(root, "VideoCoin"));

    Single().videoNum = 5;
    OpenShop()->OnCloseClick();
    RunSeconds(0.1);
    EXPECT_EQ(Under(root, "VideoCoin"), nullptr) << "five videos today: no offer";
}

TEST_F(ShopTest, APackIsGrantedOnceAndRemovesTheAds) {
    UseHost({});
    Wallet().diamond = 0;
    Wallet().removeAds = false;
    Single().warnParkBuyCount = 0;
    auto* pack = eng::InstantiatePrefab<PackLayer>("PackSell/WarmPack", root);
    ASSERT_NE(pack, nullptr);
    // The index comes from the template itself; the test never sets it.
    EXPECT_EQ(pack->packIndex, 3);
    RunSeconds(0.5);
    pack->OnBuyClick();
    // The second tap lands before any frame has run, so the guard has to take effect within the
    // first tap: 200 diamonds and a buy count of 1, not 400 and 2.
    pack->OnBuyClick();
    RunSeconds(0.5);
    EXPECT_EQ(Wallet().diamond, 200);
    EXPECT_TRUE(Wallet().removeAds);
    EXPECT_EQ(Single().warnParkBuyCount, 1);
    EXPECT_EQ(Under(root, "WarmPack"), nullptr);
    // The reward popup saved the record, the removed ads with it.
    SaveManager::DestroyInstance();
    EXPECT_TRUE(Wallet().removeAds);
}

TEST_F(ShopTest, EveryPackTemplateSellsItsOwnEntry) {
    // The loop takes every id from EPIC_PACK to MERRY_PACK, so an id added between them needs a
    // template whose packIndex equals it.
    for (int id = PackTimer::EPIC_PACK; id <= PackTimer::MERRY_PACK; ++id) {
        auto* pack = eng::InstantiatePrefab<PackLayer>(PackTimer::PackPrefab(id), root);
        ASSERT_NE(pack, nullptr) << PackTimer::PackPrefab(id);
        EXPECT_EQ(pack->packIndex, id);
        eng::Destroy(pack->GetNode());
    }
    // An id without a pack yields a null path, which a caller has to check before instantiating.
    EXPECT_EQ(PackTimer::PackPrefab(5), nullptr);
    EXPECT_TRUE(Complaints().empty());
}

TEST_F(ShopTest, TheFreeDiamondOfferPaysTenAVideoAndTheGiftBoxOnTheFifth) {
    // Zero to four videos already watched covers each step up to the gift box; only the pass
    // starting from 4 reaches the fifth video.
    for (int before = 0; before <= 4; ++before) {
        SCOPED_TRACE("videos before: " + std::to_string(before));
        UseHost({false, true, "onCompleteCallBack"});
        Wallet().diamond = 7;
        Single().videoNum = before;
        Single().videoDay = 1;
        // Created anew in each pass and before the offer opens, so its notes hold this pass's
        // rewards alone.
        EventLog events({EventType::ON_GET_REWARD});
        VideoCoin* offer = VideoCoin::Open(root);
        ASSERT_NE(offer, nullptr);
        RunSeconds(0.1);
        // The bar shows the videos watched out of five: with 2 before, 2 / 5 = 0.4.
        EXPECT_FLOAT_EQ(offer->img_bar->FillAmount(), before / 5.0f);
        EXPECT_TRUE(offer->btn_watch->interactable);
        offer->OnVideoClick();
        EXPECT_EQ(CallsOf("showRewardVideoAd"), std::vector<std::string>{"freeBill"});
        RunSeconds(1.1);
        EXPECT_EQ(Single().videoNum, before + 1);
        // Counting a video also stamps the clock's current day over the 1 set above.
        EXPECT_EQ(Single().videoDay, eng::Clock().DayOfYear());
        EXPECT_EQ(Under(root, "VideoCoin"), nullptr);
        const bool fifth = before == 4;
        // The first four videos pay 7 + 10 = 17 and send one reward event. The fifth leaves the
        // wallet at 7, sends no such event and opens GiftReward instead.
        EXPECT_EQ(Wallet().diamond, fifth ? 7 : 17);
        EXPECT_EQ(events.notes, fifth ? std::vector<std::string>{} : std::vector<std::string>{"reward{9:10,}"});
        EXPECT_EQ(Under(root, "GiftReward") != nullptr, fifth);
        const std::vector<std::string> analytics = CallsOf("UmEvent");
        EXPECT_EQ(analytics.back(), "free_dollar_ad_get");
        // The count was saved before the diamonds were added.
        SaveManager::DestroyInstance();
        EXPECT_EQ(Single().videoNum, before + 1);
        // A paying pass showed 17 in memory, yet the reload gives 7 while the raised count stays.
        // Swapping the count's save and the payment would show up here.
        EXPECT_EQ(Wallet().diamond, 7);
        if (eng::Node* gift = Under(root, "GiftReward")) eng::Destroy(gift);
        RunSeconds(0.1);
    }
}

TEST_F(ShopTest, TheFreeDiamondOfferIsClosedAfterFiveVideosOrWithoutVideos) {
    struct Case {
        int videoNum;
        bool videos;
    };
    // Either condition alone closes the offer: five videos watched with videos on (bar 5 / 5 = 1),
    // or none watched with videos off (bar 0).
    for (const Case c : {Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE(std::to_string(c.videoNum) + (c.videos ? " videos on" : " videos off"));
        UseHost({false, c.videos, "onCompleteCallBack"});
        Single().videoNum = c.videoNum;
        VideoCoin* offer = VideoCoin::Open(root);
        RunSeconds(0.1);
        EXPECT_FALSE(offer->btn_watch->interactable);
        EXPECT_FALSE(offer->obj_jiangli->ActiveSelf());
        EXPECT_FLOAT_EQ(offer->img_bar->FillAmount(), c.videoNum / 5.0f);
        // Calling the handler directly bypasses the disabled button, so the handler itself has to
        // refuse to request a video.
        offer->OnVideoClick();
        EXPECT_TRUE(CallsOf("showRewardVideoAd").empty());
        eng::Destroy(offer->GetNode());
        RunSeconds(0.1);
    }
}

TEST_F(ShopTest, TheGiftPreviewHidesAfterThreeSecondsOrOnATap) {
    UseHost({false, true, nullptr});
    VideoCoin* offer = VideoCoin::Open(root);
    RunSeconds(0.1);
    EXPECT_TRUE(offer->obj_jiangli->ActiveSelf());
    // The preview appeared on opening 0.1 s ago, so this wait ends 3.1 s in, just past its 3 s.
    RunSeconds(3.0);
    EXPECT_FALSE(offer->obj_jiangli->ActiveSelf());
    offer->OnGiftClick();
    EXPECT_TRUE(offer->obj_jiangli->ActiveSelf());
    RunSeconds(1.0);
    offer->OnGiftClick();  // hidden by the tap; its pending hide is cancelled
    offer->OnGiftClick();
    // Now 3.5 s have passed since the first of these taps but only 2.5 s since the last. A hide
    // left over from the first tap would have fired at 3 s and closed the new preview early.
    RunSeconds(2.5);
    EXPECT_TRUE(offer->obj_jiangli->ActiveSelf()) << "only the second preview's own 3 s count";
    RunSeconds(0.6);
    EXPECT_FALSE(offer->obj_jiangli->ActiveSelf());
}

TEST_F(ShopTest, AVideoOfferGrantsNothingForAClosedVideoOrAnAnswerAfterItClosed) {
    for (const char* answer : {"onCloseCallBack", "onCompleteCallBack"}) {
        SCOPED_TRACE(answer);
        UseHost({false, true, answer});
        Wallet().diamond = 3;
        Single().videoNum = 1;
        int unlocked = 0;
        VideoCoin* coin = VideoCoin::Open(root);
        // The callback holds a reference to this pass's local counter, so the offer must be
        // destroyed before the pass ends.
        VideoFixture* fixture = VideoFixture::Open(root, [&unlocked] { ++unlocked; });
        RunSeconds(0.1);
        coin->OnVideoClick();
        // Long enough for the free-diamond video to be answered before the second offer asks for
        // its own.
        RunSeconds(1.5);
        fixture->OnVideoClick();
        const bool completes = std::string(answer) == "onCompleteCallBack";
        if (completes) fixture->OnCloseClick();  // closed while its video is pending
        RunSeconds(1.5);
        // A completed video pays 3 + 10 = 13 and raises the count from 1 to 2; a closed one leaves
        // both as they were.
        EXPECT_EQ(Wallet().diamond, completes ? 13 : 3) << "the free-diamond video answered while open";
        EXPECT_EQ(Single().videoNum, completes ? 2 : 1);
        EXPECT_EQ(unlocked, 0);
        EXPECT_EQ(Under(root, "VideoCoin") == nullptr, completes) << "a closed video leaves the offer open";
        // Which offers are still open depends on the answer, so they are looked up by name; the
        // pointers from above may refer to destroyed components.
        for (const char* name : {"VideoCoin", "VideoFixture"})
            if (eng::Node* n = Under(root, name)) eng::Destroy(n);
        RunSeconds(0.1);
    }
}

TEST_F(ShopTest, TheVariantOfferUnlocksForTwentyDiamondsOrAVideoElseOpensTheShop) {
    struct Case {
        int diamonds;
        bool video;
        int left;
        int unlocked;
        bool shop;
    };
    // Exactly 20 diamonds is enough and leaves 0; 19 is one short, so nothing is spent and the
    // shop opens; a video unlocks with an empty wallet.
    const Case cases[] = {{20, false, 0, 1, false}, {19, false, 19, 0, true}, {0, true, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diamonds) + (c.video ? " by video" : " by diamonds"));
        UseHost({false, true, "onCompleteCallBack"});
        Wallet().diamond = c.diamonds;
        int unlocked = 0;
        EventLog events({EventType::ON_DIAMOND_CHANGED});
        VideoFixture* offer = VideoFixture::Open(root, [&unlocked] { ++unlocked; });
        ASSERT_NE(offer, nullptr);
        RunSeconds(0.1);
        if (c.video) {
            offer->OnVideoClick();
            EXPECT_EQ(CallsOf("showRewardVideoAd"), std::vector<std::string>{"renovation"});
            RunSeconds(1.1);
        } else {
            offer->OnBuyClick();
            // After a purchase a second tap must neither unlock again nor, with the wallet now at
            // 0, open the shop.
            offer->OnBuyClick();
            RunSeconds(0.1);
        }
        EXPECT_EQ(Wallet().diamond, c.left);
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_EQ(Under(root, "VideoFixture"), nullptr);
        // The host's first switch is false here, the setting under which OpenDiamondShortfall
        // picks VideoCoin; this offer goes to the shop regardless.
        EXPECT_EQ(Under(root, "ShopLayer") != nullptr, c.shop) << "short of diamonds: always the shop";
        const bool bought = !c.video && c.unlocked;
        // Only a purchase changes the wallet, so it alone sends the diamond event, and just once
        // for the two taps.
        EXPECT_EQ(events.notes, bought ? std::vector<std::string>{"diamond"} : std::vector<std::string>{});
        const std::vector<std::string> analytics = CallsOf("UmEvent");
        if (bought) {
            EXPECT_EQ(analytics.back(), "design_20_buy");
        }
        if (c.video) {
            EXPECT_EQ(analytics.back(), "design_ad_get");
        }
        if (eng::Node* shop = Under(root, "ShopLayer")) eng::Destroy(shop);
        RunSeconds(0.1);
    }
}

TEST_F(ShopTest, TheDiamondShortfallOpensTheRealShopOrOffer) {
    UseHost({true, true, nullptr});
    EXPECT_EQ(OpenDiamondShortfall(root), ShortfallTarget::Shop);
    ASSERT_NE(Under(root, "ShopLayer"), nullptr);
    // The name check above would pass for any node called ShopLayer; this one requires the real
    // component on it.
    EXPECT_NE(Under(root, "ShopLayer")->GetComponent<ShopLayer>(), nullptr);
    // Only the first switch changes, and with it the target moves from the shop to the
    // free-diamond offer.
    UseHost({false, true, nullptr});
    EXPECT_EQ(OpenDiamondShortfall(root), ShortfallTarget::VideoCoin);
    ASSERT_NE(Under(root, "VideoCoin"), nullptr);
    EXPECT_NE(Under(root, "VideoCoin")->GetComponent<VideoCoin>(), nullptr);
    RunSeconds(0.1);
    EXPECT_TRUE(Complaints().empty());
}

TEST_F(ShopTest, ThePackIconCountsItsOfferDown) {
    struct Format {
        int64_t left;
        const char* text;
    };
    // 90000 s is 86400 + 3600, one day and one hour. Exactly 3600 s still reads as minutes and
    // seconds, 60:00, while 7200 s uses hours and minutes.
    for (const Format f :
         {Format{90000, "01d 01h"}, Format{7200, "02h 00m"}, Format{3600, "60:00"}, Format{50, "00:50"}})
        EXPECT_EQ(PackTimer::FormatLeft(f.left), f.text);

    // Both 0 and -1 mean that no offer is running. The icon hides itself here even though it was
    // given no text to write to.
    for (int64_t stamp : {int64_t{0}, int64_t{-1}}) {
        Single().packTime = stamp;
        eng::Node* icon = eng::Node::CreateRect("packIcon", root);
        icon->AddComponent<PackTimer>();
        RunSeconds(0.1);
        EXPECT_FALSE(icon->ActiveSelf());
        eng::Destroy(icon);
    }

    Single().packCountTime = 100;
    // An offer of 100 s that began 50 s ago has 50 s left.
    Single().packTime = eng::Clock().TimeStamp() - 50;
    eng::Node* icon = eng::Node::CreateRect("packIcon", root);
    auto* text = eng::Node::CreateRect("time", icon)->AddComponent<eng::Text>();
    auto* timer = icon->AddComponent<PackTimer>();
    timer->timeTxt = text;
    RunSeconds(0.1);
    EXPECT_EQ(text->GetText(), "00:50");
    // Moves the clock to the end of the offer without running frames; the 1.1 s after it gives the
    // timer frames in which to notice.
    clock->AdvanceSeconds(50);
    RunSeconds(1.1);
    EXPECT_FALSE(icon->ActiveSelf());
    SaveManager::DestroyInstance();
    // The expiry is written to the saved record, so an ended offer stays ended after a reload.
    EXPECT_EQ(Single().packTime, -1);
}

// The shop and the free-diamond offer as the player sees them.
TEST_F(ShopTest, ShopAndOfferScreenshots) {
    root->AddComponent<eng::Canvas>();
    UseHost({false, true, nullptr});
    test::ScreenShot shot;
    ShopLayer* shop = OpenShop();
    RunSeconds(1.0);
    shot.Shoot(Tree().Root(), "shop_layer.png");
    // Comparing two channels of one pixel tells a drawn card from a missing one without fixing an
    // exact colour.
    const SDL_Color card = shot.At(shop->GetNode()->Find("bg/panel_first/item2"), -110, 0);
    EXPECT_GT(card.b, card.g) << "the lilac item card";
    shop->OnMoreClick();
    RunSeconds(1.0);
    shot.Shoot(Tree().Root(), "shop_layer_more.png");
    eng::Destroy(shop->GetNode());

    // Two videos keep the offer under its limit of five, so the watch button is drawn enabled.
    Single().videoNum = 2;
    VideoCoin* offer = VideoCoin::Open(root);
    RunSeconds(1.0);
    shot.Shoot(Tree().Root(), "video_coin.png");
    const SDL_Color watch = shot.At(offer->btn_watch->GetNode(), 80, 0);
    EXPECT_GT(watch.r, watch.b) << "the orange watch button";
    eng::Destroy(offer->GetNode());

    VideoFixture::Open(root, [] {});
    RunSeconds(1.0);
    shot.Shoot(Tree().Root(), "video_fixture.png");
    eng::Destroy(Under(root, "VideoFixture"));
    eng::InstantiatePrefab("PackSell/EpicPack", root);
    RunSeconds(1.0);
    shot.Shoot(Tree().Root(), "epic_pack.png");
    EXPECT_TRUE(Complaints().empty());
}

}  // namespace
