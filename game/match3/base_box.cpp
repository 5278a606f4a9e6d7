/*
 * Gives a match-3 board piece its type, picture and overlay, and animates its fall along a list of
 * cell steps. An Init method writes the piece's fields and first picture; later the Set methods
 * redraw from those fields or from a level passed in. Ice, rubber and bubble share a single
 * overlay image, so removing one has to work out what still shows. Move turns arrayOfPoint into a
 * tween sequence, empties the list and returns the time to landing, while m_moveTween keeps the
 * sequence so that StopMove and OnDestroy can kill it. A piece made by InitRandom reports its type
 * back to the level controller when destroyed.
 */
#include "game/match3/base_box.h"

#include <cmath>
#include <string>

#include "engine/anim/clip_animation_component.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab_component.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/match3/game_control.h"

// Until the sound player lands: defined in standins_board.cpp.

namespace {

// Side of a board cell in local units; Move multiplies its cell steps by this.
constexpr float kCell = 80;

std::string WithLevel(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

}  // namespace

// --- pictures ---------------------------------------------------------------------------

namespace {

// The sprite is set before SetNativeSize because the native size is taken from the current sprite.
// With nativeSize false the image keeps the size it already has.
void Show(eng::Image* image, const std::string& sprite, bool nativeSize) {
    if (!image) {
        eng::LogWarning("BaseBox: no picture to show " + sprite + " on");
        return;
    }
    image->SetSprite(sprite);
    if (nativeSize) image->SetNativeSize();
}

// Unlike Show, a missing overlay is passed over without a warning. The node is activated too,
// since HideOverlay switches off the whole node.
void ShowOverlay(eng::Image* overlay, const std::string& sprite) {
    if (!overlay) return;
    overlay->SetSprite(sprite);
    if (eng::Node* node = overlay->GetNode()) node->SetActive(true);
}

void HideOverlay(eng::Image* overlay) {
    if (overlay && overlay->GetNode()) overlay->GetNode()->SetActive(false);
}

// Plays a named clip of the picture's animation, enabling the animation first.
void PlayClip(eng::Image* picture, const char* clip) {
    if (!picture) return;
    auto* animation = picture->GetComponent<eng::ClipAnimationComponent>();
    if (!animation) return;
    animation->SetEnabled(true);
    animation->Play(clip);
}

}  // namespace

// --- initialisers ------------------------------------------------------------------------

void BaseBox::InitType(int r, int c, int t, int spType) {
    m_row = r;
    m_col = c;
    m_type = t;
    if (t == 8) {
        InitPingZi();
    } else if (t == 7) {
        InitQiu(r, c);
    } else {
        // Only colours have a colour picture; a cell that found no colour (t -1) gets
        // its picture from the special below.
        if (t >= 1 && t <= 6 && static_cast<size_t>(t) <= boxSps.size()) {
            Show(m_texture.Get(), boxSps[static_cast<size_t>(t - 1)], false);
        } else if (t >= 1 && t <= 6) {
            eng::LogWarning("BaseBox: the template has no picture for colour " + std::to_string(t));
        }
        if (spType >= 1 && t <= 6) SetSpecial(static_cast<SpecialType>(spType));
    }
}

// Sets m_canRecover, which makes OnDestroy hand the type back to the controller; the other Init
// methods leave that flag alone. A type outside 1 to 7 falls through to InitPingZi.
void BaseBox::InitRandom(int r, int c) {
    m_canRecover = true;
    m_row = r;
    m_col = c;
    if (GameControl* control = GameControl::gameControl) {
        m_type = control->GetBoxType();
    } else {
        m_type = eng::Random::Shared().Range(1, 7);
        eng::LogWarning("BaseBox: no level controller to draw a piece type from; drew colour " +
                        std::to_string(m_type));
    }
    if (m_type >= 1 && m_type <= 6) {
        if (static_cast<size_t>(m_type) <= boxSps.size()) {
            // Types count from 1 and the pictures from 0, so type 6 uses boxSps[5].
            Show(m_texture.Get(), boxSps[static_cast<size_t>(m_type - 1)], false);
        }
    } else if (m_type == 7) {
        InitQiu(r, c);
    } else {
        InitPingZi();
    }
}

void BaseBox::InitQiu(int r, int c) {
    m_row = r;
    m_col = c;
    m_type = 7;
    m_kind = kBalloon;
    Show(m_texture.Get(), "m3game/box/box_qiu", true);
}

// Changes the picture alone, so the caller has to have set m_type, m_row and m_col already, as
// InitType and InitRandom do.
void BaseBox::InitPingZi() {
    Show(m_texture.Get(), "m3game/box/box_pingzi", true);
}

// Jelly, soup, grass bag and duck all store type 8, so m_kind is what tells them apart.
void BaseBox::InitJelly(int r, int c, int lv) {
    m_row = r;
    m_col = c;
    m_type = 8;
    m_kind = kJelly;
    m_level = lv;
    Show(m_texture.Get(), WithLevel("m3game/box/fens", lv), true);
}

void BaseBox::InitSoup(int r, int c) {
    m_row = r;
    m_col = c;
    m_type = 8;
    m_kind = kSoup;
    Show(m_texture.Get(), "m3game/box/DIAMOND", false);
}

void BaseBox::InitGrassBag(int r, int c, int lv) {
    m_row = r;
    m_col = c;
    m_type = 8;
    m_kind = kGrassBag;
    m_level = lv;
    Show(m_texture.Get(), WithLevel("m3game/box/JAM_BAG", lv), false);
}

void BaseBox::InitTimeBomb(int r, int c, int type) {
    m_row = r;
    m_col = c;
    m_type = type;
    m_kind = kTimeBomb;
    // Must agree with the digit sprite "9" set below, as SetTimeBomb later draws the digit from
    // m_level.
    m_level = 9;  // whatever the level file says
    eng::Image* picture = m_texture.Get();
    Show(picture, WithLevel("m3game/box/bomb_", type), true);
    // Without a picture no digit is made and numTxt stays as it was; SetTimeBomb checks for an
    // empty handle.
    if (!picture) return;
    eng::Node* digit = eng::Node::CreateRect("txt", picture->GetNode());
    auto* image = digit->AddComponent<eng::Image>();
    image->raycastTarget = false;  // touches go to the cell under the piece
    image->SetSprite("m3game/num/9");
    image->SetNativeSize();
    digit->SetLocalPosition({0, 0, 0});
    digit->SetLocalScale({1, 1, 1});
    numTxt = digit;
}

void BaseBox::InitDuck(int r, int c, int /*tt*/) {
    m_row = r;
    m_col = c;
    m_type = 8;
    m_kind = kDuck;
    Show(m_texture.Get(), "m3game/box/wa", true);
}

// Here m_type picks the stone's picture set, 1 or 2. InitType uses the same numbers for colours,
// so code that needs to know which is meant has to look at m_kind.
void BaseBox::InitStone(int r, int c, int type, int lv) {
    m_row = r;
    m_col = c;
    m_level = lv;
    m_type = type;
    m_kind = kStone;
    if (type == 2) {
        Show(m_texture.Get(), WithLevel("m3game/box/caom", lv), false);
    } else if (type == 1) {
        Show(m_texture.Get(), WithLevel("m3game/box/stone", lv), true);
    }
}

// --- changes of look -------------------------------------------------------------------------

void BaseBox::SetSpecial(SpecialType spType) {
    // The piece stops counting as a colour from here, which is why ColorShare tests for 1 to 6.
    // This happens before the switch, so a value without a look also clears the type but keeps the
    // old picture.
    m_type = -1;
    m_specialType = spType;
    struct Look {
        const char* picture;
        const char* clip;
    };
    Look look{};
    switch (spType) {
        case SpecialType::Row_Clear: look = {"m3game/box/box_row", "line_row"}; break;
        case SpecialType::Col_Clear: look = {"m3game/box/box_col", "line_col"}; break;
        case SpecialType::Area_Clear: look = {"m3game/box/box_bomb", "color_idle"}; break;
        case SpecialType::Color_Clear: look = {"m3game/box/box_color", "color_idle"}; break;
        case SpecialType::Fly_Clear: look = {"m3game/box/box_fly", "color_idle"}; break;
        default: return;
    }
    Show(m_texture.Get(), look.picture, false);
    PlayClip(m_texture.Get(), look.clip);
}

void BaseBox::ColorShare() {
    PlayClip(m_texture.Get(), "color_share");
    // Only colour pieces have a lit picture (a special's type is -1).
    if (m_type >= 1 && m_type <= 6) Show(m_texture.Get(), "m3game/box/box" + std::to_string(m_type) + "_1", false);
}

// The one overlay shows ice, rubber or a bubble. When one of them goes, the
// overlay shows what is left on the piece, so nothing that still holds the
// piece is hidden.
namespace {

// Ice wins over rubber and rubber over the bubble. The skip flags leave out the layer being
// removed even if its level field is still above zero. For example, SetIce(0) on a piece with
// rubberLv 2 shows "ICE2", and with no rubber or bubble the overlay is hidden.
void ShowRemainingOverlay(const BaseBox& box, bool skipIce, bool skipRubber) {
    eng::Image* overlay = box.m_rubber.Get();
    if (!skipIce && box.iceLv > 0) {
        ShowOverlay(overlay, WithLevel("m3game/box/obj_ice_", box.iceLv));
    } else if (!skipRubber && box.rubberLv > 0) {
        ShowOverlay(overlay, WithLevel("m3game/box/ICE", box.rubberLv));
    } else if (box.m_isBubble) {
        ShowOverlay(overlay, "m3game/box/bubble1");
    } else {
        HideOverlay(overlay);
    }
}

}  // namespace

void BaseBox::SetIce(int lv) {
    if (lv <= 0) {
        ShowRemainingOverlay(*this, true, false);
        return;
    }
    ShowOverlay(m_rubber.Get(), WithLevel("m3game/box/obj_ice_", lv));
    iceLv = lv;
}

void BaseBox::SetRubber(int lv) {
    if (lv <= 0) {
        ShowRemainingOverlay(*this, false, true);
        return;
    }
    ShowOverlay(m_rubber.Get(), WithLevel("m3game/box/ICE", lv));
    rubberLv = lv;
}

void BaseBox::SetBubble() {
    ShowOverlay(m_rubber.Get(), "m3game/box/bubble1");
    m_isBubble = true;
}

// Redraws from m_level, so the level has to be changed before the call. At zero or below the last
// picture stays; SetBagLevel, SetStone and SetTimeBomb keep the same rule.
void BaseBox::SetJelly() {
    if (m_level <= 0) return;
    Show(m_texture.Get(), WithLevel("m3game/box/fens", m_level), true);
}

void BaseBox::SetBagLevel() {
    if (m_level <= 0) return;
    Show(m_texture.Get(), WithLevel("m3game/box/JAM_BAG", m_level), false);
}

void BaseBox::SetStone() {
    if (m_level <= 0) return;
    if (m_type == 2) {
        Show(m_texture.Get(), WithLevel("m3game/box/caom", m_level), false);
    } else if (m_type == 1) {
        Show(m_texture.Get(), WithLevel("m3game/box/stone", m_level), true);
    }
}

void BaseBox::SetTimeBomb() {
    if (m_level <= 0) return;
    eng::Node* digit = numTxt.Get();
    if (!digit) return;
    if (auto* image = digit->GetComponent<eng::Image>()) {
        image->SetSprite(WithLevel("m3game/num/", m_level));
        image->SetNativeSize();
    }
    if (eng::Image* picture = m_texture.Get()) digit->SetParent(picture->GetNode());
    digit->SetLocalScale({1.2f, 1.2f, 1.2f});
}

// --- the fall ----------------------------------------------------------------------------------

float BaseBox::Move() {
    if (arrayOfPoint.empty()) {
        m_cc_count = 0;
        return 0;
    }
    // Builds a single sequence in path order. Moves are relative, so the piece must start at the
    // cell where the path begins.
    eng::Node* node = GetNode();
    eng::Image* picture = m_texture.Get();
    m_moving = true;
    eng::Sequence sequence = eng::Tweens::NewSequence();

    float pendingDistance = 0;  // D
    float pendingTime = 0.1f;   // T: the first straight stretch starts 0.1 s long
    float perCell = 0.1f;       // p
    bool pending = false;       // S
    float landing = 0;          // R

    const auto move = [&](eng::Vec3 by, float duration) {
        return eng::Tweens::MoveLocalBy(node, by, duration).SetEase(eng::Ease::InSine);
    };
    const auto joinFade = [&](float alpha, float duration) {
        if (picture) sequence.Join(eng::UiTweens::Fade(picture, alpha, duration));
    };

    for (const eng::Vec2 step : arrayOfPoint) {
        const float dx = step.x;
        const float dy = step.y;
        if (dx == 0 && dy == 0) {
            sequence.AppendInterval(0.12f);
            landing += 0.12f;
        } else if (dx == 0 && dy < 0) {
            // Straight steps gather into one move whose cells get shorter by 0.9 each.
            pendingDistance -= kCell * std::fabs(dy);
            // Two single steps down take 0.1 + 0.1 + 0.09 = 0.29 s for 160 units. The time is
            // added before perCell shrinks, so the first cell gets the full value.
            pendingTime += perCell * std::fabs(dy);
            perCell *= 0.9f;
            pending = true;
        } else {
            // A gathered straight stretch has to be appended before the sideways or teleport step,
            // or the cells would be played out of order. Later stretches start from zero time,
            // without the extra 0.1 s.
            if (pending) {
                sequence.Append(move({0, pendingDistance, 0}, pendingTime));
                joinFade(1, 0.1f);
                landing += pendingTime;
                pendingDistance = 0;
                pendingTime = 0;
            }
            if (std::fabs(dx) <= 1 && dy == -1) {
                sequence.Append(move({dx * kCell, -kCell, 0}, 0.13f));
                landing += 0.13f;
                // A diagonal step puts the fall back to its starting pace; a teleport keeps the
                // pace reached so far.
                perCell = 0.1f;
            } else {
                // Through a teleport: fade out a cell down, jump, fade in a cell down.
                sequence.Append(move({0, -kCell, 0}, perCell));
                joinFade(0, perCell);
                // The two cells added make up for the fades' one cell down each. For a step of (2,
                // -3) the jump is (160, -80), and the vertical total is -80 - 80 - 80 = -240,
                // three cells.
                sequence.Append(eng::Tweens::MoveLocalBy(node, {dx * kCell, (dy + 2) * kCell, 0}, 0));
                sequence.Append(move({0, -kCell, 0}, perCell));
                joinFade(1, perCell);
                landing += 2 * perCell;
            }
            pending = false;
        }
    }
    // A path that ends in straight steps still has its last stretch waiting here.
    if (pending) {
        sequence.Append(move({0, pendingDistance, 0}, pendingTime));
        joinFade(1, 0.08f);
        landing += pendingTime;
    }
    // Runs at touchdown, so m_moving is already false during the small bounce that follows.
    sequence.AppendCallback([this] {
        AudioManger::getInstance().PlaySound("m_drop");
        m_moving = false;
    });
    // The bounce offsets sum to zero (-4 + 6 - 2), leaving the piece exactly on its cell. Its 0.3
    // s is not part of the returned landing time.
    sequence.Append(eng::Tweens::MoveLocalBy(node, {0, -4, 0}, 0.1f));
    sequence.Append(eng::Tweens::MoveLocalBy(node, {0, 6, 0}, 0.1f));
    sequence.Append(eng::Tweens::MoveLocalBy(node, {0, -2, 0}, 0.1f));
    sequence.SetTarget(node);

    // Emptied so that another call does not replay the path. GetOldRow and GetOldCol read the same
    // list, so after this they return the current cell.
    arrayOfPoint.clear();
    m_moveTween = sequence;
    m_cc_count = 0;
    return landing;
}

void BaseBox::StopMove() {
    m_moveTween.Kill();
    m_moveTween = eng::Sequence{};
}

// --- offered, not used in play -------------------------------------------------------------------

int BaseBox::GetOldRow() const {
    int row = m_row;
    for (const eng::Vec2 step : arrayOfPoint) {
        if (step.x != 0) row -= static_cast<int>(step.x);
    }
    return row;
}

int BaseBox::GetOldCol() const {
    int col = m_col;
    for (const eng::Vec2 step : arrayOfPoint) {
        if (step.y != 0) col -= static_cast<int>(step.y);
    }
    return col;
}

void BaseBox::WillBomb() {
    PlayClip(m_texture.Get(), "will_bomb");
}

// Disables the animation component; PlayClip enables it again before the next clip.
void BaseBox::StopAnimtion() {
    if (eng::Image* picture = m_texture.Get()) {
        if (auto* animation = picture->GetComponent<eng::ClipAnimationComponent>()) animation->SetEnabled(false);
    }
}

// --- lifetime ------------------------------------------------------------------------------------

void BaseBox::OnDestroy() {
    // The landing callback captures this, so the sequence must not outlive the piece.
    m_moveTween.Kill();
    // A controller that is being torn down has cleared its static first.
    if (m_canRecover) {
        // Passes the type held at this moment, which SetSpecial may have changed since the draw.
        if (GameControl* control = GameControl::gameControl) control->RecoverBoxType(m_type);
    }
}

// numTxt is not a registered field, so it is mapped by hand to the clone's own digit. The tween is
// reset because a copied handle would refer to the original's fall, and the clone's StopMove or
// OnDestroy would kill it.
void BaseBox::RemapReferences(const eng::CloneMap& map) {
    eng::RemapRegisteredFields(*this, typeid(BaseBox), map);
    numTxt = map.Map(numTxt);
    m_moveTween = eng::Sequence{};
}

void BaseBox::Register() {
    // RemapReferences relies on this list: a new handle to a node or component needs either an
    // entry here or its own mapping there.
    eng::RegisterComponent<BaseBox>("BaseBox")
        .Field("boxSps", &BaseBox::boxSps)
        .Field("m_texture", &BaseBox::m_texture)
        .Field("m_rubber", &BaseBox::m_rubber)
        .Field("m_kind", &BaseBox::m_kind);
}
