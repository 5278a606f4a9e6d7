#pragma once
// The reward popup (template "Prefabs/RewardLayer"): the one place where a
// reward dictionary is granted. SetReward grants every entry and saves at
// once, before anything is shown, so the grant is complete even if the popup
// never gets its tap; then it lays the rewards out as icons with amounts. A
// tap, once accepted, closes the popup: the opener's action runs, then
// ON_GET_REWARD carries the same dictionary to the screens underneath, which
// only refresh and animate.
#include <functional>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"
#include "game/economy/reward_config.h"

namespace eng {
class Node;
}

class RewardLayer : public eng::PrefabComponent<RewardLayer>, public eng::IPointerClickHandler {
public:
    static constexpr const char* kPrefab = "Prefabs/RewardLayer";

    eng::Handle<eng::Node> rewardItem;   // inactive template: children "icon" (image) and "Text"
    eng::Handle<eng::Node> obj_Tap;      // the tap hint (an image)
    eng::Handle<eng::Node> obj_reward;   // the items' container
    std::vector<std::string> rewardSps;  // icon of key k at k - 1
    bool canClick = false;
    RewardDict rewardDict;
    std::function<void()> m_action;

    // Opens the popup under `parent` with `dict`; null (logged) when the
    // template cannot be made, in which case the rewards are still granted and
    // saved, and the action runs, so nothing is lost.
    static RewardLayer* Open(eng::Node* parent, const RewardDict& dict, std::function<void()> action = nullptr);

    // Grants and saves `dict`, then shows it; `action` runs when the popup
    // closes, before ON_GET_REWARD. A popup takes one dictionary: a second call
    // is refused, so nothing is granted twice.
    void SetReward(const RewardDict& dict, std::function<void()> action);
    // The list form, in list order, with no action.
    void SetReward(const std::vector<RewardStep>& rewardSteps);
    // Grants one entry by the key table; does not save.
    static void SaveData(int type, float num) { GrantReward(type, num); }
    // Local position of reward `index` of `count`: rows of 200 across at
    // y 100 and -100, the larger half on top; the centre from 10 on.
    static eng::Vec3 GetPosByIndex(int index, int count);

    void SetCanTouch() { canClick = true; }
    void OnPointerClick(const eng::PointerEventData& e) override;
    void GoDestroy();

    static void Register();

protected:
    void Awake() override;

private:
    bool granted_ = false;
};
