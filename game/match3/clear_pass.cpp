// The clear cycle of the level controller: a chain of clear passes, each
// drawing matched runs into their build cells, setting off marked specials,
// letting the board objects take their hits, removing the marked pieces with
// their goals and energy and forming the new specials; then either the next
// pass after the wait something asked for, or the refill once no chain is
// waiting any more.
#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_down.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_match.h"
#include "game/match3/obstacle.h"

namespace {

constexpr float kPassEnd = 0.25f;        // the wait before the refill when nothing asked for time
constexpr float kPassEndSpecial = 0.3f;  // ... after a special formed or balloons popped
constexpr int kEnergyPerPiece = 10;

// The goal of a cleared piece: balloons count goal 11, anything else its
// colour (and the time bombs of that colour count down). Whether a goal took it.
bool CollectPieceGoal(GameControl& gc, int x, int y, const BaseBox& box, float& wait) {
    if (box.m_type == 7) return gc.gameAction->CollectTarget(x, y, 11);
    const bool taken = gc.gameAction->CollectTarget(x, y, box.m_type);
    wait = std::max(wait, gc.gameDoObj->DoTimeBomb(box.m_type));
    return taken;
}

void DestroyAfter(eng::Sequence sequence, BaseBox* box) {
    eng::Handle<eng::Node> node = box->GetNode();
    sequence.AppendCallback([node] {
        if (eng::Node* n = node.Get()) eng::Destroy(n);
    });
}

// A cleared piece shrinks away (its goal icon flies), or bursts first.
void RemovePiece(BaseBox* box, bool burst) {
    eng::Node* node = box->GetNode();
    eng::Sequence s = eng::Tweens::NewSequence();
    if (burst) s.Append(eng::Tweens::ScaleTo(node, 1.2f, 0.1f));
    s.Append(eng::Tweens::ScaleTo(node, 0.0f, 0.1f));
    DestroyAfter(s, box);
}

// Three balloons pop 0.2 s after the pass.
void PopBalloon(BaseBox* box) {
    eng::Node* node = box->GetNode();
    eng::Sequence s = eng::Tweens::NewSequence();
    s.AppendInterval(0.2f);
    s.Append(eng::Tweens::ScaleTo(node, 1.2f, 0.1f));
    s.Append(eng::Tweens::ScaleTo(node, 0.0f, 0.1f));
    DestroyAfter(s, box);
}

void RemoveBubbleOverlay(BaseBox& box) {
    box.m_isBubble = false;
    if (eng::Image* overlay = box.m_rubber.Get()) {
        if (eng::Node* n = overlay->GetNode()) n->SetActive(false);
    }
}

// m3sim counter: the pieces standing on the board.
int PiecesOnBoard(const GameControl& gc) {
    int n = 0;
    for (int x = 0; x < std::min(gc.Row_InMap, kBoardMax); ++x) {
        for (int y = 0; y < std::min(gc.Col_InMap, kBoardMax); ++y) n += gc.Box_Arr[x][y] ? 1 : 0;
    }
    return n;
}

}  // namespace

void GameControl::ResetStatus() {
    const int w = std::min(Row_InMap, kBoardMax);
    const int h = std::min(Col_InMap, kBoardMax);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            Status_Arr[x][y] = _Available_;
            ObsStatus_Arr[x][y] = _Available_;
        }
    }
}

void GameControl::DoClear() {
    if (gameFinish->isSkip) return;
    ShowTipTime = 100;
    const int piecesBefore = PiecesOnBoard(*this);  // m3sim counter

    const int w = std::min(Row_InMap, kBoardMax);
    const int h = std::min(Col_InMap, kBoardMax);

    // Matched runs slide into the cells where their specials form.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!Box_Arr[x][y] || Status_Arr[x][y] <= _Prepare_To_Clear_) continue;
            if (Status_Arr[x][y] == __Create_Fly_Clear) {
                gameMatch->ContractS(x, y);
            } else {
                gameMatch->ContractX(x, y);
                gameMatch->ContractY(x, y);
            }
        }
    }

    const float specials = gameClear->DoSpecial();
    gameDoObj->DoCage();
    gameDoObj->DoFloor();
    gameDoObj->DoObstacle();
    gameDoObj->DoIce();
    float next = std::max(specials, m_clearTime);
    m_clearTime = -1;
    gameDoObj->DoGrass();
    float end = kPassEnd;

    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            BaseBox* box = Box_Arr[x][y].Get();
            if (!box) continue;
            int& status = Status_Arr[x][y];
            if (box->m_kind == BaseBox::kTimeBomb) {
                status = _Available_;
                continue;
            }
            if (box->m_specialType != SpecialType::No_Clear) continue;

            if (status == _Prepare_To_Clear_) {
                m_energy += kEnergyPerPiece;
                SetEnergy();
                if (box->m_isBubble) {
                    PlayEffect("m_bubble");
                    gameAction->CollectTarget(x, y, 18);
                }
                const bool taken = CollectPieceGoal(*this, x, y, *box, next);
                box->StopMove();
                const bool burst = !taken && box->m_type <= 6;
                if (burst) gameAction->BoxAction(x, y, box->m_type);
                RemovePiece(box, burst);
                Box_Arr[x][y].Reset();
                status = _Available_;
            } else if (status > _Prepare_To_Clear_ && status <= __Create_Qiu_Clear_) {
                m_energy += kEnergyPerPiece;
                if (box->m_isBubble) {
                    RemoveBubbleOverlay(*box);
                    PlayEffect("m_bubble");
                    gameAction->CollectTarget(x, y, 18);
                }
                CollectPieceGoal(*this, x, y, *box, next);
                if (status == __Create_Qiu_Clear_) {
                    box->StopMove();
                    PopBalloon(box);
                    Box_Arr[x][y].Reset();
                    status = _Available_;
                } else {
                    // The piece keeps no colour as a special: its colour goes back to the pool.
                    if (box->m_type > 0) RecoverBoxType(box->m_type);
                    gameMatch->MakeCombine(x, y, status);
                    status = _Build_Special_;
                }
                end = kPassEndSpecial;
            }
        }
    }
    SetEnergy();
    m_simCounters.cleared += piecesBefore - PiecesOnBoard(*this);

    if (next > 0) {
        m_fillNum += 1;
        eng::Tweens::DelayedCall(next, [this] {
            m_fillNum -= 1;
            DoClear();
        }).SetTarget(this);
        return;
    }
    if (m_fillNum == 0) AudioManger::getInstance().PlayMatchSound(m_combo);
    m_fillNum += 1;
    eng::Tweens::DelayedCall(end, [this] {
        const int waiting = m_fillNum;
        m_fillNum -= 1;
        if (waiting == 1) {
            ResetStatus();
            gameDown->FillBox();
        }
    }).SetTarget(this);
}
