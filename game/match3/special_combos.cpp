// The combinations of two swapped specials, and of a colour special with a
// coloured piece: whether a swap is one, the effect it plays and the wait the
// swap keeps before its clear pass.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/utils.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_match.h"

namespace {

constexpr float kFlyComboWait = 0.1f;
constexpr float kColorColorWait = 0.8f;
constexpr float kBombBombWait = 0.9f;
constexpr float kLineComboWait = 0.8f;   // area with a line, line with line
// Shorter than kLineComboWait: the blasts at 0.6 s come 0.2 s before the swap's wait of 0.8 s
// ends.
constexpr float kLineBlastDelay = 0.6f;  // their blasts come this long after the effect starts
constexpr float kPerPiece = 0.06f;       // the stagger of the colour trails
constexpr float kTrailTravel = 0.4f;
constexpr float kTrailLinger = 0.5f;

// What a landing fly carries (the `eff` of MatchFly).
constexpr int kCarriesRow = 5;
constexpr int kCarriesCol = 6;
constexpr int kCarriesArea = 7;

// The tween's target is the level, not a node of the effect, so what is queued here does not hang
// on a trail or an effect node.
void After(GameControl& gc, float delay, std::function<void()> fn) {
    eng::Tweens::DelayedCall(delay, std::move(fn)).SetTarget(&gc);
}

// Delayed callbacks hold a handle instead of a pointer, so a node that has gone by then is simply
// skipped.
void DestroyNode(const eng::Handle<eng::Node>& node) {
    if (eng::Node* n = node.Get()) eng::Destroy(n);
}

// Only the node goes out of sight; the piece stays in the grid until a clear takes it.
void Hide(BaseBox* box) {
    if (box && box->GetNode()) box->GetNode()->SetActive(false);
}

bool IsLine(SpecialType s) {
    return s == SpecialType::Row_Clear || s == SpecialType::Col_Clear;
}

// MatchSuper calls this only for the partner of a single fly, and colour and plain partners are
// dealt with earlier, so the default stands for an area special.
int FlyCarries(SpecialType s) {
    switch (s) {
        case SpecialType::Row_Clear: return kCarriesRow;
        case SpecialType::Col_Clear: return kCarriesCol;
        default: return kCarriesArea;
    }
}

}  // namespace

// Returns true when the swap is a combination, with its effect started and its wait left in
// m_superTime; false leaves both pieces as they were. The order of the cases matters: colour
// specials first, then the refusal of plain pieces, then flies, then areas, and what remains is
// two lines. Combinations other than those of a single colour special play from box1's cell.
bool GameClear::MatchSuper(BaseBox* box1, BaseBox* box2) {
    if (!box1 || !box2) return false;
    GameControl& gc = *gameControl;
    const int r1 = box1->m_row, c1 = box1->m_col;
    const int r2 = box2->m_row, c2 = box2->m_col;
    if (!gc.InBoard(r1, c1) || !gc.InBoard(r2, c2)) return false;
    // A special under a bubble cover plays no part in a combination.
    const SpecialType s1 = gc.PaoPao_Arr[r1][c1] ? SpecialType::No_Clear : box1->m_specialType;
    // s1 and s2 are copies, so the choices below still know the specials after switchOff has
    // cleared them on the pieces.
    const SpecialType s2 = gc.PaoPao_Arr[r2][c2] ? SpecialType::No_Clear : box2->m_specialType;
    constexpr SpecialType kNone = SpecialType::No_Clear;
    constexpr SpecialType kColor = SpecialType::Color_Clear;
    constexpr SpecialType kFly = SpecialType::Fly_Clear;
    constexpr SpecialType kArea = SpecialType::Area_Clear;

    // Once this has run neither piece is a special any more, so whatever clears them later finds
    // No_Clear.
    auto switchOff = [&] {
        box1->m_specialType = kNone;
        box2->m_specialType = kNone;
    };
    auto hideBoth = [&] {
        switchOff();
        Hide(box1);
        Hide(box2);
    };
    // A colour special with a line, area or fly partner, from the colour's cell.
    auto colorTurn = [&](BaseBox* color, BaseBox* partner, SpecialType partnerSpecial) {
        // Only the partner is hidden and marked here; MatchColorTurn does the same for the colour
        // special's own cell.
        switchOff();
        Hide(partner);
        gc.Status_Arr[partner->m_row][partner->m_col] = GameControl::_Prepare_To_Clear_;
        // A column partner is passed as Row_Clear too, because MatchColorTurn takes that as either
        // line.
        const SpecialType into = IsLine(partnerSpecial) ? SpecialType::Row_Clear : partnerSpecial;
        gc.m_superTime = MatchColorTurn(color->m_row, color->m_col, into);
        return true;
    };
    // A colour special with a plain piece clears that piece's colour and kind.
    auto colorPiece = [&](BaseBox* color, BaseBox* piece) {
        // Must come before switchOff, so that a refused swap leaves the colour special its power.
        if (piece->m_type > 7) return false;
        const int type = piece->m_type;
        const int kind = piece->m_kind;
        switchOff();
        gc.m_superTime = MatchColor(color->m_row, color->m_col, type, kind);
        return true;
    };

    // Two colours are settled first; otherwise the next line would take the second one as a
    // special to turn pieces into.
    if (s1 == kColor && s2 == kColor) {
        hideBoth();
        MatchAll(r1, c1);
        gc.m_superTime = kColorColorWait;
        return true;
    }
    // A special under a bubble counts as No_Clear here, so it goes to colorPiece and is judged by
    // its type.
    if (s1 == kColor) return s2 == kNone ? colorPiece(box1, box2) : colorTurn(box1, box2, s2);
    if (s2 == kColor) return s1 == kNone ? colorPiece(box2, box1) : colorTurn(box2, box1, s1);
    // Past the colour cases a special needs a second special; one beside a plain piece is no
    // combination.
    if (s1 == kNone || s2 == kNone) return false;

    if (s1 == kFly || s2 == kFly) {
        hideBoth();
        if (s1 == kFly && s2 == kFly) {
            FlyFly(r1, c1);
        } else {
            // A fly swapped with a column special marks this cell and sends one fly carrying 6;
            // with an area special it carries 7.
            MarkAvail(r1, c1, 0);
            MatchFly(r1, c1, FlyCarries(s1 == kFly ? s2 : s1));
        }
        gc.m_superTime = kFlyComboWait;
        return true;
    }
    hideBoth();
    if (s1 == kArea && s2 == kArea) {
        MatchBombBomb(r1, c1);
        gc.m_superTime = kBombBombWait;
    } else if (s1 == kArea || s2 == kArea) {
        MatchBombCol(r1, c1);
        gc.m_superTime = kLineComboWait;
    } else {
        // Two lines give one row and one column whatever their directions, so two row specials
        // also clear a column.
        MatchColRow(r1, c1, true);
        gc.m_superTime = kLineComboWait;
    }
    return true;
}

void GameClear::MatchAll(int r, int c) {
    GameControl& gc = *gameControl;
    // Read once at the starting cell: when grass lies there, the loop lays it on every cell of the
    // board.
    const bool grass = gc.InBoard(r, c) && gc.GrassBg_Arr[r][c];
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            MarkAvail(x, y, 0);
            if (grass) gc.gameDoObj->SetGrassBg(x, y);
        }
    }
    PlayEffect("color_color");
    gc.gameAction->DbColorAction(r, c);
}

// Despite the name, the pieces become rows or columns by a draw for each.
float GameClear::MatchColorCol(int r, int c) {
    return MatchColorTurn(r, c, SpecialType::Row_Clear);
}
float GameClear::MatchColorArea(int r, int c) {
    return MatchColorTurn(r, c, SpecialType::Area_Clear);
}
float GameClear::MatchColorFly(int r, int c) {
    return MatchColorTurn(r, c, SpecialType::Fly_Clear);
}

// `turnInto` Row_Clear stands for a line: each piece draws row or column.
float GameClear::MatchColorTurn(int r, int c, SpecialType turnInto) {
    GameControl& gc = *gameControl;
    // Off the board the answer is the same 1 as when no piece is found.
    if (!gc.InBoard(r, c)) return 1;
    Hide(gc.Box_Arr[r][c].Get());
    gc.gameAction->ColorAction(r, c);
    PlayEffect("color_begin");
    eng::Node* made = eng::PrefabRef("m3game/effect/colorLine/color").Instantiate(gc.m_actionRoot.Get());
    if (made) made->SetLocalPosition(gc.GetPoint(r, c));
    // The closing callback runs much later, so it keeps a handle and checks the node again.
    const eng::Handle<eng::Node> effect = made;
    gc.Status_Arr[r][c] = GameControl::_Prepare_To_Clear_;

    const eng::PrefabRef trailRef("m3game/effect/colorLine/trail");
    // Asked once, so that all trails go for the same type.
    const int type = GetColorType();
    const eng::Vec3 from = gc.GetPoint(r, c);
    int found = 0;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            if (!gc.gameMatch->CheckSame(x, y, type, 0)) continue;
            // Counts from 1 and also serves as the trail's place in the stagger, so trails leave
            // row by row from y = 0.
            found += 1;
            const float n = static_cast<float>(found);
            // Until its pass starts, a pending trail holds the turn open like a fly in the air.
            gc.m_flyCount += 1;

            // Looks the piece up again by its cell, since the board may have changed while the
            // trail flew.
            auto arrive = [&gc, x, y, turnInto] {
                BaseBox* box = gc.Box_Arr[x][y].Get();
                if (!box) return;
                gc.gameAction->BuildAction(x, y);
                // A caged, iced or rubbered piece shows the effect but does not turn; its cell is
                // still marked and cleared by the pass.
                if (gc.Cage_Arr[x][y] || box->iceLv > 0 || box->rubberLv > 0) return;
                // Whatever fell in meanwhile turns only if it is a plain colour piece.
                if (box->m_specialType != SpecialType::No_Clear || box->m_kind != BaseBox::kColour) return;
                if (box->m_type < 1 || box->m_type > 6) return;
                // The piece keeps no colour as a special: its colour goes back to the pool.
                gc.RecoverBoxType(box->m_type);
                SpecialType into = turnInto;
                // Only lines draw, and only for pieces that really turn, so the number of draws
                // taken from the shared generator varies with the board. Moving or adding a draw
                // changes what follows from the same seed.
                if (into == SpecialType::Row_Clear && eng::Random::Shared().Range(0, 2) == 1) {
                    into = SpecialType::Col_Clear;
                }
                // Comes after RecoverBoxType, which needs the colour the piece still has.
                box->SetSpecial(into);
                Utils::popScale(box->GetNode(), 0, 1);
            };
            auto pass = [&gc, x, y] {
                // Gives back the count taken for this cell. Each found cell adds one and queues
                // one pass, so the count comes out even; leaving out either side would upset it.
                gc.m_flyCount -= 1;
                gc.Status_Arr[x][y] = GameControl::_Prepare_To_Clear_;
                gc.DoClear();
            };
            const float start = 0.1f + kPerPiece * n;
            // The first piece starts at 0.16 s, is reached at 0.56 s and has its pass at 1.62 s;
            // the tenth has 0.7, 1.1 and 2.7 s. The stagger is added twice, so trails leave 0.06 s
            // apart but passes run 0.12 s apart.
            const float passAt = start + kTrailTravel + kTrailLinger + kTrailLinger + kPerPiece * n;
            if (eng::Node* trail = trailRef.Instantiate(gc.m_actionRoot.Get())) {
                trail->SetLocalPosition(from);
                const eng::Handle<eng::Node> handle = trail;
                eng::Tweens::NewSequence()
                    .AppendInterval(start)
                    .AppendCallback([] { PlayEffect("color_line"); })
                    .Append(eng::Tweens::MoveLocal(trail, gc.GetPoint(x, y), kTrailTravel))
                    .AppendCallback(arrive)
                    .AppendInterval(kTrailLinger)
                    .AppendCallback([handle] { DestroyNode(handle); })
                    .SetTarget(trail);
            } else {
                // Without a trail node the sound and the turn keep the same times, so play does
                // not depend on the picture.
                After(gc, start, [] { PlayEffect("color_line"); });
                After(gc, start + kTrailTravel, arrive);
            }
            // The pass is held by the level, not the trail, so that it runs even if the trail is gone.
            After(gc, passAt, pass);
        }
    }

    const float total = static_cast<float>(found);
    // The last trail lands at 0.5 s plus the stagger, so the closing animation starts 0.1 s after
    // it: with ten pieces, at 1.2 s against 1.1 s.
    After(gc, 0.6f + kPerPiece * total, [&gc, effect, r, c] {
        if (eng::Node* node = effect.Get()) {
            if (auto* skeleton = node->GetComponent<eng::SkeletonAnimationComponent>()) {
                skeleton->Player().SetAnimation(0, "over", false);
            }
        }
        gc.gameAction->ColorEnd(r, c);
        // Leaves the "over" animation 0.6 s before the node is removed.
        After(gc, 0.6f, [effect] { DestroyNode(effect); });
    });
    // With pieces found, their own passes call DoClear and the wait is -1; with none, no pass is
    // queued and the wait is 1.
    return found > 0 ? -1 : 1;
}

// Marks the 3 x 3 block round the cell at once, then sends three flies that carry nothing, 0.2 s
// apart.
void GameClear::FlyFly(int r, int c) {
    GameControl& gc = *gameControl;
    for (int y = c - 1; y <= c + 1; ++y) {
        for (int x = r - 1; x <= r + 1; ++x) MarkAvail(x, y, 0);
    }
    for (const float at : {0.2f, 0.4f, 0.6f}) {
        // Held as in the air from now, so the turn cannot end before the fly leaves.
        gc.m_flyCount += 1;
        After(gc, at, [this, r, c] {
            // The hold is given up in the same callback that launches the fly, so no other step of
            // the game runs between the two.
            gameControl->m_flyCount -= 1;
            MatchFly(r, c, 0);
        });
    }
}

void GameClear::MatchBombBomb(int r, int c) {
    GameControl& gc = *gameControl;
    const bool grass = gc.InBoard(r, c) && gc.GrassBg_Arr[r][c];
    PlayEffect("m_super");
    for (int y = c - 3; y <= c + 3; ++y) {
        for (int x = r - 3; x <= r + 3; ++x) {
            // Leaves out the four corners of the 7 x 7 square: 49 - 4 = 45 cells.
            if ((x == r - 3 || x == r + 3) && (y == c - 3 || y == c + 3)) continue;
            if (grass) gc.gameDoObj->SetGrassBg(x, y);
            MarkAvail(x, y, 0);
        }
    }
    gc.gameAction->DbBombAction(r, c);
}

void GameClear::MatchBombCol(int r, int c) {
    GameControl& gc = *gameControl;
    gc.gameAction->BombColAction(r, c);
    PlayEffect("col_bomb");
    // The picture and sound start at once, but rows and columns are cleared only after the delay.
    // The cell is kept as numbers, because the two pieces may be gone by then.
    After(gc, kLineBlastDelay, [this, r, c] {
        GameControl& g = *gameControl;
        // Grass is looked up when the blast goes off, not when the swap is made.
        const bool grass = g.InBoard(r, c) && g.GrassBg_Arr[r][c];
        for (int y = c - 1; y <= c + 1; ++y) {
            // Three rows here and three columns below, fewer at the edge: from the corner (0, 0)
            // two of each.
            if (!g.InBoard(r, y)) continue;
            if (grass) g.gameDoObj->SetGrassBg(r, y);
            MatchRow(r, y, true);
        }
        for (int x = r - 1; x <= r + 1; ++x) {
            if (!g.InBoard(x, c)) continue;
            if (grass) g.gameDoObj->SetGrassBg(x, c);
            MatchCol(x, c, true);
        }
    });
}

// `flag` goes unchanged to both clears, once the delay has passed.
void GameClear::MatchColRow(int r, int c, bool flag) {
    GameControl& gc = *gameControl;
    gc.gameAction->ColColAction(r, c);
    PlayEffect("col_col");
    After(gc, kLineBlastDelay, [this, r, c, flag] {
        MatchRow(r, c, flag);
        MatchCol(r, c, flag);
    });
}
