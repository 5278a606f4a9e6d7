#pragma once
// The win popup (template "Prefabs/WinLayer"): the one place where a won level
// is booked. The level end makes the popup and calls SetCoinNum at once, which
// credits the coins, advances the level, the win streak and the season-pass
// experience and saves, all before the popup shows anything.
//
// Then the popup shows the coins won and, from the sixth level on, a video
// button worth 15 diamonds. One second after it starts, a tap anywhere flies
// ten coins to its gold bar and, 2 s later, returns to "Main" behind the
// loading curtain.
#include <string>

#include "engine/base/vec.h"
#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/core/sdk_api_tool_class.h"

namespace eng {
class Button;
class Node;
class SkeletonAnimationComponent;
class Text;
}  // namespace eng

class WinLayer : public eng::PrefabComponent<WinLayer>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/WinLayer";
    static constexpr const char* kCoinPrefab = "m3game/effect/effects/coinAni";
    static constexpr const char* kIconPrefab = "Prefabs/Image";
    static constexpr const char* kDiamondSprite = "reward/tool9";
    static constexpr int kFlyingCoins = 10;
    static constexpr int kCoinStep = 45;  // the count-up per landing coin, whatever was won
    static constexpr int kVideoDiamonds = 15;
    static constexpr int kLastCompactLevel = 5;  // a win that opens a level up to this one has no video

    bool isTouch = false;  // the exit has started
    eng::Handle<eng::SkeletonAnimationComponent> WinCoin;
    eng::Handle<eng::Button> videoBtn;
    eng::Handle<eng::Text> text_Coin;
    eng::Handle<eng::Text> text_Diamond;
    eng::Handle<eng::Text> text_GetCoin;
    int preCoin = 0;  // gold shown while the flying coins land
    eng::Vec3 DiamondPos;

    // Books the win of `num` coins and shows the figures from before the
    // credit. Only the first call books; a second one is logged and ignored.
    void SetCoinNum(int num);
    // The booking without a popup: what SetCoinNum does to the records.
    static void BookWin(int num);

    void AddClickEvent();
    void OnJumpScene();
    void FlyCoin();
    void HideBtn();
    void OnJump();
    void OnVideoClick();
    void VideoSuccess();
    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    static void Register();

protected:
    void Start() override;

private:
    eng::Node* Child(const char* name) const;
    void StartExit();
    void FlyDiamond();

    bool booked_ = false;
};
