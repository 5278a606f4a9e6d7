#pragma once
// The room's progress bar: the bought steps of the selected room over all its
// steps, as a fill and "bought/total", with two gift boxes on it: the
// half-way box (paid by the purchase that reaches total / 2, rounded down)
// and the full box (paid by the purchase that completes the room). A tap on a
// box previews what it gives.
//
// One component, two uses: the main screen's bar (`Init` after each room load
// and each SET_PROGRESS), and the transient copy "Prefabs/TopBar_Progress"
// the room makes after a purchase's variant is confirmed (`Next`): it shows
// the step being added and ends with exactly one of REWARD_GIFTBOX (kind 2
// half-way, 1 full) or SET_PROGRESS, 1.5 s after it was made.
#include <string>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

class ProgressBar : public eng::PrefabComponent<ProgressBar> {
public:
    static constexpr const char* kTransientPrefab = "Prefabs/TopBar_Progress";

    eng::Handle<eng::Image> slider;
    eng::Handle<eng::Text> text_Progress;
    eng::Handle<eng::Button> btn_box1;
    eng::Handle<eng::Button> btn_box2;
    eng::Handle<eng::Node> img_reward1;
    eng::Handle<eng::Node> img_reward2;
    bool isShowReward = false;
    int m_current = 0;   // bought steps, as the last Init counted them
    int rewardType = 0;  // the box to pay out: 2 half-way, 1 full

    // The main screen's bar: the selected room's counts and which boxes are still ahead.
    void Init();
    void SetProgressValue(float current, float total);
    // The transient copy's run, called right after it is made.
    void Next();
    void AddProgress(float current, float total);
    void Hide();
    void Reward();
    void OnBox1Click();
    void OnBox2Click();
    void HideBoxReward();

    // "{0}/{1}", whole numbers without decimals.
    static std::string ProgressText(float current, float total);

    static void Register();

private:
    void ShowPreview(eng::Node* preview);
    bool bound_ = false;
};
