/*
 * Runs a popup that trades diamonds for boosters and gives diamonds for a watched video. Open
 * makes the popup and hands the tool index and the opener's action to InitTool, and the buy
 * buttons then lead into Buy, which changes the wallet, saves, closes and only then notifies. The
 * video path goes from OnVideoClick through the ad callback and a short delayed call to
 * VideoSuccess. Both paths check done_, and the video path also checks videoUsed_, so a late click
 * or callback changes nothing. The balance itself lives in SaveManager's wallet, not in the popup.
 */
#include "game/economy/prop_layer.h"

#include <utility>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/economy/diamond_shortfall.h"

namespace {

// Gives a reference to the live wallet record, so a change through it counts at once but still
// needs SaveGameData to be kept.
WalletData& Wallet() {
    return SaveManager::Instance().GetWalletData();
}

// Leaves the picture as it is when the image is missing or the sprite list has no entry at
// `index`, so a template with a short list still opens.
void SetPicture(const eng::Handle<eng::Image>& image, const std::vector<std::string>& sprites, int index,
                bool nativeSize = false) {
    if (!image || index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    image->SetSprite(sprites[static_cast<size_t>(index)]);
    if (nativeSize) image->SetNativeSize();
}

}  // namespace

// InitTool follows directly on creation, because Buy and the pictures depend on the index; without
// it `_index` would stay 0 and Buy would sell tool 0.
PropLayer* PropLayer::Open(eng::Node* parent, int index, std::function<void()> action) {
    auto* layer = eng::InstantiatePrefab<PropLayer>(kPrefab, parent);
    if (!layer) {
        eng::LogError("booster purchase popup cannot be made");
        return nullptr;
    }
    layer->InitTool(index, std::move(action));
    return layer;
}

void PropLayer::InitTool(int index, std::function<void()> action) {
    // Buy reads the price arrays at `_index` without a check of its own, so an index outside 0 to
    // 6 must be stopped here. Setting done_ makes the buttons of the rejected popup do nothing.
    if (index < 0 || index >= kToolCount) {
        eng::LogError("booster purchase popup: no tool " + std::to_string(index) + "; closed");
        done_ = true;
        eng::Destroy(GetNode());
        return;
    }
    _action = std::move(action);
    _index = index;
    SetPicture(img_Title, sp_titles, index, true);
    SetPicture(img_Icon1, sp_icon1s, index);
    SetPicture(img_Icon3, sp_icon3s, index);
    SetPicture(img_buy1, sp_buy1s, index);
    SetPicture(img_buy3, sp_buy3s, index);
    SetPicture(img_Off, sp_off, index);
}

// Fits the popup to the screen and starts its opening effects. The background grows to the fit
// scale `s`, not to 1, so the effect ends at the fitted size.
void PropLayer::Start() {
    eng::Node* self = GetNode();
    const float s = Utils::WideScreenFit();
    eng::Node* bg = self->FindChild("bg");
    if (eng::Node* ad = self->FindChild("ad100"); ad && s != 1.0f) ad->SetLocalScale({s, s, 1});
    if (bg) bg->SetLocalScale({s, s, 1});
    Utils::popScale(bg, 0, s);
    if (btn_free) {
        // With rewarded ads switched off the button is hidden, so the video path cannot be started
        // from it.
        if (SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
            Utils::popScale(btn_free->GetNode(), 0.5f, 1);
        } else {
            btn_free->GetNode()->SetActive(false);
        }
    }
    if (text_Diamond) text_Diamond->SetText(std::to_string(Wallet().diamond));
    if (eng::Node* bar = self->FindChild("DiamondBar")) eng::Tweens::MoveAnchoredY(bar, -50, 0.2f);
    if (shengAni) shengAni->Player().AddAnimation(0, "rope2", true, 0);
}

// done_ is set along with the destroy request, so a click or a delayed video grant that still
// arrives returns early.
void PropLayer::Close() {
    done_ = true;
    eng::Destroy(GetNode());
}

// Takes the three-booster price only for n == 3 and the single price otherwise. For tool 1 and n =
// 3 the price is 150: a wallet of 200 diamonds drops to 50 and toolNums[1] rises by 3.
void PropLayer::Buy(int n) {
    if (done_) return;
    PlayEffect("ui_booster");
    const size_t i = static_cast<size_t>(_index);
    const int price = n == 3 ? kPriceThree[i] : kPriceOne[i];
    WalletData& wallet = Wallet();
    // A balance equal to the price is enough. On a shortfall nothing has been deducted yet, so
    // closing needs no refund.
    if (wallet.diamond < price) {
        // The shortfall screen goes under the popup's parent, as the popup's own node is destroyed
        // right after.
        OpenDiamondShortfall(GetNode()->Parent());
        Close();
        return;
    }
    wallet.diamond -= price;
    // A wallet whose list is too short for this tool is padded with zeros before the count is
    // added.
    if (wallet.toolNums.size() <= i) wallet.toolNums.resize(WalletData::kToolCount, 0);
    wallet.toolNums[i] += n;
    SaveManager::Instance().SaveGameData();
    // The popup is finished before the opener hears of it, so nothing here
    // runs twice whatever the action does.
    std::function<void()> action = std::move(_action);
    // A moved-from std::function has no guaranteed state, so it is cleared explicitly. From here
    // on only the local copy holds the action, which no longer depends on the popup.
    _action = nullptr;
    Close();
    // Listeners and the action run after the save, so they see the new balance and booster count.
    EventMgr::Instance().TriggerEvent(EventType::ON_DIAMOND_CHANGED);
    if (action) action();
}

// Grants nothing itself: it passes this popup as the ad's callback object, and the diamonds come
// only through onCompleteCallBack.
void PropLayer::OnVideoClick() {
    if (done_ || videoUsed_) return;
    AnalyticsSdk::Event("prop_ad_click");
    AudioManger::getInstance().PlayButtonSound();
    SDKApiToolClass::Instance().showRewardedAds("levelProp", this);
}

void PropLayer::OnCloseClick() {
    if (done_) return;
    AudioManger::getInstance().PlaySound("button3");
    Close();
}

void PropLayer::onCompleteCallBack() {
    if (done_ || videoUsed_) return;
    // Dropping a pending call first means that two completions in quick succession leave one grant
    // waiting, not two.
    CancelInvoke("VideoSuccess");
    Invoke("VideoSuccess", 0.02f, &PropLayer::VideoSuccess);
}

// Checks the flags again, since the popup may have been closed during the delay after the ad.
void PropLayer::VideoSuccess() {
    if (done_ || videoUsed_) return;
    // Set before the diamonds are added, so any later completion is ignored by this popup.
    videoUsed_ = true;
    AnalyticsSdk::Event("prop_ad_get");
    eng::Node* freeNode = btn_free ? btn_free->GetNode() : nullptr;
    const eng::Vec3 from = freeNode ? freeNode->WorldPosition() : GetNode()->WorldPosition();
    // Hides the button's parent, so whatever else sits in that group disappears with it. The start
    // position was read beforehand.
    if (freeNode && freeNode->Parent()) freeNode->Parent()->SetActive(false);
    Wallet().diamond += kVideoDiamonds;
    // Saved now as well as on landing: the icon may not land (a scene change).
    SaveManager::Instance().SaveGameData();

    // The flying diamond lives under the popup's parent, so it may outlive the
    // popup: its landing always raises the event and saves, and refreshes the
    // popup's text only while the popup is there.
    eng::Node* icon = eng::Node::CreateRect("Image", GetNode()->Parent());
    auto* image = icon->AddComponent<eng::Image>();
    image->SetSprite("reward/tool9");
    image->SetNativeSize();
    icon->SetWorldPosition(from + eng::Vec3(0, 0.05f, 0));
    Utils::popScale(icon, 0, 1);
    // Without a diamond text the icon jumps in place, so the landing callback still runs.
    const eng::Vec3 to = text_Diamond ? text_Diamond->GetNode()->WorldPosition() : from;
    const eng::Handle<PropLayer> self(this);
    // The jump starts after 0.4 s and lasts 0.6 s, so it lands at 1.0 s. The handle turns empty
    // once the popup is destroyed, which is how the callback chooses between refreshing the text
    // and only saving.
    eng::Tweens::JumpWorld(icon, to, -0.15f, 1, 0.6f).SetDelay(0.4f).OnComplete([self] {
        EventMgr::Instance().TriggerEvent(EventType::ON_DIAMOND_CHANGED);
        if (self) {
            self->OnDiamondChanged();
        } else {
            SaveManager::Instance().SaveGameData();
        }
    });
    eng::Tweens::ScaleTo(icon, 0.5f, 0.6f).SetDelay(0.4f);
    const eng::Handle<eng::Node> iconHandle(icon);
    // The 1.0 s wait matches the landing time; the fade then takes 0.2 s and the icon is removed
    // at about 1.2 s. The handle guards against an icon that is already gone.
    eng::Tweens::NewSequence()
        .AppendInterval(1.0f)
        .Append(eng::UiTweens::Fade(image, 0, 0.2f))
        .AppendCallback([iconHandle] {
            if (iconHandle) eng::Destroy(iconHandle.Get());
        })
        .SetTarget(icon);
}

void PropLayer::OnDiamondChanged() {
    if (text_Diamond) text_Diamond->SetText(std::to_string(Wallet().diamond));
    SaveManager::Instance().SaveGameData();
}

// Members are registered under text names, so renaming one in C++ does not rename its registered
// key unless the string is changed too.
void PropLayer::Register() {
    eng::RegisterComponent<PropLayer>("PropLayer")
        .Field("img_Title", &PropLayer::img_Title)
        .Field("img_Icon1", &PropLayer::img_Icon1)
        .Field("img_Icon3", &PropLayer::img_Icon3)
        .Field("img_Off", &PropLayer::img_Off)
        .Field("img_buy1", &PropLayer::img_buy1)
        .Field("img_buy3", &PropLayer::img_buy3)
        .Field("text_Diamond", &PropLayer::text_Diamond)
        .Field("btn_free", &PropLayer::btn_free)
        .Field("shengAni", &PropLayer::shengAni)
        .Field("sp_titles", &PropLayer::sp_titles)
        .Field("sp_icon1s", &PropLayer::sp_icon1s)
        .Field("sp_icon3s", &PropLayer::sp_icon3s)
        .Field("sp_buy1s", &PropLayer::sp_buy1s)
        .Field("sp_buy3s", &PropLayer::sp_buy3s)
        .Field("sp_off", &PropLayer::sp_off)
        .Method("OnBuyOneClick", &PropLayer::OnBuyOneClick)
        .Method("OnBuyThreeClick", &PropLayer::OnBuyThreeClick)
        .Method("OnVideoClick", &PropLayer::OnVideoClick)
        .Method("OnCloseClick", &PropLayer::OnCloseClick);
}
