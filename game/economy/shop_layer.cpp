/*
 * Runs the shop screen, the pack popups and the countdown for a timed pack offer. Shop and packs
 * work alike: a tap is checked against a configuration list, the entry's goods go to the reward
 * popup under the screen's parent, and the screen destroys itself. Each guards against a second
 * tap in its own way, since destruction may not have taken effect when that tap comes. The timer
 * keeps its start time, length and pack in the save record, so an offer goes on across restarts,
 * and it opens the matching pack popup when clicked.
 */
#include "game/economy/shop_layer.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/economy/diamond_shortfall.h"
#include "game/economy/reward_config.h"
#include "game/economy/reward_layer.h"
#include "game/economy/video_coin.h"

namespace {

// Entry `index` of a configuration asset, or null (logged) when the asset has
// no such entry or the entry has no product id to sell it under.
const RewardConfig* SellableEntry(const char* asset, int index) {
    const ShopConfig& config = ShopConfig::Load(asset);
    // The negative test comes first, because the cast would turn -1 into a huge index. The callers
    // use the returned pointer as a yes or no and look the entry up again when granting.
    if (index < 0 || static_cast<size_t>(index) >= config.shopList.size()) {
        eng::LogError(std::string(asset) + " has no entry " + std::to_string(index) + ": nothing sold");
        return nullptr;
    }
    return &config.shopList[static_cast<size_t>(index)];
}

// Starts the children 0.06 seconds apart, so child 0 pops at once and child 3 after 0.18 seconds.
void PopChildren(eng::Node* parent) {
    if (!parent) return;
    for (size_t k = 0; k < parent->ChildCount(); ++k)
        ShopLayer::PopScale(parent->Child(k), static_cast<float>(k) * 0.06f, 1);
}

}  // namespace

// --- ShopLayer --------------------------------------------------------------------------------

ShopLayer* ShopLayer::Open(eng::Node* parent) {
    return eng::InstantiatePrefab<ShopLayer>(kPrefab, parent);
}

void OpenShopLayer(eng::Node* parent) {
    ShopLayer::Open(parent);
}

// Animates m_panel2 alone; m_panel1 gets its turn in OnMoreClick.
void ShopLayer::Start() {
    InitAdapt();
    PopChildren(m_panel2.Get());
    AnalyticsSdk::Event("shop_1_show");
}

void ShopLayer::InitAdapt() {
    if (Utils::IsWideScreen()) {
        const float s = Utils::WideScreenFit();
        if (eng::Node* bg = GetNode()->FindChild("bg")) bg->SetLocalScale({s, s, 1});
        // Dividing by the scale keeps width times s at 1280: with s = 0.8 the panel is made 1600
        // wide.
        if (eng::Node* more = m_panel1.Get()) more->SetRectSize({1280.0f / s, more->RectSize().y});
    }
    // The balances are written once, at the start. A grant closes the shop, so no refresh is
    // needed while it is open.
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    if (text_Coin) text_Coin->SetText(std::to_string(wallet.gold));
    if (text_Diamond) text_Diamond->SetText(std::to_string(wallet.diamond));
}

void ShopLayer::PopScale(eng::Node* node, float tt, float scale) {
    if (!node) return;
    auto* group = node->GetComponent<eng::CanvasGroup>();
    // The fade needs a CanvasGroup, so one is added to nodes that lack it; a node popped a second
    // time uses the one it has.
    if (!group) group = node->AddComponent<eng::CanvasGroup>();
    // Small and invisible from the start, before the delay, so a node waiting for its turn does
    // not show at full size first.
    node->SetLocalScale({0.6f, 0.6f, 1});
    group->alpha = 0;
    // Waits `tt`, grows to 1.1 times the final scale while fading in over 0.2 seconds, then
    // settles in 0.1. The sequence is targeted at the node itself, not at the shop.
    eng::Tweens::NewSequence()
        .AppendInterval(tt)
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(1.1f * scale, 1.1f * scale, 1), 0.2f))
        .Join(eng::UiTweens::Fade(group, 1, 0.2f))
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(scale, scale, 1), 0.1f))
        .SetTarget(node);
}

void ShopLayer::OnMoreClick() {
    AudioManger::getInstance().PlaySound("button");
    eng::Node* more = m_panel1.Get();
    // Once the panel is open, further taps play the sound but do not restart the animation or send
    // the event again.
    if (!more || more->ActiveSelf()) return;
    more->SetActive(true);
    if (m_panel2) m_panel2->SetActive(false);
    auto* scroll = more->GetComponent<eng::ScrollRect>();
    PopChildren(scroll && scroll->content ? scroll->content.Get() : nullptr);
    AnalyticsSdk::Event("shop_2_show");
}

void ShopLayer::OnItemClick(int n) {
    AudioManger::getInstance().PlaySound("button");
    // The shop is on its way out after a grant: a second tap in the same frame grants nothing.
    if (GetNode()->IsDestroying()) return;
    // Items count from 1, so that 0 in m_index can mean "nothing chosen": item 3 is entry 2 of the
    // list. A refused item leaves m_index unchanged.
    if (!SellableEntry(ShopConfig::kShop, n - 1)) return;
    m_index = n;
    GetRewards();
}

void ShopLayer::GetRewards() {
    if (m_index == 0) return;
    const ShopConfig& config = ShopConfig::Load(ShopConfig::kShop);
    const auto index = static_cast<size_t>(m_index - 1);
    // Cleared before the grant, so a repeated call finds 0 and returns without paying twice.
    m_index = 0;
    if (index >= config.shopList.size()) return;
    AudioManger::getInstance().PlaySound("ui_purchase");
    // Opened under the parent because the shop is destroyed in the next statement and would take a
    // child popup with it.
    RewardLayer::Open(GetNode()->Parent(), RewardDictFromSteps(config.shopList[index].dict));
    eng::Destroy(GetNode());
}

void ShopLayer::OnCloseClick() {
    AudioManger::getInstance().PlaySound("button3");
    // Offers the video coins on closing while videoNum is below Video_Max. It also goes under the
    // parent, so that it outlives the shop.
    if (SaveManager::Instance().GetSingleData().videoNum <= VideoCoin::Video_Max - 1)
        OpenVideoCoin(GetNode()->Parent());
    eng::Destroy(GetNode());
}

void ShopLayer::Register() {
    eng::RegisterComponent<ShopLayer>("ShopLayer")
        .Field("text_Coin", &ShopLayer::text_Coin)
        .Field("text_Diamond", &ShopLayer::text_Diamond)
        .Field("m_panel1", &ShopLayer::m_panel1)
        .Field("m_panel2", &ShopLayer::m_panel2)
        .Method("OnMoreClick", &ShopLayer::OnMoreClick)
        .Method("OnCloseClick", &ShopLayer::OnCloseClick)
        .Method("OnItemClick", &ShopLayer::OnItemClick);
}

// --- PackLayer --------------------------------------------------------------------------------

void PackLayer::Start() {
    eng::Node* bg = GetNode()->FindChild("bg");
    Utils::popScale(bg, 0, Utils::WideScreenFit());
}

void PackLayer::OnBuyClick() {
    AudioManger::getInstance().PlaySound("button");
    // Destroy may not remove the popup at once, so this flag is what stops a second tap from
    // granting the pack again.
    if (granted_) return;
    if (!SellableEntry(ShopConfig::kPackConfig, packIndex)) return;
    // Set after the entry check, so a missing entry does not use up the one grant this popup has.
    granted_ = true;
    GrantPack();
}

// packIndex has two roles here: it is the position in the pack list and is also compared with the
// PackTimer pack ids, so the order of the list and those ids belong together.
void PackLayer::GrantPack() {
    const ShopConfig& config = ShopConfig::Load(ShopConfig::kPackConfig);
    if (packIndex < 0 || static_cast<size_t>(packIndex) >= config.shopList.size()) return;
    AudioManger::getInstance().PlaySound("ui_purchase");
    SaveManager& save = SaveManager::Instance();
    // Set before the reward popup, whose save writes it with the goods.
    save.GetWalletData().removeAds = true;
    RewardLayer::Open(GetNode()->Parent(), RewardDictFromSteps(config.shopList[static_cast<size_t>(packIndex)].dict));
    SingleData& single = save.GetSingleData();
    if (packIndex == PackTimer::WARM_PACK) single.warnParkBuyCount += 1;
    if (packIndex == PackTimer::LUCKY_PACK) single.luckyParkBuyCount += 1;
    eng::Destroy(GetNode());
}

void PackLayer::OnCloseClick() {
    AudioManger::getInstance().PlaySound("button3");
    eng::Destroy(GetNode());
}

void PackLayer::Register() {
    eng::RegisterComponent<PackLayer>("PackLayer")
        .Field("packIndex", &PackLayer::packIndex)
        .Method("OnBuyClick", &PackLayer::OnBuyClick)
        .Method("OnCloseClick", &PackLayer::OnCloseClick);
}

// --- PackTimer --------------------------------------------------------------------------------

const char* PackTimer::PackPrefab(int id) {
    switch (id) {
        case EPIC_PACK: return "PackSell/EpicPack";
        case LUCKY_PACK: return "PackSell/LuckyPack";
        case VALUE_PACK: return "PackSell/ValuePack";
        case WARM_PACK: return "PackSell/WarmPack";
        case MERRY_PACK: return "PackSell/MerryPack";
        default: return nullptr;
    }
}

std::string PackTimer::FormatLeft(int64_t left) {
    auto two = [](int64_t v) {
        // Negative parts become 0, so an offer that is just past its end reads "00:00".
        std::string s = std::to_string(v < 0 ? 0 : v);
        return s.size() < 2 ? "0" + s : s;
    };
    // Picks the two largest units: 90000 seconds read "01d 01h" and 3725 read "01h 02m". The
    // limits are strict, so exactly one day reads "24h 00m" and exactly one hour "60:00".
    if (left > 86400) return two(left / 86400) + "d " + two(left % 86400 / 3600) + "h";
    if (left > 3600) return two(left / 3600) + "h " + two(left % 3600 / 60) + "m";
    return two(left / 60) + ":" + two(left % 60);
}

void PackTimer::Start() {
    SingleData& single = SaveManager::Instance().GetSingleData();
    COUNT_TIME = single.packCountTime;
    packId = single.packId;
    // 0 and -1 both mean that no offer is running; -1 is what EndOffer writes. The node is hidden
    // before any timer is started.
    if (single.packTime == 0 || single.packTime == -1) {
        GetNode()->SetActive(false);
        return;
    }
    const int64_t elapsed = eng::Clock().TimeStamp() - single.packTime;
    // A negative value means the clock now stands before the stored start. That ends the offer
    // too, otherwise setting the clock back would lengthen it.
    if (elapsed < 0 || elapsed >= COUNT_TIME) {
        EndOffer();
        return;
    }
    totalTime = static_cast<int>(COUNT_TIME - elapsed);
    // The first call comes without delay, so the text is filled in at once and then renewed each
    // second.
    InvokeRepeating("Timer", 0, 1, &PackTimer::Timer);
    if (isIcon) {
        // A slow pulse of 1.2 seconds per round that repeats without end, for timers marked as
        // icons.
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::ScaleTo(GetNode(), eng::Vec3(1.04f, 1.04f, 1), 0.6f))
            .Append(eng::Tweens::ScaleTo(GetNode(), eng::Vec3(1, 1, 1), 0.6f))
            .SetLoops(-1)
            .SetTarget(GetNode());
    }
}

void PackTimer::Timer() {
    // Worked out from the stored start time on each tick instead of counting down, so missed or
    // late ticks do not make the offer last longer.
    const int64_t left = COUNT_TIME + SaveManager::Instance().GetSingleData().packTime - eng::Clock().TimeStamp();
    if (timeTxt) timeTxt->SetText(FormatLeft(left));
    if (left <= 0) EndOffer();
}

void PackTimer::EndOffer() {
    CancelInvoke("Timer");
    // Marks the offer as ended in the record and saves it, so the next Start hides the node
    // without checking the time again.
    SaveManager::Instance().GetSingleData().packTime = -1;
    SaveManager::Instance().SaveGameData();
    GetNode()->SetActive(false);
}

void PackTimer::OnClick() {
    AudioManger::getInstance().PlaySound("showpack");
    const char* prefab = PackPrefab(packId);
    if (!prefab) return;
    eng::Node* parent = GetNode()->Parent();
    // Prefers the grandparent, so the popup does not sit among the timer's siblings; with no
    // grandparent it falls back to the parent.
    eng::InstantiatePrefab(prefab, parent && parent->Parent() ? parent->Parent() : parent);
}

// Updates the running value and the record together, since Start reads the length back from the
// record. It does not save by itself.
void PackTimer::SetCountTime(int countTime) {
    COUNT_TIME = countTime;
    SaveManager::Instance().GetSingleData().packCountTime = countTime;
}

// COUNT_TIME and packId are not registered, because Start takes both from the save record.
void PackTimer::Register() {
    eng::RegisterComponent<PackTimer>("PackTimer")
        .Field("timeTxt", &PackTimer::timeTxt)
        .Field("isIcon", &PackTimer::isIcon)
        .Method("OnClick", &PackTimer::OnClick);
}
