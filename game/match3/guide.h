#pragma once
// The tutorial overlay (template "Prefabs/guide"): a dim over the whole
// screen with cut-outs over what the player should use, a text bubble, a
// hand pointer and, when a tap closes it, a tap mark. The in-level tutorial,
// the level start popup and the main screen's first-run tutorial each make
// their own copy under their own screen object and take it down themselves.
//
// The dim is a DimLayer whose holes are the children of `maskLayer`: a touch
// inside a hole reaches the board cell or button under it, a touch anywhere
// else is the dim's click (OnPanelClick). Positions are local positions in
// the overlay's own space.
#include <functional>
#include <string>

#include "engine/base/vec.h"
#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

class Guide : public eng::PrefabComponent<Guide> {
public:
    static constexpr const char* kPrefab = "Prefabs/guide";
    static constexpr float kDimAlpha = 0.6f;
    static constexpr float kFrameAlpha = 0.9f;
    static constexpr float kFramePadding = 40;

    eng::Handle<eng::Node> guideNode;  // the text bubble, with a CanvasGroup
    eng::Handle<eng::Node> _tapObject;
    eng::Handle<eng::Button> _panel;  // the dim; its node carries the DimLayer
    eng::Handle<eng::Text> _guideTxt;
    eng::Handle<eng::Image> _guideImage;
    std::function<void()> _action;
    bool _showTap = false;
    eng::Handle<eng::Node> maskCeil;   // the template of one cut-out (inactive)
    eng::Handle<eng::Node> maskLayer;  // the parent of the cut-outs: the dim's holes
    eng::Handle<eng::Node> _handObj;
    eng::Handle<eng::Node> _decoObj;  // the frame around a rectangular cut-out
    bool _isPaint = false;
    std::string contentStr;
    int _index = 0;

    void SetTxt(const std::string& txt, std::function<void()> action);
    void Show(bool showTap, eng::Vec3 vec);
    void Show(bool showTap);
    void AddCeil(eng::Vec2 pos);
    void AddCeilRect(eng::Vec2 pos, eng::Vec2 size);
    void ClearMask();
    void SetHandPoints(eng::Vec3 pos1, eng::Vec3 pos2);
    void SetHandClick(eng::Vec3 pos);
    void OnPanelClick();
    void SetAction(std::function<void()> action) { _action = std::move(action); }
    void SetImage(const std::string& path, std::function<void()> action);

    // The cut-outs now up (the active children of maskLayer).
    int CutoutCount() const;
    // A screen pixel on the dim outside every cut-out: where a tap closes the overlay.
    eng::Vec2 TapPoint() const;

    static void Register();

protected:
    void OnDisable() override;

private:
    void Entrance(bool showTap);
    eng::Node* MakeCeil(eng::Vec2 pos);
};
