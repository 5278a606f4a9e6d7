#pragma once
// The goal banner (template "Prefabs/TargetLayer"): slides in when a level
// starts, shows the goals the board building put on it, slides out 2 s later
// and then hands the level over (its action) and destroys itself.
//
// Until then it holds the level: its own full-screen image takes every touch
// (the input gate is closed as well), and nothing of it is left once the
// level has been handed over. The moves-left banner, which only informs,
// lets touches through instead.
//
// First version: the slide in and out. The difficulty, combo and extra-moves
// badges come with the rest of the level banners.
#include <functional>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/node.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class TargetLayer : public eng::PrefabComponent<TargetLayer> {
public:
    std::vector<eng::Handle<eng::Image>> targetBoxs;  // the goal icons
    std::vector<eng::Handle<eng::Text>> targetText;   // the goal counts
    eng::Handle<eng::Node> bg;                        // the banner's band
    eng::Handle<eng::Node> girl;                      // the character that comes with it
    std::function<void()> m_action;                   // what runs when the banner has left
    float scale = 1;                                  // the icons' scale: the wide-screen fit

    // Slides the banner in and calls Hide 2 s later; `action` runs when it has left.
    void ShowAndHide(std::function<void()> action);
    // The slide out; runs m_action when the character has left, then destroys the banner.
    void Hide();

    static void Register();

private:
    void Leave();
};
