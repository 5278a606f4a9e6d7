#pragma once
// Fixed board objects that fill a cell instead of a piece (cartons, lamps,
// machines, toy and gift boxes, jewelry, colour cartons, flowerpots), and the
// 2 x 2 obstacles (cake, cloth, bubble machine), which stand in four cells.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class Image;
}

class Obstacle : public eng::Cloneable<Obstacle> {
public:
    int m_type = 0;    // variant within the kind
    int m_level = 0;   // remaining strength, pieces or charge
    int m_kind = 0;    // 0 carton/lamp, 1 the 2 x 2 ones, 2 bread machine, ... 7 colour carton, 8 flowerpot
    bool m_can = false;
    int m_row = 0;
    int m_col = 0;
    eng::Handle<eng::Image> m_texture;
};

class BigObstacle : public eng::Cloneable<BigObstacle, Obstacle> {
public:
    std::vector<int> m_clothTypes;  // cloth: the colours still on it
    int m_clearType = 0;            // cloth: the colour the next hit removes (0: none chosen)
    int m_collectType = 1;          // cloth: the colour removed by the last hit

    // Cloth: whether colour `type` is still on it; if so it is the colour the
    // next hit removes.
    bool ExistType(int type);
};
