// The headless level player's speed: one 30-move random-bot game of a 9 x 9
// level per iteration, from building the level scene to the settled board.
// The counter x_realtime is game time over wall time (sim_s / wall_s) and
// must stay at 1000 or more.
//
//   cmake --preset bench && cmake --build --preset bench && build/bench/bin/m3sim_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/res/resources.h"
#include "game/core/save_manager.h"
#include "game/core/asset_text.h"
#include "game/match3/level_loader.h"
#include "game/match3/map_data.h"
#include "game/match3/sim/level_sim.h"

namespace {

namespace fs = std::filesystem;

// A plain 9 x 9 board of six colours whose goal is never met, so that every
// game runs its 30 moves.
std::string PlainLevel() {
    MapData map;
    map.width = 9;
    map.height = 9;
    map.move = 30;
    map.targets = {{1, 9999}};
    for (int colour = 1; colour <= 6; ++colour) map.creators.push_back({colour, 5});
    map.boradData.assign(81, kBoardPlayable);
    map.groundData.assign(100, 0);
    return LevelLoader::ToJson(map);
}

class Workspace {
public:
    Workspace() {
        std::string pattern = (fs::temp_directory_path() / "m3sim-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        eng::SetPersistentDataRoot(dir_.string());
        AssetText::SetRoot(eng::DefaultAssetRoot());
        std::ofstream(dir_ / "plain9x9.txt") << PlainLevel();
    }
    ~Workspace() {
        SaveManager::DestroyInstance();
        eng::SetPersistentDataRoot("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File(const char* name) const { return dir_ / name; }

private:
    fs::path dir_;
};

void RunGames(benchmark::State& state, const SimOptions& base) {
    eng::LogCapture quiet(true);  // the game's debug lines stay off the terminal
    double sim = 0;
    double wall = 0;
    int moves = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        SimOptions options = base;
        options.seed = seed++;
        LevelSim game(options);
        const SimResult result = game.Run(nullptr);
        // A game that ends early (won with its harvest, out of moves, or no
        // swap left) still counts; only a stuck or rejected one is a fault.
        if (result.outcome == SimOutcome::Stuck || result.outcome == SimOutcome::Rejected) {
            state.SkipWithError(("game ended " + std::string(SimOutcomeName(result.outcome))).c_str());
            break;
        }
        sim += result.simSeconds;
        wall += result.wallSeconds;
        moves += result.moves;
        quiet.Clear();
    }
    const double games = static_cast<double>(state.iterations());
    state.counters["moves"] = games > 0 ? moves / games : 0;
    state.counters["sim_s"] = games > 0 ? sim / games : 0;
    state.counters["x_realtime"] = wall > 0 ? sim / wall : 0;
}

void BM_RandomGamePlain9x9(benchmark::State& state) {
    Workspace workspace;
    SimOptions options;
    options.levelFile = workspace.File("plain9x9.txt");
    options.maxMoves = 30;
    RunGames(state, options);
}
BENCHMARK(BM_RandomGamePlain9x9)->Unit(benchmark::kMillisecond);

// Level 20 of the game: 9 x 9 with balloons, bottles and teleports, 30 moves.
void BM_RandomGameLevel20(benchmark::State& state) {
    Workspace workspace;
    SimOptions options;
    options.level = 20;
    options.maxMoves = 30;
    RunGames(state, options);
}
BENCHMARK(BM_RandomGameLevel20)->Unit(benchmark::kMillisecond);

// Levels full of board objects: 36 (cartons, colour cartons, caged oil) and
// 40 (11 x 11 with lamps, flowerpots, oil, sand and spawners), 30 moves.
void BM_RandomGameObjectLevel(benchmark::State& state) {
    Workspace workspace;
    SimOptions options;
    options.level = static_cast<int>(state.range(0));
    options.maxMoves = 30;
    RunGames(state, options);
}
BENCHMARK(BM_RandomGameObjectLevel)->Arg(36)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
