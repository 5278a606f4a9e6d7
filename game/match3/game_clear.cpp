// Clear marking and the single specials: which cells a blast marks, when a
// marked special goes off and how long the clear pass waits for it.
#include "game/match3/game_clear.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_match.h"
#include "game/match3/obstacle.h"

namespace {

constexpr float kBlastDelay = 0.1f;      // a special goes off this long after its pass
constexpr float kLineWait = 0.2f;        // the wait of a line, area or fly special
constexpr float kBalloonWait = 0.3f;     // the wait of a balloon
constexpr float kColorBase = 0.8f;       // the colour blast's wait: base ...
constexpr float kColorPerPiece = 0.06f;  // ... and per piece hit

// Runs `fn` after `delay` seconds for as long as the level lives.
void After(GameControl& gc, float delay, std::function<void()> fn) {
    eng::Tweens::DelayedCall(delay, std::move(fn)).SetTarget(&gc);
}

// An effect template made under the effect root at the centre of (r, c); null, logged, when it does not load.
eng::Node* MakeEffect(GameControl& gc, const char* path, int r, int c) {
    eng::Node* node = eng::PrefabRef(path).Instantiate(gc.m_actionRoot.Get());
    if (node) node->SetLocalPosition(gc.GetPoint(r, c));
    return node;
}

void DestroyNode(const eng::Handle<eng::Node>& node) {
    if (eng::Node* n = node.Get()) eng::Destroy(n);
}

}  // namespace

void GameClear::MarkAvail(int r, int c, int /*level*/) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    int& status = gc.Status_Arr[r][c];
    if (status == GameControl::_Available_) {
        const BaseBox* box = gc.Box_Arr[r][c].Get();
        if (gc.Obstacle_Arr[r][c] || gc.PaoPao_Arr[r][c] || (box && box->m_type >= 8)) {
            gc.ObsStatus_Arr[r][c] = 3;
        } else {
            status = GameControl::_Prepare_To_Clear_;
        }
    } else if (status == GameControl::_Build_Special_) {
        // The forming special is not set off by the first blast that reaches it.
        status = GameControl::_Available_;
    }
}

float GameClear::DoSpecial() {
    GameControl& gc = *gameControl;
    float wait = -1;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || gc.Cage_Arr[x][y] || box->iceLv > 0 || box->rubberLv > 0) continue;
            if (gc.Status_Arr[x][y] < GameControl::_Prepare_To_Clear_) continue;

            const SpecialType special = box->m_specialType;
            if (special != SpecialType::No_Clear) {
                gc.gameAction->CoinAtion(x, y);
                gc.m_simCounters.specialsFired += 1;
                switch (special) {
                    case SpecialType::Col_Clear:
                        After(gc, kBlastDelay, [this, x, y] {
                            MatchCol(x, y, true);
                            PlayEffect("hengshu");
                        });
                        wait = std::max(wait, kLineWait);
                        break;
                    case SpecialType::Row_Clear:
                        After(gc, kBlastDelay, [this, x, y] {
                            MatchRow(x, y, true);
                            PlayEffect("hengshu");
                        });
                        wait = std::max(wait, kLineWait);
                        break;
                    case SpecialType::Area_Clear:
                        After(gc, kBlastDelay, [this, x, y] {
                            MatchArea(x, y);
                            PlayEffect("bomb");
                        });
                        wait = std::max(wait, kLineWait);
                        break;
                    case SpecialType::Color_Clear: {
                        const int type = GetColorType();
                        After(gc, kBlastDelay, [this, x, y, type] { MatchColor(x, y, type, 0); });
                        // The trails decide the wait, whatever earlier specials asked for.
                        wait = MatchColorTime(type, 0);
                        break;
                    }
                    case SpecialType::Fly_Clear:
                        After(gc, kBlastDelay, [this, x, y] { MatchFly(x, y, 0); });
                        wait = std::max(wait, kLineWait);
                        break;
                    case SpecialType::No_Clear: break;
                }
                // The pass removes it as a plain piece.
                box->m_specialType = SpecialType::No_Clear;
            } else if (box->m_kind == BaseBox::kBalloon) {
                gc.gameAction->QiuBombAtion(x, y);
                After(gc, kBlastDelay, [this, x, y] {
                    MatchQiqiu(x, y);
                    After(*gameControl, kBlastDelay, [] { PlayEffect("m_qiqiu"); });
                });
                wait = std::max(wait, kBalloonWait);
                box->m_kind = BaseBox::kColour;
            }
        }
    }
    return wait;
}

void GameClear::MatchRow(int r, int c, bool action) {
    MatchLine(r, c, true);
    if (action) gameControl->gameAction->HengAction(r, c);
}

void GameClear::MatchCol(int r, int c, bool action) {
    MatchLine(r, c, false);
    if (action) gameControl->gameAction->ShuAction(r, c);
}

// One line through (r, c), across the board (a row) or up it (a column): each arm is marked out to the
// board's edge or to the first uncovered jelly, which is marked and ends it;
// grass on the line spreads outward from the grass cell nearest the origin.
void GameClear::MatchLine(int r, int c, bool across) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    const int origin = across ? r : c;
    const int size = across ? gc.BoardWidth() : gc.BoardHeight();
    auto cellX = [&](int i) { return across ? i : r; };
    auto cellY = [&](int i) { return across ? c : i; };
    auto stops = [&](int i) {
        const BaseBox* box = gc.Box_Arr[cellX(i)][cellY(i)].Get();
        return box && box->m_kind == BaseBox::kJelly && !gc.PaoPao_Arr[cellX(i)][cellY(i)];
    };

    int upper = size;  // one past the last cell of the upper arm
    for (int d = 0; origin + d < size; ++d) {
        MarkAvail(cellX(origin + d), cellY(origin + d), d);
        if (d >= 1 && stops(origin + d)) {
            upper = origin + d;
            break;
        }
    }
    int lower = 0;  // the last cell of the lower arm
    for (int d = 0; origin - d >= 0; ++d) {
        MarkAvail(cellX(origin - d), cellY(origin - d), d);
        if (d >= 1 && stops(origin - d)) {
            lower = origin - d + 1;
            break;
        }
    }

    auto grass = [&](int i) { return gc.GrassBg_Arr[cellX(i)][cellY(i)]; };
    int a = origin;
    while (a < size && !grass(a)) ++a;
    int b = origin;
    while (b >= 0 && !grass(b)) --b;
    for (int i = a; i < upper; ++i) gc.gameDoObj->SetGrassBg(cellX(i), cellY(i));
    for (int i = b; i >= lower; --i) gc.gameDoObj->SetGrassBg(cellX(i), cellY(i));
}

void GameClear::MatchArea(int r, int c) {
    GameControl& gc = *gameControl;
    const bool grass = gc.InBoard(r, c) && gc.GrassBg_Arr[r][c];
    for (int y = c - 2; y <= c + 2; ++y) {
        for (int x = r - 2; x <= r + 2; ++x) {
            if ((x == r - 2 || x == r + 2) && (y == c - 2 || y == c + 2)) continue;
            if (grass) gc.gameDoObj->SetGrassBg(x, y);
            MarkAvail(x, y, 0);
        }
    }
    gc.gameAction->BombAction(r, c);
}

void GameClear::MatchQiqiu(int r, int c) {
    GameControl& gc = *gameControl;
    const bool grass = gc.InBoard(r, c) && gc.GrassBg_Arr[r][c];
    for (int y = c - 1; y <= c + 1; ++y) {
        for (int x = r - 1; x <= r + 1; ++x) {
            if (x == r && y == c) continue;
            if (grass) gc.gameDoObj->SetGrassBg(x, y);
            MarkAvail(x, y, 0);
        }
    }
}

void GameClear::MatchColRowBag(int r, int c) {
    After(*gameControl, kBlastDelay, [this, r, c] {
        MatchRow(r, c, true);
        MatchCol(r, c, true);
    });
}

int GameClear::GetColorType() {
    GameControl& gc = *gameControl;
    std::vector<int> colours;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || box->m_specialType != SpecialType::No_Clear || box->m_kind != BaseBox::kColour) continue;
            // Colour 7 is a balloon bursting in this very pass (its kind is
            // already 0): it leaves the board, so its colour would hit nothing.
            if (box->m_type < 1 || box->m_type > 6) continue;
            colours.push_back(box->m_type);
        }
    }
    if (colours.empty()) return 1;
    return colours[static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(colours.size())))];
}

float GameClear::MatchColorTime(int type, int kind) {
    GameControl& gc = *gameControl;
    int count = 0;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) count += gc.gameMatch->CheckSame(x, y, type, kind) ? 1 : 0;
    }
    return kColorBase + kColorPerPiece * static_cast<float>(count);
}

float GameClear::MatchColor(int r, int c, int type, int kind) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return kColorBase;
    const bool grass = gc.GrassBg_Arr[r][c];
    if (BaseBox* origin = gc.Box_Arr[r][c].Get()) origin->GetNode()->SetActive(false);

    const eng::Handle<eng::Node> effect = MakeEffect(gc, "m3game/effect/colorLine/color", r, c);
    PlayEffect("color_begin");
    gc.Status_Arr[r][c] = GameControl::_Prepare_To_Clear_;
    gc.gameMatch->MatchObstacle(r, c);
    gc.gameAction->ColorAction(r, c);

    const eng::Vec3 from = gc.GetPoint(r, c);
    int hit = 0;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
            if (!gc.gameMatch->CheckSame(x, y, type, kind)) continue;
            hit += 1;
            gc.Status_Arr[x][y] = GameControl::_Prepare_To_Clear_;
            gc.gameMatch->MatchObstacle(x, y);
            if (grass) gc.GrassBg_Arr[x][y] = true;
            gc.Box_Arr[x][y]->m_aim = true;

            // The trail only shows the hit: the piece is marked already.
            const float start = 0.1f + kColorPerPiece * static_cast<float>(hit);
            constexpr float kTravel = 0.4f;
            auto arrive = [&gc, x, y] {
                BaseBox* box = gc.Box_Arr[x][y].Get();
                if (!box) return;
                box->m_aim = false;
                gc.gameAction->BuildAction(x, y);
                if (gc.Cage_Arr[x][y] || box->iceLv > 0 || box->rubberLv > 0) return;
                eng::Tweens::ScaleTo(box->GetNode(), 1.1f, 0.1f);
                box->ColorShare();
            };
            eng::Node* trail = eng::PrefabRef("m3game/effect/colorLine/trail").Instantiate(gc.m_actionRoot.Get());
            if (trail) {
                trail->SetLocalPosition(from);
                const eng::Handle<eng::Node> handle = trail;
                eng::Tweens::NewSequence()
                    .AppendInterval(start)
                    .AppendCallback([] { PlayEffect("color_line"); })
                    .Append(eng::Tweens::MoveLocal(trail, gc.GetPoint(x, y), kTravel))
                    .AppendCallback(arrive)
                    .AppendInterval(0.5f)
                    .AppendCallback([handle] { DestroyNode(handle); })
                    .SetTarget(trail);
            } else {
                After(gc, start, [] { PlayEffect("color_line"); });
                After(gc, start + kTravel, arrive);
            }
        }
    }

    const float n = static_cast<float>(hit);
    After(gc, 0.6f + kColorPerPiece * n, [&gc, effect, r, c] {
        gc.gameAction->ColorEnd(r, c);
        After(gc, 0.6f, [effect] { DestroyNode(effect); });
    });
    return kColorBase + kColorPerPiece * n;
}
