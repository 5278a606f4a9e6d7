/*
 * Runs one room: it sets up the items and buttons from the content and the saved progress, carries
 * purchases through, and starts the reveal once nothing is left to buy. currentSteps and openBuys
 * form the frontier of buyable steps, with entry i of one belonging to entry i of the other except
 * while a purchase is under way. Awake collects the items, then InitMapData fills the frontier. A
 * purchase goes from OnBuyStep to the chooser, on to the progress bar through ResetCurrentSepts,
 * and ends when SET_PROGRESS makes SetProgressBar run the stored AfterPurchase.
 */
#include "game/home/step_mgr.h"

#include <algorithm>
#include <string>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/home/buy_data.h"
#include "game/home/open_buy_button.h"
#include "game/home/progress_bar.h"
#include "game/home/room_screen.h"
#include "game/home/select_panel.h"
#include "game/home/step_obj.h"

namespace {
// A step without an item in the scene gives a zero size, so callers need no test of their own.
eng::Vec2 ItemSize(const StepObj* item) {
    return item ? item->GetNode()->RectSize() : eng::Vec2{};
}
}  // namespace

eng::Node* AncestorOf(eng::Node* node, int levels) {
    if (!node) return nullptr;
    // Stops at the topmost node when there are fewer ancestors than asked for; with levels at 0
    // the node itself comes back.
    for (int i = 0; i < levels && node->Parent(); ++i) node = node->Parent();
    return node;
}

void StepMgr::Awake() {
    // 1. Every item under the root in tree order, one choose button each.
    steps.clear();
    for (StepObj* item : GetNode()->GetComponentsInChildren<StepObj>()) steps.emplace_back(item);
    // Sized up front, so stepButtons[i] belongs to steps[i] even when a button in between could
    // not be made.
    stepButtons.assign(steps.size(), {});
    currentSteps.clear();
    for (size_t i = 0; i < steps.size(); ++i) {
        StepObj* item = steps[i].Get();
        eng::Node* grid = selectBtnGrid ? selectBtnGrid.Get() : GetNode();
        auto* button = eng::InstantiatePrefab<OpenBuyButton>(OpenBuyButton::kPrefab, grid);
        if (!button) continue;
        button->GetNode()->SetWorldPosition(item->GetNode()->WorldPosition());
        button->GetNode()->SetLocalRotation(0);
        button->Init(static_cast<int>(i), item);
        stepButtons[i] = button;
        // The item keeps its button so that the chooser can set it up again after storing a
        // variant.
        item->openBuyButton = button;
    }
    // 2. The listeners.
    EventMgr& bus = EventMgr::Instance();
    bus.AddEventListener(EventType::ON_STEP_SELECTION_OPEN, EventHandler(this, &StepMgr::OnStepSelectionOpen));
    bus.AddEventListener(EventType::ON_STEP_SELECTION_CLOSE, EventHandler(this, &StepMgr::OnStepSelectionClose));
    bus.AddEventListener(EventType::ON_BUY_STEP, EventHandler(this, &StepMgr::OnBuyStep));
    bus.AddEventListener(EventType::HIDE_MAIN_BTN, EventHandler(this, &StepMgr::HideMainBtn));
    bus.AddEventListener(EventType::SHOW_MAIN_BTN, EventHandler(this, &StepMgr::ShowMainBtn));
    bus.AddEventListener(EventType::SET_PROGRESS, EventHandler(this, &StepMgr::SetProgressBar));
    bus.AddEventListener(EventType::REWARD_GIFTBOX, EventHandler(this, &StepMgr::RewardGiftBox));
    listening_ = true;
}

void StepMgr::OnDestroy() {
    // Removes the listeners only if Awake added them. Each pair below must match its registration
    // there, or the event manager would go on calling a room that is gone.
    if (!listening_) return;
    EventMgr& bus = EventMgr::Instance();
    bus.RemoveEventListener(EventType::ON_STEP_SELECTION_OPEN, EventHandler(this, &StepMgr::OnStepSelectionOpen));
    bus.RemoveEventListener(EventType::ON_STEP_SELECTION_CLOSE, EventHandler(this, &StepMgr::OnStepSelectionClose));
    bus.RemoveEventListener(EventType::ON_BUY_STEP, EventHandler(this, &StepMgr::OnBuyStep));
    bus.RemoveEventListener(EventType::HIDE_MAIN_BTN, EventHandler(this, &StepMgr::HideMainBtn));
    bus.RemoveEventListener(EventType::SHOW_MAIN_BTN, EventHandler(this, &StepMgr::ShowMainBtn));
    bus.RemoveEventListener(EventType::SET_PROGRESS, EventHandler(this, &StepMgr::SetProgressBar));
    bus.RemoveEventListener(EventType::REWARD_GIFTBOX, EventHandler(this, &StepMgr::RewardGiftBox));
    listening_ = false;
}

// Looks the record up on every call and keeps no pointer, because InitMapData appends houses and
// rooms, which may move the records.
RoomData* StepMgr::roomData() const {
    if (levelIndex_ < 0 || roomIndex_ < 0) return nullptr;
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    if (static_cast<size_t>(levelIndex_) >= progress.levelDatas.size()) return nullptr;
    Level& level = progress.levelDatas[static_cast<size_t>(levelIndex_)];
    if (static_cast<size_t>(roomIndex_) >= level.roomDatas.size()) return nullptr;
    return &level.roomDatas[static_cast<size_t>(roomIndex_)];
}

bool StepMgr::IsBought(const std::string& stepName) const {
    const RoomData* room = roomData();
    const StepData* data = room ? room->steps.Find(stepName) : nullptr;
    // A step without a room record or without an entry counts as not bought.
    return data && data->isUnlock;
}

void StepMgr::HideAllItems() {
    for (auto& item : steps) {
        if (!item) continue;
        item->isUnlock = false;
        item->GetNode()->SetActive(false);
    }
}

void StepMgr::InitMapData(int levelIndex, int roomIndex) {
    const std::string where = "room " + std::to_string(levelIndex) + "/" + std::to_string(roomIndex);
    currentRoom = Room::Load(levelIndex, roomIndex);
    // These entries point into the room that was just replaced, so they are dropped before
    // anything can read them.
    currentSteps.clear();
    openBuys.clear();
    // Purchases are ignored while this is false, so a room that stops at one of the returns below
    // cannot be bought from.
    built_ = false;
    // A room that breaks the content rules would end with steps left unbuyable or
    // read the wrong records: it is shown empty, and no record is made for it.
    if (currentRoom) {
        std::vector<RoomItem> items;
        for (auto& item : steps) {
            items.push_back({item->selfStepName, static_cast<bool>(item->otherSelf), item->otherSps.size()});
        }
        if (std::optional<RoomFault> fault = CheckRoomContent(*currentRoom, items)) {
            eng::LogError(where + " cannot be built: " + fault->Text());
            // Puts a faulty room on the same path as one that failed to load: all items hidden, no
            // record made.
            currentRoom.reset();
        }
    }
    if (!currentRoom) {
        HideAllItems();
        return;
    }
    // selfStep points into currentRoom, so items may use it only as long as that room is held.
    for (auto& item : steps) item->selfStep = currentRoom->FindStep(item->selfStepName);

    // Records line up with house and room numbers only when they are made in
    // order; a room further on than the next one gets none and stays unbuyable.
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    const size_t h = static_cast<size_t>(std::max(levelIndex, 0));
    const size_t r = static_cast<size_t>(std::max(roomIndex, 0));
    const bool houseKnown = levelIndex >= 0 && h < progress.levelDatas.size();
    const bool roomKnown = houseKnown && r < progress.levelDatas[h].roomDatas.size();
    // Only the next place in order may be added. With two houses recorded and three rooms in the
    // second, 1/3 adds a room and 2/0 starts a house, while 2/1 and 3/0 are refused.
    const bool canAppend = levelIndex >= 0 && roomIndex >= 0 &&
        (houseKnown ? r == progress.levelDatas[h].roomDatas.size() : h == progress.levelDatas.size() && r == 0);
    if (!roomKnown && !canAppend) {
        eng::LogError(where + " is past the rooms reached so far (" + std::to_string(progress.levelDatas.size()) +
                      " houses recorded); it is shown without records");
        HideAllItems();
        return;
    }
    // Set only once the room is accepted. IsBought finds the record through these two, so they
    // must be in place before FindCurrentSteps runs.
    levelIndex_ = levelIndex;
    roomIndex_ = roomIndex;

    if (roomKnown) {
        RoomData& record = progress.levelDatas[h].roomDatas[r];
        for (size_t i = 0; i < steps.size(); ++i) {
            StepObj* item = steps[i].Get();
            const std::string& name = item->selfStepName;
            if (const StepData* data = record.steps.Find(name)) {
                item->isUnlock = data->isUnlock;
                // isUnlock is read from the record first, so the choose button is set up with the
                // saved state.
                if (stepButtons[i]) stepButtons[i]->Init(static_cast<int>(i), item);
                if (item->isUnlock && item->image && item->selfStep) {
                    // A variant saved before the content lost it shows the first one.
                    const size_t variant = data->selectIndex >= 0 ? static_cast<size_t>(data->selectIndex) : 0;
                    // A saved variant 4 with three rewards falls back to rewards[0], while a saved
                    // 2 is shown as it is.
                    item->image->SetSprite(
                        item->selfStep->rewards[variant < item->selfStep->rewards.size() ? variant : 0]);
                }
                item->GetNode()->SetActive(item->isUnlock);
            } else {
                // An item that the saved room has no entry for, such as one added to the content
                // later, gets a locked one.
                record.steps.Set(name, StepData{false, 0, false, name, 0});
                item->isUnlock = false;
                item->GetNode()->SetActive(false);
            }
        }
    } else {
        RoomData record;
        record.isUnlock = true;
        for (size_t i = 0; i < steps.size(); ++i) {
            StepObj* item = steps[i].Get();
            record.steps.Set(item->selfStepName, StepData{false, 0, false, item->selfStepName, 0});
            item->isUnlock = false;
            if (stepButtons[i]) stepButtons[i]->Init(static_cast<int>(i), item);
            item->GetNode()->SetActive(false);
        }
        // A new house has to exist before its room goes in. canAppend made sure that h equals the
        // old number of houses, so levelDatas[h] below is the house pushed here.
        if (!houseKnown) {
            Level level;
            level.isUnlock = true;
            progress.levelDatas.push_back(std::move(level));
        }
        progress.levelDatas[h].roomDatas.push_back(std::move(record));
    }
    for (auto& obj : initObjs) {
        if (obj) obj->SetActive(true);
    }
    built_ = true;
    // Needs the records from above, since it asks IsBought which steps are already passed.
    FindCurrentSteps(currentRoom->startSteps);
    for (size_t i = 0; i < currentSteps.size(); ++i) {
        StepObj* item = FindStepObj(currentSteps[i]);
        OpenBuyButton* button = MakeBuyButton(item);
        // A button that could not be made still takes its slot, so that openBuys keeps the same
        // positions as currentSteps.
        openBuys.emplace_back(button);
        if (!button) continue;
        // Starts at nothing in width and height, so that the tween below makes the button grow
        // into place.
        button->GetNode()->SetLocalScale({0, 0, 1});
        eng::Tweens::ScaleTo(button->GetNode(), eng::Vec3{1, 1, 1}, kButtonGrow);
        const eng::Vec2 size = ItemSize(item);
        button->Init(static_cast<int>(i), currentSteps[i], size.x, size.y);
    }
}

OpenBuyButton* StepMgr::MakeBuyButton(StepObj* item) {
    auto* button = eng::InstantiatePrefab<OpenBuyButton>(OpenBuyButton::kPrefab, GetNode());
    if (!button) return nullptr;
    if (item) button->GetNode()->SetWorldPosition(item->GetNode()->WorldPosition());
    button->GetNode()->SetLocalRotation(0);
    return button;
}

void StepMgr::FindCurrentSteps(const std::vector<Step>& parentSteps) {
    for (const Step& step : parentSteps) {
        // A bought step is replaced by its followers, so each branch is followed down to its first
        // unbought step. If A leads to B and C, and B leads to D, then with A and B bought the
        // frontier is D, C. The stored pointers refer into the room's own steps.
        if (IsBought(step.stepName)) {
            FindCurrentSteps(step.nextArr);
        } else {
            currentSteps.push_back(&step);
        }
    }
}

StepObj* StepMgr::FindStepObj(const Step* step) {
    if (step) {
        for (auto& item : steps) {
            // The step name is the only link between content and scene, so it must be the same in
            // both.
            if (item && item->selfStepName == step->stepName) return item.Get();
        }
    }
    eng::LogDebug("can not Find StepObj");
    return nullptr;
}

void StepMgr::OnBuyStep(const std::any& info) {
    const BuyData* data = std::any_cast<BuyData>(&info);
    if (!data || !built_) return;
    // There is a single _action slot, so a second purchase before SET_PROGRESS would overwrite the
    // end of the first.
    if (purchasePending_) {
        eng::LogWarning("room: a purchase arrived while another is pending; ignored");
        return;
    }
    // The step is found by name: the index names it only while the frontier is unchanged.
    int k = -1;
    for (size_t i = 0; i < currentSteps.size(); ++i) {
        if (currentSteps[i]->stepName == data->stepName) k = static_cast<int>(i);
    }
    // The index serves only an event that carries no name. A name that is not found is refused and
    // not replaced by the index, which might by now stand for another step.
    if (k < 0 && data->stepName.empty() && data->index >= 0 && static_cast<size_t>(data->index) < currentSteps.size())
        k = data->index;
    if (k < 0 || static_cast<size_t>(k) >= openBuys.size()) {
        eng::LogError("room: the bought step \"" + eng::EscapeForLog(data->stepName) + "\" is not on the frontier");
        return;
    }
    const Step* step = currentSteps[static_cast<size_t>(k)];
    StepObj* item = FindStepObj(step);
    if (!item) return;
    auto* panel = eng::InstantiatePrefab<SelectPanel>(SelectPanel::kPrefab, AncestorOf(GetNode(), 2));
    // The item is made visible before the chooser opens, because the variants are previewed on the
    // item itself.
    item->isUnlock = true;
    item->GetNode()->SetActive(true);
    // Only currentSteps loses its entry now. openBuys keeps slot k until AfterPurchase, which
    // either removes it or fills the gap with the first follower. The step pointer taken above
    // stays valid, since only the list's copy of it is erased.
    currentSteps.erase(currentSteps.begin() + k);
    eng::Handle<OpenBuyButton> bought = openBuys[static_cast<size_t>(k)];
    // Hidden and not destroyed, because AfterPurchase uses the same button again for the first
    // follower.
    if (bought) bought->GetNode()->SetActive(false);
    purchasePending_ = true;
    if (!panel) {
        // Without a chooser the purchase still ends: the first variant stays.
        eng::LogError("room: the variant chooser cannot be made");
        ResetCurrentSepts();
        _action = [this, k, step, bought] { AfterPurchase(k, step, bought); };
        return;
    }
    eng::Handle<StepMgr> self = this;
    // Added before Init, because Init closes the chooser at once when there is nothing to choose
    // and runs these callbacks then. The handle covers a room that is gone by the time OK is
    // tapped.
    panel->onSelectClosed.push_back([self, k, step, bought] {
        if (!self) return;
        self->ResetCurrentSepts();
        StepMgr* mgr = self.Get();
        self->_action = [mgr, k, step, bought] { mgr->AfterPurchase(k, step, bought); };
    });
    panel->Init(item, data->count, true);
    panel->InitPosition(item->GetNode()->WorldPosition());
}

void StepMgr::ResetCurrentSepts() {
    for (auto& button : openBuys) {
        if (button) button->SetEnoughCost();
    }
    for (auto& button : stepButtons) {
        if (button) button->SetReflesh();
    }
    auto* bar = eng::InstantiatePrefab<ProgressBar>(ProgressBar::kTransientPrefab, AncestorOf(GetNode(), 2));
    if (!bar) {
        // Without a bar nobody would end the purchase.
        eng::LogError("room: the progress bar cannot be made");
        EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS);
        return;
    }
    // The bar raises SET_PROGRESS when it has finished, which is what releases the purchase in
    // SetProgressBar.
    bar->Next();
}

void StepMgr::AfterPurchase(int k, const Step* bought, eng::Handle<OpenBuyButton> button) {
    const size_t at = static_cast<size_t>(k);
    if (bought->nextArr.empty()) {
        // A step without followers leaves a gap in currentSteps, so slot k goes here too and the
        // lists match again: buying the middle of three leaves the first and the third in both.
        if (at < openBuys.size()) openBuys.erase(openBuys.begin() + k);
        if (button) eng::Destroy(button->GetNode());
        if (currentSteps.empty()) {
            eng::LogDebug("通关");
            // The shield goes up now, so that it covers the wait before ShowAll.
            if (eng::Node* shield = room_screen::ShieldPanel()) shield->SetActive(true);
            Invoke("ShowAll", kRevealDelay, &StepMgr::ShowAll);
            return;
        }
        for (size_t i = 0; i < openBuys.size() && i < currentSteps.size(); ++i) {
            // Buttons after the removed slot moved down by one, so each is told its new index; the
            // former number 2 becomes 1.
            if (openBuys[i]) openBuys[i]->Init(static_cast<int>(i), currentSteps[i]);
        }
        return;
    }
    for (size_t j = 0; j < bought->nextArr.size(); ++j) {
        const Step* child = &bought->nextArr[j];
        StepObj* item = FindStepObj(child);
        const eng::Vec2 size = ItemSize(item);
        if (j == 0) {
            // The first follower takes the bought step's place, where its old button still waits
            // in openBuys; the others go to the end of both lists. Buying B in A, B, C with
            // followers D and E goes from A, C to A, D, C and then A, D, C, E.
            currentSteps.insert(currentSteps.begin() + k, child);
            if (!button) continue;
            if (item) button->GetNode()->SetWorldPosition(item->GetNode()->WorldPosition());
            Utils::popScale(button->GetNode(), 0, 1);
            button->Init(k, child, size.x, size.y);
            continue;
        }
        currentSteps.push_back(child);
        OpenBuyButton* added = MakeBuyButton(item);
        // Pushed even when null, to keep the slot that belongs to the step just added.
        openBuys.emplace_back(added);
        if (!added) continue;
        Utils::popScale(added->GetNode(), 0, 1);
        // The step was just added at the end, so its index is the new size less one: 3 for E in
        // the example above.
        added->Init(static_cast<int>(currentSteps.size()) - 1, child, size.x, size.y);
    }
    // The button has been hidden since OnBuyStep and is shown again only after it has its new step
    // and place.
    if (button) button->GetNode()->SetActive(true);
}

void StepMgr::SetProgressBar(const std::any&) {
    // Cleared before SHOW_MAIN_BTN goes out, because ShowMainBtn does nothing for the buy buttons
    // while a purchase is pending.
    purchasePending_ = false;
    EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
    if (_action) {
        // The action is taken out and the slot emptied before it runs, so an action stored in the
        // meantime is not wiped out afterwards.
        std::function<void()> action = std::move(_action);
        _action = nullptr;
        action();
    }
}

void StepMgr::RewardGiftBox(const std::any& info) {
    const int* kind = std::any_cast<int>(&info);
    // An event without an int payload opens the popup with kind 0.
    room_screen::OpenGiftReward(AncestorOf(GetNode(), 2), kind ? *kind : 0);
}

void StepMgr::HideMainBtn(const std::any&) {
    // In decorate mode the choose buttons are the ones on show, so only their grid gives way;
    // otherwise the buy buttons are hidden one by one.
    if (lookStatus) {
        if (selectBtnGrid) selectBtnGrid->SetActive(false);
        return;
    }
    for (auto& button : openBuys) {
        if (button) button->GetNode()->SetActive(false);
    }
}

void StepMgr::ShowMainBtn(const std::any&) {
    if (lookStatus) {
        if (selectBtnGrid) selectBtnGrid->SetActive(true);
        return;
    }
    if (purchasePending_) return;  // the buttons come back with the purchase's end
    for (auto& button : openBuys) {
        if (button) Utils::popScale(button->GetNode(), 0, 1);
    }
}

void StepMgr::SetOpenBuysActive(bool active) {
    // Decorate mode is the screen's, even over a room that could not be built.
    lookStatus = !active;
    if (!built_) return;
    for (auto& button : openBuys) {
        // Hiding always goes through, but showing is held back while a purchase is pending, since
        // the bought step's button must stay hidden until AfterPurchase gives it a new step.
        if (button && !(active && purchasePending_)) button->GetNode()->SetActive(active);
    }
    for (auto& item : steps) {
        if (item) item->touchEnable = active;
    }
}

void StepMgr::SetSelectBtnsActive(bool active) {
    if (selectBtnGrid) selectBtnGrid->SetActive(active);
}

void StepMgr::ShowAll() {
    room_screen::HideAll();
    AudioManger::getInstance().PlaySound("ui_room_complete");
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i] || !steps[i]->image) continue;
        eng::Image* image = steps[i]->image.Get();
        // All items turn transparent at once, then each fades in one kRevealStep after the one
        // before it. An item without a picture is skipped but keeps its turn, which leaves a pause
        // there.
        image->SetColor(eng::Color{1, 1, 1, 0});
        eng::UiTweens::Fade(image, 1, kRevealStep).SetDelay(kRevealStep * static_cast<float>(i));
    }
    // The last fade starts after size - 1 steps and lasts one more, so all are done after size
    // steps. The next room follows one second later.
    Invoke("NextRoom", 1 + kRevealStep * static_cast<float>(steps.size()), &StepMgr::NextRoom);
}

void StepMgr::NextRoom() {
    EventMgr::Instance().TriggerEvent(EventType::ON_NEXT_ROOM);
}

void StepMgr::OnPointerClick(const eng::PointerEventData&) {
    EventMgr::Instance().TriggerEvent(EventType::ON_STEPBTN_CANCEL);
}

// Nothing raises these two; they are kept for the chooser's use.
void StepMgr::OnStepSelectionOpen(const std::any& info) {
    // The payload names the one button to keep. With any other payload the pointer is null and all
    // choose buttons are hidden.
    const eng::Handle<OpenBuyButton>* only = std::any_cast<eng::Handle<OpenBuyButton>>(&info);
    for (auto& button : stepButtons) {
        if (button) button->GetNode()->SetActive(only && *only == button);
    }
}

void StepMgr::OnStepSelectionClose(const std::any&) {
    // Shows the whole row again, whichever button OnStepSelectionOpen had left visible.
    for (auto& button : stepButtons) {
        if (button) button->GetNode()->SetActive(true);
    }
}

void StepMgr::Register() {
    eng::RegisterComponent<StepMgr>("StepMgr")
        .Field("selectBtnGrid", &StepMgr::selectBtnGrid)
        .Field("initObjs", &StepMgr::initObjs)
        .Method("ShowAll", &StepMgr::ShowAll)
        .Method("NextRoom", &StepMgr::NextRoom);
}
