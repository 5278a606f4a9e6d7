#pragma once
// The combo banner's picture (template "m3game/combo/combo"): one picture for
// cascades of 4, 5, 6 and 7 or more, shown on the banner's own image.
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"

class Combo : public eng::PrefabComponent<Combo> {
public:
    std::vector<std::string> sprites;  // sprite paths for combos 4, 5, 6 and 7+

    // Shows the picture of `combo` (cut to 7) at its native size; a combo of
    // 3 or less, or a missing picture, leaves the image as it is.
    void SetCombo(int combo);

    static void Register();
};
