// The move search, the hint that shows the move found, the no-more-moves
// banner with the shuffle, and the combo banner.
//
// A move is a swap the touch input would play: the search asks the swap's
// own partner rule (GetBox2ByDirection) and acceptance test (SwapAccepted),
// so a hinted move is never refused and a board is shuffled only when no
// swap can be played.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/board_cell.h"
#include "game/match3/combo.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_down.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_match.h"

namespace {

constexpr float kNudgeUnits = 80.0f / 6;  // a sixth of a cell
constexpr float kNudgeSeconds = 0.2f;
constexpr float kNudgeReturnAfter = 0.3f;
constexpr float kShuffleToCentre = 0.6f;
constexpr float kShuffleToCell = 0.4f;
constexpr float kShuffleOvershoot = 1.2f;
constexpr float kShuffleRefillAfter = 1.4f;
// How many arrangements a shuffle tries for one with a move and no match.
constexpr int kShuffleTries = 200;

constexpr Direction kSearchOrder[] = {Direction::Right, Direction::Up, Direction::Left, Direction::Down};

BaseBox* PieceAt(const GameControl& gc, int r, int c) {
    return gc.InBoard(r, c) ? gc.Box_Arr[r][c].Get() : nullptr;
}

// The nudge's four tweens on one picture; `again` plays them once more when
// the return move ends.
void Nudge(eng::Node* node, eng::Vec3 toward, eng::Vec3 squeeze, bool again) {
    eng::Tweens::MoveLocalBy(node, toward, kNudgeSeconds).SetId(GameFinish::kTipId);
    eng::Tweens::ScaleTo(node, squeeze, kNudgeSeconds).SetId(GameFinish::kTipId);
    eng::Tweens::ScaleTo(node, 1.0f, kNudgeSeconds).SetDelay(kNudgeReturnAfter).SetId(GameFinish::kTipId);
    const eng::Handle<eng::Node> h(node);
    eng::Tweens::MoveLocalBy(node, -toward, kNudgeSeconds)
        .SetDelay(kNudgeReturnAfter)
        .SetId(GameFinish::kTipId)
        .OnComplete([h, toward, squeeze, again] {
            if (again && h) Nudge(h.Get(), toward, squeeze, false);
        });
}

// The banner's entry: grow wide, then tall, then to its size.
void PopIn(eng::Sequence& s, eng::Node* node) {
    s.Append(eng::Tweens::ScaleTo(node, eng::Vec3{1.1f, 1, 1}, 0.2f))
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3{1, 1.1f, 1}, 0.1f))
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3{1, 1, 1}, 0.1f));
}

}  // namespace

// --- piece tests ----------------------------------------------------------------------------

bool GameFinish::CheckCanMove(int r, int c) const {
    const GameControl& gc = *gameControl;
    const BaseBox* box = PieceAt(gc, r, c);
    return box && !IsHeldPiece(box) && !IsCoveredCell(gc, r, c);
}

bool GameFinish::CheckColorSwap(int r, int c) const {
    const GameControl& gc = *gameControl;
    const BaseBox* box = PieceAt(gc, r, c);
    return box && !IsHeldPiece(box) && box->m_type <= 7 && !IsCoveredCell(gc, r, c);
}

bool GameFinish::CheckNormalBox(int r, int c) const {
    const BaseBox* box = PieceAt(*gameControl, r, c);
    return CheckCanMove(r, c) && box->m_kind == BaseBox::kColour && box->m_type >= 1 && box->m_type <= 6 &&
        box->m_specialType == SpecialType::No_Clear;
}

bool GameFinish::CheckSwap(BaseBox* box, int r2, int c2) {
    if (!box) return false;
    GameControl& gc = *gameControl;
    for (Direction d : kSearchOrder) {
        const eng::Vec2 p = gc.GetBox2ByDirection(box, d);
        if (static_cast<int>(p.x) == r2 && static_cast<int>(p.y) == c2 && p.x >= 0) {
            return gc.SwapAccepted(box, r2, c2);
        }
    }
    return false;
}

// --- move search and hint ------------------------------------------------------------------------

bool GameFinish::CheckCanMatch(bool flag) {
    GameControl& gc = *gameControl;
    // Rows from the top, x across; the first piece with a move ends the search.
    for (int y = gc.Col_InMap - 1; y >= 0; --y) {
        for (int x = 0; x < gc.Row_InMap; ++x) {
            if (!CheckCanMove(x, y)) continue;
            BaseBox* box = gc.Box_Arr[x][y].Get();
            const bool special = box->m_specialType != SpecialType::No_Clear;
            // A line, area or fly special can always be fired by a double tap.
            if (special && box->m_specialType != SpecialType::Color_Clear) return true;
            for (Direction d : kSearchOrder) {
                const eng::Vec2 p = gc.GetBox2ByDirection(box, d);
                if (p.x < 0) continue;
                const int r2 = static_cast<int>(p.x);
                const int c2 = static_cast<int>(p.y);
                if (!gc.SwapAccepted(box, r2, c2)) continue;
                // A special is its own hint: it is never nudged.
                const BaseBox* partner = gc.Box_Arr[r2][c2].Get();
                const bool partnerSpecial = partner && partner->m_specialType != SpecialType::No_Clear;
                if (flag && !special && !partnerSpecial) ShowTipAction(box, r2, c2);
                return true;
            }
        }
    }
    return false;
}

void GameFinish::ShowTip() {
    eng::LogDebug("hint due");
    if (!gameControl->ControlTouch || !CheckCanMatch(false)) return;
    CheckCanMatch(true);
}

void GameFinish::ShowTipAction(BaseBox* box, int r2, int c2) {
    if (!box) return;
    HideTip();
    const float dx = static_cast<float>(box->m_row - r2) * kNudgeUnits;
    const float dy = static_cast<float>(box->m_col - c2) * kNudgeUnits;
    const eng::Vec3 squeeze{dx == 0 ? 1.05f : 0.9f, dy == 0 ? 1.05f : 0.9f, 1};
    const eng::Vec3 toward{-dx, -dy, 0};
    auto nudge = [&](BaseBox* piece, eng::Vec3 by) {
        eng::Image* picture = piece ? piece->m_texture.Get() : nullptr;
        if (!picture) return;
        eng::Node* node = picture->GetNode();
        m_tipPictures.push_back({eng::Handle<eng::Node>(node), node->LocalPosition(), node->LocalScale()});
        Nudge(node, by, squeeze, true);
    };
    nudge(box, toward);
    nudge(PieceAt(*gameControl, r2, c2), -toward);
}

void GameFinish::HideTip() {
    eng::Tweens::KillById(kTipId);
    for (const TipPicture& p : m_tipPictures) {
        if (!p.node) continue;
        p.node->SetLocalPosition(p.position);
        p.node->SetLocalScale(p.scale);
    }
    m_tipPictures.clear();
}

// --- no moves left and the shuffle ---------------------------------------------------------

void GameFinish::NoMoreMatches() {
    GameControl& gc = *gameControl;
    // The energy fly's landing starts a new clear pass and a new settle.
    if (gc.m_energyFull2) {
        WaitForEnergyFly();
        return;
    }
    gc.ControlTouch = false;
    gc.m_combo = 1;
    eng::Node* parent = gc.m_actionRoot.Get() ? gc.m_actionRoot.Get() : gc.GetNode();
    eng::Node* banner = eng::PrefabRef(kNoMoreMatchPath).Instantiate(parent);
    const eng::Handle<GameControl> control(&gc);
    auto shuffle = [control] {
        if (!control) return;
        control->gameAction->ToolAction(0, 0, 3);  // the windmill at the board centre
        control->gameFinish->ExchangeBox();
    };
    if (!banner) {
        eng::LogWarning("no-more-moves banner missing; shuffling without it");
        eng::Tweens::DelayedCall(kNoMoreMatchShuffleAfter, shuffle).SetTarget(&gc);
        return;
    }
    banner->SetLocalScale({0, 0, 1});
    eng::Sequence s = eng::Tweens::NewSequence();
    s.AppendInterval(0.8f);
    PopIn(s, banner);
    s.AppendInterval(0.5f)
        .AppendCallback(shuffle)
        .Append(eng::Tweens::ScaleTo(banner, eng::Vec3{1.05f, 1.1f, 1}, 0.2f))
        .Append(eng::Tweens::ScaleTo(banner, eng::Vec3{0, 0, 1}, 0.1f))
        .AppendCallback([h = eng::Handle<eng::Node>(banner)] {
            if (h) eng::Destroy(h.Get());
        })
        .SetTarget(banner);
}

void GameFinish::WaitForEnergyFly() {
    // Should the fly go without landing anything (nothing in the air, no
    // clear chain, input still closed), the board is settled again here so
    // that it cannot stay locked.
    const eng::Handle<GameControl> control(gameControl);
    eng::Tweens::DelayedCall(kEnergyPollSeconds, [control] {
        if (!control) return;
        GameControl& gc = *control;
        if (gc.m_energyFull2) {
            gc.gameFinish->WaitForEnergyFly();
            return;
        }
        if (gc.ControlTouch || gc.m_flyCount > 0 || gc.m_fillNum > 0) return;
        gc.gameDown->FillBox();
    }).SetTarget(gameControl);
}

void GameFinish::ExchangeBox() {
    GameControl& gc = *gameControl;
    HideTip();
    AudioManger::getInstance().PlaySound("m_exchange");
    gc.m_simCounters.shuffles += 1;

    // The pieces that take part: colour pieces and specials the player could move.
    struct Place {
        BaseBox* box;
        int x, y;
    };
    std::vector<Place> places;
    for (int y = 0; y < gc.Col_InMap; ++y) {
        for (int x = 0; x < gc.Row_InMap; ++x) {
            BaseBox* box = PieceAt(gc, x, y);
            if (!CheckCanMove(x, y) || box->m_kind != BaseBox::kColour || box->m_type > 6) continue;
            places.push_back({box, x, y});
        }
    }
    auto restore = [&] {
        for (const Place& p : places) {
            gc.Box_Arr[p.x][p.y] = p.box;
            p.box->m_row = p.x;
            p.box->m_col = p.y;
        }
    };
    // Each piece in turn swaps with a random one of those after it; an
    // arrangement with a ready-made match or without a move is drawn again.
    bool good = false;
    for (int attempt = 0; attempt < kShuffleTries && !good; ++attempt) {
        if (attempt > 0) restore();
        std::vector<BaseBox*> left;
        for (const Place& p : places) left.push_back(p.box);
        while (!left.empty()) {
            BaseBox* a = left.front();
            left.erase(left.begin());
            if (left.empty()) break;
            const int pick = eng::Random::Shared().Range(0, static_cast<int>(left.size()));
            BaseBox* b = left[static_cast<size_t>(pick)];
            left.erase(left.begin() + pick);
            gc.ChangeBoxWithBox(a, b);
        }
        good = !gc.gameMatch->MatchAll(false) && CheckCanMatch(false);
    }
    if (good) {
        m_fruitlessShuffles = 0;
    } else {
        m_fruitlessShuffles += 1;
        eng::LogWarning("shuffle found no arrangement with a move (" + std::to_string(places.size()) +
                        " movable pieces)");
    }

    for (const Place& p : places) {
        eng::Node* node = p.box->GetNode();
        eng::Tweens::Kill(node);
        eng::Tweens::NewSequence()
            .Append(
                eng::Tweens::MoveLocal(node, {0, 0, 0}, kShuffleToCentre).SetEase(eng::Ease::InBack, kShuffleOvershoot))
            .Append(eng::Tweens::MoveLocal(node, gc.GetPoint(p.box->m_row, p.box->m_col), kShuffleToCell))
            .SetTarget(node);
    }
    const eng::Handle<GameControl> control(&gc);
    eng::Tweens::DelayedCall(kShuffleRefillAfter, [control] {
        if (control) control->gameDown->FillBox();
    }).SetTarget(&gc);
}

bool GameFinish::ShuffleGivenUp() const {
    return m_fruitlessShuffles >= kFruitlessShuffles;
}

// --- combo banner ----------------------------------------------------------------------------

void GameFinish::DoCombo() {
    GameControl& gc = *gameControl;
    const int combo = gc.m_combo;
    gc.m_combo = 1;
    if (combo <= 3) return;
    eng::Node* parent = gc.m_actionRoot.Get() ? gc.m_actionRoot.Get() : gc.GetNode();
    eng::Node* banner = eng::PrefabRef(kComboPath).Instantiate(parent);
    if (!banner) {
        eng::LogWarning("combo banner missing");
        return;
    }
    banner->SetLocalScale({0, 0, 1});
    if (Combo* picture = banner->GetComponent<Combo>()) picture->SetCombo(combo);
    const char* voice = combo == 4 ? "m_good" : combo == 5 ? "m_great" : combo == 6 ? "m_nice" : "m_excellent";
    eng::Sequence s = eng::Tweens::NewSequence();
    s.AppendInterval(0.2f).AppendCallback([voice] { AudioManger::getInstance().PlaySound(voice); });
    PopIn(s, banner);
    s.AppendInterval(0.3f)
        .Append(eng::Tweens::ScaleTo(banner, eng::Vec3{1.05f, 1.1f, 1}, 0.1f))
        .Append(eng::Tweens::ScaleTo(banner, eng::Vec3{0, 0, 1}, 0.1f))
        .AppendCallback([h = eng::Handle<eng::Node>(banner)] {
            if (h) eng::Destroy(h.Get());
        })
        .SetTarget(banner);
}
