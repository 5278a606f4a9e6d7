#include "game/match3/game_down.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_guide.h"
#include "game/match3/obstacle.h"
#include "game/match3/game_match.h"

GameDown::GameDown(GameControl* control) : gameControl(control) {}

bool GameDown::IsFillCell(int x, int y) const {
    const GameControl& gc = *gameControl;
    return gc.ChessBoard_Arr[x][y] == 0 && !gc.Cage_Arr[x][y] && !gc.Obstacle_Arr[x][y] && !gc.PaoPao_Arr[x][y];
}

bool GameDown::CanReceive(int x, int y) const {
    const GameControl& gc = *gameControl;
    return gc.ChessBoard_Arr[x][y] == 0 && !gc.Box_Arr[x][y] && !gc.Obstacle_Arr[x][y];
}

bool GameDown::IsBlocking(int x, int y) const {
    const GameControl& gc = *gameControl;
    return gc.ChessBoard_Arr[x][y] != 0 || gc.Obstacle_Arr[x][y] || gc.Cage_Arr[x][y] || gc.PaoPao_Arr[x][y];
}

bool GameDown::IsSpawnCell(int x, int y) const {
    const GameControl& gc = *gameControl;
    const int h = std::min(gc.Col_InMap, kBoardMax);
    if (y == h - 1) return gc.Tp_Down_Arr[x][y] == 0;  // a top-row exit is fed by its teleport only
    return y + 1 < h && gc.ChessBoard_Arr[x][y + 1] == GameControl::__Can_Create_;
}

bool GameDown::IsSealedFromAbove(int n, int y) const {
    const GameControl& gc = *gameControl;
    const int h = std::min(gc.Col_InMap, kBoardMax);
    for (int yy = y; yy < h; ++yy) {
        const int code = gc.ChessBoard_Arr[n][yy];
        if (code == GameControl::__Can_Create_) return false;
        if (code == GameControl::__Not_Fill_Create_) return true;
        if (gc.Obstacle_Arr[n][yy] || gc.Cage_Arr[n][yy] || gc.PaoPao_Arr[n][yy]) return true;
    }
    return false;  // open to the top of the board
}

void GameDown::Replare(BaseBox* box, int x, int y) {
    GameControl& gc = *gameControl;
    const int oldX = box->m_row;
    const int oldY = box->m_col;
    gc.Box_Arr[oldX][oldY].Reset();
    gc.Box_Arr[x][y] = box;
    box->m_row = x;
    box->m_col = y;
    box->arrayOfPoint.emplace_back(static_cast<float>(x - oldX), static_cast<float>(y - oldY));
}

void GameDown::FillBox() {
    GameControl& gc = *gameControl;
    // A clear cycle still running ends in its own refill, which fills this hole too.
    if (gc.m_fillNum > 0) return;
    // The falls of the last refill are still playing: refill again when they land.
    if (falling_) {
        fillAgain_ = true;
        return;
    }

    m_fillDir = eng::Random::Shared().Range(0, 2);
    m_col_count.fill(0);
    teleported_.clear();
    spawned_.clear();

    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    const int maxSweeps = 4 * w * h + 4;
    int sweeps = 0;
    while (FindNeedFill()) {
        if (++sweeps >= maxSweeps) {
            eng::LogWarning("GameDown: refill stopped after " + std::to_string(sweeps) + " sweeps");
            break;
        }
    }
    if (cascades_ >= kEndlessCascades) {
        eng::LogWarning("GameDown: " + std::to_string(cascades_) + " cascades in one turn; new pieces make no match");
        RetypeMatchingNewPieces();
    }
    spawned_.clear();
    teleported_.clear();

    float longest = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box) continue;
            if (!box->arrayOfPoint.empty()) StandStill(box);
            longest = std::max(longest, box->Move());
        }
    }

    falling_ = true;
    gc.Invoke("FillFinish", longest, [this] { Landed(); });
}

// A piece whose last landing bounce still plays stops and stands in the cell
// its new path starts from, so that the relative steps of its next fall end
// exactly in its new cell.
void GameDown::StandStill(BaseBox* box) {
    if (!box->m_moveTween.IsActive()) return;
    box->m_moveTween.Kill();
    box->m_moveTween = eng::Sequence();
    if (eng::Node* node = box->GetNode())
        node->SetLocalPosition(gameControl->GetPoint(box->GetOldRow(), box->GetOldCol()));
}

bool GameDown::AnyPieceFalling() const {
    const GameControl& gc = *gameControl;
    for (int x = 0; x < std::min(gc.Row_InMap, kBoardMax); ++x) {
        for (int y = 0; y < std::min(gc.Col_InMap, kBoardMax); ++y) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (box && box->m_moving && box->m_moveTween.IsActive()) return true;
        }
    }
    return false;
}

void GameDown::Landed() {
    // The settle falls due with the last landing; should a landing still be
    // pending (rounding of the fall times), it waits a frame for it.
    if (AnyPieceFalling()) {
        gameControl->Invoke("FillFinish", 0, [this] { Landed(); });
        return;
    }
    falling_ = false;
    if (fillAgain_) {
        fillAgain_ = false;
        FillBox();
        return;
    }
    FillFinish();
}

bool GameDown::FindNeedFill() {
    const GameControl& gc = *gameControl;
    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    bool moved = false;
    for (int y = h - 1; y >= 0; --y) {
        for (int i = 0; i < w; ++i) {
            const int x = m_fillDir == 1 ? w - 1 - i : i;
            if (!IsFillCell(x, y)) continue;
            if (Fill(x, y)) moved = true;
        }
    }
    return moved;
}

bool GameDown::Fill(int x, int y) {
    GameControl& gc = *gameControl;
    bool entered = false;
    BaseBox* box = gc.Box_Arr[x][y].Get();
    if (!box) {
        if (!IsSpawnCell(x, y)) return false;
        AddNewBox(x, y);
        box = gc.Box_Arr[x][y].Get();
        if (!box) return false;
        entered = true;
    }
    if (gc.Tp_Up_Arr[x][y] > 0) return TryTeleport(box, x, y) || entered;
    if (box->m_aim) return entered;
    return FillDown(x, y) || entered;
}

bool GameDown::TryTeleport(BaseBox* box, int x, int y) {
    GameControl& gc = *gameControl;
    const int channel = gc.Tp_Up_Arr[x][y];
    if (channel <= 0 || channel >= static_cast<int>(gc.Tp_Down_Vec_Arr.size())) return false;
    const int ex = static_cast<int>(gc.Tp_Down_Vec_Arr[channel].x);
    const int ey = static_cast<int>(gc.Tp_Down_Vec_Arr[channel].y);
    // An entrance whose channel has no exit keeps its piece.
    if (!gc.InBoard(ex, ey) || gc.Tp_Down_Arr[ex][ey] != channel) return false;
    if (!CanReceive(ex, ey)) return false;
    // Each channel once per piece and refill: an exit above its own entrance
    // would otherwise keep pieces circling, while a piece may still pass
    // several channels on its way down.
    const std::pair<const BaseBox*, int> passage{box, channel};
    if (std::find(teleported_.begin(), teleported_.end(), passage) != teleported_.end()) return false;
    teleported_.push_back(passage);
    Replare(box, ex, ey);
    return true;
}

bool GameDown::FillDown(int x, int y) {
    GameControl& gc = *gameControl;
    BaseBox* box = gc.Box_Arr[x][y].Get();
    if (!box) return false;

    int below = y - 1;
    while (below >= 0 && gc.ChessBoard_Arr[x][below] == GameControl::__Can_Fill_) --below;
    if (below >= 0 && CanReceive(x, below)) {
        Replare(box, x, below);
        return true;
    }
    // Blocked across gap cells, or nothing but gaps below: the piece stays.
    if (below < 0 || below != y - 1) return false;

    // Blocked directly below: slide to the left, else to the right.
    for (const int n : {x - 1, x + 1}) {
        if (!gc.InBoard(n, y)) continue;
        if (!IsSealedFromAbove(n, y)) continue;
        const bool sideEmpty = gc.ChessBoard_Arr[n][y] == 0 && !gc.Obstacle_Arr[n][y] && !gc.Box_Arr[n][y];
        if (!sideEmpty && !IsBlocking(n, y)) continue;
        if (!CanReceive(n, y - 1)) continue;
        Replare(box, n, y - 1);
        return true;
    }
    return false;
}

void GameDown::AddNewBox(int x, int y) {
    GameControl& gc = *gameControl;
    if (gc.Box_Arr[x][y]) return;
    BaseBox* box = gc.m_baseBox.Instantiate<BaseBox>(gc.GetNode());
    if (!box) return;
    box->GetNode()->SetLocalPosition(gc.GetPoint(x, y + 1));

    eng::Random& random = eng::Random::Shared();
    if (gc.m_existNutNums < gc.m_curNutNums && gc.m_existNutNums < gc.m_remainNutNums && random.Range(0, 100) < 50) {
        box->InitDuck(x, y, 0);
        gc.m_existNutNums += 1;
    } else if (gc.gameFinish && gc.gameFinish->isWin) {
        box->InitType(x, y, random.Range(1, 7), 0);
    } else {
        box->InitRandom(x, y);
    }
    if (eng::Image* picture = box->m_texture.Get()) picture->SetColor(eng::Color(1, 1, 1, 0));

    box->m_row = x;
    box->m_col = y;
    gc.Box_Arr[x][y] = box;
    for (int i = 0; i < m_col_count[x]; ++i) box->arrayOfPoint.emplace_back(0.0f, 0.0f);
    box->arrayOfPoint.emplace_back(0.0f, -1.0f);
    m_col_count[x] += 1;
    spawned_.push_back(box);
}

// Gives every new colour piece or balloon that would make a match where it
// landed a colour that makes none (the level's colours first, else any).
void GameDown::RetypeMatchingNewPieces() {
    GameControl& gc = *gameControl;
    std::vector<int> levelColours;
    for (const Creator& creator : gc.m_creators) {
        if (creator.k >= 1 && creator.k <= 6 && creator.v > 0 &&
            std::find(levelColours.begin(), levelColours.end(), creator.k) == levelColours.end()) {
            levelColours.push_back(creator.k);
        }
    }
    eng::Random& random = eng::Random::Shared();
    for (BaseBox* box : spawned_) {
        if (!box || box->m_specialType != SpecialType::No_Clear || box->m_kind > BaseBox::kBalloon) continue;
        if (box->m_type < 1 || box->m_type > 7) continue;
        const int x = box->m_row;
        const int y = box->m_col;
        if (gc.Box_Arr[x][y].Get() != box || !gc.gameMatch->MatchItem(x, y, false)) continue;

        const int oldType = box->m_type;
        const int oldKind = box->m_kind;
        auto fits = [&](int colour) {
            box->m_type = colour;
            box->m_kind = BaseBox::kColour;
            return !gc.gameMatch->MatchItem(x, y, false);
        };
        std::vector<int> choices;
        for (const int colour : levelColours) {
            if (fits(colour)) choices.push_back(colour);
        }
        if (choices.empty()) {
            for (int colour = 1; colour <= 6; ++colour) {
                if (fits(colour)) choices.push_back(colour);
            }
        }
        box->m_type = oldType;
        box->m_kind = oldKind;
        if (choices.empty()) continue;

        const int colour = choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
        if (box->m_canRecover) gc.RecoverBoxType(oldType);
        box->m_canRecover = false;
        box->m_kind = BaseBox::kColour;
        box->InitType(x, y, colour, 0);
        if (eng::Image* picture = box->m_texture.Get()) picture->SetColor(eng::Color(1, 1, 1, 0));
    }
}

void GameDown::FillFinish() {
    GameControl& gc = *gameControl;
    gc.gameDoObj->SetBigObjCan();

    // A new match: the cascade goes on with another clear cycle.
    if (gc.gameMatch->MatchAll(false)) {
        cascades_ += 1;
        gc.m_simCounters.cascades += 1;
        gc.m_combo += 1;
        gc.gameDoObj->DoDuck();
        gc.gameMatch->MatchAll(true);
        gc.gameMatch->MatchObstacle();
        gc.DoClear();
        return;
    }
    cascades_ = 0;

    // A duck left (its refill continues the turn), flies are still in the air
    // (each landing starts a clear pass), or another clear chain is waiting
    // (it ends in its own refill and settle).
    if (gc.gameDoObj->DoDuck() || gc.m_flyCount > 0 || gc.m_fillNum > 0) return;

    if (!gc.gameFinish->CheckCanMatch(false) && !gc.gameFinish->ShuffleGivenUp()) {
        gc.gameFinish->NoMoreMatches();
        return;
    }
    if (gc.isExtendOil) {
        gc.gameDoObj->ExtendOil();
        gc.isExtendOil = false;
    }
    if (gc.gameFinish->CheckGame()) return;

    gc.gameDoObj->ResetJewelry();
    gc.gameGuide->ShowGuide();
    gc.gameFinish->DoCombo();
    gc.ControlTouch = true;
    gc.StartTipAction();
}
