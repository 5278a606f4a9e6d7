/*
 * Runs a tappable button that either sells a step or opens the variant chooser for a bought item.
 * The Init overload called last sets isUseMask, and that flag picks the path in Start and in the
 * click handler. Start is where the image is found, so an Init that runs earlier sets no sprite
 * and Start picks the picture from the step or item Init left behind.
 */
#include "game/home/open_buy_button.h"

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/audio_manger.h"
#include "game/core/save_manager.h"
#include "game/home/buy_panel.h"
#include "game/home/room_config.h"
#include "game/home/room_screen.h"
#include "game/home/select_panel.h"
#include "game/home/step_obj.h"

void OpenBuyButton::Init(int currentStepIndex, const Step* newStep, float w, float h) {
    width = w;
    height = h;
    index = currentStepIndex;
    step = newStep;
    isUseMask = false;
    if (mask) mask->GetNode()->SetActive(false);
    if (step && !step->icon.empty() && image) image->SetSprite(step->icon);
    if (buyPanel && step) buyPanel->Init(GetNode()->WorldPosition(), width, height, *step, index);
    SetEnoughCost();
}

// The step pointer is replaced too, because SetEnoughCost and a later tap read it. The icon, the
// ring and the price in an existing bubble stay as they were.
void OpenBuyButton::Init(int newIndex, const Step* newStep) {
    index = newIndex;
    step = newStep;
    isUseMask = false;
    if (mask) mask->GetNode()->SetActive(false);
    if (buyPanel) buyPanel->index = newIndex;
}

void OpenBuyButton::Init(int newIndex, StepObj* item) {
    stepObj = item;
    index = newIndex;
    isUseMask = true;
    if (mask) mask->GetNode()->SetActive(!ItemBought());
}

bool OpenBuyButton::ItemBought() const {
    return stepObj && stepObj->isUnlock;
}

// Gold equal to the cost is enough: 100 gold lights the ring of a step costing 100. Without a step
// the ring is switched off.
void OpenBuyButton::SetEnoughCost() {
    if (!ani_Quan) return;
    const int gold = SaveManager::Instance().GetWalletData().gold;
    ani_Quan->SetActive(step && gold >= step->cost);
}

void OpenBuyButton::SetReflesh() {
    if (isUseMask && ItemBought() && image && !Sp_Reflesh.empty()) image->SetSprite(Sp_Reflesh[0]);
}

void OpenBuyButton::UnlockBuy() {
    if (mask) mask->GetNode()->SetActive(false);
}

void OpenBuyButton::Start() {
    if (btn_OpenBuy) image = btn_OpenBuy->GetComponent<eng::Image>();
    if (image) {
        // The item overload of Init sets no step, so a bought item in choose mode keeps the
        // picture it already has unless a step was given earlier.
        if (isUseMask && !ItemBought()) {
            image->SetSprite(Sp_Lock);
        } else if (step && !step->icon.empty()) {
            image->SetSprite(step->icon);
        }
    }
    if (btn_OpenBuy) btn_OpenBuy->onClick.AddListener([this] { OnOpenBuyClick(); }, this);
}

void OpenBuyButton::OnOpenBuyClick() {
    AudioManger::getInstance().PlayButtonSound();
    if (isUseMask) {
        // ItemBought is true only with a live stepObj, so testing it first makes the access to
        // selfStep valid.
        if (!ItemBought() || !stepObj->selfStep) return;
        auto* panel = eng::InstantiatePrefab<SelectPanel>(SelectPanel::kPrefab, AncestorOf(GetNode(), 4));
        if (!panel) {
            eng::LogError("room: the variant chooser cannot be made");
            return;
        }
        panel->Init(stepObj.Get(), static_cast<int>(stepObj->selfStep->rewards.size()), false);
        panel->InitPosition(GetNode()->WorldPosition());
        return;
    }
    // The bubble made by the first tap is remembered in buyPanel, so a later tap shows that one
    // again instead of stacking a second on top.
    if (buyPanel) {
        buyPanel->GetNode()->SetActive(true);
        return;
    }
    if (!step) return;
    BuyPanel* panel = eng::InstantiatePrefab<BuyPanel>(BuyPanel::kPrefab, AncestorOf(GetNode(), 3));
    if (!panel) {
        eng::LogError("room: the price bubble cannot be made");
        return;
    }
    buyPanel = panel;
    panel->Init(GetNode()->WorldPosition(), width, height, *step, index);
}

void OpenBuyButton::Register() {
    eng::RegisterComponent<OpenBuyButton>("OpenBuyButton")
        .Field("mask", &OpenBuyButton::mask)
        .Field("btn_OpenBuy", &OpenBuyButton::btn_OpenBuy)
        .Field("Sp_Lock", &OpenBuyButton::Sp_Lock)
        .Field("Sp_Reflesh", &OpenBuyButton::Sp_Reflesh)
        .Field("ani_Quan", &OpenBuyButton::ani_Quan)
        .Method("OnOpenBuyClick", &OpenBuyButton::OnOpenBuyClick);
}
