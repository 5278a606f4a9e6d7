/*
 * Grants a reward dictionary and presents it as a row or two of icons that a tap dismisses. Open
 * creates the popup and calls SetReward, which grants, saves, builds the icons and schedules
 * SetCanTouch. From then on OnPointerClick accepts one tap and schedules GoDestroy, which runs the
 * action, raises the event and removes the popup. granted_ limits the granting to one dictionary,
 * and canClick limits the closing to one tap.
 */
#include "game/economy/reward_layer.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"

namespace {

// Used when there is no popup to do the granting; like SaveData it leaves the save to the caller.
void GrantAll(const RewardDict& dict) {
    for (const auto& [key, amount] : dict) RewardLayer::SaveData(key, amount);
}

}  // namespace

RewardLayer* RewardLayer::Open(eng::Node* parent, const RewardDict& dict, std::function<void()> action) {
    if (auto* layer = eng::InstantiatePrefab<RewardLayer>(kPrefab, parent)) {
        layer->SetReward(dict, std::move(action));
        return layer;
    }
    // No popup to show them: the rewards are still the player's.
    eng::LogError("reward popup cannot be made; rewards granted without it");
    // Keeps the order of the normal path: grant, save, action, then event, so openers and
    // listeners see the same state either way.
    GrantAll(dict);
    SaveManager::Instance().SaveGameData();
    if (action) action();
    EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, dict);
    return nullptr;
}

void RewardLayer::Awake() {
    const float s = Utils::WideScreenFit();
    // At scale 1 the template is left untouched; otherwise each named child that exists is scaled
    // by the same factor.
    if (s == 1.0f) return;
    eng::Node* self = GetNode();
    for (const char* name : {"content", "title", "tap"}) {
        if (eng::Node* child = self->FindChild(name)) child->SetLocalScale({s, s, 1});
    }
}

void RewardLayer::SetReward(const RewardDict& dict, std::function<void()> action) {
    // The check comes before any change, so a refused call also leaves the first dictionary and
    // its action in place.
    if (granted_) {
        eng::LogError("reward popup given a second dictionary; ignored so nothing is granted twice");
        return;
    }
    granted_ = true;
    m_action = std::move(action);
    rewardDict = dict;
    const int n = static_cast<int>(rewardDict.size());
    int k = 0;
    for (const auto& [key, amount] : rewardDict) {
        // The grant comes before the icon is built and does not depend on it, so a missing item
        // template or container costs only the display.
        SaveData(key, amount);
        eng::Node* item = rewardItem && obj_reward ? eng::Instantiate(rewardItem.Get(), obj_reward.Get()) : nullptr;
        if (item) {
            // The template is inactive, so its copy must be switched on to be seen.
            item->SetActive(true);
            item->SetLocalPosition(GetPosByIndex(k, n));
            if (eng::Node* iconNode = item->FindChild("icon")) {
                auto* icon = iconNode->GetComponent<eng::Image>();
                // Key 11 needs at least 11 sprites in the list. Without a sprite only the icon is
                // hidden, and the amount text is still set.
                if (key >= 1 && static_cast<size_t>(key) <= rewardSps.size() && icon) {
                    icon->SetSprite(rewardSps[static_cast<size_t>(key - 1)]);
                    icon->SetNativeSize();
                } else {
                    eng::LogWarning("reward key " + std::to_string(key) + " has no icon");
                    iconNode->SetActive(false);
                }
            }
            if (eng::Node* textNode = item->FindChild("Text")) {
                if (auto* text = textNode->GetComponent<eng::Text>()) text->SetText(RewardLabel(key, amount));
            }
            Utils::popScale(item, static_cast<float>(k) * 0.1f, 1);
        }
        // Counts entries even when no item could be made, so positions and delays follow the
        // dictionary order.
        ++k;
    }
    // One save covers all entries granted in the loop.
    SaveManager::Instance().SaveGameData();
    if (obj_Tap) {
        if (auto* image = obj_Tap->GetComponent<eng::Image>())
            Utils::popTrans(image, static_cast<float>(n) * 0.1f + 0.2f);
    }
    // The delays grow with the number of rewards so that the items appear first. With three, the
    // items start at 0, 0.1 and 0.2 s, the tap hint at 0.5 s, and taps count from 0.7 s.
    Invoke("SetCanTouch", static_cast<float>(n) * 0.1f + 0.4f, &RewardLayer::SetCanTouch);
}

// Repeated keys are merged before granting, so each key gets one icon with the summed amount.
void RewardLayer::SetReward(const std::vector<RewardStep>& rewardSteps) {
    SetReward(RewardDictFromSteps(rewardSteps), nullptr);
}

eng::Vec3 RewardLayer::GetPosByIndex(int index, int count) {
    auto row = [](int k, int first, int y) {
        return eng::Vec3(static_cast<float>(200 * k + first), static_cast<float>(y), 0);
    };
    // Starting at -100 * (count - 1) centres a single row: four rewards stand at x -300, -100, 100
    // and 300.
    if (count >= 1 && count <= 5) return row(index, -100 * (count - 1), 0);
    switch (count) {
        // The second row counts from its own start: index 4 of 6 becomes place 1 there, at x 0 and
        // y -100.
        case 6: return index < 3 ? row(index, -200, 100) : row(index - 3, -200, -100);
        case 7: return index < 4 ? row(index, -300, 100) : row(index - 4, -200, -100);
        case 8: return index < 4 ? row(index, -300, 100) : row(index - 4, -300, -100);
        case 9: return index < 5 ? row(index, -400, 100) : row(index - 5, -300, -100);
        default: return {0, 0, 0};
    }
}

void RewardLayer::OnPointerClick(const eng::PointerEventData& /*e*/) {
    if (!canClick) return;
    // Cleared at once, so further taps during the closing effects do not schedule a second
    // GoDestroy.
    canClick = false;
    if (obj_reward) Utils::hideScale(obj_reward.Get(), 0);
    if (obj_Tap) Utils::hideTrans(obj_Tap.Get(), 0.3f, 0);
    // The 0.4 s wait gives the hide effects time to show before the node is removed.
    Invoke("GoDestroy", 0.4f, &RewardLayer::GoDestroy);
}

void RewardLayer::GoDestroy() {
    // Copies: the action or a listener may close screens, this one included.
    std::function<void()> action = std::move(m_action);
    m_action = nullptr;
    const RewardDict dict = rewardDict;
    // If the action or a listener has already destroyed this popup, the handle is empty and the
    // final destroy is skipped. After the action has run, only these locals are used, as the
    // members may be gone.
    const eng::Handle<eng::Node> self(GetNode());
    if (action) action();
    EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, dict);
    if (self) eng::Destroy(self.Get());
}

// OnPointerClick is not registered here: it is reached through the IPointerClickHandler interface.
void RewardLayer::Register() {
    eng::RegisterComponent<RewardLayer>("RewardLayer")
        .Field("rewardItem", &RewardLayer::rewardItem)
        .Field("obj_Tap", &RewardLayer::obj_Tap)
        .Field("obj_reward", &RewardLayer::obj_reward)
        .Field("rewardSps", &RewardLayer::rewardSps)
        .Field("canClick", &RewardLayer::canClick)
        .Method("SetCanTouch", &RewardLayer::SetCanTouch)
        .Method("GoDestroy", &RewardLayer::GoDestroy);
}
