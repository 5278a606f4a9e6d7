// Goal collection: a hit that counts for a goal claims its unit at once
// (m_targetCounts, which the lose test reads), and an icon of the goal flies
// from the board to the goal's slot; the slot's number (m_targetCounts2,
// which the win test reads) only goes down when the icon lands. So the two
// counters differ exactly by the icons in the air.
#include <algorithm>
#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/match3/base_box.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/obstacle.h"

namespace {

// Goal types with a rule of their own here.
constexpr int kGoalSand = 9;
constexpr int kGoalGrass = 10;
constexpr int kGoalBalloon = 11;
constexpr int kGoalDuck = 13;
constexpr int kGoalCake = 14;
constexpr int kGoalBread = 16;
constexpr int kGoalCloth = 21;

// The cake slice that flies off, by the cake's level before the hit took it.
constexpr std::array<int, 8> kCakePicture = {2, 3, 4, 5, 6, 7, 8, 1};
constexpr int kClothColours = 5;
// A slice or a patch leaves from the middle of its 2 x 2 object.
constexpr eng::Vec3 kBigObstacleIconShift = {40, -10, 0};

constexpr float kIconDelay = 0.1f;
constexpr float kDuckDelay = 0.2f;
constexpr float kBreadDelay = 0.3f;
constexpr float kPopSeconds = 0.15f;
constexpr float kGrowSeconds = 0.3f;  // to scale 2 at the start of the flight, and back to 1 near its end
constexpr float kTickEffectScale = 83;
constexpr float kTickSeconds = 1.0f;

int GoalCount(const GameControl& gc) {
    return std::min<int>({gc.m_targetNum, static_cast<int>(gc.m_collectTargets.size()), 2});
}

eng::Node* SlotNode(const GameControl& gc, int i) {
    if (i < 0 || static_cast<size_t>(i) >= gc.m_targetBox.size()) return nullptr;
    eng::Image* slot = gc.m_targetBox[static_cast<size_t>(i)].Get();
    return slot ? slot->GetNode() : nullptr;
}

eng::Text* SlotText(const GameControl& gc, int i) {
    if (i < 0 || static_cast<size_t>(i) >= gc.m_targeText.size()) return nullptr;
    return gc.m_targeText[static_cast<size_t>(i)].Get();
}

}  // namespace

bool GameAction::CollectTarget(int r, int c, int type) {
    GameControl& gc = *gameControl;
    for (int i = 0; i < GoalCount(gc); ++i) {
        if (gc.m_collectTargets[static_cast<size_t>(i)].type != type || gc.m_targetCounts[static_cast<size_t>(i)] < 1) {
            continue;
        }
        gc.m_targetCounts[static_cast<size_t>(i)] -= 1;

        // Sand, grass and balloons have no icon: their slot counts at once.
        if (type == kGoalSand || type == kGoalGrass || type == kGoalBalloon) {
            BoxCollect(i, r, c, nullptr, 0);
            return true;
        }
        eng::Node* root = m_actionRoot.Get();
        if (!root) {
            BoxCollect(i, r, c, nullptr, 0);
            return true;
        }
        const bool inBoard = gc.InBoard(r, c);
        eng::Node* icon = nullptr;
        float delay = kIconDelay;
        eng::Vec3 at = gc.GetPoint(r, c);

        if (type == kGoalDuck) {
            gc.m_existNutNums -= 1;
            gc.m_remainNutNums -= 1;
            delay = kDuckDelay;
            // The duck itself flies: a copy of the piece that plays no part on the board.
            if (BaseBox* duck = inBoard ? gc.Box_Arr[r][c].Get() : nullptr) {
                icon = eng::Instantiate(duck->GetNode(), root);
                if (auto* copy = icon->GetComponent<BaseBox>()) {
                    copy->m_canRecover = false;
                    eng::Destroy(copy);
                }
            }
        } else if (type == kGoalCake || type == kGoalCloth) {
            delay = 0;
            const Obstacle* big = inBoard ? gc.Obstacle_Arr[r][c].Get() : nullptr;
            std::string picture;
            eng::Vec3 shift = kBigObstacleIconShift;
            if (const auto* cloth = dynamic_cast<const BigObstacle*>(big); cloth && type == kGoalCloth) {
                if (cloth->m_collectType >= 1 && cloth->m_collectType <= kClothColours) {
                    picture = "m3game/box/cloth" + std::to_string(cloth->m_collectType);
                }
            } else if (big && type == kGoalCake) {
                if (big->m_level >= 0 && big->m_level < static_cast<int>(kCakePicture.size())) {
                    picture = "m3game/box/cake_" + std::to_string(kCakePicture[static_cast<size_t>(big->m_level)]);
                }
                if (big->m_level > 3) shift = {};
            }
            if (big && !picture.empty()) {
                at = gc.GetPoint(big->m_row, big->m_col) + shift;
                icon = gc.m_target_collect.Instantiate(root);
                if (auto* image = icon ? icon->GetComponent<eng::Image>() : nullptr) {
                    image->SetSprite(picture);
                    image->SetNativeSize();
                }
            } else {
                eng::LogWarning("goal " + std::to_string(type) + " at (" + std::to_string(r) + ", " +
                                std::to_string(c) + "): no 2 x 2 obstacle with a known picture; its goal icon flies");
            }
        }
        if (!icon) {
            icon = gc.m_target_collect.Instantiate(root);
            if (auto* image = icon ? icon->GetComponent<eng::Image>() : nullptr) {
                image->SetSprite("m3game/target/" + std::to_string(type));
            }
        }
        if (!icon) {
            // No template to fly: the slot still counts, at once.
            BoxCollect(i, r, c, nullptr, 0);
            return true;
        }
        icon->SetLocalPosition(at);
        if (type == kGoalBread) {
            icon->SetLocalScale({0, 0, 0});
            delay = kBreadDelay;
        }
        BoxCollect(i, r, c, icon, delay);
        return true;
    }
    return false;
}

void GameAction::BoxCollect(int i, int r, int /*c*/, eng::Node* node, float delay) {
    GameControl& gc = *gameControl;
    if (i < 0 || i >= static_cast<int>(gc.m_targetCounts2.size())) {
        if (node) eng::Destroy(node);
        return;
    }
    const eng::Handle<GameControl> control(&gc);
    // The landing: the slot counts down, and the last unit ticks the slot.
    auto land = [control, i, withIcon = node != nullptr] {
        if (!control) return;
        GameControl& g = *control.Get();
        const int left = g.m_targetCounts2[static_cast<size_t>(i)] -= 1;
        eng::Text* text = SlotText(g, i);
        if (text) text->SetText(std::to_string(left));
        if (left == 0) {
            if (text) text->GetNode()->SetActive(false);
            if (g.gameAction) g.gameAction->DaGouAction(i);
            AudioManger::getInstance().PlaySound("game_target_complete");
        } else if (withIcon) {
            AudioManger::getInstance().PlaySound("m_collect");
        }
    };
    eng::Node* slot = SlotNode(gc, i);
    if (!node || !slot) {
        if (node) eng::Destroy(node);
        land();
        return;
    }

    // Both ends are read before anything moves.
    const eng::Vec3 end = slot->WorldPosition();
    const eng::Vec3 start = node->WorldPosition();
    const float flight = 0.7f + 0.01f * static_cast<float>(r);
    const float flightStart = delay + 2 * kPopSeconds;
    const eng::Handle<eng::Node> icon(node);
    eng::Tweens::NewSequence()
        .AppendInterval(delay)
        .Append(eng::Tweens::ScaleTo(node, 1.2f, kPopSeconds))
        .Join(eng::Tweens::MoveLocalBy(node, {0, 60, 0}, kPopSeconds))
        .Append(eng::Tweens::MoveLocalBy(node, {0, -30, 0}, kPopSeconds))
        .Append(
            eng::Tweens::PathWorld(
                node, eng::BezierPath::Cubic(start + eng::Vec3{6, 15, 0}, start + eng::Vec3{-10, 10, 0}, end), flight)
                .SetEase(eng::Ease::InSine))
        .Join(eng::Tweens::ScaleTo(node, 2.0f, kGrowSeconds))
        .Insert(flightStart + flight - 0.4f, eng::Tweens::ScaleTo(node, 1.0f, kGrowSeconds))
        .AppendCallback([icon, land] {
            land();
            if (icon) eng::Destroy(icon.Get());
        })
        .SetTarget(node);
}

void GameAction::DaGouAction(int i) {
    GameControl& gc = *gameControl;
    eng::Node* slot = SlotNode(gc, i);
    eng::Node* tick = slot ? slot->FindChild("gou") : nullptr;
    if (!tick) {
        eng::LogWarning("goal slot " + std::to_string(i) + " has no tick \"gou\"");
        return;
    }
    if (eng::Node* root = m_actionRoot.Get()) {
        if (eng::Node* effect = eng::InstantiatePrefab("m3game/effect/effects/dagou", root)) {
            effect->SetWorldPosition(tick->WorldPosition());
            effect->SetLocalScale({kTickEffectScale, kTickEffectScale, kTickEffectScale});
            effect->AddComponent<AutoDestroy>()->time = kTickSeconds;
        }
    }
    const eng::Handle<eng::Node> shown(tick);
    eng::Tweens::DelayedCall(kTickSeconds, [shown] {
        if (shown) shown->SetActive(true);
    }).SetTarget(tick);
}
