/*
 * Runs the revive offer from opening to a single answer, and routes the level end's popups.
 * OpenRevive makes the layer, hands it the three actions through Init and fills in icon and price
 * through SetFuhuoNum. Taps, the finished video and the gold-pass event all end in Answer, where
 * answered_ lets one of them through. Diamonds are charged before that step, so each path that
 * costs or shows something checks answered_ itself first. Start adds two event listeners, which
 * OnDestroy has to take off again.
 */
#include "game/economy/fuhuo_layer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/core/ordered_dictionary.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/utils.h"
#include "game/economy/buy_gold_pass.h"
#include "game/economy/diamond_shortfall.h"
#include "game/economy/lose_layer.h"

namespace {

constexpr int kDiamondKey = 9;  // the reward key of diamonds
// Used only when the template gives no prices, so a revive is never free by mistake.
constexpr std::array<int, 5> kFallbackPrices{60, 120, 180, 240, 300};

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

// Start adds and OnDestroy removes a freshly built handler, so both must name the same object and
// method; these helpers keep the pair in one place.
EventHandler RewardListener(FuhuoLayer* layer) {
    return EventHandler(layer, &FuhuoLayer::OnGetReward);
}
EventHandler GoldPassListener(FuhuoLayer* layer) {
    return EventHandler(layer, &FuhuoLayer::OnBuyGoldSuccess);
}

}  // namespace

// Has to run before any answer can arrive: with an empty action, Answer would close the popup and
// the level would hear nothing.
void FuhuoLayer::Init(std::function<void()> paid, std::function<void()> video, std::function<void()> giveUp) {
    callBack = std::move(paid);
    videoCallBack = std::move(video);
    closeCallBack = std::move(giveUp);
}

// The count of paid revives is the index, clamped at both ends, so the last price repeats. With
// the fallback list, count 0 costs 60, count 4 costs 300 and count 7 still costs 300.
int FuhuoLayer::Price() const {
    if (prices.empty()) {
        const size_t i = std::min(static_cast<size_t>(std::max(m_fuhuoNum, 0)), kFallbackPrices.size() - 1);
        return kFallbackPrices[i];
    }
    // The empty list has returned above; here size() - 1 would otherwise wrap round to a huge
    // index.
    const size_t i = std::min(static_cast<size_t>(std::max(m_fuhuoNum, 0)), prices.size() - 1);
    return prices[i];
}

void FuhuoLayer::SetFuhuoNum(int fuhuoNum, int videoNum) {
    m_fuhuoNum = std::max(fuhuoNum, 0);
    m_videoNum = videoNum;
    if (prices.empty()) eng::LogWarning("revive offer: the template gives no prices; the default ones are used");
    // Icons are clamped like the prices: with three icons, counts 2, 3 and up all show the third.
    if (Image_Icon && !iconSps.empty()) {
        Image_Icon->SetSprite(iconSps[std::min(static_cast<size_t>(m_fuhuoNum), iconSps.size() - 1)]);
        Image_Icon->SetNativeSize();
    }
    if (priceText) priceText->SetText(std::to_string(Price()));
    // Once a video revive has been used, its button goes and the paid button moves to x = 0.
    if (videoNum > 0) {
        if (Btn_Free) Btn_Free->GetNode()->SetActive(false);
        if (Btn_Play) Btn_Play->GetNode()->SetAnchoredPosition({0, -185});
    }
}

void FuhuoLayer::Start() {
    const float s = Utils::WideScreenFit();
    eng::Node* bg = GetNode()->FindChild("bg");
    if (bg) bg->SetLocalScale({s, s, 1});
    Utils::popScale(bg, 0, s);
    if (eng::Node* bar = GetNode()->FindChild("DiamondBar")) eng::Tweens::MoveAnchoredY(bar, -50, 0.2f);

    if (Btn_Play) Btn_Play->onClick.AddListener([this] { OnPlayOnClick(); }, this);
    if (Btn_Close) Btn_Close->onClick.AddListener([this] { OnCloseClick(); }, this);
    if (Btn_Free) Btn_Free->onClick.AddListener([this] { OnFreeClick(); }, this);
    if (Btn_Learn) Btn_Learn->onClick.AddListener([this] { OnLearnMoreClick(); }, this);
    EventMgr::Instance().AddEventListener(EventType::ON_GET_REWARD, RewardListener(this));
    ShowDiamonds();

    eng::Node* goldPass = GetNode()->Find("bg/goldpass");
    // Either a closed pass or one already bought hides the entry; the panel shifts 50 to the left
    // only when the entry stays.
    if (!Global::OpenPassSwitch || SaveManager::Instance().GetSingleData().buyGoldPass) {
        if (goldPass) goldPass->SetActive(false);
    } else if (bg) {
        bg->SetAnchoredPosition({-50, 0});
        Utils::popScale(goldPass, 0.4f, s);
    }
    // Without rewarded videos the paid button is centred too. Its y is kept, so a position set by
    // SetFuhuoNum survives whichever of the two runs first.
    if (!SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
        if (Btn_Free) Btn_Free->GetNode()->SetActive(false);
        if (Btn_Play) {
            eng::Node* play = Btn_Play->GetNode();
            play->SetAnchoredPosition({0, play->AnchoredPosition().y});
        }
    }
    EventMgr::Instance().AddEventListener(EventType::ON_BUY_GOLDPASS, GoldPassListener(this));
    // Set once both listeners are on, so OnDestroy has nothing to remove for a popup that goes
    // before Start ran.
    listening_ = true;
}

void FuhuoLayer::OnDestroy() {
    if (!listening_) return;
    EventMgr::Instance().RemoveEventListener(EventType::ON_GET_REWARD, RewardListener(this));
    EventMgr::Instance().RemoveEventListener(EventType::ON_BUY_GOLDPASS, GoldPassListener(this));
    listening_ = false;
}

void FuhuoLayer::ShowDiamonds() {
    if (text_Diamond) text_Diamond->SetText(std::to_string(SaveManager::Instance().GetWalletData().diamond));
}

void FuhuoLayer::Answer(const std::function<void()>& action) {
    if (answered_) return;
    // Set before the action runs, so an answer raised from inside it finds the offer already
    // closed.
    answered_ = true;
    // The popup goes before the level acts on the answer, so the level's
    // next offer can never meet this one.
    eng::Destroy(GetNode());
    if (action) action();
}

void FuhuoLayer::OnPlayOnClick() {
    // Answer makes the same check, but too late for this path: a second tap would already have
    // been charged.
    if (answered_) return;
    const int price = Price();
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    if (wallet.diamond < price) {
        // The offer stays open: diamonds gained on top show up through OnGetReward.
        PlaySound("button");
        // Opened beside the offer, under the same parent, not inside it.
        OpenDiamondShortfall(GetNode()->Parent());
        return;
    }
    // The price is taken and saved before the level revives. With 130 diamonds and a price of 120,
    // 10 are left; with 119 the branch above is taken and nothing is charged.
    wallet.diamond -= price;
    SaveManager::Instance().SaveGameData();
    Answer(callBack);
}

// Only asks for the video. The revive itself waits for onCompleteCallBack, so answered_ stays
// false and the other buttons keep working if no reward comes.
void FuhuoLayer::OnFreeClick() {
    if (answered_) return;
    SDKApiToolClass::Instance().showRewardedAds("revive", this);
    AnalyticsSdk::Event("fuhuo_ad_click");
}

void FuhuoLayer::onCompleteCallBack() {
    // Another answer may land during this short delay, which is why VideoSuccess checks answered_
    // again.
    eng::Tweens::DelayedCall(kVideoDelay, [this] { VideoSuccess(); }).SetTarget(this);
}

void FuhuoLayer::VideoSuccess() {
    // One video revive per offer, however many answers arrive.
    if (answered_) return;
    AnalyticsSdk::Event("fuhuo_ad_get");
    Answer(videoCallBack);
}

void FuhuoLayer::OnLearnMoreClick() {
    if (answered_) return;
    PlaySound("button");
    // The gold-pass panel shows the offer again when it closes; without the
    // panel the offer must stay up, or the level would wait for good.
    eng::Node* page = eng::InstantiatePrefab(kGoldPassPrefab, GetNode()->Parent());
    if (!page) {
        eng::LogWarning("revive offer: no gold-pass panel (\"" + std::string(kGoldPassPrefab) + "\")");
        return;
    }
    if (auto* buy = page->GetComponent<BuyGoldPass>()) buy->SetPreObj(GetNode());
    // Hidden, not destroyed: the actions and answered_ live in this layer and are needed when the
    // offer is shown again or the pass is bought.
    GetNode()->SetActive(false);
}

// Buying the pass runs the same action as a paid revive, but takes no diamonds here.
void FuhuoLayer::OnBuyGoldSuccess(const std::any& /*info*/) {
    Answer(callBack);
}

void FuhuoLayer::OnCloseClick() {
    if (answered_) return;
    PlaySound("button3");
    Answer(closeCallBack);
}

void FuhuoLayer::OnGetReward(const std::any& info) {
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // skipped instead of throwing.
    const auto* dict = std::any_cast<OrderedDictionary<int, float>>(&info);
    if (!dict || dict->empty()) return;
    PlaySound("ui_item_fly");
    for (const auto& entry : *dict) {
        // Only the label is redrawn, from the wallet's current value; the amount in the event is
        // not added here.
        if (entry.first == kDiamondKey) ShowDiamonds();
    }
}

void FuhuoLayer::Register() {
    eng::RegisterComponent<FuhuoLayer>("FuhuoLayer")
        .Field("Btn_Play", &FuhuoLayer::Btn_Play)
        .Field("Btn_Close", &FuhuoLayer::Btn_Close)
        .Field("Btn_Free", &FuhuoLayer::Btn_Free)
        .Field("Btn_Learn", &FuhuoLayer::Btn_Learn)
        .Field("Image_Icon", &FuhuoLayer::Image_Icon)
        .Field("text_Diamond", &FuhuoLayer::text_Diamond)
        .Field("priceText", &FuhuoLayer::priceText)
        .Field("priceSps", &FuhuoLayer::priceSps)
        .Field("iconSps", &FuhuoLayer::iconSps)
        .Field("prices", &FuhuoLayer::prices)
        .Method("OnPlayOnClick", &FuhuoLayer::OnPlayOnClick)
        .Method("OnCloseClick", &FuhuoLayer::OnCloseClick)
        .Method("OnFreeClick", &FuhuoLayer::OnFreeClick)
        .Method("OnLearnMoreClick", &FuhuoLayer::OnLearnMoreClick)
        .Method("VideoSuccess", &FuhuoLayer::VideoSuccess);
}

// --- the level end's popups ---------------------------------------------------------------------------

void EconomyLevelEndPopups::OpenRevive(eng::Node* parent, ReviveChoices choices, int funhuoNum, int videoNum) {
    auto* layer = eng::InstantiatePrefab<FuhuoLayer>(FuhuoLayer::kPrefab, parent);
    if (!layer) {
        // Without the template the level would wait for an answer for good.
        eng::LogError("level end: no revive offer (\"" + std::string(FuhuoLayer::kPrefab) +
                      "\"); the stand-in is used");
        // The choices are still whole on this path, since the moves into Init come after the
        // return.
        win_.OpenRevive(parent, std::move(choices), funhuoNum, videoNum);
        return;
    }
    layer->Init(std::move(choices.onFuhuo), std::move(choices.onFuhuoVideo), std::move(choices.onShowLose));
    layer->SetFuhuoNum(funhuoNum, videoNum);
}

void EconomyLevelEndPopups::OpenWin(eng::Node* parent, int coins) {
    win_.OpenWin(parent, coins);
}

void EconomyLevelEndPopups::OpenLose(eng::Node* parent) {
    // One loss, one lose popup: a second call must not take a second life.
    if (parent) {
        eng::Node* open = parent->FindChild("LoseLayer");
        // The name alone is not enough: a node called "LoseLayer" without the component does not
        // block the popup.
        if (open && open->GetComponent<LoseLayer>()) return;
    }
    if (!eng::InstantiatePrefab<LoseLayer>(LoseLayer::kPrefab, parent)) {
        eng::LogError("level end: no lose popup (\"" + std::string(LoseLayer::kPrefab) + "\"); the stand-in is used");
        win_.OpenLose(parent);
    }
}
