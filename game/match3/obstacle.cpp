/*
 * Shows the state of one-cell and 2 x 2 obstacles and plays their small animations. An Init method
 * stores type, level or kind and, for most obstacles, picks the first picture. After that the
 * caller changes m_level and then calls the matching SetLevel or Do method, which draws from the
 * stored value and does not count the hit itself. Sprites are chosen by name, with the level as
 * the suffix, while the cake and the cloth hide parts of their template one at a time.
 */
#include "game/match3/obstacle.h"

#include <algorithm>
#include <string>

#include "engine/anim/clip_animation_component.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace {

constexpr int kCakePieces = 8;

std::string WithLevel(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

// Hides part `index` of a 2 x 2 obstacle's picture; an index the template
// does not have is logged and skipped.
void HidePart(const std::vector<eng::Handle<eng::Node>>& parts, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(parts.size())) {
        eng::LogWarning(std::string("BigObstacle: ") + what + " has no part " + std::to_string(index) +
                        " to hide (it has " + std::to_string(parts.size()) + ")");
        return;
    }
    if (eng::Node* part = parts[static_cast<size_t>(index)].Get()) part->SetActive(false);
}

}  // namespace

// With nativeSize the image takes the sprite's own size; without it the image keeps the size it
// has, so the new sprite is drawn into the old bounds.
void Obstacle::ShowPicture(const std::string& sprite, bool nativeSize) {
    eng::Image* picture = m_texture.Get();
    if (!picture) {
        eng::LogWarning("Obstacle: no picture to show " + sprite + " on");
        return;
    }
    picture->SetSprite(sprite);
    if (nativeSize) picture->SetNativeSize();
}

// Scales the picture's node to `factor` in `up` seconds, then to 1 in `back` seconds. The return
// goes to exactly 1, not to the scale the node had before, so a picture laid out at another scale
// would lose it.
void Obstacle::Pop(float factor, float up, float back) {
    eng::Image* picture = m_texture.Get();
    eng::Node* node = picture ? picture->GetNode() : nullptr;
    if (!node) return;
    // A pop that starts while the last one runs starts from where that one is.
    eng::Tweens::Kill(node);
    // The callback runs later, when the node may already be destroyed, so it holds a handle and
    // checks it instead of keeping the raw pointer.
    const eng::Handle<eng::Node> handle = node;
    eng::Tweens::ScaleTo(node, factor, up).OnComplete([handle, back] {
        if (eng::Node* n = handle.Get()) eng::Tweens::ScaleTo(n, 1.0f, back);
    });
}

// The node stays alive until the 0.1 second shrink completes, so callers must not count on it
// being gone on return.
void ShrinkAndDestroy(eng::Node* node) {
    if (!node) return;
    constexpr float kShrinkSeconds = 0.1f;
    const eng::Handle<eng::Node> handle = node;
    eng::Tweens::ScaleTo(node, 0.0f, kShrinkSeconds).OnComplete([handle] {
        if (eng::Node* n = handle.Get()) eng::Destroy(n);
    });
}

void Obstacle::ShrinkAway() {
    ShrinkAndDestroy(GetNode());
}

void Obstacle::PlayShake() {
    eng::Image* picture = m_texture.Get();
    auto* animation = picture ? picture->GetComponent<eng::ClipAnimationComponent>() : nullptr;
    if (!animation) return;
    animation->SetEnabled(true);
    animation->Play("obj_shake");
}

// Only types 1 and 2 have a picture here; another type is stored and the picture stays as it was.
// m_kind is not touched.
void Obstacle::Init(int type, int level) {
    m_level = level;
    m_type = type;
    if (type == 2) {
        ShowPicture(WithLevel("m3game/box/deng", level), true);
    } else if (type == 1) {
        ShowPicture(WithLevel("m3game/box/carton", level), false);
    }
}

// Sets no level: m_level keeps the value it had, and the picture does not depend on it.
void Obstacle::InitBreadMachine() {
    m_kind = kBreadMachine;
    ShowPicture("m3game/box/BreadMachine", true);
}

void Obstacle::InitToyBox(int lv) {
    m_level = lv;
    m_kind = kToyBox;
    ShowPicture(WithLevel("m3game/box/Toybox", lv), true);
}

void Obstacle::InitGiftBox(int lv) {
    m_level = lv;
    m_kind = kGiftBox;
    ShowPicture(WithLevel("m3game/box/GIFT_BOX", lv), true);
}

void Obstacle::InitIceMachine() {
    m_kind = kIceMachine;
    ShowPicture("m3game/box/ice_machine", true);
}

// The caller passes the kind, as more than one kind can share these pictures. m_can starts false
// here, unlike in the 2 x 2 setups.
void Obstacle::InitJewelry(int lv, int kind) {
    m_can = false;
    m_level = lv;
    m_kind = kind;
    ShowPicture(WithLevel("m3game/box/JEWELRY", lv), true);
}

void Obstacle::InitColorCorton(int type, int lv) {
    m_type = type;
    m_level = lv;
    m_kind = kColorCorton;
    ShowPicture("m3game/box/wood/carton_" + std::to_string(type) + "_" + std::to_string(lv), true);
}

void Obstacle::InitFlowerpot(int lv) {
    m_type = 1;
    m_level = lv;
    m_kind = kFlowerpot;
    ShowPicture(WithLevel("m3game/box/SHELL", lv), true);
}

// Chooses by m_type alone and ignores m_kind. A flowerpot also has m_type 1, so it must be redrawn
// with DoFlowerpot or it would turn into a carton.
void Obstacle::SetLevel() {
    if (m_type == 2) {
        ShowPicture(WithLevel("m3game/box/deng", m_level), true);
    } else if (m_type == 1) {
        ShowPicture(WithLevel("m3game/box/carton", m_level), false);
        Pop(1.3f, 0.2f, 0.1f);
    }
}

// At level 0 or below nothing is drawn, so the last picture stays up; removal is a separate step
// such as ShrinkAway.
void Obstacle::DoToyBox() {
    if (m_level <= 0) return;
    ShowPicture(WithLevel("m3game/box/Toybox", m_level), true);
    Pop(1.2f, 0.2f, 0.1f);
}

void Obstacle::DoGiftBox() {
    if (m_level <= 0) return;
    ShowPicture(WithLevel("m3game/box/GIFT_BOX", m_level), true);
    Pop(1.2f, 0.15f, 0.15f);
}

void Obstacle::DoJewelry() {
    if (m_level <= 0) return;
    ShowPicture(WithLevel("m3game/box/JEWELRY", m_level), true);
    Pop(1.1f, 0.1f, 0.1f);
}

// The sprite name carries both numbers: type 3 at level 2 gives carton_3_2. There is no level
// check, so the level must be one that has a picture.
void Obstacle::DoColorCorton() {
    ShowPicture("m3game/box/wood/carton_" + std::to_string(m_type) + "_" + std::to_string(m_level), true);
    Pop(1.3f, 0.2f, 0.1f);
}

void Obstacle::DoFlowerpot() {
    ShowPicture(WithLevel("m3game/box/SHELL", m_level), true);
    Pop(1.3f, 0.2f, 0.1f);
}

void Obstacle::Register() {
    eng::RegisterComponent<Obstacle>("Obstacle")
        .Field("m_type", &Obstacle::m_type)
        .Field("m_level", &Obstacle::m_level)
        .Field("m_kind", &Obstacle::m_kind)
        .Field("m_texture", &Obstacle::m_texture);
}

// --- 2 x 2 obstacles ---------------------------------------------------------------

void BigObstacle::InitPoint(int r, int c, int level) {
    m_row = r;
    m_col = c;
    m_can = true;
    m_type = 1;
    m_kind = kBig;
    // A cake has one hit per slice showing: a level outside 1 to 8 would
    // leave hits with no slice to hide, or slices that never go.
    m_level = std::clamp(level, 1, kCakePieces);
    if (m_level != level) {
        eng::LogWarning("BigObstacle: a cake of " + std::to_string(level) + " slices; it has 1 to " +
                        std::to_string(kCakePieces) + ", made it " + std::to_string(m_level));
    }
    if (static_cast<int>(m_cakeObject.size()) != kCakePieces) {
        eng::LogWarning("BigObstacle: the cake template has " + std::to_string(m_cakeObject.size()) + " slices, not " +
                        std::to_string(kCakePieces));
    }
    // The first 8 - level slices are gone already, so that `level` slices show.
    for (int i = 0; i <= kCakePieces - 1 - m_level; ++i) HidePart(m_cakeObject, i, "the cake");
}

// Call after m_level has been lowered by one. A cake of 5 starts with slices 0 to 2 hidden; the
// first hit makes it 4 and hides slice 8 - 1 - 4 = 3. Lowering by more than one would leave the
// skipped slices showing. At level 0 it returns and slice 7 stays.
void BigObstacle::SetLevel() {
    if (m_type != 1 || m_level <= 0) return;
    HidePart(m_cakeObject, kCakePieces - 1 - m_level, "the cake");
}

// More than a test: a colour still on the cloth is also remembered in m_clearType for the next
// SetCloth to take. On false the earlier choice is left alone.
bool BigObstacle::ExistType(int type) {
    if (std::find(m_clothTypes.begin(), m_clothTypes.end(), type) == m_clothTypes.end()) return false;
    m_clearType = type;
    return true;
}

// Takes one colour off the cloth: the one in m_clearType if it is still there, otherwise the last
// in the list. With {1, 2, 3, 4, 5} and m_clearType 0, colour 5 goes and part 4 is hidden. The
// taken colour is left in m_collectType, and m_clearType returns to 0 so that one choice serves
// one hit.
void BigObstacle::SetCloth() {
    if (m_level < 0) return;
    if (m_clothTypes.empty()) {
        eng::LogWarning("BigObstacle: a cloth with no colour left was hit");
        m_clearType = 0;
        return;
    }
    auto chosen = std::find(m_clothTypes.begin(), m_clothTypes.end(), m_clearType);
    if (m_clearType == 0 || chosen == m_clothTypes.end()) chosen = m_clothTypes.end() - 1;
    // Read before the erase, which invalidates the iterator.
    m_collectType = *chosen;
    m_clothTypes.erase(chosen);
    HidePart(m_cakeObject, m_collectType - 1, "the cloth");
    m_clearType = 0;
}

// The picture number is one above the level: level 1 shows haimpp1's successor haimpp2, level 2
// shows haimpp3. Other levels change nothing.
void BigObstacle::DoBubbleMachine() {
    if (m_level != 1 && m_level != 2) return;
    ShowPicture(WithLevel("m3game/box/haimpp", m_level + 1), true);
    Pop(0.95f, 0.1f, 0.1f);
}

void BigObstacle::ClearBubbleMachine() {
    m_level = 0;
    ShowPicture("m3game/box/haimpp1", true);
}

// Colours 1 to 5 match template parts 0 to 4, and the level starts at the number of colours.
// SetCloth shortens the list but not m_level, so the caller must keep the two in step.
void BigObstacle::InitCloth(int r, int c) {
    m_clothTypes = {1, 2, 3, 4, 5};
    m_row = r;
    m_col = c;
    m_can = true;
    m_type = 2;
    m_level = 5;
    m_kind = kBig;
}

void BigObstacle::InitBubbleMachine(int r, int c) {
    m_row = r;
    m_col = c;
    m_can = true;
    m_type = 3;
    m_level = 0;
    m_kind = kBig;
}

// The base class is registered first because the Inherit call below builds on its fields.
void BigObstacle::Register() {
    Obstacle::Register();
    eng::RegisterComponent<BigObstacle>("BigObstacle")
        .Inherit<Obstacle>()
        .Field("m_cakeObject", &BigObstacle::m_cakeObject);
}
