#include "game/match3/sim/level_sim.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/scene_files.h"
#include "engine/render/screen.h"
#include "engine/time/frame_clock.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/save_manager.h"
#include "game/core/global.h"
#include "game/game_registration.h"
#include "game/match3/board_cell.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_loader.h"
#include "game/match3/sim/sim_board.h"

namespace {

using Json = nlohmann::ordered_json;

// The bot draws from its own numbers, so that a moves file written from a
// bot's game replays the same board: the game's numbers stay the game's.
constexpr uint64_t kBotStream = 0xD1B54A32D192ED03ull;

// How far a simulated finger moves: past the touch cell's 4-pixel threshold.
constexpr float kDragPixels = 12;

double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / LevelSim::kFrameSeconds));
}

// The level end has decided: the win, or the revive offer once the moves ran out.
bool LevelOver(const GameControl& gc) {
    return gc.gameFinish && (gc.gameFinish->isWin || gc.gameFinish->isShow);
}

// How long the harvest after a win may run before the player taps the skip
// panel (a board with fewer plain pieces than moves waits for that tap).
constexpr double kHarvestSeconds = 60;

}  // namespace

Board* LevelSim::TouchCell(int x, int y) {
    if (x < 0 || y < 0 || x >= kBoardMax || y >= kBoardMax) return nullptr;
    if (Board* cell = touchCells_[x][y].Get()) return cell;
    // First use, or the cell went: look the board's touch cells up again.
    eng::Scene& scene = eng::Scenes::Active();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        for (Board* cell : scene.Root(i)->GetComponentsInChildren<Board>(true)) {
            if (cell->row >= 0 && cell->col >= 0 && cell->row < kBoardMax && cell->col < kBoardMax) {
                touchCells_[cell->row][cell->col] = cell;
            }
        }
    }
    return touchCells_[x][y].Get();
}

LevelSim::LevelSim(SimOptions options, std::vector<SimSwap> moves)
    : options_(std::move(options)), moves_(std::move(moves)) {}

LevelSim::~LevelSim() {
    app_.reset();
    LevelLoader::SetFileOverride({});
}

double LevelSim::SimSeconds() const {
    return app_ ? Rounded(eng::TicksToSeconds(app_->clock().Now())) : 0;
}

SimResult LevelSim::Run(std::ostream* out) {
    const auto started = std::chrono::steady_clock::now();
    SimResult result;
    if (Open(result)) {
        GameControl* gc = GameControl::gameControl;
        while (result.moves < options_.maxMoves && gc && !LevelOver(*gc)) {
            const std::optional<SimSwap> swap = NextSwap(*gc);
            if (!swap) {
                if (options_.movesFile.empty()) result.outcome = SimOutcome::NoMoves;
                break;
            }
            SimMoveReport report;
            report.move = ++result.moves;
            report.swap = *swap;
            const bool opened = PlayMove(*swap, report);
            gc = GameControl::gameControl;
            if (out) *out << SimMoveJson(report) << '\n';
            if (onMove && gc) onMove(report, *gc);
            if (!opened) {
                result.outcome = SimOutcome::Stuck;
                break;
            }
        }
    }
    if (app_ && GameControl::gameControl && result.outcome == SimOutcome::Settled) {
        GameControl& gc = *GameControl::gameControl;
        if (gc.gameFinish->isWin) {
            FinishHarvest(gc);
            result.outcome = gc.gameFinish->m_winShown ? SimOutcome::Won : SimOutcome::Stuck;
        } else if (gc.gameFinish->isShow) {
            result.outcome = SimOutcome::OutOfMoves;
        }
    }
    if (app_ && GameControl::gameControl) {
        const GameControl& gc = *GameControl::gameControl;
        result.coins = gc.m_coinNum;
        result.shuffles = gc.m_simCounters.shuffles;
        result.board = SimBoardRows(gc);
        result.goals = SimGoalsLeft(gc);
        result.specialsFired = gc.m_simCounters.specialsFired;
    }
    result.simSeconds = SimSeconds();
    result.wallSeconds = Rounded(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (out && result.outcome != SimOutcome::Rejected) *out << SimResultJson(result) << '\n';
    return result;
}

bool LevelSim::Open(SimResult& result) {
    LevelLoader::SetFileOverride(options_.levelFile);
    LevelLoadResult level;
    {
        eng::LogCapture quiet(true);  // the caller reports the rejection
        level =
            options_.levelFile.empty() ? LevelLoader::Load(options_.level) : LevelLoader::LoadFile(options_.levelFile);
    }
    if (!level.ok()) {
        result.outcome = SimOutcome::Rejected;
        result.error = level.error;
        return false;
    }
    if (options_.maxMoves < 0) options_.maxMoves = level.map->move;

    app_.reset();  // one world at a time
    touchCells_ = {};
    app_ = std::make_unique<eng::App>();
    app_->SetFixedDelta(kFrameSeconds);
    eng::Screen::SetSize(1280, 720);
    eng::Random::Shared().Seed(options_.seed);
    botRandom_.Seed(options_.seed ^ kBotStream);

    // A new player on this level: no streak, no boosters, nothing carried over.
    Global::Reset();
    SaveManager::Instance().InitFirstGameData();
    SaveManager::Instance().GetWalletData().gameLevel = options_.LevelNumber();
    Global::curLevel = options_.LevelNumber();

    RegisterGameComponents();
    if (!eng::RegisterSceneFile("game") || !eng::Scenes::Load("game")) {
        result.outcome = SimOutcome::Stuck;
        result.error = "the level scene \"game\" could not be loaded";
        return false;
    }
    // The goal banner and the boosters come first; then the gate opens.
    GameControl* gc = nullptr;
    if (!WaitForTurn(gc, false)) {
        result.outcome = SimOutcome::Stuck;
        return false;
    }
    return true;
}

bool LevelSim::WaitForTurn(GameControl*& gc, bool orLevelEnd) {
    const auto open = [&] {
        gc = GameControl::gameControl;
        // After a win the harvest is played out by FinishHarvest.
        return gc && (gc->ControlTouch || (orLevelEnd && LevelOver(*gc) && (gc->gameFinish->isWin || app_->IsIdle())));
    };
    return app_->RunUntil(open, FramesFor(kStuckSeconds)) || open();
}

void LevelSim::FinishHarvest(GameControl& gc) {
    const eng::Handle<GameControl> control(&gc);
    const auto shown = [&] { return !control || control->gameFinish->m_winShown; };
    if (app_->RunUntil(shown, FramesFor(kHarvestSeconds)) || !control) return;
    control->gameFinish->OnSkipPanelClick();
    app_->RunUntil(shown, FramesFor(kStuckSeconds));
}

std::optional<SimSwap> LevelSim::NextSwap(GameControl& gc) {
    if (!options_.movesFile.empty()) {
        if (nextMove_ >= moves_.size()) return std::nullopt;
        return moves_[nextMove_++];
    }
    return ChooseSwap(options_.bot, gc, botRandom_);
}

bool LevelSim::PlayMove(const SimSwap& swap, SimMoveReport& report) {
    GameControl* gc = GameControl::gameControl;
    const int clearedBefore = gc->m_simCounters.cleared;
    const int cascadesBefore = gc->m_simCounters.cascades;
    const int specialsBefore = gc->m_simCounters.specialsFired;
    const int movesBefore = gc->m_moveNum;

    // The drag a player makes: press on the cell, move past the threshold
    // toward the neighbour (screen y runs down), let go.
    const int dx = swap.x2 - swap.x1;
    const int dy = swap.y2 - swap.y1;
    int toolsBefore = 0;
    if (swap.tool >= 0) {
        toolsBefore = PressTool(*gc, swap);
    } else if (std::abs(dx) + std::abs(dy) == 1) {
        if (Board* cell = TouchCell(swap.x1, swap.y1)) {
            eng::PointerEventData e;
            e.position = {640, 360};
            e.pressPosition = e.position;
            e.pressNode = cell->GetNode();
            e.dragNode = cell->GetNode();
            e.hitNode = cell->GetNode();
            cell->OnPointerDown(e);
            e.dragging = true;
            e.delta = {static_cast<float>(dx) * kDragPixels, static_cast<float>(-dy) * kDragPixels};
            e.position = e.pressPosition + e.delta;
            cell->OnDrag(e);
            cell->OnEndDrag(e);
        }
    }

    const bool opened = WaitForTurn(gc, true);
    if (gc) {
        report.valid = swap.tool >= 0 ? ToolCount(*gc, swap.tool) < toolsBefore : gc->m_moveNum < movesBefore;
        report.cleared = gc->m_simCounters.cleared - clearedBefore;
        report.cascades = gc->m_simCounters.cascades - cascadesBefore;
        report.specialsFired = gc->m_simCounters.specialsFired - specialsBefore;
        report.goals = SimGoalsLeft(*gc);
    }
    report.simSeconds = SimSeconds();
    return opened;
}

int LevelSim::ToolCount(const GameControl& gc, int tool) {
    return gc.gameTool && tool >= 0 && tool < 4 ? gc.gameTool->toolNums[static_cast<size_t>(tool)] : 0;
}

int LevelSim::PressTool(GameControl& gc, const SimSwap& use) {
    const int t = use.tool;
    if (!gc.gameTool || t < 0 || t > 3) return 0;
    GameTool& tools = *gc.gameTool;
    // A locked button cannot be pressed: the tool does nothing.
    if (tools.gameLevel < GameTool::kToolLevel[static_cast<size_t>(t)]) return ToolCount(gc, t);
    // The player buys the tool when the stock is empty (the purchase popup's
    // part is not played): one more in the wallet, and the buttons reloaded.
    if (ToolCount(gc, t) < 1) {
        std::vector<int>& stock = SaveManager::Instance().GetWalletData().toolNums;
        if (stock.size() < 7) stock.resize(7, 0);
        stock[static_cast<size_t>(t) + 3] = std::max(stock[static_cast<size_t>(t) + 3], 0) + 1;
        tools.BuyCallBack();
    }
    const int before = ToolCount(gc, t);
    gc.OnToolClick(t);
    if (Board* cell = TouchCell(use.x1, use.y1); cell && gc.m_toolIndex == t) {
        eng::PointerEventData e;
        e.position = {640, 360};
        e.pressPosition = e.position;
        e.pressNode = cell->GetNode();
        e.hitNode = cell->GetNode();
        cell->OnPointerDown(e);
    }
    // A cell that refused the tool (the area bomb wants a plain piece) leaves
    // it chosen: a second press on its button clears the choice, as a player would.
    if (gc.m_toolIndex == t) gc.OnToolClick(t);
    return before;
}

const char* SimOutcomeName(SimOutcome outcome) {
    switch (outcome) {
        case SimOutcome::Settled: return "settled";
        case SimOutcome::Won: return "won";
        case SimOutcome::OutOfMoves: return "out_of_moves";
        case SimOutcome::NoMoves: return "no_moves";
        case SimOutcome::Stuck: return "stuck";
        case SimOutcome::Rejected: return "rejected";
    }
    return "stuck";
}

int SimExitStatus(const SimResult& result) {
    switch (result.outcome) {
        case SimOutcome::Rejected: return kSimExitRejected;
        case SimOutcome::Stuck: return kSimExitStuck;
        default: return 0;
    }
}

std::string SimMoveJson(const SimMoveReport& r) {
    Json j;
    j["move"] = r.move;
    if (r.swap.tool >= 0 && r.swap.tool < static_cast<int>(kSimToolNames.size())) {
        j["tool"] = kSimToolNames[static_cast<size_t>(r.swap.tool)];
        j["cell"] = {r.swap.x1, r.swap.y1};
    } else {
        j["swap"] = {r.swap.x1, r.swap.y1, r.swap.x2, r.swap.y2};
    }
    j["valid"] = r.valid;
    j["cleared"] = r.cleared;
    j["cascades"] = r.cascades;
    j["sim_s"] = r.simSeconds;
    j["goals"] = r.goals;
    j["specials_fired"] = r.specialsFired;
    return j.dump();
}

std::string SimResultJson(const SimResult& r) {
    Json j;
    j["result"] = SimOutcomeName(r.outcome);
    j["moves"] = r.moves;
    j["sim_s"] = r.simSeconds;
    j["wall_s"] = r.wallSeconds;
    j["board"] = r.board;
    j["goals"] = r.goals;
    j["specials_fired"] = r.specialsFired;
    j["coins"] = r.coins;
    j["shuffles"] = r.shuffles;
    return j.dump();
}
