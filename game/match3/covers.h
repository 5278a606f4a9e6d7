#pragma once
// Cages and bubble covers (lids over a piece) and sand floors (a layer under
// one). Each draws on the Image of its own object from a picture list set in
// its template: level n shows entry n - 1 for type 1; other types keep the
// template's picture (a floor of type 2 shows the spread sand). A level with
// no entry in the list shows the nearest one and logs it. The hit code lowers
// m_level and calls SetLevel, or takes the object out of its grid and calls
// ShrinkAway.
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"

class Cage : public eng::PrefabComponent<Cage> {
public:
    int m_type = 0;
    int m_level = 0;
    std::vector<std::string> cageSp;

    void Init(int type, int level);
    void SetLevel();
    void ShrinkAway();

    static void Register();
};

class PaoPao : public eng::PrefabComponent<PaoPao> {
public:
    int m_type = 0;
    int m_level = 0;
    std::vector<std::string> paoSp;

    void Init(int type, int level);
    void SetLevel();
    void ShrinkAway();

    static void Register();
};

class Floor : public eng::PrefabComponent<Floor> {
public:
    int m_type = 0;
    int m_level = 0;
    std::vector<std::string> sandSp;

    void Init(int type, int level);
    void SetLevel();
    void ShrinkAway();

    static void Register();
};
