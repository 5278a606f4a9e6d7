#pragma once
// The headless level player: builds the level scene "game" in a fresh app,
// waits for the input gate to open (the goal banner and the boosters come
// first), then plays swaps chosen by a bot or read from a list, each through
// the touch cell a player's drag would use, and ticks the frame clock at 60
// frames a second until the gate opens again (or the level end has decided:
// after a win it plays the harvest out until the win popup opens; when the
// moves run out it stops where the revive offer would open).
//
// It changes the process's run values: the level loader's file override, the
// shared random numbers, the in-memory save record (a new player on the
// level) and the run's globals. The caller chooses where a save would go
// (eng::SetPersistentDataRoot) before it runs.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/match3/match3_types.h"
#include "game/match3/sim/sim_moves.h"
#include "game/match3/sim/sim_options.h"

class Board;
class GameControl;
namespace eng {
class App;
}

struct SimMoveReport {
    int move = 0;  // 1 for the first move
    SimSwap swap;
    bool valid = false;      // the game played it and spent a move (a tool: spent one of the tool)
    int cleared = 0;         // pieces the clear passes removed in this move
    int cascades = 0;        // refills in this move after which the board matched again
    double simSeconds = 0;   // game time since the scene was loaded
    std::vector<int> goals;  // units of each goal not yet claimed after the move, in level-file order
    int specialsFired = 0;   // specials set off in this move
};

enum class SimOutcome {
    Settled,     // the moves asked for were played (--max-moves) or the moves list ended
    Won,         // the level end declared the win and the harvest has finished
    OutOfMoves,  // the moves ran out with a goal open: the revive offer would open (the run stops there)
    NoMoves,     // the bot found no valid swap
    Stuck,       // the input gate did not open within kStuckSeconds of game time
    Rejected,    // the level file was refused; error holds the checker's message
};

struct SimResult {
    SimOutcome outcome = SimOutcome::Settled;
    int moves = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
    std::vector<std::vector<std::string>> board;  // SimBoardRows at the end
    std::vector<int> goals;                       // units of each goal not yet claimed at the end
    int specialsFired = 0;                        // specials set off in the whole game
    int coins = 0;                                // coins won in the level (the coin counter)
    int shuffles = 0;                             // boards shuffled (no move left, or the windmill)
    std::string error;  // why the level could not be played (the checker's message for a rejected file)
};

class LevelSim {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // Game time a move (or the level's start) may take before the run counts as stuck.
    static constexpr double kStuckSeconds = 120;

    // `moves` is the swap list when options.movesFile is set (LoadSimMoves).
    explicit LevelSim(SimOptions options, std::vector<SimSwap> moves = {});
    ~LevelSim();
    LevelSim(const LevelSim&) = delete;
    LevelSim& operator=(const LevelSim&) = delete;

    // Called after every move, with the controller as the move left it.
    std::function<void(const SimMoveReport&, GameControl&)> onMove;

    // Plays the level; writes one JSON line per move and the result line to
    // `out` when given (nothing for a rejected level: the result's error says why).
    SimResult Run(std::ostream* out);

private:
    bool Open(SimResult& result);
    bool PlayMove(const SimSwap& swap, SimMoveReport& report);
    // Presses the tool's button and then the cell, as a player would; returns
    // the tool's stock before the use (after buying one when it was empty).
    int PressTool(GameControl& gc, const SimSwap& use);
    static int ToolCount(const GameControl& gc, int tool);
    std::optional<SimSwap> NextSwap(GameControl& gc);
    // Ticks until the win popup opens, tapping the skip panel when the harvest waits for it.
    void FinishHarvest(GameControl& gc);
    // Ticks until the input gate opens (or, with orLevelEnd, the level has
    // ended and nothing is left to play out); false after kStuckSeconds.
    bool WaitForTurn(GameControl*& gc, bool orLevelEnd);
    double SimSeconds() const;
    // The touch cell a player would press for (x, y), if the board made one.
    Board* TouchCell(int x, int y);

    SimOptions options_;
    std::vector<SimSwap> moves_;
    size_t nextMove_ = 0;
    std::unique_ptr<eng::App> app_;
    eng::Random botRandom_;
    std::array<std::array<eng::Handle<Board>, kBoardMax>, kBoardMax> touchCells_{};
};

// The JSON lines of the player's output.
std::string SimMoveJson(const SimMoveReport& report);
std::string SimResultJson(const SimResult& result);
const char* SimOutcomeName(SimOutcome outcome);
// The exit status of the tool: 0, 1 for a rejected level, 3 when stuck (sim_options.h).
int SimExitStatus(const SimResult& result);
