#pragma once
// The button placed on a furniture item, in one of two modes. Buy mode: on a
// frontier step, showing its icon and a ring while the player can afford it;
// a tap opens the price bubble. Choose mode: one per item under the room's
// choose-button grid (decorate mode); a lock while the step is not bought, and
// a tap on a bought one opens the variant chooser.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class Button;
class Image;
}  // namespace eng
class BuyPanel;
class StepObj;
struct Step;

class OpenBuyButton : public eng::Cloneable<OpenBuyButton> {
public:
    static constexpr const char* kPrefab = "Prefabs/Btn_OpenBuy";

    eng::Handle<eng::Image> mask;
    eng::Handle<eng::Button> btn_OpenBuy;
    std::string Sp_Lock;
    std::vector<std::string> Sp_Reflesh;
    eng::Handle<eng::Node> ani_Quan;
    bool isUseMask = false;
    eng::Handle<eng::Image> image;
    int index = 0;
    const Step* step = nullptr;  // buy mode: a step of the room the button sits in
    eng::Handle<StepObj> stepObj;
    float width = 0, height = 0;
    eng::Handle<BuyPanel> buyPanel;

    // Buy mode for the frontier step at `currentStepIndex`.
    void Init(int currentStepIndex, const Step* step, float width, float height);
    // Re-indexing in buy mode after a purchase: index (and the bubble's) only.
    void Init(int index, const Step* step);
    // Choose mode for a furniture item.
    void Init(int index, StepObj* item);
    void SetEnoughCost();
    void SetReflesh();
    void UnlockBuy();
    void OnOpenBuyClick();

    static void Register();

protected:
    void Start() override;

private:
    bool ItemBought() const;
};
