#include "game/match3/obstacle.h"

#include <string>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace {

std::string WithLevel(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

}  // namespace

void Obstacle::ShowPicture(const std::string& sprite, bool nativeSize) {
    eng::Image* picture = m_texture.Get();
    if (!picture) {
        eng::LogWarning("Obstacle: no picture to show " + sprite + " on");
        return;
    }
    picture->SetSprite(sprite);
    if (nativeSize) picture->SetNativeSize();
}

void Obstacle::Init(int type, int level) {
    m_level = level;
    m_type = type;
    if (type == 2) {
        ShowPicture(WithLevel("m3game/box/deng", level), true);
    } else if (type == 1) {
        ShowPicture(WithLevel("m3game/box/carton", level), false);
    }
}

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
    m_level = level;
    m_kind = kBig;
    // The first 8 - level slices are gone already, so that `level` slices show.
    const int parts = static_cast<int>(m_cakeObject.size());
    if (level < 1 || level > parts) {
        eng::LogWarning("BigObstacle: a cake of " + std::to_string(level) + " slices; it has " + std::to_string(parts));
    }
    for (int i = 0; i <= 7 - level && i < parts; ++i) {
        if (eng::Node* part = m_cakeObject[static_cast<size_t>(i)].Get()) part->SetActive(false);
    }
}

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

void BigObstacle::Register() {
    Obstacle::Register();
    eng::RegisterComponent<BigObstacle>("BigObstacle")
        .Inherit<Obstacle>()
        .Field("m_cakeObject", &BigObstacle::m_cakeObject);
}
