/*
 * Swaps the medal's sprite for one from the registered list. A missing image component and an
 * index outside the list end in the same warning.
 */
#include "game/core/jiangpai.h"

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

void Jiangpai::SetJp(int index) {
    auto* image = GetComponent<eng::Image>();
    if (!image || index < 0 || index >= static_cast<int>(paiSps.size())) {
        eng::LogWarning("season medal: no picture for medal " + std::to_string(index));
        return;
    }
    image->SetSprite(paiSps[static_cast<size_t>(index)]);
}

void Jiangpai::Register() {
    eng::RegisterComponent<Jiangpai>("Jiangpai").Field("paiSps", &Jiangpai::paiSps);
}
