/*
 * Runs the goal banner from entrance to handover. ShowAndHide stores the action, starts the
 * entrance and schedules Hide; Hide starts the exit and ends in Leave, which runs the action and
 * destroys the node. The band, the character and the icons are tested before use, so a banner
 * lacking one still reaches its handover.
 */
#include "game/match3/target_layer.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/utils.h"

void TargetLayer::ShowAndHide(std::function<void()> action) {
    if (Utils::IsWideScreen()) {
        scale = Utils::WideScreenFit();
        if (bg) bg->SetLocalScale({1, scale, 1});
        if (girl) girl->SetLocalScale({scale, scale, 1});
    }
    m_action = std::move(action);
    if (bg) eng::Tweens::MoveAnchoredX(bg.Get(), 0, 0.6f).SetEase(eng::Ease::InSine);
    if (girl) eng::Tweens::MoveAnchoredX(girl.Get(), 217, 0.6f).SetDelay(0.2f).SetEase(eng::Ease::OutBack);
    for (const auto& icon : targetBoxs) {
        if (!icon) continue;
        eng::Node* n = icon->GetNode();
        n->SetLocalScale({0, 0, 1});
        // The icons grow from 0.8 s on, just as the character's slide ends (0.2 s delay plus 0.6
        // s).
        eng::Tweens::ScaleTo(n, eng::Vec3(scale, scale, 1), 0.3f).SetDelay(0.8f);
    }
    Invoke("Hide", 2.0f, &TargetLayer::Hide);
    AudioManger::getInstance().PlaySound("target");
}

void TargetLayer::Hide() {
    for (const auto& icon : targetBoxs) {
        if (icon) eng::Tweens::ScaleTo(icon->GetNode(), eng::Vec3(0, 0, 1), 0.2f);
    }
    if (auto* own = GetComponent<eng::Image>()) eng::UiTweens::Fade(own, 0, 0.4f);
    if (bg) eng::Tweens::MoveAnchoredX(bg.Get(), 1500, 0.4f).SetEase(eng::Ease::OutSine);
    AudioManger::getInstance().PlaySound("target");
    // A handle instead of a bare this lets the callback do nothing if the banner is already gone.
    const eng::Handle<TargetLayer> self(this);
    auto leave = [self] {
        if (self) self->Leave();
    };
    if (girl) {
        eng::Tweens::MoveAnchoredX(girl.Get(), -219, 0.4f).SetDelay(0.2f).OnComplete(leave);
    } else {
        // Matches the character's 0.2 s delay plus 0.4 s slide, so the handover comes at the same
        // time without one.
        eng::Tweens::DelayedCall(0.6f, leave).SetTarget(this);
    }
}

void TargetLayer::Leave() {
    if (m_action) {
        // Emptied before the call, so entering Leave again can't run the action twice.
        auto action = std::move(m_action);
        m_action = nullptr;
        action();
    }
    eng::Destroy(GetNode());
}

void TargetLayer::Register() {
    eng::RegisterComponent<TargetLayer>("TargetLayer")
        .Field("targetBoxs", &TargetLayer::targetBoxs)
        .Field("targetText", &TargetLayer::targetText)
        .Field("bg", &TargetLayer::bg)
        .Field("girl", &TargetLayer::girl)
        .Field("scale", &TargetLayer::scale);
}
