/*
 * Runs the curtain's fades as tween sequences that end in a scene load or in the curtain's own
 * destruction. ChangeScene is the shortcut that makes a curtain and calls LoadScene on it; Hide
 * and ShowAndHide are called on a curtain that already exists. The three share AppendFade for the
 * timing, and each sequence has the curtain as its target, which is what lets the callbacks use
 * `this`.
 */
#include "game/core/loading.h"

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/utils.h"

Loading* Loading::Create(eng::Node* parent) {
    Loading* curtain = eng::InstantiatePrefab<Loading>(kPrefab, parent);
    if (!curtain) eng::LogError("loading curtain: \"" + std::string(kPrefab) + "\" cannot be made");
    return curtain;
}

void Loading::ChangeScene(eng::Node* parent, const std::string& scene) {
    if (Loading* curtain = Create(parent)) {
        curtain->LoadScene(scene, true);
        return;
    }
    eng::Scenes::Load(scene);
}

void Loading::FitLogo() {
    const float fit = Utils::WideScreenFit();
    if (fit == 1.0f) return;
    if (eng::Node* logo = GetNode()->FindChild("logo")) logo->SetLocalScale({fit, fit, 1});
}

void Loading::SetAlpha(float alpha) {
    if (auto* group = GetComponent<eng::CanvasGroup>()) group->SetAlpha(alpha);
}

// A curtain without a group (a broken template) keeps the timing, unfaded.
eng::Sequence& Loading::AppendFade(eng::Sequence& sequence, float alpha, float duration) {
    // Both branches take `duration`, so whatever is appended next starts at the same moment with
    // or without a group.
    if (auto* group = GetComponent<eng::CanvasGroup>())
        return sequence.Append(eng::UiTweens::Fade(group, alpha, duration));
    return sequence.AppendInterval(duration);
}

void Loading::DestroySelf() {
    eng::Destroy(GetNode());
}

void Loading::LoadScene(const std::string& scene, bool flag) {
    if (loading_) {
        eng::Log("loading curtain: \"" + eng::EscapeForLog(scene) + "\" asked while \"" + eng::EscapeForLog(sceneName) +
                 "\" is loading; ignored");
        return;
    }
    eng::Node* self = GetNode();
    if (eng::Node* logo = self->FindChild("logo")) Utils::popScale(logo, 0.1f, Utils::WideScreenFit());
    sceneName = scene;
    // Set only when this curtain does the loading itself; without `flag` a later call is not
    // refused.
    loading_ = flag;
    // A curtain is made opaque, so it has to be cleared before it can fade in.
    SetAlpha(0);
    eng::Sequence show = eng::Tweens::NewSequence();
    // The load follows 0.3 + 0.2 = 0.5 seconds after the call.
    AppendFade(show, 1, kFadeIn).AppendInterval(kHold);
    if (flag) {
        // The sequence dies with the curtain, so `this` is alive whenever it runs.
        show.AppendCallback([this] {
            if (eng::Scenes::Load(sceneName)) return;  // the curtain goes with the old scene
            // The load was refused (and logged): lift the curtain so the screen is usable.
            loading_ = false;
            // A second sequence is needed because the first is already at its last step; it
            // removes the curtain 0.3 seconds later.
            eng::Sequence lift = eng::Tweens::NewSequence();
            AppendFade(lift, 0, kFadeOut).AppendCallback([this] { DestroySelf(); }).SetTarget(this);
        });
    }
    show.SetTarget(this);
}

void Loading::Hide() {
    FitLogo();
    eng::Sequence hide = eng::Tweens::NewSequence().AppendInterval(kHold);
    AppendFade(hide, 0, kFadeOut).AppendCallback([this] { DestroySelf(); }).SetTarget(this);
}

void Loading::ShowAndHide() {
    FitLogo();
    SetAlpha(0);
    eng::Sequence blink = eng::Tweens::NewSequence();
    // In all 0.2 + 0.3 + 0.2 = 0.7 seconds until the curtain is destroyed.
    AppendFade(blink, 1, kBlink).AppendInterval(kBlinkHold);
    AppendFade(blink, 0, kBlink).AppendCallback([this] { DestroySelf(); }).SetTarget(this);
}

void Loading::Register() {
    eng::RegisterComponent<Loading>("Loading").Field("sceneName", &Loading::sceneName).Field("async", &Loading::async);
}
