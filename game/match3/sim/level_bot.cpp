/*
 * Plays the level by turning the controller's state into pointer events, at most one handed to
 * eng::Input() per BeforeFrame call. While frames_ still holds events, a call only delivers the
 * oldest, so a gesture is finished before the next decision is made. With the queue empty, a win
 * is handled first, then a tutorial tip, then a swap once ControlTouch is open. lastDrag_,
 * winSince_ and skipTapped_ belong to one level and are cleared when no controller or level end
 * exists; swaps_ and ended_ are kept.
 */
#include "game/match3/sim/level_bot.h"

#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_space.h"
#include "game/match3/board_cell.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_guide.h"
#include "game/match3/guide.h"

namespace {

// The bot's numbers are its own, so the game's numbers stay the game's.
constexpr uint64_t kBotStream = 0xD1B54A32D192ED03ull;

// A Board's row holds x and its col holds y. When this returns null the swap is dropped without
// setting lastDrag_, so the next frame chooses again.
Board* TouchCell(const GameControl& gc, int x, int y) {
    eng::Node* layer = gc.m_boardLayer.Get();
    if (!layer) return nullptr;
    for (Board* cell : layer->GetComponentsInChildren<Board>()) {
        if (cell->row == x && cell->col == y) return cell;
    }
    return nullptr;
}

}  // namespace

LevelBot::LevelBot(SimBotKind kind, uint64_t seed) : kind_(kind), random_(seed ^ kBotStream) {}

bool LevelBot::LevelEnded() {
    // Once seen, an end stays an end: the win popup leads out of the level
    // scene, and the scene after it has no level to end.
    const GameControl* gc = GameControl::gameControl;
    if (!gc || !gc->gameFinish) return ended_;
    const GameFinish& finish = *gc->gameFinish;
    // A win counts once its popup has opened, a loss once isShow is set and the app is idle. This
    // is worked out anew while a level is loaded, so it can turn false again; the last answer is
    // kept only after the level has gone.
    ended_ = finish.isWin ? finish.m_winShown : finish.isShow && eng::App::Current().IsIdle();
    return ended_;
}

void LevelBot::Queue(eng::PointerPhase phase, eng::Vec2 pixels) {
    frames_.push_back(eng::PointerEvent{phase, kPointerId, pixels});
}

void LevelBot::TapSkipPanelWhenDue() {
    GameControl& gc = *GameControl::gameControl;
    const double now = eng::Time::unscaledTime();
    // The wait runs from the first frame that saw the win, on the unscaled clock.
    if (!winSince_) winSince_ = now;
    if (skipTapped_ || gc.gameFinish->m_winShown || now - *winSince_ < kHarvestSeconds) return;
    eng::Node* panel = gc.m_skipPanel.Get();
    // An inactive panel leaves skipTapped_ false, so the tap is tried again on later frames.
    if (!panel || !panel->ActiveInHierarchy()) return;
    skipTapped_ = true;
    const eng::Vec2 p = eng::WorldToScreen(panel->WorldPosition());
    eng::Log("bot: the harvest is still running; tapping the skip panel");
    Queue(eng::PointerPhase::Down, p);
    Queue(eng::PointerPhase::Up, p);
}

bool LevelBot::TapTutorialWhenUp(const GameControl& gc) {
    const Guide* guide = gc.gameGuide ? gc.gameGuide->Overlay() : nullptr;
    if (!guide || !guide->_showTap || !guide->GetNode()->ActiveInHierarchy() || !guide->_panel) return false;
    const eng::Vec2 p = guide->TapPoint();
    Queue(eng::PointerPhase::Down, p);
    Queue(eng::PointerPhase::Up, p);
    return true;
}

void LevelBot::BeforeFrame() {
    if (frames_.empty()) {
        GameControl* gc = GameControl::gameControl;
        if (!gc || !gc->gameFinish) {
            lastDrag_.reset();
            winSince_.reset();
            skipTapped_ = false;
            return;
        }
        if (gc->gameFinish->isWin) {
            TapSkipPanelWhenDue();
        } else if (TapTutorialWhenUp(*gc)) {
            // A tutorial tip that a tap closes is read and tapped away, as a player does.
        } else if (!gc->ControlTouch) {
            lastDrag_.reset();  // the last drag was taken: the next opening is a new turn
        } else if (!lastDrag_ || eng::Time::unscaledTime() - *lastDrag_ >= kRetrySeconds) {
            const std::optional<SimSwap> swap = ChooseSwap(kind_, *gc, random_);
            Board* cell = swap ? TouchCell(*gc, swap->x1, swap->y1) : nullptr;
            if (cell) {
                // Screen y runs down, the board's y up.
                const eng::Vec2 p = eng::WorldToScreen(cell->GetNode()->WorldPosition());
                // For a swap from (3, 4) to (3, 5) the offset is (0, -30): up on the screen.
                const eng::Vec2 to = p +
                    eng::Vec2{static_cast<float>(swap->x2 - swap->x1) * kDragPixels,
                              static_cast<float>(swap->y1 - swap->y2) * kDragPixels};
                if (lastDrag_) eng::LogDebug("bot: the last drag was not taken; trying again");
                eng::LogDebug("bot: swap " + std::to_string(swap->x1) + " " + std::to_string(swap->y1) + " -> " +
                              std::to_string(swap->x2) + " " + std::to_string(swap->y2));
                Queue(eng::PointerPhase::Down, p);
                Queue(eng::PointerPhase::Move, to);
                Queue(eng::PointerPhase::Up, to);
                // Stamped when the drag is queued, so the retry wait includes the frames that
                // deliver it. Swaps() counts retries too.
                lastDrag_ = eng::Time::unscaledTime();
                ++swaps_;
            }
        }
    }
    // Runs in the same call that queued a gesture, so its press goes out at once.
    if (!frames_.empty()) {
        eng::Input().Push(frames_.front());
        frames_.pop_front();
    }
}
