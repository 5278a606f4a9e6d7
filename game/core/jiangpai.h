#pragma once
// The season-pass medal "jp" on the level's goal panel: index 0 is the medal
// for 3 pass points on a win, 1 for 2, 2 for 1.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class Jiangpai : public eng::Cloneable<Jiangpai> {
public:
    std::vector<std::string> paiSps;  // the three medal pictures (sprite paths)

    // Shows paiSps[index] on the medal's own image; an index without a picture
    // is logged and leaves the picture as it is.
    void SetJp(int index);

    static void Register();
};
