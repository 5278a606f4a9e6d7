#pragma once
// The loading curtain (template "Prefabs/Loading"): a full-screen cover with a
// group whose alpha is its opacity (opaque as made) and a child "logo".
//
// The leaving screen makes a curtain and calls LoadScene: the curtain fades in
// (0.3 s), holds (0.2 s) and the scene is replaced, curtain and all. The
// arriving scene makes a fresh, opaque curtain and calls Hide. ShowAndHide
// covers a change that stays inside one scene.
//
// Every step is a sequence tied to the curtain, so a scene load that takes the
// curtain away mid-fade ends it silently.
#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Loading : public eng::Cloneable<Loading> {
public:
    static constexpr const char* kPrefab = "Prefabs/Loading";
    static constexpr float kFadeIn = 0.3f;   // LoadScene: to opaque
    static constexpr float kHold = 0.2f;     // LoadScene: opaque before the load; Hide: before the fade
    static constexpr float kFadeOut = 0.3f;  // Hide
    static constexpr float kBlink = 0.2f;    // ShowAndHide: each way
    static constexpr float kBlinkHold = 0.3f;

    std::string sceneName;  // the scene asked for by the last LoadScene
    bool async = false;     // kept from the template; nothing reads it

    // Makes a curtain under `parent` (null: a root of the active scene); null,
    // logged, when the template cannot be made.
    static Loading* Create(eng::Node* parent);
    // A curtain under `parent` that loads `scene` once it covers the screen. When
    // no curtain can be made the scene is loaded at once, so the player is never
    // left on the old screen.
    static void ChangeScene(eng::Node* parent, const std::string& scene);

    // Pops the logo in, fades the curtain in and then, with `flag`, loads
    // `scene`. Without `flag` the opaque curtain stays until its scene goes (a
    // preloaded scene is activated by its owner). While a load is under way a
    // second request is ignored, so a double tap loads once. A scene that cannot
    // be loaded lifts the curtain again rather than leave the screen covered.
    void LoadScene(const std::string& scene, bool flag);
    // Waits 0.2 s, fades the curtain out in 0.3 s, then destroys it; on a wide
    // screen the logo is first scaled to the wide-screen fit.
    void Hide();
    // Fades in over 0.2 s, holds 0.3 s, fades out over 0.2 s, then destroys the
    // curtain; no scene change.
    void ShowAndHide();

    static void Register();

private:
    void FitLogo();
    eng::Sequence& AppendFade(eng::Sequence& sequence, float alpha, float duration);
    void SetAlpha(float alpha);
    void DestroySelf();

    bool loading_ = false;  // a LoadScene with `flag` is under way
};
