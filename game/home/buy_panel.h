#pragma once
// The price bubble: a full-screen backdrop whose child `btn_Buy` shows a step's
// name and price beside its buy button, kept inside the screen. Buy takes the
// gold, saves, and 0.6 s later hands the purchase on with ON_BUY_STEP; short of
// gold it opens the not-enough-gold dialog instead and changes nothing.
#include <string>

#include "engine/base/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"
#include "game/home/room_config.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// Where the bubble goes in the panel's anchored space (centre 0): x kept inside
// the panel's width, y above the button unless that reaches the top, then below.
struct BubblePlace {
    float x = 0, y = 0;
    bool below = false;
};
BubblePlace PlaceBubble(eng::Vec2 atButton, eng::Vec2 bubbleSize, eng::Vec2 panelSize, float space);

class BuyPanel : public eng::Cloneable<BuyPanel>, public eng::IPointerClickHandler {
public:
    static constexpr const char* kPrefab = "Prefabs/BuyPanel";
    static constexpr const char* kMoreGoldPrefab = "Prefabs/MoreGold";
    static constexpr const char* kCoinEffect = "Prefabs/lizi/particle_coin";
    static constexpr float kCoinFlight = 0.4f;
    static constexpr float kCoinHold = 0.2f;
    static constexpr float kHideSeconds = 0.15f;

    eng::Handle<eng::Button> btn_Buy;
    eng::Handle<eng::Text> text_Price;
    eng::Handle<eng::Text> text_Title;
    eng::Handle<eng::Node> arrow;
    float space = 20;
    eng::Handle<eng::Node> jiangtouObj1;
    eng::Handle<eng::Node> jiangtouObj2;
    int price = 0;
    eng::Handle<eng::Node> rect;  // btn_Buy's node
    int index = 0;
    int count = 0;
    float width = 0, height = 0;
    Step step;  // a copy: the bubble lives outside the room and may outlast it
    bool isBuying = false;
    bool isLock = false;

    void Init(eng::Vec3 targetPos, float width, float height, const Step& step, int index);
    void OnBuyClick();
    void OnPointerClick(const eng::PointerEventData& e) override;
    void SetVisible();

    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
};
