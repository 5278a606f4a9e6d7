#pragma once
// The booster purchase popup (template "Prefabs/PropLayer"): sells one or
// three boosters of one tool index (0 to 6) for diamonds. The opener calls
// InitTool at once; after a purchase the opener's action runs once (it
// refreshes the opener and selects the booster). A shortfall sends the player
// to the shop or the free-diamond offer and closes the popup with nothing
// bought. A rewarded video adds 10 diamonds once per popup, which stays open.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/core/sdk_api_tool_class.h"

namespace eng {
class Button;
class Image;
class Text;
class SkeletonAnimationComponent;
}  // namespace eng

class PropLayer : public eng::PrefabComponent<PropLayer>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/PropLayer";
    static constexpr int kToolCount = 7;
    // Prices in diamonds by tool index: one booster, three boosters.
    static constexpr std::array<int, kToolCount> kPriceOne = {80, 60, 70, 50, 90, 100, 35};
    static constexpr std::array<int, kToolCount> kPriceThree = {180, 150, 170, 125, 230, 250, 90};
    static constexpr int kVideoDiamonds = 10;

    eng::Handle<eng::Image> img_Title;
    eng::Handle<eng::Image> img_Icon1;
    eng::Handle<eng::Image> img_Icon3;
    eng::Handle<eng::Image> img_Off;
    eng::Handle<eng::Image> img_buy1;
    eng::Handle<eng::Image> img_buy3;
    eng::Handle<eng::Text> text_Diamond;
    eng::Handle<eng::Button> btn_free;
    eng::Handle<eng::SkeletonAnimationComponent> shengAni;
    std::vector<std::string> sp_titles, sp_icon1s, sp_icon3s, sp_buy1s, sp_buy3s, sp_off;
    std::function<void()> _action;
    int _index = 0;

    // Opens the popup under `parent` for tool `index`; null (logged) when the
    // template cannot be made.
    static PropLayer* Open(eng::Node* parent, int index, std::function<void()> action);

    void InitTool(int index, std::function<void()> action);
    void OnBuyOneClick() { Buy(1); }
    void OnBuyThreeClick() { Buy(3); }
    void OnVideoClick();
    void OnCloseClick();
    void onCloseCallBack() override {}
    void onCompleteCallBack() override;
    void VideoSuccess();
    // Shows the wallet's diamonds and saves the record.
    void OnDiamondChanged();

    static void Register();

protected:
    void Start() override;

private:
    void Buy(int n);
    void Close();

    bool done_ = false;       // bought, sent to the shortfall target or closed
    bool videoUsed_ = false;  // the video's diamonds were given
};
