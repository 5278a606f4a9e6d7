#pragma once
// A lid over a piece that holds it in place.
#include "engine/scene/component.h"

class Cage : public eng::Cloneable<Cage> {
public:
    int m_type = 0;
    int m_level = 0;
};
