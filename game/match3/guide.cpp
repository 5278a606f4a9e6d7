/*
 * Runs a tutorial overlay: a dim that fades in with holes over the places to use, a text bubble
 * that pops up, and a hand that swipes or taps in an endless loop. Callers set the text or
 * picture, the cut-outs and the hand, and call one of the Show overloads. A click on the dim lands
 * in OnPanelClick, which runs the stored action and then destroys the overlay. The text and
 * picture setters share one action slot, so the later call decides what the closing tap does.
 * Scene handles are tested before use, so a template without some part loses just that part.
 */
#include "game/match3/guide.h"

#include <utility>

#include "engine/prefab/component_registry.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dim_layer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"

namespace {
constexpr float kBubbleFade = 0.3f;
constexpr float kDimFade = 0.5f;
constexpr float kSwipeLeg = 0.6f;
// The hand's fingertip sits a little off its picture's centre.
constexpr eng::Vec3 kTapOffset{10, -30, 0};
}  // namespace

// Replaces whatever action was stored before. An empty function is fine: the closing tap then just
// destroys the overlay.
void Guide::SetTxt(const std::string& txt, std::function<void()> action) {
    if (_guideTxt) _guideTxt->SetText(txt);
    _index = 0;
    _action = std::move(action);
}

// Common start of both Show overloads. Alpha, dim colour and scale are put back to their starting
// values first, so showing the overlay again replays the whole entrance.
void Guide::Entrance(bool showTap) {
    _showTap = showTap;
    if (_tapObject) _tapObject->SetActive(showTap);
    if (guideNode) {
        if (auto* group = guideNode->GetComponent<eng::CanvasGroup>()) {
            group->SetAlpha(0);
            eng::UiTweens::Fade(group, 1, kBubbleFade);
        }
    }
    if (_panel) {
        if (auto* dim = _panel->GetNode()->GetComponent<eng::Image>()) {
            // Fully clear before the fade starts; otherwise the dim would begin at whatever colour
            // the template or an earlier showing left.
            dim->SetColor(eng::Color(0, 0, 0, 0));
            eng::UiTweens::Fade(dim, kDimAlpha, kDimFade);
        }
    }
    // The bubble pops: a little small, a little past full size, then full size.
    if (eng::Node* bubble = guideNode.Get()) {
        AudioManger::getInstance().PlaySound("guide");
        bubble->SetActive(true);
        bubble->SetLocalScale({0.8f, 0.8f, 1});
        // 0.2 s up and 0.1 s back make 0.3 s, the same as kBubbleFade, so the pop and the fade end
        // together.
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::ScaleTo(bubble, eng::Vec3{1.02f, 1.02f, 1}, 0.2f))
            .Append(eng::Tweens::ScaleTo(bubble, eng::Vec3{1, 1, 1}, 0.1f))
            .SetTarget(bubble);
    }
}

void Guide::Show(bool showTap, eng::Vec3 vec) {
    Entrance(showTap);
    // Placing the bubble after Entrance is harmless, because the entrance animates its scale and
    // alpha, not its position.
    if (guideNode) guideNode->SetLocalPosition(vec);
}

void Guide::Show(bool showTap) {
    Entrance(showTap);
}

eng::Node* Guide::MakeCeil(eng::Vec2 pos) {
    if (!maskCeil || !maskLayer) return nullptr;
    // Copied under maskLayer, since the dim takes that node's children as its holes. The template
    // is inactive, so the copy is switched on below, once it is in place.
    eng::Node* ceil = eng::Instantiate(maskCeil.Get(), maskLayer.Get());
    if (!ceil) return nullptr;
    ceil->SetLocalPosition({pos.x, pos.y, 0});
    ceil->SetActive(true);
    return ceil;
}

void Guide::AddCeil(eng::Vec2 pos) {
    MakeCeil(pos);
}

// Cuts a hole of the given size and puts the frame around it. The frame is wider and higher by
// kFramePadding, so a 200 by 100 hole gets a 240 by 140 frame. There is a single frame: a second
// call adds another hole but moves the frame to it.
void Guide::AddCeilRect(eng::Vec2 pos, eng::Vec2 size) {
    if (eng::Node* ceil = MakeCeil(pos)) ceil->SetRectSize(size);
    if (eng::Node* frame = _decoObj.Get()) {
        frame->SetActive(true);
        frame->SetLocalPosition({pos.x, pos.y, 0});
        frame->SetRectSize({size.x + kFramePadding, size.y + kFramePadding});
        if (auto* image = frame->GetComponent<eng::Image>()) {
            image->SetColor(eng::Color(1, 1, 1, 0));
            eng::UiTweens::Fade(image, kFrameAlpha, kDimFade);
        }
    }
}

void Guide::ClearMask() {
    if (!maskLayer) return;
    for (size_t i = 0; i < maskLayer->ChildCount(); ++i) {
        // A removed cut-out closes its hole at once, not at the end of the frame.
        eng::Node* ceil = maskLayer->Child(i);
        ceil->SetActive(false);
        eng::Destroy(ceil);
    }
}

// Destroyed cut-outs can still be children until the frame ends, so inactive and dying ones are
// left out. Right after ClearMask the count is therefore 0.
int Guide::CutoutCount() const {
    int count = 0;
    if (!maskLayer) return 0;
    for (size_t i = 0; i < maskLayer->ChildCount(); ++i) {
        const eng::Node* ceil = maskLayer->Child(i);
        if (ceil->ActiveSelf() && !ceil->IsDestroying()) ++count;
    }
    return count;
}

eng::Vec2 Guide::TapPoint() const {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    const auto* dim = _panel ? _panel->GetNode()->GetComponent<eng::DimLayer>() : nullptr;
    // Near a corner, away from the bubble and the middle of the board.
    for (eng::Vec2 p : {eng::Vec2{w * 0.04f, h * 0.96f}, eng::Vec2{w * 0.96f, h * 0.96f},
                        eng::Vec2{w * 0.04f, h * 0.04f}, eng::Vec2{w * 0.96f, h * 0.04f}}) {
        // The candidates are screen pixels and the dim tests world positions, hence the
        // conversion. They are tried in the order listed: on a 1000 by 2000 screen the first is
        // (40, 1920). A dim without a DimLayer has no holes to test, so the first one is returned.
        if (!dim || !dim->InCutout(eng::ScreenToWorld(p))) return p;
    }
    return {w * 0.5f, h * 0.98f};
}

void Guide::SetHandPoints(eng::Vec3 pos1, eng::Vec3 pos2) {
    eng::Node* hand = _handObj.Get();
    if (!hand) return;
    // An earlier loop never ends by itself and would pull the hand against the new one, so it is
    // stopped first.
    eng::Tweens::Kill(hand);
    hand->SetPivot({0.5f, 0.75f});
    hand->SetActive(true);
    // One round takes 1.8 s: the first leg goes from pos1 to pos1, which is the 0.6 s rest, then
    // come two legs of 0.6 s each.
    hand->SetLocalPosition(pos1);
    // Rests on the first point, swipes to the second, comes back, for ever.
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::MoveLocal(hand, pos1, kSwipeLeg))
        .Append(eng::Tweens::MoveLocal(hand, pos2, kSwipeLeg))
        .Append(eng::Tweens::MoveLocal(hand, pos1, kSwipeLeg))
        .SetLoops(-1)
        .SetTarget(hand);
}

void Guide::SetHandClick(eng::Vec3 pos) {
    eng::Node* hand = _handObj.Get();
    if (!hand) return;
    eng::Tweens::Kill(hand);
    hand->SetPivot({0.5f, 0.5f});
    hand->SetAsLastSibling();
    hand->SetActive(true);
    // The offset puts the fingertip, not the picture's centre, on the target: (100, 200) places
    // the hand at (110, 170).
    hand->SetLocalPosition(pos + kTapOffset);
    // The tapping motion: a small press, over and over.
    hand->SetLocalScale({1, 1, 1});
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::ScaleTo(hand, eng::Vec3{0.85f, 0.85f, 1}, 0.3f))
        .Append(eng::Tweens::ScaleTo(hand, eng::Vec3{1, 1, 1}, 0.3f))
        .SetLoops(-1)
        .SetTarget(hand);
}

// A click is handled in stages. While _isPaint is set it only swaps in contentStr and clears the
// flag, so closing takes another click; after that, _showTap decides whether the click closes the
// overlay at all.
void Guide::OnPanelClick() {
    AudioManger::getInstance().PlaySound("button");
    if (_isPaint) {
        _isPaint = false;
        if (_guideTxt) _guideTxt->SetText(contentStr);
        return;
    }
    if (!_showTap) return;  // the dim swallows the tap
    // The action may open the next overlay; this one goes after it.
    const eng::Handle<eng::Node> self(GetNode());
    if (_action) {
        // Run from a copy, because the action may store a new _action here or destroy this
        // component while it is still running.
        std::function<void()> action = _action;
        action();
    }
    // The handle is empty if the action already took the overlay down, so it is not destroyed
    // twice.
    if (self) eng::Destroy(self.Get());
}

void Guide::SetImage(const std::string& path, std::function<void()> action) {
    if (_guideImage) _guideImage->SetSprite(path);
    _action = std::move(action);
}

// The hand's loop has no end of its own, so it is stopped here along with the overlay. Hand and
// frame stay hidden until a setter turns them on again.
void Guide::OnDisable() {
    if (eng::Node* hand = _handObj.Get()) {
        eng::Tweens::Kill(hand);
        hand->SetActive(false);
    }
    if (eng::Node* frame = _decoObj.Get()) frame->SetActive(false);
}

void Guide::Register() {
    eng::RegisterComponent<Guide>("Guide")
        .Field("guideNode", &Guide::guideNode)
        .Field("_tapObject", &Guide::_tapObject)
        .Field("_panel", &Guide::_panel)
        .Field("_guideTxt", &Guide::_guideTxt)
        .Field("_guideImage", &Guide::_guideImage)
        .Field("maskCeil", &Guide::maskCeil)
        .Field("maskLayer", &Guide::maskLayer)
        .Field("_handObj", &Guide::_handObj)
        .Field("_decoObj", &Guide::_decoObj)
        .Method("OnPanelClick", &Guide::OnPanelClick);
}
