// Smallest working bodies of what the room calls in other areas, so that a
// purchase runs from the Buy tap to the next buy buttons.
#include <string>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/home/open_buy_button.h"
#include "game/home/progress_bar.h"
#include "game/home/room_config.h"
#include "game/home/room_screen.h"
#include "game/home/select_panel.h"
#include "game/home/step_obj.h"

// ---- STAND-IN (owner: the variant chooser) -----------------------------------
// A chooser without thumbnails: Select picks a variant, OK confirms it.
void SelectPanel::Init(StepObj* item, int variants, bool fromBuy) {
    stepObj = item;
    count = variants;
    isFromBuy = fromBuy;
    // Variant 0 stands until the record of the selected room offers a usable one.
    selectIndex = 0;
    if (item && item->image && item->selfStep && !item->selfStep->rewards.empty()) {
        const GameProgress& progress = SaveManager::Instance().GetGameProgress();
        const StepData* data = nullptr;
        if (progress.selectLevel >= 0 && static_cast<size_t>(progress.selectLevel) < progress.levelDatas.size()) {
            const Level& level = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
            if (progress.selectRoom >= 0 && static_cast<size_t>(progress.selectRoom) < level.roomDatas.size())
                data = level.roomDatas[static_cast<size_t>(progress.selectRoom)].steps.Find(item->selfStepName);
        }
        // A stored index counts only within the offered range: with 3 variants a stored 2 is
        // taken, while a stored 3 leaves 0.
        if (data && data->selectIndex >= 0 && data->selectIndex < variants) selectIndex = data->selectIndex;
        // The index is held below variants and not below rewards.size(), so callers pass no more
        // variants than the step has pictures.
        item->image->SetSprite(item->selfStep->rewards[static_cast<size_t>(selectIndex)]);
    }
    EventMgr::Instance().TriggerEvent(EventType::HIDE_MAIN_BTN);
}

// There is no bar to place here, but StepMgr calls this right after Init, so it has to exist.
void SelectPanel::InitPosition(eng::Vec3) {}

void SelectPanel::Select(int variant) {
    // A variant out of range keeps the previous choice and picture.
    if (variant < 0 || variant >= count) return;
    // The choice is kept at once, so OnOKClick stores it without looking at the picture.
    selectIndex = variant;
    if (stepObj && stepObj->image && stepObj->selfStep)
        stepObj->image->SetSprite(stepObj->selfStep->rewards[static_cast<size_t>(variant)]);
}

void SelectPanel::OnOKClick() {
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    if (stepObj && progress.selectLevel >= 0 &&
        static_cast<size_t>(progress.selectLevel) < progress.levelDatas.size()) {
        Level& level = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
        if (progress.selectRoom >= 0 && static_cast<size_t>(progress.selectRoom) < level.roomDatas.size()) {
            const std::string& name = stepObj->selfStepName;
            // The entry is replaced as a whole: bought, with the chosen variant, the video flag
            // off and the time at 0.
            level.roomDatas[static_cast<size_t>(progress.selectRoom)].steps.Set(
                name, StepData{true, selectIndex, false, name, 0});
        }
    }
    // Follows the write to the record, so the button is set up from the new state.
    if (stepObj && stepObj->openBuyButton) stepObj->openBuyButton->Init(stepObj->openBuyButton->index, stepObj.Get());
    // The callbacks run while the panel still exists. The one from StepMgr starts the progress bar
    // that ends the purchase.
    for (auto& closed : onSelectClosed) closed();
    // After a purchase StepMgr::SetProgressBar raises this event itself, once the bar is done.
    if (!isFromBuy) EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
    eng::Destroy(GetNode());
}

void SelectPanel::Register() {
    eng::RegisterComponent<SelectPanel>("SelectPanel").Method("OnOKClick", &SelectPanel::OnOKClick);
}
// ---- end STAND-IN ------------------------------------------------------------

// ---- STAND-IN (owner: the progress bar) --------------------------------------
// The transient bar fills for 1.5 s and then ends the purchase.
void ProgressBar::Next() {
    // The event goes out before the bar is destroyed. StepMgr answers it by running the step it
    // has kept waiting.
    Invoke("Next", kStandInSeconds, [this] {
        EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS);
        eng::Destroy(GetNode());
    });
}

void ProgressBar::Register() {
    eng::RegisterComponent<ProgressBar>("ProgressBar");
}
// ---- end STAND-IN ------------------------------------------------------------
