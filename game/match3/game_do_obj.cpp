// The hits of a clear pass on everything that is not a plain colour piece:
// cages, sand floors and oil, bubble covers, the obstacles, ice, rubber and
// the non-colour pieces, then grass; and the ducks that leave at their exits.
//
// What a hit writes back into the cell decides how often the object can be
// hit before the statuses are reset ahead of the next refill: covers and
// obstacles leave status 0 (one hit per clear cycle), cages, ice, rubber and
// the non-colour pieces leave status 1 (one hit per pass). The grids change at
// once; shrinks, the grass redraw and the duck refill follow in tweens.
#include "game/match3/game_do_obj.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_down.h"
#include "game/match3/map_ground.h"
#include "game/match3/obstacle.h"

namespace {

// Goal types claimed here.
constexpr int kGoalBottle = 7;
constexpr int kGoalCarton = 8;
constexpr int kGoalSand = 9;
constexpr int kGoalGrass = 10;
constexpr int kGoalSoup = 12;
constexpr int kGoalDuck = 13;
constexpr int kGoalCake = 14;
constexpr int kGoalJelly = 15;
constexpr int kGoalBread = 16;
constexpr int kGoalLamp = 17;
constexpr int kGoalBubble = 18;
constexpr int kGoalStone = 19;
constexpr int kGoalOil = 20;
constexpr int kGoalCloth = 21;
constexpr int kGoalJewelry = 22;
constexpr int kGoalFlowerpot = 23;

constexpr float kShrink = 0.1f;          // a removed object shrinks away in this time
constexpr float kLateShrink = 0.2f;      // ... a freed soup or a burst grass bag
constexpr float kSoupDelay = 0.1f;       // a freed soup waits this long first
constexpr float kSecondPassWait = 0.3f;  // the next pass waits for a bag's row and column
constexpr float kJumpDelay = 0.1f;       // a gift box throws its special this late
constexpr float kRedrawDelay = 0.2f;     // the grass outline follows new grass
constexpr float kDuckRefill = 0.2f;      // the refill after a duck left

// Shrinks a removed object's screen object to 0 after `delay`, then destroys it;
// the tween belongs to the object, so it dies with it.
void ShrinkAway(eng::Node* node, float duration, float delay = 0) {
    if (!node) return;
    const eng::Handle<eng::Node> handle = node;
    eng::Sequence s = eng::Tweens::NewSequence();
    if (delay > 0) s.AppendInterval(delay);
    s.Append(eng::Tweens::ScaleTo(node, 0.0f, duration));
    s.AppendCallback([handle] {
        if (eng::Node* n = handle.Get()) eng::Destroy(n);
    });
    s.SetTarget(node);
}

// Takes a piece out of the grid at once; it stops falling and shrinks away.
void RemovePiece(GameControl& gc, int r, int c, float duration = kShrink, float delay = 0) {
    BaseBox* box = gc.Box_Arr[r][c].Get();
    gc.Box_Arr[r][c].Reset();
    if (!box) return;
    box->StopMove();
    ShrinkAway(box->GetNode(), duration, delay);
}

// Takes an obstacle out of every cell it stands in (four for a 2 x 2 one).
void RemoveObstacle(GameControl& gc, Obstacle* obstacle) {
    if (!obstacle) return;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            if (gc.Obstacle_Arr[x][y].Get() == obstacle) gc.Obstacle_Arr[x][y].Reset();
        }
    }
    ShrinkAway(obstacle->GetNode(), kShrink);
}

template <class T>
void RemoveCover(eng::Handle<T>& cell) {
    T* cover = cell.Get();
    cell.Reset();
    if (cover) ShrinkAway(cover->GetNode(), kShrink);
}

bool IsMarked(const GameControl& gc, int r, int c) {
    return gc.ObsStatus_Arr[r][c] == 3;
}

}  // namespace

// --- cages ------------------------------------------------------------------------------------

void GameDoObj::DoCage() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            if (gc.Cage_Arr[x][y]) ClearCage(x, y);
        }
    }
}

// The cage takes the whole hit: the piece, its ice and the floor under it stay
// this pass.
void GameDoObj::ClearCage(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    if (gc.Status_Arr[r][c] <= GameControl::_Build_Special_ && !IsMarked(gc, r, c)) return;
    if (Cage* cage = gc.Cage_Arr[r][c].Get()) {
        cage->m_level -= 1;
        gc.gameAction->CageAction(r, c);
        PlayEffect("m_cage");
        if (cage->m_level <= 0) {
            RemoveCover(gc.Cage_Arr[r][c]);
        } else {
            cage->SetLevel();
        }
    }
    gc.Status_Arr[r][c] = GameControl::_Available_;
    gc.ObsStatus_Arr[r][c] = 1;
}

// --- sand floors and oil -------------------------------------------------------------------------

void GameDoObj::DoFloor() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) ClearFloor(x, y);
    }
}

void GameDoObj::ClearFloor(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    if (gc.Status_Arr[r][c] < GameControl::_Prepare_To_Clear_ || gc.Cage_Arr[r][c]) return;
    if (Floor* floor = gc.Floor_Arr[r][c].Get(); floor && floor->m_type == 1) {
        floor->m_level -= 1;
        PlayEffect("m_sand");
        gc.gameAction->FloorAction(r, c);
        if (floor->m_level <= 0) {
            gc.gameAction->CollectTarget(r, c, kGoalSand);
            RemoveCover(gc.Floor_Arr[r][c]);
        } else {
            floor->SetLevel();
        }
    }
    if (gc.OilBg_Arr[r][c]) {
        PlayEffect("m_sand");
        gc.gameAction->OilAction(r, c);
        gc.OilBg_Arr[r][c] = false;
        DoOil();
        JihuoOilBorad();
        gc.isExtendOil = false;
    }
    // A mark on a cell whose piece has already gone (drawn into a special,
    // or cleared earlier in the cycle) is spent here: nothing else reads it,
    // and left in place it would hit the floor again in every later pass.
    if (!gc.Box_Arr[r][c]) gc.Status_Arr[r][c] = GameControl::_Available_;
}

void GameDoObj::DoOil() {
    GameControl& gc = *gameControl;
    int oil = 0;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) oil += gc.OilBg_Arr[x][y] ? 1 : 0;
    }
    const int goals = std::min<int>({gc.m_targetNum, static_cast<int>(gc.m_collectTargets.size()), 2});
    for (int i = 0; i < goals; ++i) {
        if (gc.m_collectTargets[i].type != kGoalOil || gc.m_targetCounts[i] <= 0) continue;
        gc.m_targetCounts[i] = oil;
        gc.m_targetCounts2[i] = oil;
        eng::Text* text = i < static_cast<int>(gc.m_targeText.size()) ? gc.m_targeText[i].Get() : nullptr;
        if (text) text->SetText(std::to_string(oil));
        if (oil == 0) {
            PlayEffect("game_target_complete");
            if (text && text->GetNode()) text->GetNode()->SetActive(false);
            gc.gameAction->DaGouAction(i);
        }
    }
}

// --- bubble covers and obstacles ----------------------------------------------------------------

void GameDoObj::DoObstacle() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            if (!IsMarked(gc, x, y)) continue;
            if (gc.PaoPao_Arr[x][y]) {
                ClearPaoPao(x, y);
            } else if (gc.Obstacle_Arr[x][y]) {
                ClearObstacle(x, y);
            }
        }
    }
}

// The cover shields its piece: the cell takes no further mark this cycle.
void GameDoObj::ClearPaoPao(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    if (PaoPao* cover = gc.PaoPao_Arr[r][c].Get()) {
        cover->m_level -= 1;
        gc.gameAction->ObstacleAction(r, c, 1);
        PlayEffect("m_wood");
        if (cover->m_level <= 0) {
            RemoveCover(gc.PaoPao_Arr[r][c]);
        } else {
            cover->SetLevel();
        }
    }
    gc.ObsStatus_Arr[r][c] = 1;
    gc.Status_Arr[r][c] = GameControl::_Disabled_;
}

void GameDoObj::ClearObstacle(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    GameAction& action = *gc.gameAction;
    Obstacle* obs = gc.Obstacle_Arr[r][c].Get();
    if (obs) {
        switch (obs->m_kind) {
            case Obstacle::kBig: {
                // One hit per refill for all four cells: the re-arming comes after the refill.
                auto* big = dynamic_cast<BigObstacle*>(obs);
                if (!big || !big->m_can) break;
                big->m_can = false;
                if (big->m_type == 1) {
                    big->m_level -= 1;
                    big->SetLevel();
                    PlayEffect("m_cake");
                    action.CollectTarget(r, c, kGoalCake);
                    if (big->m_level < 1) RemoveObstacle(gc, big);
                } else if (big->m_type == 2) {
                    big->m_level -= 1;
                    big->SetCloth();
                    action.CollectTarget(r, c, kGoalCloth);
                    if (big->m_level < 1) RemoveObstacle(gc, big);
                } else if (big->m_type == 3) {
                    big->m_level += 1;
                    big->DoBubbleMachine();
                    PlayEffect("m_bubble_machine");
                    if (big->m_level >= 3) {
                        big->ClearBubbleMachine();
                        DoBubbleMachine(r, c);
                    }
                }
                break;
            }
            case Obstacle::kBreadMachine:
                action.WashingAction(r, c);
                action.CollectTarget(r, c, kGoalBread);
                PlayEffect("m_washing");
                break;
            case Obstacle::kToyBox:
                action.GiftTonyAction(r, c, obs->m_level);
                obs->m_level -= 1;
                obs->DoToyBox();
                PlayEffect("m_giftbox");
                if (obs->m_level <= 0) {
                    RemoveObstacle(gc, obs);
                    // The duck inside takes the box's cell.
                    if (!gc.Box_Arr[r][c]) {
                        if (BaseBox* duck = gc.m_baseBox.Instantiate<BaseBox>(gc.GetNode())) {
                            duck->GetNode()->SetLocalPosition(gc.GetPoint(r, c));
                            gc.Box_Arr[r][c] = duck;
                            duck->InitDuck(r, c, 0);
                        }
                    }
                }
                break;
            case Obstacle::kGiftBox:
                PlayEffect("m_giftbox");
                obs->m_level -= 1;
                obs->DoGiftBox();
                action.GiftBoxAction(r, c);
                if (obs->m_level <= 0) {
                    RemoveObstacle(gc, obs);
                    eng::Tweens::DelayedCall(kJumpDelay, [this, r, c] { JumpSpecial(r, c); }).SetTarget(&gc);
                    gc.m_clearTime = std::max(gc.m_clearTime, kSecondPassWait);
                }
                break;
            case Obstacle::kIceMachine: break;
            case Obstacle::kJewelry:
                PlayEffect("m_jerry1");
                obs->m_level -= 1;
                obs->DoJewelry();
                obs->m_can = true;  // hit this turn: it does not grow back
                if (obs->m_level <= 0) {
                    action.CollectTarget(r, c, kGoalJewelry);
                    RemoveObstacle(gc, obs);
                }
                break;
            case Obstacle::kColorCorton:
                PlayEffect("m_wood");
                obs->m_level -= 1;
                if (obs->m_level <= 0) {
                    RemoveObstacle(gc, obs);
                } else {
                    obs->DoColorCorton();
                }
                break;
            case Obstacle::kFlowerpot:
                PlayEffect("m_wood");
                if (obs->m_level >= 2) {
                    obs->m_level -= 1;
                    obs->DoFlowerpot();
                }
                if (obs->m_level < 2) DoFlowerpot();
                break;
            default:  // carton, lamp, and any unknown kind made like them
                obs->m_level -= 1;
                PlayEffect(obs->m_type == 1 ? "m_wood" : "m_dengpao");
                if (obs->m_level < 1) {
                    if (obs->m_type == 1) {
                        // Without a carton goal the carton bursts where it stood.
                        if (!action.CollectTarget(r, c, kGoalCarton)) action.ObstacleAction(r, c, 1);
                    } else if (obs->m_type == 2) {
                        action.CollectTarget(r, c, kGoalLamp);
                    }
                    RemoveObstacle(gc, obs);
                } else {
                    obs->SetLevel();
                    action.ObstacleAction(r, c, obs->m_type);
                }
                break;
        }
    }
    gc.ObsStatus_Arr[r][c] = 1;
    gc.Status_Arr[r][c] = GameControl::_Disabled_;
}

void GameDoObj::DoFlowerpot() {
    GameControl& gc = *gameControl;
    std::vector<std::pair<int, int>> pots;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            const Obstacle* obs = gc.Obstacle_Arr[x][y].Get();
            if (!obs || obs->m_kind != Obstacle::kFlowerpot) continue;
            if (obs->m_level > 1) return;
            pots.emplace_back(x, y);
        }
    }
    for (const auto& [x, y] : pots) {
        gc.gameAction->CollectTarget(x, y, kGoalFlowerpot);
        RemoveObstacle(gc, gc.Obstacle_Arr[x][y].Get());
    }
}

// --- ice, rubber and the non-colour pieces ------------------------------------------------------

void GameDoObj::DoIce() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box) continue;
            if (box->iceLv > 0) {
                ClearIce(x, y);
            } else if (box->rubberLv > 0 || box->m_type == 8 || box->m_kind == BaseBox::kStone) {
                ClearRubber(x, y);
            }
        }
    }
}

// The ice takes the hit and the piece stays, so no special forms on an iced
// build cell either.
void GameDoObj::ClearIce(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    BaseBox* box = gc.Box_Arr[r][c].Get();
    // A non-colour piece is never marked for clearing, only hit: its hit mark
    // breaks its ice, or an iced bottle could never be reached.
    const bool hitNonColour = box && box->m_type >= 8 && IsMarked(gc, r, c);
    if (gc.Status_Arr[r][c] < GameControl::_Prepare_To_Clear_ && !hitNonColour) return;
    if (box && box->iceLv > 0) {
        gc.gameAction->IceAction(r, c);
        box->iceLv -= 1;
        box->SetIce(box->iceLv);
        PlayEffect("m_ice");
    }
    gc.Status_Arr[r][c] = GameControl::_Available_;
    if (hitNonColour) gc.ObsStatus_Arr[r][c] = 1;
}

void GameDoObj::ClearRubber(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    if (!IsMarked(gc, r, c) && gc.Status_Arr[r][c] != GameControl::_Prepare_To_Clear_) return;
    GameAction& action = *gc.gameAction;
    BaseBox* box = gc.Box_Arr[r][c].Get();
    if (box && box->rubberLv > 0) {
        box->rubberLv -= 1;
        box->SetRubber(box->rubberLv);
        PlayEffect("m_rubber");
        action.RubberAction(r, c);
        if (box->rubberLv == 0 && box->m_kind == BaseBox::kSoup) {
            action.CollectTarget(r, c, kGoalSoup);
            RemovePiece(gc, r, c, kLateShrink, kSoupDelay);
        }
    } else if (box && box->m_type == 8) {
        switch (box->m_kind) {
            case BaseBox::kColour:  // bottle
                if (box->m_isBubble) {
                    PlayEffect("m_bubble");
                    action.CollectTarget(r, c, kGoalBubble);
                }
                PlayEffect("m_pingzi");
                action.CollectTarget(r, c, kGoalBottle);
                RemovePiece(gc, r, c);
                break;
            case BaseBox::kJelly:
                box->m_level -= 1;
                box->SetJelly();
                PlayEffect("m_jelly");
                if (box->m_level <= 0) {
                    if (box->m_isBubble) action.CollectTarget(r, c, kGoalBubble);
                    action.CollectTarget(r, c, kGoalJelly);
                    RemovePiece(gc, r, c);
                } else {
                    action.DoFengShanAction(r, c);
                }
                break;
            case BaseBox::kGrassBag:
                box->m_level -= 1;
                box->SetBagLevel();
                PlayEffect("m_grassbag");
                if (box->m_level <= 0) {
                    RemovePiece(gc, r, c, kLateShrink);
                    gc.GrassBg_Arr[r][c] = true;
                    gc.gameClear->MatchColRowBag(r, c);
                    gc.m_clearTime = std::max(gc.m_clearTime, kSecondPassWait);
                }
                break;
            default:  // soup without rubber, duck: a hit does nothing
                break;
        }
    } else if (box && box->m_kind == BaseBox::kStone) {
        box->m_level -= 1;
        box->SetStone();
        action.ChocolateAction(r, c);
        PlayEffect("m_stone");
        if (box->m_level <= 0) {
            if (box->m_isBubble) {
                PlayEffect("m_bubble");
                action.CollectTarget(r, c, kGoalBubble);
            }
            if (box->m_type == 2) action.CollectTarget(r, c, kGoalStone);
            RemovePiece(gc, r, c);
        }
    }
    gc.Status_Arr[r][c] = GameControl::_Available_;
    gc.ObsStatus_Arr[r][c] = 1;
}

// --- grass ------------------------------------------------------------------------------------------

void GameDoObj::SetGrassBg(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    if (gc.PaoPao_Arr[r][c] || gc.Obstacle_Arr[r][c]) return;
    if (const Cage* cage = gc.Cage_Arr[r][c].Get(); cage && cage->m_level > 0) return;
    if (const BaseBox* box = gc.Box_Arr[r][c].Get(); box && (box->rubberLv > 0 || box->iceLv > 0)) return;
    if (gc.ChessBoard_Arr[r][c] != 0) return;
    gc.GrassBg_Arr[r][c] = true;
}

void GameDoObj::DoGrass() {
    GameControl& gc = *gameControl;
    bool grew = false;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            if (!gc.GrassBg_Arr[x][y] || gc.ChessBoard_Arr[x][y] != 0 || gc.GrassSp_Arr[x][y]) continue;
            if (gc.Cage_Arr[x][y]) continue;
            gc.GrassSp_Arr[x][y] = true;
            PlayEffect("grass");
            gc.gameAction->CollectTarget(x, y, kGoalGrass);
            gc.gameAction->GrassAction(x, y);
            grew = true;
        }
    }
    if (grew) eng::Tweens::DelayedCall(kRedrawDelay, [this] { JihuoBorad(); }).SetTarget(&gc);
}

void GameDoObj::JihuoBorad() {
    GameControl& gc = *gameControl;
    if (MapGround* layer = gc.m_grassLayer.Get()) layer->JihuoBorad(gc.Row_InMap, gc.Col_InMap, gc.GrassBg_Arr);
}

void GameDoObj::JihuoOilBorad() {
    GameControl& gc = *gameControl;
    if (MapGround* layer = gc.m_grassLayer.Get()) layer->JihuoBorad(gc.Row_InMap, gc.Col_InMap, gc.OilBg_Arr);
}

// --- ducks ----------------------------------------------------------------------------------------------

bool GameDoObj::DoDuck() {
    GameControl& gc = *gameControl;
    bool left = false;
    for (int x = 0; x < gc.BoardWidth(); ++x) {
        for (int y = 0; y < gc.BoardHeight(); ++y) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || box->m_kind != BaseBox::kDuck || gc.NutEnd_Arr[x][y] != 1) continue;
            PlayEffect("m_duck");
            // The goal's icon copies the duck, so it is claimed while the duck still stands here.
            gc.gameAction->CollectTarget(x, y, kGoalDuck);
            RemovePiece(gc, x, y);
            gc.Status_Arr[x][y] = GameControl::_Available_;
            left = true;
        }
    }
    // Inside a cascade the refill finds the clear cycle running and leaves
    // the hole to the cycle's own refill.
    if (left) eng::Tweens::DelayedCall(kDuckRefill, [&gc] { gc.gameDown->FillBox(); }).SetTarget(&gc);
    return left;
}
