#pragma once
// The level scene playing itself in the running game (`game --bot`): each
// time the level controller's input gate opens, the bot picks a swap with the
// headless level player's choice (ChooseSwap, the same greedy and random
// bots as m3sim) and drags it as a player would: a press on the touch cell's
// screen pixel, a move toward the neighbour, a release, one frame each, in
// eng::Input(), so the swap goes through the engine's pointer routing.
//
// After a win it waits for the win popup; when the harvest waits for the
// skip panel longer than m3sim does, it taps the panel. Drive it from the
// frame loop's before-step hook, between frames.
#include <cstdint>
#include <deque>
#include <optional>

#include "engine/base/random.h"
#include "engine/input/input_events.h"
#include "game/match3/sim/sim_moves.h"

class GameControl;

class LevelBot {
public:
    // The bot's finger, apart from the mouse (0) that scripts use.
    static constexpr int kPointerId = 1;
    // Screen pixels a drag moves toward the neighbouring cell.
    static constexpr float kDragPixels = 30;
    // Game time after a drag for the gate to close before the bot tries again.
    static constexpr double kRetrySeconds = 0.5;
    // How long the harvest after a win may run before the bot taps the skip panel (as m3sim).
    static constexpr double kHarvestSeconds = 60;

    LevelBot(SimBotKind kind, uint64_t seed);

    // Between frames: queues the next frame's part of a drag under way, or
    // starts one when the gate is open.
    void BeforeFrame();

    // The level has ended: the win popup has opened, or the moves ran out
    // with a goal open and the level end is waiting on the player (the
    // revive offer or the lose popup).
    bool LevelEnded();

    int Swaps() const { return swaps_; }

private:
    void Queue(eng::PointerPhase phase, eng::Vec2 pixels);
    void TapSkipPanelWhenDue();
    // Queues a tap on the dim of a tutorial tip that a tap closes; false when none is up.
    bool TapTutorialWhenUp(const GameControl& gc);

    SimBotKind kind_;
    bool ended_ = false;  // once seen, an end stays an end
    eng::Random random_;
    std::deque<eng::PointerEvent> frames_;  // one event a frame
    int swaps_ = 0;
    std::optional<double> lastDrag_;  // game time of the last drag while the gate has stayed open
    std::optional<double> winSince_;  // game time the win was first seen
    bool skipTapped_ = false;
};
