/*
 * Counts the bought steps of the selected room from the save data and shows them as a fill, a text
 * and two gift boxes. Init draws the current state at once, while Next starts from one step
 * earlier and animates up to it. That animation is a chain: Next pops the bar in, AddProgress
 * moves the fill and the text, and then either Reward or Hide destroys the node and sends the
 * closing event. Next expects the purchase to be in the save data already, since it derives the
 * earlier state by subtracting one.
 */
#include "game/home/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"

namespace {

// Bought and total steps of the selected room; false when it has no record.
bool CountSelectedRoom(int& bought, int& total) {
    // Both outputs are cleared before the first early return, so a caller that ignores the result,
    // as Next does, works with 0 of 0.
    bought = 0;
    total = 0;
    const GameProgress& progress = SaveManager::Instance().GetGameProgress();
    if (progress.selectLevel < 0 || static_cast<size_t>(progress.selectLevel) >= progress.levelDatas.size())
        return false;
    const Level& level = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
    if (progress.selectRoom < 0 || static_cast<size_t>(progress.selectRoom) >= level.roomDatas.size()) return false;
    const RoomData& room = level.roomDatas[static_cast<size_t>(progress.selectRoom)];
    total = static_cast<int>(room.steps.size());
    for (const auto& entry : room.steps) {
        if (entry.second.isUnlock) ++bought;
    }
    return true;
}

std::string Number(float value) {
    char text[32];
    // The 1e9 bound keeps the cast within the range of int. 7.0 becomes "7", while 2.5 takes the
    // other branch and stays "2.5".
    if (std::nearbyint(value) == value && std::fabs(value) < 1e9f) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    } else {
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    }
    return text;
}

eng::Node* NodeOf(const eng::Handle<eng::Button>& button) {
    return button ? button->GetNode() : nullptr;
}

}  // namespace

std::string ProgressBar::ProgressText(float current, float total) {
    return Number(current) + "/" + Number(total);
}

void ProgressBar::SetProgressValue(float current, float total) {
    // A room without steps shows 0/0 with an empty bar.
    if (slider) slider->SetFillAmount(total > 0 ? current / total : 0);
    if (text_Progress) text_Progress->SetText(ProgressText(current, total));
}

void ProgressBar::Init() {
    // Init runs again for the same bar, and a second listener on a box would make one tap open the
    // preview and close it at once.
    if (!bound_) {
        bound_ = true;
        if (btn_box1) btn_box1->onClick.AddListener([this] { OnBox1Click(); }, this);
        if (btn_box2) btn_box2->onClick.AddListener([this] { OnBox2Click(); }, this);
    }
    int bought = 0;
    int total = 0;
    // With no record the fill, the text and the boxes keep what they last showed.
    if (!CountSelectedRoom(bought, total)) return;
    m_current = bought;
    SetProgressValue(static_cast<float>(bought), static_cast<float>(total));
    // Integer division sets the half-way mark: with 7 steps it is 3, so this box shows at 0 to 2
    // bought and is gone from 3 on. The full box stays until all 7 are bought.
    if (eng::Node* box = NodeOf(btn_box1)) box->SetActive(bought < total / 2);
    if (eng::Node* box = NodeOf(btn_box2)) box->SetActive(bought != total);
}

// Both boxes share one flag, so while a preview is open a tap on either box only closes it.
// Showing the other preview takes one more tap.
void ProgressBar::ShowPreview(eng::Node* preview) {
    if (isShowReward) {
        HideBoxReward();
        return;
    }
    if (preview) preview->SetActive(true);
    isShowReward = true;
}

void ProgressBar::OnBox1Click() {
    ShowPreview(img_reward1.Get());
}

void ProgressBar::OnBox2Click() {
    ShowPreview(img_reward2.Get());
}

void ProgressBar::HideBoxReward() {
    if (!isShowReward) return;
    if (img_reward1) img_reward1->SetActive(false);
    if (img_reward2) img_reward2->SetActive(false);
    isShowReward = false;
}

// After the fourth purchase of 7 the bar appears at 3/7, and AddProgress then brings it to 4/7.
// The lower bound of 0 keeps an empty record from showing -1.
void ProgressBar::Next() {
    int bought = 0;
    int total = 0;
    CountSelectedRoom(bought, total);
    // The state before the purchase.
    SetProgressValue(static_cast<float>(std::max(bought - 1, 0)), static_cast<float>(total));
    eng::Node* self = GetNode();
    auto* group = self->GetComponent<eng::CanvasGroup>();
    if (!group) group = self->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0);
    self->SetLocalScale({0.8f, 0.8f, 1});
    eng::Handle<ProgressBar> bar(this);
    // The pop-in lasts 0.2 s plus 0.1 s, so AddProgress starts 0.3 s after this call. The callback
    // holds a handle rather than this, because the bar may be destroyed before then.
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::ScaleTo(self, eng::Vec3{1.1f, 1.1f, 1}, 0.2f))
        .Join(eng::UiTweens::Fade(group, 1, 0.2f))
        .Append(eng::Tweens::ScaleTo(self, eng::Vec3{1, 1, 1}, 0.1f))
        .AppendCallback([bar, bought, total] {
            if (bar) bar->AddProgress(static_cast<float>(bought), static_cast<float>(total));
        })
        .SetTarget(self);
}

void ProgressBar::AddProgress(float current, float total) {
    AudioManger::getInstance().PlaySound("ui_progress");
    if (slider) eng::UiTweens::Fill(slider.Get(), total > 0 ? current / total : 0, 0.5f).SetDelay(0.2f);
    eng::Handle<ProgressBar> bar(this);
    // Runs 0.4 s into AddProgress, when the text is at its largest, so the number changes at the
    // peak and then shrinks back. The fill is still moving and ends at 0.7 s.
    const auto settle = [bar, current, total] {
        if (!bar) return;
        ProgressBar* self = bar.Get();
        if (self->text_Progress) {
            eng::Tweens::ScaleTo(self->text_Progress->GetNode(), eng::Vec3{1, 1, 1}, 0.2f);
            self->text_Progress->SetText(ProgressText(current, total));
        }
        // A count of 0 is no purchase: a broken record pays nothing.
        const int bought = static_cast<int>(current);
        const int steps = static_cast<int>(total);
        eng::Node* box = nullptr;
        // With 7 steps the third purchase pays the half-way box and the seventh the full one. With
        // a single step the half is 0, so the purchase skips this branch and pays only the full
        // box.
        if (bought > 0 && bought == steps / 2) {
            self->rewardType = 2;
            box = NodeOf(self->btn_box1);
        } else if (bought > 0 && bought == steps) {
            self->rewardType = 1;
            box = NodeOf(self->btn_box2);
        } else {
            // These 0.6 s and the 0.2 s shrink in Hide add up to the 0.8 s wait before Reward, so
            // both endings send their event equally late. Change them together.
            self->Invoke("Hide", 0.6f, &ProgressBar::Hide);
            return;
        }
        if (box) {
            eng::Tweens::NewSequence()
                .Append(eng::Tweens::ScaleTo(box, eng::Vec3{1.5f, 1.5f, 1}, 0.3f))
                .Append(eng::Tweens::ScaleTo(box, eng::Vec3{1.2f, 1.2f, 1}, 0.2f))
                .SetTarget(box);
        }
        self->Invoke("Reward", 0.8f, &ProgressBar::Reward);
    };
    if (text_Progress) {
        eng::Tweens::ScaleTo(text_Progress->GetNode(), eng::Vec3{1.2f, 1.2f, 1}, 0.2f)
            .SetDelay(0.2f)
            .OnComplete(settle);
    } else {
        // Without a text there is no tween to wait for, so this delay stands in for its 0.2 s wait
        // and 0.2 s growth.
        Invoke("Settle", 0.4f, settle);
    }
}

void ProgressBar::Reward() {
    // The kind is copied first, so sending the event after Destroy needs nothing from this
    // component.
    const int kind = rewardType;
    eng::Destroy(GetNode());
    EventMgr::Instance().TriggerEvent(EventType::REWARD_GIFTBOX, kind);
}

void ProgressBar::Hide() {
    eng::Node* self = GetNode();
    if (auto* group = self->GetComponent<eng::CanvasGroup>()) eng::UiTweens::Fade(group, 0.5f, 0.2f);
    // The event is sent outside the handle test, so it goes out from this callback even when the
    // node has already gone.
    eng::Tweens::ScaleTo(self, eng::Vec3{0.8f, 0.8f, 1}, 0.2f).OnComplete([h = eng::Handle<eng::Node>(self)] {
        if (h) eng::Destroy(h.Get());
        EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS);
    });
}

void ProgressBar::Register() {
    eng::RegisterComponent<ProgressBar>("ProgressBar")
        .Field("slider", &ProgressBar::slider)
        .Field("text_Progress", &ProgressBar::text_Progress)
        .Field("btn_box1", &ProgressBar::btn_box1)
        .Field("btn_box2", &ProgressBar::btn_box2)
        .Field("img_reward1", &ProgressBar::img_reward1)
        .Field("img_reward2", &ProgressBar::img_reward2)
        .Method("OnBox1Click", &ProgressBar::OnBox1Click)
        .Method("OnBox2Click", &ProgressBar::OnBox2Click)
        .Method("Hide", &ProgressBar::Hide)
        .Method("Reward", &ProgressBar::Reward);
}
