// m3sim (--level N | --level-file PATH) [--seed S] [--bot random|greedy | --moves-file F] [--max-moves K]
//       [--verbose]
//
// The headless level player: plays a level of the game with a seeded bot or a
// list of swaps and prints one JSON line per move and a result line on
// stdout; everything else goes to stderr (warnings and errors only, unless
// --verbose). Exit status: 0 when the game ended normally (the result line
// says how), 1 for a rejected level or moves file, 2 for a wrong command line
// (with the usage), 3 when input did not open within 120 s of game time after
// a move.
//
// The level's resources come from the folder in M3_ASSET_ROOT, else the
// source tree's assets. Anything the game would save goes to a private
// folder that is removed afterwards: a player's own save is never touched.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/res/resources.h"
#include "game/core/asset_text.h"
#include "game/match3/sim/level_sim.h"
#include "game/match3/sim/sim_options.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for whatever the level would save, removed when the run ends.
class PrivateDataFolder {
public:
    PrivateDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "m3sim-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateDataFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

fs::path AssetRoot() {
    if (const char* env = std::getenv("M3_ASSET_ROOT"); env && *env) return env;
    return M3_DEFAULT_ASSET_ROOT;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<SimOptions> options = ParseSimOptions({argv + 1, argv + argc}, &error);
    if (!options) {
        std::fprintf(stderr, "m3sim: %s\n%s\n", error.c_str(), kSimUsage);
        return kSimExitUsage;
    }
    if (options->help) {
        std::printf("%s\n", kSimUsage);
        return 0;
    }
    if (options->verbose) eng::SetLogThreshold(eng::LogLevel::Debug);
    std::vector<SimSwap> moves;
    if (!options->movesFile.empty()) {
        auto loaded = LoadSimMoves(options->movesFile, &error);
        if (!loaded) {
            std::fprintf(stderr, "m3sim: %s\n", error.c_str());
            return kSimExitRejected;
        }
        moves = std::move(*loaded);
    }

    PrivateDataFolder data;
    if (data.Path().empty()) {
        std::fprintf(stderr, "m3sim: cannot make a private data folder under %s\n", fs::temp_directory_path().c_str());
        return 1;
    }
    eng::SetPersistentDataRoot(data.Path().string());
    eng::SetApplicationDataRoot((data.Path() / "app").string());
    AssetText::SetRoot(AssetRoot());
    eng::Res().SetAssetRoot(AssetRoot());

    SimResult result;
    {
        LevelSim sim(*options, std::move(moves));
        result = sim.Run(&std::cout);
    }
    std::cout.flush();
    // The message may quote the level file.
    if (!result.error.empty()) std::fprintf(stderr, "m3sim: %s\n", eng::EscapeForLog(result.error, 4000).c_str());
    return SimExitStatus(result);
}
