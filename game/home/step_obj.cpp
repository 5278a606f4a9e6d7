#include "game/home/step_obj.h"

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/audio_manger.h"
#include "game/core/save_manager.h"
#include "game/home/room_config.h"
#include "game/home/room_screen.h"
#include "game/home/select_panel.h"
#include "game/home/step_mgr.h"

int StepObj::GetSpriteIndex(const std::string& sprite) const {
    if (!selfStep) return -1;
    for (size_t i = 0; i < selfStep->rewards.size(); ++i) {
        if (selfStep->rewards[i] == sprite) return static_cast<int>(i);
    }
    return -1;
}

void StepObj::Awake() {
    // The item's own button and image; the second part's image is looked up here
    // too so that activation can carry it along before the item starts.
    button = GetComponent<eng::Button>();
    image = GetComponent<eng::Image>();
    if (otherSelf) otherImg = otherSelf->GetComponent<eng::Image>();
}

void StepObj::Start() {
    if (image) image->alphaHitTestMinimumThreshold = kHitAlpha;
    if (button) button->onClick.AddListener([this] { OnButtonClick(); }, this);
    if (otherImg) otherImg->alphaHitTestMinimumThreshold = kHitAlpha;
    if (otherSelf) {
        if (auto* otherButton = otherSelf->GetComponent<eng::Button>())
            otherButton->onClick.AddListener([this] { OnOtherSelfButtonClick(); }, this);
    }
}

void StepObj::Update() {
    if (!otherSelf || !otherImg || !image) return;
    const int i = GetSpriteIndex(image->Sprite());
    if (i < 0) return;
    if (static_cast<size_t>(i) < otherSps.size()) otherImg->SetSprite(otherSps[static_cast<size_t>(i)]);
    otherImg->SetColor(image->GetColor());
}

void StepObj::OnEnable() {
    if (otherSelf) otherSelf->SetActive(true);
}

void StepObj::OnDisable() {
    if (otherSelf) otherSelf->SetActive(false);
}

void StepObj::OnButtonClick() {
    if (!isTouch) return;
    isTouch = false;
    // Not tied to the item: the lock must come off even if the item goes meanwhile.
    eng::Tweens::DelayedCall(kTapLockSeconds, [] { isTouch = true; });
    if (!touchEnable) return;
    // While a purchase is pending the frontier and its buttons disagree; a chooser
    // opened now would bring the buy buttons back before the purchase ends.
    if (auto* mgr = GetNode()->GetComponentInParent<StepMgr>(); mgr && mgr->PurchasePending()) return;
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    if (progress.selectLevel < 0 || static_cast<size_t>(progress.selectLevel) >= progress.levelDatas.size()) return;
    Level& level = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
    if (progress.selectRoom < 0 || static_cast<size_t>(progress.selectRoom) >= level.roomDatas.size()) return;
    const StepData* data = level.roomDatas[static_cast<size_t>(progress.selectRoom)].steps.Find(selfStepName);
    if (!data || !data->isUnlock || !selfStep) return;
    AudioManger::getInstance().PlaySound("ui_fixture_click");
    auto* panel = eng::InstantiatePrefab<SelectPanel>(SelectPanel::kPrefab, AncestorOf(GetNode(), 2));
    if (!panel) {
        eng::LogError("room: the variant chooser cannot be made");
        return;
    }
    panel->Init(this, static_cast<int>(selfStep->rewards.size()), false);
    panel->InitPosition(GetNode()->WorldPosition());
}

void StepObj::Register() {
    eng::RegisterComponent<StepObj>("StepObj")
        .Field("selfStep", &StepObj::selfStepName)
        .Field("otherSelf", &StepObj::otherSelf)
        .Field("otherSps", &StepObj::otherSps)
        .Method("OnButtonClick", &StepObj::OnButtonClick);
}
