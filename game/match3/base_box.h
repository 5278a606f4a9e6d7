#pragma once
// One piece in a board cell: colour pieces, specials, balloons, bottles,
// jelly, soup, grass bags, time bombs, ducks and stones. A piece holds no
// rules: the match, clear and hit code change its fields and call the setters
// here to redraw it. It plays its own fall from the path the refill writes.
#include <string>
#include <vector>

#include "engine/base/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/match3/match3_types.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class BaseBox : public eng::Cloneable<BaseBox> {
public:
    // Piece kinds (m_kind).
    static constexpr int kColour = 0;  // colour piece, special or bottle
    static constexpr int kBalloon = 1;
    static constexpr int kJelly = 2;
    static constexpr int kSoup = 3;
    static constexpr int kGrassBag = 4;
    static constexpr int kTimeBomb = 5;
    static constexpr int kDuck = 6;
    static constexpr int kStone = 7;

    std::vector<std::string> boxSps;    // the six colour pictures, index colour - 1
    eng::Handle<eng::Image> m_texture;  // the piece's picture
    eng::Handle<eng::Image> m_rubber;   // the one overlay picture: ice, rubber or bubble
    int m_type = 0;  // 1..6 colour, 7 balloon, 8 other non-colour piece, -1 special (time bomb: colour, stone: 1 or 2)
    int m_row = 0;   // the cell's x
    int m_col = 0;   // the cell's y
    int m_kind = 0;
    int m_level = 0;
    int rubberLv = 0;
    int iceLv = 0;
    bool m_isBubble = false;
    bool m_bContract = false;
    SpecialType m_specialType = SpecialType::No_Clear;
    bool m_moving = false;
    bool m_aim = false;
    bool bombSwich = false;
    std::vector<eng::Vec2> arrayOfPoint;  // the fall path, in cells
    int m_cc_count = 0;
    eng::Sequence m_moveTween;
    bool m_canRecover = false;
    eng::Handle<eng::Node> numTxt;  // the time bomb's digit ("txt")

    // --- initialisers (r: the cell's x, c: its y) --------------------------------
    void InitType(int r, int c, int t, int spType);
    void InitRandom(int r, int c);
    void InitQiu(int r, int c);
    void InitPingZi();
    void InitJelly(int r, int c, int lv);
    void InitSoup(int r, int c);
    void InitGrassBag(int r, int c, int lv);
    void InitTimeBomb(int r, int c, int type);
    void InitDuck(int r, int c, int tt);
    void InitStone(int r, int c, int type, int lv);

    // --- changes of look ------------------------------------------------------------
    void SetSpecial(SpecialType spType);
    void ColorShare();
    void SetIce(int lv);
    void SetRubber(int lv);
    void SetBubble();
    void SetJelly();
    void SetBagLevel();
    void SetStone();
    void SetTimeBomb();

    // --- movement -----------------------------------------------------------------------
    // Plays the fall path; returns the time until the piece has landed (without the bounce).
    float Move();
    void StopMove();

    int GetOldRow() const;
    int GetOldCol() const;
    void WillBomb();
    void StopAnimtion();

    // Prefab fields of the piece template.
    static void Register();
    // A copy points at its own picture, overlay and digit, and plays no fall.
    void RemapReferences(const eng::CloneMap& map) override;

protected:
    void OnDestroy() override;
};
