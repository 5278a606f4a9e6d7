// Board objects that act on their own: time bombs counting down with the
// pieces of their colour, the bubble machine's shots, the gift box's thrown
// special and the ice machines; and the upkeep between turns: oil spreading,
// jewelry growing back and the 2 x 2 obstacles re-armed after each refill.
//
// Nothing here keeps state: the marks live on the board (a piece's m_aim while
// a special flies to it, the obstacles' m_can, the controller's isExtendOil).
// The grids change before a call returns, except the bubbles and the thrown
// special, which land after their jump.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_tool.h"
#include "game/match3/obstacle.h"

namespace {

constexpr float kBombBlastWait = 0.3f;  // the pass waits for the bomb's row and column
constexpr float kBombPop = 0.1f;        // the bomb swells, then shrinks, in this time each
constexpr float kJumpHeight = 150;
constexpr float kJumpTime = 0.5f;
constexpr float kSwell = 0.2f;  // a thrown special swells, then shrinks back, in this time each
constexpr int kBubbleShots = 3;
constexpr int kBubbleGoal = 18;  // the bubble goal's icon is what the machine shoots
constexpr float kIceFadeIn = 0.1f;
constexpr float kOilRedrawDelay = 0.2f;

void PlaySound(const std::string& name) {
    AudioManger::getInstance().PlaySound(name);
}

int Width(const GameControl& gc) {
    return std::min(gc.Row_InMap, kBoardMax);
}
int Height(const GameControl& gc) {
    return std::min(gc.Col_InMap, kBoardMax);
}

template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

void DestroyNode(const eng::Handle<eng::Node>& node) {
    if (eng::Node* n = node.Get()) eng::Destroy(n);
}

// The piece still stands in the grid at its own cell (it was not cleared or
// taken off the board meanwhile).
bool OnBoard(const GameControl& gc, const BaseBox* box) {
    return box && gc.InBoard(box->m_row, box->m_col) && gc.Box_Arr[box->m_row][box->m_col].Get() == box;
}

}  // namespace

// --- time bombs -----------------------------------------------------------------------------------

float GameDoObj::DoTimeBomb(int type) {
    GameControl& gc = *gameControl;
    for (int x = 0; x < Width(gc); ++x) {
        for (int y = 0; y < Height(gc); ++y) {
            BaseBox* bomb = gc.Box_Arr[x][y].Get();
            if (!bomb || bomb->m_kind != BaseBox::kTimeBomb || bomb->m_type != type || bomb->m_level <= 0) continue;
            bomb->m_level -= 1;
            bomb->SetTimeBomb();
            if (gc.gameAction) gc.gameAction->TimeNumAction(x, y);
            // Only the first counting bomb of the colour takes this piece.
            if (bomb->m_level > 0) return -1;

            if (gc.gameClear) gc.gameClear->MatchColRowBag(x, y);
            bomb->StopMove();
            if (eng::Node* node = bomb->GetNode()) {
                eng::Tweens::NewSequence()
                    .Append(eng::Tweens::ScaleTo(node, 1.2f, kBombPop))
                    .Append(eng::Tweens::ScaleTo(node, 0.0f, kBombPop))
                    .AppendCallback([h = eng::Handle<eng::Node>(node)] { DestroyNode(h); })
                    .SetTarget(node);
            }
            // The bomb takes its cage with it.
            if (Cage* cage = gc.Cage_Arr[x][y].Get()) cage->ShrinkAway();
            gc.Cage_Arr[x][y].Reset();
            PlaySound("m_timebomb");
            gc.Box_Arr[x][y].Reset();
            return kBombBlastWait;
        }
    }
    return -1;
}

// --- the bubble machine -------------------------------------------------------------------------------

void GameDoObj::DoBubbleMachine(int r, int c) {
    GameControl& gc = *gameControl;
    std::vector<BaseBox*> candidates = gc.gameTool->InitNotBubbleBoxList();
    for (int shot = 0; shot < kBubbleShots && !candidates.empty(); ++shot) {
        BaseBox* piece = gc.gameTool->GetBoxByList(candidates);
        if (!piece) break;
        eng::Node* icon = gc.m_actionRoot ? gc.m_target_collect.Instantiate(gc.m_actionRoot.Get()) : nullptr;
        if (icon) {
            icon->SetLocalPosition(gc.GetPoint(r, c));
            if (auto* image = icon->GetComponent<eng::Image>())
                image->SetSprite("m3game/target/" + std::to_string(kBubbleGoal));
            eng::Tweens::JumpLocal(icon, gc.GetPoint(piece->m_row, piece->m_col), kJumpHeight, 1, kJumpTime)
                .SetTarget(icon);
        }
        // The landing is timed by the level, so a shot whose icon failed still lands.
        // The piece is not reserved: the bubble follows it wherever the refill moved
        // it, and a piece that has left the board gets nothing.
        eng::Tweens::DelayedCall(kJumpTime, [this, h = eng::Handle<eng::Node>(icon), p = eng::Handle<BaseBox>(piece)] {
            DestroyNode(h);
            BaseBox* box = p.Get();
            if (OnBoard(*gameControl, box)) box->SetBubble();
        }).SetTarget(&gc);
    }
}

// --- the gift box ------------------------------------------------------------------------------------

void GameDoObj::JumpSpecial(int r, int c) {
    GameControl& gc = *gameControl;
    static constexpr std::array kGifts = {SpecialType::Row_Clear, SpecialType::Col_Clear, SpecialType::Area_Clear,
                                          SpecialType::Fly_Clear};
    const SpecialType special =
        kGifts[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(kGifts.size())))];
    std::vector<BaseBox*> candidates = gc.gameTool->InitBoxList();
    BaseBox* target = gc.gameTool->GetBoxByList(candidates);
    if (!target) {
        eng::LogDebug("GameDoObj: the gift box at (" + std::to_string(r) + ", " + std::to_string(c) +
                      ") found no plain piece for its special");
        return;
    }
    // The refill leaves an aimed piece in its cell.
    target->m_aim = true;
    const int x = target->m_row;
    const int y = target->m_col;

    eng::Node* copy = nullptr;
    if (gc.m_actionRoot) {
        if (BaseBox* flying = gc.m_baseBox.Instantiate<BaseBox>(gc.m_actionRoot.Get())) {
            copy = flying->GetNode();
            copy->SetLocalPosition(gc.GetPoint(r, c));
            flying->InitType(x, y, 1, static_cast<int>(special));
            // Only its picture flies: the copy is no piece of the board.
            eng::Destroy(flying);
        }
    }
    if (copy) {
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::JumpLocal(copy, gc.GetPoint(x, y), kJumpHeight, 1, kJumpTime))
            .Insert(0, eng::Tweens::ScaleTo(copy, 1.3f, kSwell))
            .Insert(kSwell, eng::Tweens::ScaleTo(copy, 1.0f, kSwell))
            .SetTarget(copy);
    }
    // The flight holds back the end of the turn as a fly does, so the turn
    // settles once, after the landing's clear pass.
    gc.m_flyCount += 1;
    eng::Tweens::DelayedCall(
        kJumpTime,
        [this, h = eng::Handle<eng::Node>(copy), aimed = eng::Handle<BaseBox>(target), x, y, special] {
            GameControl& g = *gameControl;
            DestroyNode(h);
            g.m_flyCount -= 1;
            PlaySound("m_jumpdown");
            BaseBox* piece = g.Box_Arr[x][y].Get();
            if (BaseBox* was = aimed.Get()) was->m_aim = false;
            // Only the piece it was thrown at, still plain: whatever the refill put in
            // its place (a duck, a bottle, a bomb, a special) keeps what it is.
            if (piece && piece == aimed.Get() && piece->m_kind == BaseBox::kColour && piece->m_type >= 1 &&
                piece->m_type <= 6 && piece->m_specialType == SpecialType::No_Clear) {
                piece->SetSpecial(special);
            }
            g.DoClear();
        })
        .SetTarget(&gc);
}

// --- ice machines ------------------------------------------------------------------------------------

bool GameDoObj::CheckCanNotMakeIce(int r, int c) {
    const GameControl& gc = *gameControl;
    for (int x = r - 1; x <= r + 1; ++x) {
        for (int y = c - 1; y <= c + 1; ++y) {
            if (!gc.InBoard(x, y) || gc.Status_Arr[x][y] <= GameControl::_Build_Special_) continue;
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (box && box->iceLv > 0) return true;
        }
    }
    return false;
}

void GameDoObj::AddMachinceRoundBox(int r, int c, std::vector<BaseBox*>& boxList) {
    const GameControl& gc = *gameControl;
    for (int x = r - 1; x <= r + 1; ++x) {
        for (int y = c - 1; y <= c + 1; ++y) {
            if (!gc.InBoard(x, y) || gc.Status_Arr[x][y] != GameControl::_Available_) continue;
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (box && box->m_kind == BaseBox::kColour && box->iceLv <= 0 && box->rubberLv <= 0) boxList.push_back(box);
        }
    }
}

void GameDoObj::DoIceMachine() {
    GameControl& gc = *gameControl;
    std::vector<BaseBox*> candidates;
    for (int x = 0; x < Width(gc); ++x) {
        for (int y = 0; y < Height(gc); ++y) {
            const Obstacle* obs = gc.Obstacle_Arr[x][y].Get();
            if (!obs || obs->m_kind != Obstacle::kIceMachine) continue;
            // A move that breaks ice next to any machine makes none.
            if (CheckCanNotMakeIce(x, y)) return;
            // A piece next to two machines is listed twice, and so twice as likely.
            AddMachinceRoundBox(x, y, candidates);
        }
    }
    if (candidates.empty()) return;
    BaseBox* piece = Pick(candidates);
    piece->SetIce(1);
    if (eng::Image* overlay = piece->m_rubber.Get()) {
        eng::Color faded = overlay->GetColor();
        faded.a = 0;
        overlay->SetColor(faded);
        eng::UiTweens::Fade(overlay, 1, kIceFadeIn).SetTarget(overlay);
    }
    gc.gameAction->IceMachineAction(piece->m_row, piece->m_col);
    PlaySound("m_ice_machine");
}

// --- oil ---------------------------------------------------------------------------------------------------

bool GameDoObj::CheckCanExtendOil(int r, int c) {
    const GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c) || gc.ChessBoard_Arr[r][c] != 0) return false;
    return !gc.Floor_Arr[r][c] && !gc.Obstacle_Arr[r][c] && !gc.OilBg_Arr[r][c];
}

void GameDoObj::ExtendOil() {
    GameControl& gc = *gameControl;
    gc.isExtendOil = false;
    // A cell next to several oil cells is listed once for each.
    std::vector<std::array<int, 2>> candidates;
    static constexpr std::array<std::array<int, 2>, 4> kNeighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            if (!gc.OilBg_Arr[x][y]) continue;
            for (const auto& [dx, dy] : kNeighbours) {
                if (CheckCanExtendOil(x + dx, y + dy)) candidates.push_back({x + dx, y + dy});
            }
        }
    }
    if (candidates.empty()) return;
    const auto [x, y] = Pick(candidates);
    gc.OilBg_Arr[x][y] = true;
    DoOil();
    gc.gameAction->OilExtendAction(x, y);
    eng::Tweens::DelayedCall(kOilRedrawDelay, [this] { JihuoOilBorad(); }).SetTarget(&gc);
}

// --- between turns ----------------------------------------------------------------------------------------

void GameDoObj::SetBigObjCan() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            Obstacle* obs = gc.Obstacle_Arr[x][y].Get();
            if (obs && obs->m_kind == Obstacle::kBig) obs->m_can = true;
        }
    }
}

void GameDoObj::ResetJewelry() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            Obstacle* jewelry = gc.Obstacle_Arr[x][y].Get();
            if (!jewelry || jewelry->m_kind != Obstacle::kJewelry) continue;
            // Only a jewelry left alone this turn grows, and by one level from 1 only.
            if (!jewelry->m_can && jewelry->m_level == 1) {
                jewelry->m_level = 2;
                jewelry->DoJewelry();
                PlaySound("m_jerry2");
            }
            jewelry->m_can = false;
        }
    }
}
