/*
 * Runs the gold pass pages from pop-in to closing. On the purchase page OnBuyClick leads straight
 * into onCompleteCallBack, which grants and saves the pass, brings the opener back, destroys the
 * page and then raises the event; OnClose is the way out without a grant. The two exits share
 * done_, so only the first one taken has an effect. The guide page only animates and closes.
 */
#include "game/economy/buy_gold_pass.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/core/event_mgr.h"
#include "game/core/life_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"

namespace {

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

void ShowAgain(const eng::Handle<eng::Node>& obj) {
    // An opener that is gone, or is itself being destroyed, is left alone.
    if (eng::Node* node = obj.Get(); node && !node->IsDestroying()) node->SetActive(true);
}

}  // namespace

void BuyGoldPass::Start() {
    Utils::popScale(GetNode()->FindChild("bg"), 0, Utils::WideScreenFit());
}

bool BuyGoldPass::GrantGoldPass() {
    SaveManager& save = SaveManager::Instance();
    SingleData& single = save.GetSingleData();
    if (single.buyGoldPass) return false;
    single.buyGoldPass = true;
    LifeMgr::Max_Life = kGoldLives;
    WalletData& wallet = save.GetWalletData();
    // Max_Life has to be raised first, as this line reads it. Energy of 3 becomes 8, while 10
    // stays 10, so a stock above the maximum is not cut.
    wallet.energy = std::max(wallet.energy, LifeMgr::Max_Life);
    save.SaveGameData();
    return true;
}

void BuyGoldPass::OnBuyClick() {
    PlaySound("button");
    onCompleteCallBack();
}

void BuyGoldPass::onCompleteCallBack() {
    // A destroyed page is not freed at once, so a second tap could still arrive; done_ turns it
    // away.
    if (done_) return;
    done_ = true;
    eng::Node* self = GetNode();
    // Fetched before the page is destroyed, because the burst and the confirmation are placed by
    // it.
    eng::Node* parent = self->Parent();
    // The result is not used: a player who already holds the pass gets no second grant, but the
    // page still closes and the event is still raised.
    GrantGoldPass();
    ShowAgain(preObj);
    eng::Destroy(self);
    EventMgr::Instance().TriggerEvent(EventType::ON_BUY_GOLDPASS);
    PlaySound("ui_purchase");
    // The burst goes one level above the page's parent if there is one, otherwise under the parent
    // itself, which may be null.
    eng::Node* burstParent = parent && parent->Parent() ? parent->Parent() : parent;
    if (eng::Node* burst = eng::InstantiatePrefab("Prefabs/giftBox", burstParent)) {
        burst->SetLocalScale({1, 1, 1});
        burst->AddComponent<AutoDestroy>()->time = 2.0f;
    }
    if (parent && !eng::InstantiatePrefab(kActivePrefab, parent)) {
        eng::LogWarning(std::string("gold pass: no confirmation page \"") + kActivePrefab + "\"");
    }
}

void BuyGoldPass::OnClose() {
    if (done_) return;
    done_ = true;
    ShowAgain(preObj);
    PlaySound("button3");
    eng::Destroy(GetNode());
}

void BuyGoldPass::Register() {
    eng::RegisterComponent<BuyGoldPass>("BuyGoldPass")
        .Field("preObj", &BuyGoldPass::preObj)
        .Method("OnBuyClick", &BuyGoldPass::OnBuyClick)
        .Method("onCompleteCallBack", &BuyGoldPass::onCompleteCallBack)
        .Method("OnClose", &BuyGoldPass::OnClose);
}

void GoldPassGuide::Start() {
    const float s = Utils::WideScreenFit();
    Utils::popScale(GetNode()->FindChild("bg"), 0, s);
    // Without the guide flag only the panel pops in.
    if (!isguide) return;
    // One delay for each of tiao1 to tiao5, 0.15 s apart; a missing bar does not shift the others.
    // The last starts at 0.8 s and takes 0.4 s, so it settles at 1.2 s, just when Text_tap begins.
    const float delays[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
    for (int i = 0; i < 5; ++i) {
        eng::Node* bar = GetNode()->Find("bg/tiao" + std::to_string(i + 1));
        if (bar) Utils::popScale(bar, delays[i], s);
    }
    Utils::popScale(GetNode()->FindChild("Text_tap"), 1.2f, s);
}

void GoldPassGuide::OnPointerClick(const eng::PointerEventData& /*eventData*/) {
    // A second tap before the page is freed ends here, so the closing sound plays once.
    if (GetNode()->IsDestroying()) return;
    ShowAgain(preObj);
    PlaySound("button3");
    eng::Destroy(GetNode());
}

void GoldPassGuide::Register() {
    eng::RegisterComponent<GoldPassGuide>("GoldPassGuide")
        .Field("preObj", &GoldPassGuide::preObj)
        .Field("isguide", &GoldPassGuide::isguide);
}
