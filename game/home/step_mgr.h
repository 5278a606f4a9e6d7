#pragma once
// The room scene's root: the step tree of one room, its save record, the buy
// buttons of the frontier, the purchase chain, decorate mode and the reveal of
// a finished room.
//
// The frontier (`currentSteps`) is every step not yet bought whose predecessors
// are all bought, depth first; `openBuys[i]` is the buy button of
// `currentSteps[i]`, except while a purchase is pending: then the bought step has
// left `currentSteps` while its hidden button keeps its place in `openBuys`
// until the after-purchase action runs (on the next SET_PROGRESS). Buy buttons
// stay hidden and items ignore taps while a purchase is pending, so no stale
// index can reach a second purchase.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/save_records.h"
#include "game/home/room_config.h"

class OpenBuyButton;
class StepObj;

class StepMgr : public eng::Cloneable<StepMgr>, public eng::IPointerClickHandler {
public:
    static constexpr float kRevealDelay = 2.0f;  // from the last step's action to ShowAll
    static constexpr float kRevealStep = 0.3f;   // between two items' fades, and each fade
    static constexpr float kButtonGrow = 0.5f;

    eng::Handle<eng::Node> selectBtnGrid;
    std::vector<eng::Handle<eng::Node>> initObjs;
    std::vector<eng::Handle<StepObj>> steps;
    std::shared_ptr<const Room> currentRoom;
    std::vector<eng::Handle<OpenBuyButton>> stepButtons;
    std::vector<const Step*> currentSteps;
    std::vector<eng::Handle<OpenBuyButton>> openBuys;
    bool lookStatus = false;
    std::function<void()> _action;

    // Builds the room of house `levelIndex`, room `roomIndex`: its records (made
    // by appending when missing), its items and the frontier's buy buttons.
    // Nothing is saved.
    void InitMapData(int levelIndex, int roomIndex);
    // Appends the frontier below `parentSteps` to `currentSteps`.
    void FindCurrentSteps(const std::vector<Step>& parentSteps);
    // The first item showing `step` (by name); null, logged, when there is none.
    StepObj* FindStepObj(const Step* step);
    void SetOpenBuysActive(bool active);
    void SetSelectBtnsActive(bool active);
    void ResetCurrentSepts();
    void ShowAll();
    void NextRoom();
    void OnPointerClick(const eng::PointerEventData& e) override;

    // The room's save record; null before the room is built, for a room that
    // could not be built, or once the record is gone.
    RoomData* roomData() const;
    // True between a purchase reaching the room and its after-purchase action.
    bool PurchasePending() const { return purchasePending_; }
    // True once InitMapData has built a room that can be bought in.
    bool Built() const { return built_; }

    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStepSelectionOpen(const std::any& info);
    void OnStepSelectionClose(const std::any& info);
    void OnBuyStep(const std::any& info);
    void HideMainBtn(const std::any& info);
    void ShowMainBtn(const std::any& info);
    void SetProgressBar(const std::any& info);
    void RewardGiftBox(const std::any& info);

    bool IsBought(const std::string& stepName) const;
    OpenBuyButton* MakeBuyButton(StepObj* item);
    void AfterPurchase(int k, const Step* bought, eng::Handle<OpenBuyButton> button);
    void HideAllItems();

    int levelIndex_ = -1;
    int roomIndex_ = -1;
    bool built_ = false;
    bool listening_ = false;
    bool purchasePending_ = false;
};
