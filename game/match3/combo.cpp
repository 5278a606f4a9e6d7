/*
 * Turns a cascade count into an index into sprites and swaps the picture on the Image beside it.
 */
#include "game/match3/combo.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/image.h"

void Combo::SetCombo(int combo) {
    combo = std::min(combo, 7);
    if (combo <= 3) return;
    // Combo 4 gives index 0; 9 is cut to 7 and gives 3.
    const size_t index = static_cast<size_t>(combo - 4);
    eng::Image* image = GetComponent<eng::Image>();
    if (!image || index >= sprites.size()) {
        eng::LogWarning("combo banner has no picture for " + std::to_string(combo));
        return;
    }
    image->SetSprite(sprites[index]);
    image->SetNativeSize();
}

void Combo::Register() {
    eng::RegisterComponent<Combo>("Combo").Field("sprites", &Combo::sprites);
}
