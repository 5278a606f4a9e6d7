#pragma once
// The booster purchase popup (template "Prefabs/PropLayer"): sells one or
// three of one tool index for diamonds and then runs its opener's action.
// STAND-IN (owner: lives): declared here so that the level's tool buttons can
// open it; the bodies live in standins_banners.cpp until the popup is built.
#include <functional>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class PropLayer : public eng::PrefabComponent<PropLayer> {
public:
    eng::Handle<eng::Image> img_Title;
    eng::Handle<eng::Image> img_Icon1;
    eng::Handle<eng::Image> img_Icon3;
    eng::Handle<eng::Text> text_Diamond;
    std::vector<std::string> sp_titles;  // by tool index 0 to 6
    std::vector<std::string> sp_icon1s;
    std::vector<std::string> sp_icon3s;

    // Called by the opener right after it makes the popup, before its start-up.
    void InitTool(int index, std::function<void()> action);
    void OnBuyOneClick();
    void OnBuyThreeClick();
    void OnCloseClick();

    int Index() const { return _index; }

    static void Register();

private:
    void Buy(int count, int price);

    std::function<void()> _action;
    int _index = 0;
};
