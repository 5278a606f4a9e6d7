// GameAction's board effects: one template per kind of effect, made at a
// cell and removed after a fixed lifetime.
#include <string>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"

namespace {

constexpr float kDoubleScale = 100;  // the combination effects are drawn at 1/100 inside their template

// The picture a flashing effect fades: on its root or its first child.
eng::Image* FlashImage(eng::Node* node) {
    // A picture on the root wins over one on the first child. The result is null if neither has
    // one, and callers must cope with that.
    if (auto* image = node->GetComponent<eng::Image>()) return image;
    return node->ChildCount() > 0 ? node->Child(0)->GetComponent<eng::Image>() : nullptr;
}

}  // namespace

// The base of all effects here: makes a template at a cell's position, under the effect root
// unless a parent is given. The path is relative to "Prefabs/". Null is a normal result, so
// callers test it before they touch the node.
eng::Node* GameAction::Spawn(const std::string& path, int r, int c, float life, eng::Node* parent) {
    if (!parent) parent = m_actionRoot.Get();
    if (!parent) return nullptr;  // the scene is going away
    eng::Node* node = eng::InstantiatePrefab("Prefabs/" + path, parent);
    if (!node) return nullptr;  // the loader has logged the template
    node->SetLocalPosition(gameControl->GetPoint(r, c));
    // With a life of 0 nothing is attached, and the template or the caller has to remove the node.
    if (life > 0) node->AddComponent<AutoDestroy>()->time = life;
    return node;
}

void GameAction::BoxAction(int r, int c, int type) {
    // There are burst pictures for colours 1 to 6 only, so a special (-1) or a balloon (7) shows
    // none.
    if (type < 1 || type > 6) return;
    eng::Node* node = Spawn("m3game/effect/boxAction/element", r, c, kShortLife);
    if (!node) return;
    // One template for every colour: the burst takes the piece's colour.
    if (eng::Image* image = FlashImage(node)) image->SetSprite("m3game/effect/art/burst" + std::to_string(type));
}

// Uses the streak as the template has it; ShuAction turns the same template upright.
void GameAction::HengAction(int r, int c) {
    Spawn("m3game/effect/line/remove_3", r, c, kShortLife);
}

// A parent's rotation adds to the local one, so it is subtracted first. Under parents turned by 30
// the node gets 60 and stands at 90 in the world.
void GameAction::ShuAction(int r, int c) {
    eng::Node* node = Spawn("m3game/effect/line/remove_3", r, c, kShortLife);
    // Upright in the world, whatever the board's parents are turned by.
    if (node) node->SetLocalRotation(90 - node->Parent()->WorldRotation());
}

void GameAction::BombAction(int r, int c) {
    Spawn("m3game/effect/bomb/zhadna", r, c, kLongLife);
}

void GameAction::ColorAction(int r, int c) {
    Spawn("m3game/effect/colorLine/color_start", r, c, kLongLife);
}

void GameAction::ColorEnd(int r, int c) {
    Spawn("m3game/effect/colorLine/color_disapear", r, c, kLongLife);
}

void GameAction::QiuBombAtion(int r, int c) {
    // The pop's template ends by itself; the scraps go after their lifetime.
    Spawn("m3game/effect/qiu/qiubomb", r, c, 0);
    Spawn("m3game/effect/qiu/balloon", r, c, kLongLife);
}

void GameAction::FlyAction(int r, int c) {
    Spawn("m3game/effect/effects/ring", r, c, kLongLife);
}

void GameAction::FlySpark(int r, int c) {
    Spawn("m3game/effect/fly/airSpark", r, c, kLongLife);
}

// The sound doesn't depend on the picture: it plays even when Spawn returns null. BringAction
// works the same way.
void GameAction::BuildAction(int r, int c) {
    Spawn("m3game/effect/effects/rocket", r, c, kLongLife);
    PlayEffect("combine2");
}

void GameAction::BringAction(int r, int c) {
    Spawn("m3game/effect/effects/transfer", r, c, kLongLife);
    PlayEffect("combine1");
}

void GameAction::FloorAction(int r, int c) {
    Spawn("m3game/effect/effects/frame", r, c, kShortLife);
}

void GameAction::IceAction(int r, int c) {
    Spawn("m3game/effect/effects/ice", r, c, kShortLife);
}

void GameAction::CageAction(int r, int c) {
    Spawn("m3game/effect/effects/cageAni", r, c, kShortLife);
}

void GameAction::RubberAction(int r, int c) {
    Spawn("m3game/effect/effects/bubble", r, c, kShortLife);
}

void GameAction::DoFengShanAction(int r, int c) {
    Spawn("m3game/effect/effects/fengshan", r, c, kShortLife);
}

void GameAction::ChocolateAction(int r, int c) {
    Spawn("lizi/chocolate", r, c, kShortLife);
}

void GameAction::OilAction(int r, int c) {
    Spawn("lizi/po", r, c, kShortLife);
}

void GameAction::ObstacleAction(int r, int c, int type) {
    // Type 1 has a template of its own; all other obstacle types share the second one.
    Spawn(type == 1 ? "m3game/effect/effects/box" : "m3game/effect/effects/light", r, c, kLongLife);
}

void GameAction::WashingAction(int r, int c) {
    eng::Node* node = Spawn("m3game/effect/effects/washingAni", r, c, kShortLife);
    if (node) node->SetAsFirstSibling();  // behind the other effects
}

void GameAction::GiftBoxAction(int r, int c) {
    Spawn("lizi/giftBox 1", r, c, kShortLife);
}

void GameAction::GiftTonyAction(int r, int c, int lv) {
    Spawn(lv == 1 ? "lizi/chick" : "lizi/wood 1", r, c, kShortLife);
}

void GameAction::IceMachineAction(int r, int c) {
    Spawn("lizi/iceBox", r, c, kShortLife);
}

// Shared start of the effects for two combined specials. The clip name picks the animation on the
// one template, and null leaves the template as it is. The lifetime removes the node, so callers
// may ignore the result.
eng::Node* GameAction::Double(int r, int c, const char* clip) {
    eng::Node* node = Spawn("m3game/effect/effects/bombcol", r, c, kLongLife);
    if (!node) return nullptr;
    node->SetLocalScale({kDoubleScale, kDoubleScale, kDoubleScale});
    if (!clip) return node;
    if (auto* skeleton = node->GetComponent<eng::SkeletonAnimationComponent>()) {
        // Played once on track 0, without looping.
        skeleton->Player().SetAnimation(0, clip, false);
    } else {
        // A missing skeleton costs only the animation: the node is still returned and removed on
        // time.
        eng::LogWarning("effects: m3game/effect/effects/bombcol has no skeletal animation");
    }
    return node;
}

void GameAction::BombColAction(int r, int c) {
    Double(r, c, nullptr);
}

void GameAction::ColColAction(int r, int c) {
    Double(r, c, "doubleRocket");
}

void GameAction::DbColorAction(int r, int c) {
    Double(r, c, "doubleColor");
    // Spawn copes with a missing root, but the sequence below needs it as its target.
    if (!m_actionRoot) return;
    // The delay lives on the effect root, so it dies with the scene.
    eng::Tweens::NewSequence()
        .AppendInterval(kDoubleDelay)
        .AppendCallback([this, r, c] { Spawn("m3game/effect/dbcolor/doubleColor", r, c, kToolLife); })
        .SetTarget(m_actionRoot.Get());
}

// Runs in two steps: the combined animation at once, then the blast after kDoubleDelay.
void GameAction::DbBombAction(int r, int c) {
    Double(r, c, "doubleBomb");
    if (!m_actionRoot) return;
    eng::Tweens::NewSequence()
        .AppendInterval(kDoubleDelay)
        .AppendCallback([this, r, c] {
            // The sound sits inside the delayed step, so it starts together with the blast and not
            // with the first animation.
            PlayEffect("bomb_bomb");
            Spawn("m3game/effect/bomb/dbzha", r, c, kLongLife);
        })
        .SetTarget(m_actionRoot.Get());
}

void GameAction::BoxTransfer2(int r, int c) {
    Spawn("m3game/effect/effects/transfor", r, c, kShortLife);
}

// Flashes a picture over 0.3 s: it fades in while growing to 1.2 in the first 0.2 s, fades out
// while shrinking to 1.0 in the last 0.1 s, and is then destroyed.
void GameAction::FlashTile(const std::string& path, int r, int c) {
    // The life is 0 because the last step of the sequence removes the node. The parent is the
    // controller's node, not the effect root.
    eng::Node* node = Spawn(path, r, c, 0, gameControl->GetNode());
    if (!node) return;
    node->SetAsFirstSibling();  // behind the board the controller carries
    eng::Image* image = FlashImage(node);
    // Without a picture an empty delay of the same length takes the place of each fade. The
    // scaling joined to it keeps its timing, and the removal still comes at 0.3 s.
    eng::Tweens::NewSequence()
        .Append(image ? eng::UiTweens::Fade(image, 1, 0.2f) : eng::Tweens::DelayedCall(0.2f, [] {}))
        .Join(eng::Tweens::ScaleTo(node, 1.2f, 0.2f))
        .Append(image ? eng::UiTweens::Fade(image, 0, 0.1f) : eng::Tweens::DelayedCall(0.1f, [] {}))
        .Join(eng::Tweens::ScaleTo(node, 1.0f, 0.1f))
        .AppendCallback([h = eng::Handle<eng::Node>(node)] {
            if (h) eng::Destroy(h.Get());
        })
        .SetTarget(node);
}

void GameAction::GrassAction(int r, int c) {
    FlashTile("m3game/effect/effects/grassImage", r, c);
}

void GameAction::OilExtendAction(int r, int c) {
    FlashTile("m3game/effect/effects/oilImage", r, c);
}

// Shows at most one glow at a time: while numAction is set, further calls return at once, whatever
// cell they name.
void GameAction::TimeNumAction(int r, int c) {
    if (numAction) return;
    eng::Node* node = Spawn("m3game/effect/num_guang", r, c, 0, gameControl->GetNode());
    if (!node) return;
    // Set only once the node exists, so a template that fails to load doesn't block later glows.
    numAction = true;
    eng::Image* image = FlashImage(node);
    // Falls back to an empty delay when there is no picture, so the two steps last 0.3 + 0.2 = 0.5
    // s either way and the flag is still cleared.
    auto fade = [image](float alpha, float seconds) {
        return image ? eng::UiTweens::Fade(image, alpha, seconds) : eng::Tweens::DelayedCall(seconds, [] {});
    };
    // The flag is cleared in the last step, or when the glow dies with the scene.
    eng::Tweens::NewSequence()
        .Append(fade(1, 0.3f))
        .Append(fade(0, 0.2f))
        .AppendCallback([this, h = eng::Handle<eng::Node>(node)] {
            numAction = false;
            if (h) eng::Destroy(h.Get());
        })
        .SetTarget(node);
}

void GameAction::ToolAction(int r, int c, int index) {
    // Only tools 0, 1 and 3 have an effect here; any other index draws nothing.
    switch (index) {
        case 0: Spawn("m3game/effect/tool/hammer", r, c, kShortLife); break;
        case 1: Spawn("m3game/effect/tool/cross", r, c, kToolLife); break;
        case 3:
            if (eng::Node* node = Spawn("m3game/effect/tool/windmill", r, c, kToolLife)) {
                // Overrides the cell position that Spawn has set, so r and c make no difference
                // for this tool.
                node->SetLocalPosition({0, 0, 0});  // the board centre
            }
            break;
        default: break;  // the bomb tool shows its blast through the area special
    }
}
