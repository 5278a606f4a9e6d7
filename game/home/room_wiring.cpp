// How the main room screen and the room scene it shows reach each other:
// the screen through the StepMgr on the room's root, the room through the
// live MainPanel and the gift-box popup.
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "game/economy/gift_reward.h"
#include "game/home/main_panel.h"
#include "game/home/room_scene_calls.h"
#include "game/home/room_screen.h"
#include "game/home/step_mgr.h"

namespace {

StepMgr* RoomOf(const eng::Node* room) {
    return room ? room->GetComponent<StepMgr>() : nullptr;
}

}  // namespace

namespace room_scene {

void InitMapData(eng::Node* room, int levelIndex, int roomIndex) {
    if (StepMgr* mgr = RoomOf(room)) mgr->InitMapData(levelIndex, roomIndex);
}

void SetSelectBtnsActive(eng::Node* room, bool active) {
    if (StepMgr* mgr = RoomOf(room)) mgr->SetSelectBtnsActive(active);
}

void SetOpenBuysActive(eng::Node* room, bool active) {
    if (StepMgr* mgr = RoomOf(room)) mgr->SetOpenBuysActive(active);
}

bool LookStatus(const eng::Node* room) {
    const StepMgr* mgr = RoomOf(room);
    return mgr && mgr->lookStatus;
}

}  // namespace room_scene

namespace room_screen {

eng::Node* MainScreen() {
    return MainPanel::mainPanel ? MainPanel::mainPanel->GetNode() : nullptr;
}

eng::Node* ShieldPanel() {
    return MainPanel::mainPanel ? MainPanel::mainPanel->shieldPanel.Get() : nullptr;
}

void HideAll() {
    if (MainPanel::mainPanel) MainPanel::mainPanel->HideAll();
}

eng::Node* GoldCounter() {
    return MainPanel::mainPanel ? MainPanel::mainPanel->CounterNode("text_Gold") : nullptr;
}

void OpenGiftReward(eng::Node* parent, int kind) {
    if (auto* gift = eng::InstantiatePrefab<GiftReward>(GiftReward::kPrefab, parent)) gift->Init(kind);
}

}  // namespace room_screen
