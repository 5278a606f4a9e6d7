// The fly: a special that clears its neighbours and sends a flying piece to a
// cell serving an open goal, and the energy fly of a full meter. Flies in the
// air (m_flyCount) hold back the end-of-turn checks; each landing starts a
// clear pass of its own. FlySearch_Arr counts the flies heading to each cell
// so that the next fly prefers another one.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_guide.h"
#include "game/match3/obstacle.h"

namespace {

constexpr float kTakeOffDelay = 0.1f;
constexpr float kFlyBase = 0.8f;       // the path's time for a fly to its own cell ...
constexpr float kFlyPerCell = 0.075f;  // ... and per cell of distance
constexpr float kFlyShrink = 0.2f;     // the shrink after the path
constexpr float kSwing = 300;          // how far the fly swings out first
constexpr float kEnergyGrow = 0.2f;
constexpr float kEnergyPath = 1.0f;
const eng::Vec2 kEnergyStart{-530, -196};  // beside the energy meter, on the reference canvas

// What a landing fly carries (the `eff` of MatchFly).
constexpr int kCarriesRow = 5;
constexpr int kCarriesCol = 6;
constexpr int kCarriesArea = 7;

eng::Node* MakeAt(GameControl& gc, const char* path, eng::Vec3 at) {
    eng::Node* node = eng::PrefabRef(path).Instantiate(gc.m_actionRoot.Get());
    if (node) node->SetLocalPosition(at);
    return node;
}

void DestroyNode(const eng::Handle<eng::Node>& node) {
    if (eng::Node* n = node.Get()) eng::Destroy(n);
}

bool IsDuck(const GameControl& gc, int x, int y) {
    const BaseBox* box = gc.Box_Arr[x][y].Get();
    return box && box->m_kind == BaseBox::kDuck;
}

// The target cell's piece is held in place while a fly heads to it.
eng::Handle<BaseBox> AimAt(GameControl& gc, int x, int y) {
    BaseBox* box = gc.Box_Arr[x][y].Get();
    if (box) box->m_aim = true;
    return box;
}

// At landing the aim ends, on the piece aimed at (should it have left) and on
// whatever stands on the cell now.
void EndAim(GameControl& gc, const eng::Handle<BaseBox>& aimed, int x, int y) {
    if (BaseBox* box = aimed.Get()) box->m_aim = false;
    if (BaseBox* box = gc.Box_Arr[x][y].Get()) box->m_aim = false;
}

}  // namespace

void GameClear::MatchFly(int r, int c, int eff) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    const bool hasGrass = gc.GrassBg_Arr[r][c];
    const int around[4][2] = {{r + 1, c}, {r, c + 1}, {r - 1, c}, {r, c - 1}};
    for (const auto& cell : around) MarkAvail(cell[0], cell[1], 0);
    gc.gameAction->FlyAction(r, c);
    PlayEffect("rookie_fly");
    if (hasGrass) {
        for (const auto& cell : around) gc.gameDoObj->SetGrassBg(cell[0], cell[1]);
    }
    gc.m_flyCount += 1;
    // The target is chosen at take-off, once the launching pass's blasts have marked their cells.
    eng::Tweens::DelayedCall(kTakeOffDelay, [this, r, c, eff, hasGrass] {
        TakeOff(r, c, eff, hasGrass);
    }).SetTarget(&gc);
}

void GameClear::TakeOff(int r, int c, int eff, bool hasGrass) {
    GameControl& gc = *gameControl;
    const eng::Vec2 target = SearchTarget(hasGrass);
    const int tx = static_cast<int>(target.x);
    const int ty = static_cast<int>(target.y);
    if (!gc.InBoard(tx, ty)) {
        // A board without a playable cell: the fly is spent where it stands.
        gc.m_flyCount -= 1;
        gc.DoClear();
        return;
    }
    gc.FlySearch_Arr[tx][ty] += 1;

    const eng::Vec3 p0 = gc.GetPoint(r, c);
    const eng::Vec3 end = gc.GetPoint(tx, ty) + eng::Vec3{2, -2, 0};
    const float sx = r > tx ? kSwing : -kSwing;
    const float sy = c > ty ? kSwing : -kSwing;
    const float cells = std::sqrt(static_cast<float>((tx - r) * (tx - r) + (ty - c) * (ty - c)));
    const float pathTime = kFlyBase + kFlyPerCell * cells;

    const eng::Handle<eng::Node> fly = MakeAt(gc, "m3game/effect/fly/flyBox", p0);
    const eng::Handle<BaseBox> aimed = AimAt(gc, tx, ty);
    const eng::Handle<eng::Node> ring = MakeAt(gc, "m3game/effect/select/quan", gc.GetPoint(tx, ty));

    if (eng::Node* node = fly.Get()) {
        eng::PathOptions options;
        options.faceTravel = true;
        options.lookAhead = 0.01f;
        const auto path = eng::BezierPath::Cubic(p0 + eng::Vec3{sx, sy, 0}, p0 + eng::Vec3{sx, -sy, 0}, end);
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::PathLocal(node, path, pathTime, options))
            .Append(eng::Tweens::ScaleTo(node, 0.0f, kFlyShrink))
            .SetEase(eng::Ease::InSine)
            .SetTarget(node);
    }
    // The landing is timed by the level, not by the fly's picture, so that a
    // fly whose picture failed still lands and releases the turn.
    eng::Tweens::DelayedCall(pathTime + kFlyShrink, [this, fly, ring, aimed, tx, ty, eff, hasGrass] {
        GameControl& g = *gameControl;
        DestroyNode(fly);
        DestroyNode(ring);
        g.FlySearch_Arr[tx][ty] -= 1;
        g.m_flyCount -= 1;
        g.gameAction->FlySpark(tx, ty);
        EndAim(g, aimed, tx, ty);
        if (hasGrass) g.gameDoObj->SetGrassBg(tx, ty);
        switch (eff) {
            case kCarriesRow:
                MatchRow(tx, ty, true);
                PlayEffect("hengshu");
                break;
            case kCarriesCol:
                MatchCol(tx, ty, true);
                PlayEffect("hengshu");
                break;
            case kCarriesArea:
                MatchArea(tx, ty);
                PlayEffect("bomb");
                break;
            case 0:
                PlayEffect("game_fly_end");
                MarkAvail(tx, ty, 0);
                break;
            default: break;
        }
        g.DoClear();
    }).SetTarget(&gc);
}

eng::Vec2 GameClear::SearchTarget(bool hasGrass) {
    GameControl& gc = *gameControl;
    std::vector<eng::Vec2> cells;
    const int goals = std::min<int>(
        {gc.m_targetNum, static_cast<int>(gc.m_collectTargets.size()), static_cast<int>(gc.m_targetCounts.size())});
    for (int i = 0; i < goals; ++i) {
        const int type = gc.m_collectTargets[static_cast<size_t>(i)].type;
        if (gc.m_targetCounts[static_cast<size_t>(i)] <= 0 || (type == 10 && !hasGrass)) continue;
        const std::vector<eng::Vec2> more = SearchTarget(type);
        cells.insert(cells.end(), more.begin(), more.end());
    }
    if (cells.empty()) cells = SearchTarget(0);
    if (cells.empty()) return {-1, -1};
    return cells[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(cells.size())))];
}

std::vector<eng::Vec2> GameClear::SearchTarget(int target) {
    GameControl& gc = *gameControl;
    std::vector<eng::Vec2> cells;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            const Obstacle* obstacle = gc.Obstacle_Arr[x][y].Get();
            const bool free = gc.FlySearch_Arr[x][y] == 0;
            const bool hitReady = gc.ObsStatus_Arr[x][y] == 1;
            bool take = false;
            switch (target) {
                case 0: take = gc.ChessBoard_Arr[x][y] == 0; break;
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                case 6: take = box && box->m_type == target && free; break;
                case 7: take = box && box->m_type == 8 && box->m_kind == BaseBox::kColour && free; break;
                case 8:
                    take = obstacle && obstacle->m_kind == Obstacle::kCartonOrLamp && obstacle->m_type == 1 && free;
                    break;
                case 9: take = gc.Floor_Arr[x][y] && free && !IsDuck(gc, x, y); break;
                case 10: take = gc.ChessBoard_Arr[x][y] == 0 && !gc.GrassBg_Arr[x][y] && free; break;
                case 11: take = box && box->m_kind == BaseBox::kBalloon && free; break;
                case 12: take = box && box->m_kind == BaseBox::kSoup && (hitReady || box->rubberLv >= 2); break;
                case 13:
                    if (IsDuck(gc, x, y)) {
                        const std::vector<eng::Vec2> under = SearchDuck(x, y);
                        cells.insert(cells.end(), under.begin(), under.end());
                    }
                    break;
                case 14:
                case 21:
                    take = obstacle && obstacle->m_kind == Obstacle::kBig &&
                        (obstacle->m_type == 1 || obstacle->m_type == 2) && (hitReady || obstacle->m_level >= 2);
                    break;
                case 15: take = box && box->m_kind == BaseBox::kJelly; break;
                case 16: take = obstacle && obstacle->m_kind == Obstacle::kBreadMachine && hitReady; break;
                case 17:
                    take = obstacle && obstacle->m_kind == Obstacle::kCartonOrLamp && obstacle->m_type == 2 && free;
                    break;
                case 18: take = box && box->m_isBubble && free; break;
                case 19: take = box && box->m_kind == BaseBox::kStone && free; break;
                case 20: take = gc.OilBg_Arr[x][y] && free && !IsDuck(gc, x, y); break;
                case 22: take = obstacle && obstacle->m_kind == Obstacle::kJewelry && free; break;
                default: break;  // flowerpots and unknown goals offer no cell of their own
            }
            if (take) cells.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
    }
    return cells;
}

std::vector<eng::Vec2> GameClear::SearchDuck(int r, int c) {
    GameControl& gc = *gameControl;
    std::vector<eng::Vec2> cells;
    if (!gc.InBoard(r, c) || c == 0) return cells;
    // What stands under the duck first; else any playable cell under it.
    for (int y = 0; y < c; ++y) {
        if (gc.Obstacle_Arr[r][y] && gc.ObsStatus_Arr[r][y] == 1) {
            cells.push_back({static_cast<float>(r), static_cast<float>(y)});
        }
    }
    if (!cells.empty()) return cells;
    for (int y = 0; y < c; ++y) {
        if (gc.ChessBoard_Arr[r][y] == 0 && gc.ObsStatus_Arr[r][y] == 1) {
            cells.push_back({static_cast<float>(r), static_cast<float>(y)});
        }
    }
    return cells;
}

void GameClear::FlyEnergy() {
    GameControl& gc = *gameControl;
    bool hasGrass = false;
    for (const Target& goal : gc.m_collectTargets) hasGrass = hasGrass || goal.type == 10;

    const eng::Vec2 target = SearchTarget(hasGrass);
    const int tx = static_cast<int>(target.x);
    const int ty = static_cast<int>(target.y);
    eng::LogDebug("energy fly released");
    gc.ResetEnergy();
    if (!gc.InBoard(tx, ty)) return;  // no playable cell to fly to

    const eng::Vec3 to = gc.GetPoint(tx, ty);
    const eng::Vec3 start = gc.gameGuide->GetActualPoint(kEnergyStart);
    PlayEffect("m_energy");
    const eng::Handle<eng::Node> fly = MakeAt(gc, "m3game/effect/fly/flyBox2", start);
    const eng::Handle<BaseBox> aimed = AimAt(gc, tx, ty);
    const eng::Handle<eng::Node> ring = MakeAt(gc, "m3game/effect/select/quan", to);
    gc.m_flyCount += 1;
    // The meter usually fills up after the board has settled: no swap may run
    // into the landing's clear pass and refill. The settle after it opens the
    // input again (it waits for every fly to land).
    gc.ControlTouch = false;
    gc.StopTipAction();
    if (eng::Node* shown = gc.m_timeFlyObj.Get()) shown->SetActive(false);

    if (eng::Node* node = fly.Get()) {
        eng::Tweens::RotateBy(node, -2880, 2.0f);
        const auto path = eng::BezierPath::Cubic(start + eng::Vec3{-200, -200, 0}, start + eng::Vec3{0, 600, 0}, to);
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::ScaleTo(node, 2.0f, kEnergyGrow))
            .Append(eng::Tweens::PathLocal(node, path, kEnergyPath).SetEase(eng::Ease::InSine))
            .Insert(0.8f, eng::Tweens::ScaleTo(node, 1.5f, 0.4f))
            .SetTarget(node);
    }
    eng::Tweens::DelayedCall(kEnergyGrow + kEnergyPath, [this, fly, ring, aimed, tx, ty, hasGrass] {
        GameControl& g = *gameControl;
        if (eng::Node* shown = g.m_timeFlyObj.Get()) shown->SetActive(true);
        g.m_flyCount -= 1;
        DestroyNode(fly);
        DestroyNode(ring);
        g.gameAction->FlySpark(tx, ty);
        EndAim(g, aimed, tx, ty);
        if (hasGrass) g.gameDoObj->SetGrassBg(tx, ty);
        MarkAvail(tx, ty, 0);
        g.DoClear();
    }).SetTarget(&gc);
}
