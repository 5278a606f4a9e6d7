/*
 * Keeps the look of three kinds of cover in step with their type and level. Init stores both
 * values and then calls SetLevel, which reads them back from the fields, so a later change of
 * m_level stays unseen until SetLevel runs again. Levelled pictures go through one shared helper,
 * while removal passes the cover's whole node to ShrinkAndDestroy.
 */
#include "game/match3/covers.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/match3/obstacle.h"

namespace {

// Shows entry level - 1 of `pictures` on the object's own Image. A level past
// the list shows its nearest entry (and says so) rather than nothing.
void ShowLevelPicture(const eng::Component& owner, const std::vector<std::string>& pictures, int level,
                      const char* what) {
    eng::Image* image = owner.GetComponent<eng::Image>();
    if (!image) {
        eng::LogWarning(std::string(what) + ": no Image to draw on");
        return;
    }
    // An empty list must stop here: the clamp below would get an upper bound of 0 under its lower
    // bound of 1, which is undefined.
    if (pictures.empty()) {
        eng::LogWarning(std::string(what) + ": the template lists no pictures");
        return;
    }
    const int last = static_cast<int>(pictures.size());
    if (level < 1 || level > last) {
        eng::LogWarning(std::string(what) + ": level " + std::to_string(level) + " has no picture (1 to " +
                        std::to_string(last) + "); showing the nearest");
    }
    // With three pictures, level 5 becomes 3 and takes entry 2, while level 0 becomes 1 and takes
    // entry 0.
    image->SetSprite(pictures[static_cast<size_t>(std::clamp(level, 1, last) - 1)]);
}

}  // namespace

void Cage::Init(int type, int level) {
    m_type = type;
    m_level = level;
    SetLevel();
}

void Cage::SetLevel() {
    if (m_type == 1) ShowLevelPicture(*this, cageSp, m_level, "Cage");
}

void Cage::ShrinkAway() {
    ShrinkAndDestroy(GetNode());
}

void Cage::Register() {
    eng::RegisterComponent<Cage>("Cage")
        .Field("m_type", &Cage::m_type)
        .Field("m_level", &Cage::m_level)
        .Field("cageSp", &Cage::cageSp);
}

void PaoPao::Init(int type, int level) {
    m_type = type;
    m_level = level;
    SetLevel();
}

void PaoPao::SetLevel() {
    if (m_type == 1) ShowLevelPicture(*this, paoSp, m_level, "PaoPao");
}

void PaoPao::ShrinkAway() {
    ShrinkAndDestroy(GetNode());
}

void PaoPao::Register() {
    eng::RegisterComponent<PaoPao>("PaoPao")
        .Field("m_type", &PaoPao::m_type)
        .Field("m_level", &PaoPao::m_level)
        .Field("paoSp", &PaoPao::paoSp);
}

void Floor::Init(int type, int level) {
    m_type = type;
    m_level = level;
    SetLevel();
}

void Floor::SetLevel() {
    if (m_type == 1) {
        ShowLevelPicture(*this, sandSp, m_level, "Floor");
    } else if (m_type == 2) {
        // The level plays no part for this type, and a missing Image is passed over without a
        // warning.
        if (eng::Image* image = GetComponent<eng::Image>()) {
            image->SetSprite("m3game/box/SPREAD_SAND");
            // Follows SetSprite, since the size is taken from the picture now set.
            image->SetNativeSize();
        }
    }
}

void Floor::ShrinkAway() {
    ShrinkAndDestroy(GetNode());
}

void Floor::Register() {
    eng::RegisterComponent<Floor>("Floor")
        .Field("m_type", &Floor::m_type)
        .Field("m_level", &Floor::m_level)
        .Field("sandSp", &Floor::sandSp);
}
