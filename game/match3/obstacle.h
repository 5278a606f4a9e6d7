#pragma once
// Fixed board objects that fill their cell instead of a piece (cartons,
// lamps, bread machines, toy boxes, gift boxes, ice machines, jewelry,
// colour cartons, flowerpots) and the 2 x 2 ones (cake, cloth, bubble
// machine), which stand in four cells of Obstacle_Arr as one object.
//
// Each draws itself on `m_texture`, the picture child of its template;
// pictures are resource paths, a level appended as a decimal number.
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class Obstacle : public eng::PrefabComponent<Obstacle> {
public:
    // Obstacle kinds (m_kind).
    static constexpr int kCartonOrLamp = 0;
    static constexpr int kBig = 1;  // the 2 x 2 obstacles
    static constexpr int kBreadMachine = 2;
    static constexpr int kToyBox = 3;
    static constexpr int kGiftBox = 4;
    static constexpr int kIceMachine = 5;
    static constexpr int kJewelry = 6;
    static constexpr int kColorCorton = 7;
    static constexpr int kFlowerpot = 8;

    int m_type = 0;   // variant within the kind
    int m_level = 0;  // remaining strength, pieces or charge
    int m_kind = 0;
    bool m_can = false;                 // 2 x 2: armed for a hit; jewelry: hit this turn
    int m_row = 0;                      // 2 x 2: x of the cell it was placed at
    int m_col = 0;                      // 2 x 2: y of that cell
    eng::Handle<eng::Image> m_texture;  // the picture (pops scale it, not the object)

    // Carton (type 1) or lamp (type 2); other types keep the template's picture.
    void Init(int type, int level);
    void InitBreadMachine();
    void InitToyBox(int lv);
    void InitGiftBox(int lv);
    void InitIceMachine();
    void InitJewelry(int lv, int kind);
    void InitColorCorton(int type, int lv);
    void InitFlowerpot(int lv);

    // Redraws after a hit (stand-ins in standins_hits.cpp until the
    // obstacles' own redraws land).
    void SetLevel();
    void DoToyBox();
    void DoGiftBox();
    void DoJewelry();
    void DoColorCorton();
    void DoFlowerpot();

    static void Register();

protected:
    // Shows `sprite` on the picture, at its native size when asked.
    void ShowPicture(const std::string& sprite, bool nativeSize);
};

class BigObstacle : public eng::PrefabComponent<BigObstacle, Obstacle> {
public:
    // The hideable parts of the picture: the cake's 8 slices in the order they
    // go, or the cloth's 5 patches by colour - 1 (set in the templates).
    std::vector<eng::Handle<eng::Node>> m_cakeObject;
    std::vector<int> m_clothTypes;  // cloth: the colours still on it
    int m_clearType = 0;            // cloth: the colour the next hit removes; 0 none chosen
    int m_collectType = 1;          // cloth: the colour the last hit removed

    // Cake with `level` slices showing (1 to 8), placed at (r, c).
    void InitPoint(int r, int c, int level);
    void InitCloth(int r, int c);
    void InitBubbleMachine(int r, int c);
    // Cloth: whether colour `type` is still on it; if so it is the colour the
    // next hit removes. A stand-in in standins_match.cpp until the cloth lands.
    bool ExistType(int type);

    // Redraws after a hit (stand-ins in standins_hits.cpp until the
    // obstacles' own redraws land). Cake: one more slice hidden.
    void SetLevel();
    // Cloth: the chosen colour (or the last one left) goes.
    void SetCloth();
    // Bubble machine: the picture of its charge; ClearBubbleMachine empties it.
    void DoBubbleMachine();
    void ClearBubbleMachine();

    static void Register();
};
