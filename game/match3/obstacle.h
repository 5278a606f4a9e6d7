#pragma once
// Fixed board objects that fill their cell instead of a piece (cartons,
// lamps, bread machines, toy boxes, gift boxes, ice machines, jewelry,
// colour cartons, flowerpots) and the 2 x 2 ones (cake, cloth, bubble
// machine), which stand in four cells of Obstacle_Arr as one object.
//
// Each draws itself on `m_texture`, the picture child of its template;
// pictures are resource paths, a level appended as a decimal number. The hit
// code lowers `m_level` and then calls the redraw of the kind; the redraws
// that pop scale the picture, never the object, so that a pop cannot fight
// the shrink of a removal. A removed obstacle leaves Obstacle_Arr at once
// (all four cells of a 2 x 2 one) and `ShrinkAway` takes its object off.
#include <array>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

// The removal of every board object: it shrinks to nothing in 0.1 s and is
// destroyed. The caller has taken it out of its grid already.
void ShrinkAndDestroy(eng::Node* node);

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

    // Redraws after a hit, for the current m_level.
    void SetLevel();   // carton (pops) or lamp (no pop); other types nothing
    void DoToyBox();   // level above 0 only
    void DoGiftBox();  // level above 0 only
    void DoJewelry();  // level above 0 only
    void DoColorCorton();
    void DoFlowerpot();
    // Plays the picture's "obj_shake" clip.
    void PlayShake();

    // Removal (see ShrinkAndDestroy).
    void ShrinkAway();

    static void Register();

protected:
    // Shows `sprite` on the picture, at its native size when asked.
    void ShowPicture(const std::string& sprite, bool nativeSize);
    // Scales the picture up to `factor` in `up` seconds, then back to 1 in `back`.
    void Pop(float factor, float up, float back);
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

    // Cake: hides the next slice in line for the current m_level (above 0 only).
    // Hides Obstacle::SetLevel on purpose: a cake is always redrawn as a cake.
    void SetLevel();
    // Cloth: whether colour `type` is still on it; if so it is the colour the
    // next hit removes.
    bool ExistType(int type);
    // Cloth: takes one colour off (the chosen one, else the last on the list)
    // and remembers it in m_collectType for the goal icon.
    void SetCloth();
    // Bubble machine: shows the charge (1 or 2) and squeezes; other charges nothing.
    void DoBubbleMachine();
    // Bubble machine: back to charge 0 after it has fired.
    void ClearBubbleMachine();

    // The four cells it stands in: (m_row, m_col), (m_row + 1, m_col),
    // (m_row, m_col - 1), (m_row + 1, m_col - 1).
    static constexpr int kCellCount = 4;
    std::array<std::array<int, 2>, kCellCount> Cells() const {
        return {{{m_row, m_col}, {m_row + 1, m_col}, {m_row, m_col - 1}, {m_row + 1, m_col - 1}}};
    }

    static void Register();
};
