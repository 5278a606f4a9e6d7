#pragma once
// One furniture item of a room scene: an image (the variant shown) and a button
// that reopens the variant chooser once the item's step is bought. An optional
// second part elsewhere in the scene (`otherSelf`) follows the variant, the fade
// and the activation of the item.
#include <string>
#include <vector>

#include "engine/prefab/component_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class OpenBuyButton;
struct Step;

class StepObj : public eng::Cloneable<StepObj> {
public:
    static constexpr float kTapLockSeconds = 0.4f;
    static constexpr float kHitAlpha = 0.1f;

    std::string selfStepName;        // from the template ("selfStep"): the step this item shows
    const Step* selfStep = nullptr;  // that step, set when the room is built
    bool isUnlock = false;
    eng::Handle<OpenBuyButton> openBuyButton;  // the item's choose button
    eng::Handle<eng::Node> otherSelf;          // from the template, may be empty
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Image> otherImg;
    std::vector<std::string> otherSps;  // from the template: otherSelf's picture per variant
    bool touchEnable = true;
    // One tap lock shared by every item and the chooser.
    static inline bool isTouch = true;

    // The index of `sprite` in the step's variants, or -1.
    int GetSpriteIndex(const std::string& sprite) const;
    void OnButtonClick();
    void OnOtherSelfButtonClick() { OnButtonClick(); }
    void SetButtonEnable(bool visibel) { touchEnable = visibel; }

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
};
