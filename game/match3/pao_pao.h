#pragma once
// A bubble cover: a lid over a piece that shields it from matches.
#include "engine/scene/component.h"

class PaoPao : public eng::Cloneable<PaoPao> {
public:
    int m_type = 0;
    int m_level = 0;
};
