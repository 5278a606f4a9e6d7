// The game: a window on a desktop, or a headless run that writes the last
// frame as PNG (asked for with --headless, or when there is no display).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/platform/app_pause.h"
#include "engine/prefab/scene_files.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/event_system.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "game_flags.h"
#include "engine/host/host.h"
#include "engine/host/host_selection.h"
#include "engine/host/scripted_host.h"
#include "engine/io/data_folders.h"
#include "engine/platform/command_line.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/headless/headless_run.h"
#include "engine/platform/sdl/software_renderer.h"
#include "engine/platform/sdl/window_run.h"
#include "engine/res/resources.h"
#include "engine/scene/scenes.h"

namespace {

constexpr int kDefaultHeadlessFrames = 60;

// The error_code overload does not throw, so a path that is missing or cannot be read simply
// counts as no folder.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// The engine describes its own flags; --level is added here because TakeGameFlags removes it
// before the engine's parser runs.
std::string Usage() {
    return eng::CommandLineUsage("game") + "  --level N               open the level scene on match-3 level N\n";
}

// SDL goes down after everything that used it.
struct SdlShutdown {
    SdlShutdown() = default;
    // Copying is deleted because each copy's destructor would call QuitSdl again.
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
    ~SdlShutdown() { eng::QuitSdl(); }
};

// Returns the process exit code. It serves both --headless and the fallback when no display is
// found.
int RunHeadlessFrames(eng::FrameLoop& loop, const eng::FrontEndOptions& options) {
    eng::HeadlessRunOptions run;
    run.frames = options.frames.value_or(kDefaultHeadlessFrames);
    run.screenshot = options.screenshot.empty() ? std::string(M3_DEFAULT_SCREENSHOT) : options.screenshot;
    eng::SoftwareRenderer renderer(1280, 720);
    // Checked before any frame runs, since without a canvas there would be nothing to draw on or
    // save.
    if (!renderer.Ok()) {
        std::fprintf(stderr, "game: cannot make the software canvas\n");
        return 1;
    }
    // A false result is reported as a screenshot that could not be written, and the run exits with
    // 1.
    if (!eng::RunHeadless(loop, renderer, run)) {
        std::fprintf(stderr, "game: ran %d frames but could not write %s\n", run.frames, run.screenshot.c_str());
        return 1;
    }
    std::printf("game: ran %d frames headless; last frame written to %s\n", run.frames, run.screenshot.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Skips argv[0], the program name, so that the parsers see nothing but arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Must come before ParseCommandLine: it strips the game's flags from args, and the engine's
    // parser is given what is left.
    const GameFlags gameFlags = TakeGameFlags(args);
    if (!gameFlags.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", gameFlags.error.c_str(), Usage().c_str());
        return 2;
    }
    const eng::ParsedCommandLine parsed = eng::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "game: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    // A reference into parsed, which therefore has to live as long as options is used, down to the
    // end of main.
    const eng::FrontEndOptions& options = *parsed.options;
    // Answered before any folder, host or scene is touched, so asking for help works even when
    // other arguments name unusable paths.
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (options.verbose) eng::SetLogThreshold(eng::LogLevel::Debug);
    // Everything named on the command line is checked before the game starts.
    if (!options.assetRoot.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.assetRoot, ec)) {
            std::fprintf(stderr, "game: --assets %s is not a folder\n", options.assetRoot.c_str());
            return 2;
        }
        eng::Res().SetAssetRoot(options.assetRoot);
    }
    // The root has to be set before PersistentDataPath is asked below, or the check would look at
    // the default folder instead of the one given.
    if (!options.dataDir.empty()) eng::SetPersistentDataRoot(options.dataDir);
    if (const std::string data = eng::PersistentDataPath(); !IsFolder(data)) {
        std::fprintf(stderr, "game: the data folder %s is not a folder and cannot be made one\n", data.c_str());
        return 2;
    }
    // This kind needs a script file that can fail to load, so it is handled apart; other kinds go
    // to CreateHost by name.
    if (options.hostKind == "scripted") {
        std::optional<eng::HostScript> script = eng::LoadHostScript(options.hostScript);
        if (!script) {
            std::fprintf(stderr, "game: --host scripted %s is not a usable host script (see above)\n",
                         options.hostScript.c_str());
            return 2;
        }
        eng::SetHost(std::make_shared<eng::ScriptedHost>(std::move(*script)));
    } else {
        eng::SetHost(eng::CreateHost(options.hostKind, {}));
    }

    // Locals are destroyed in reverse order, so declaring this first makes QuitSdl run after
    // events, loop and app are gone, on the early returns below as well.
    const SdlShutdown sdl;
    eng::App app;
    eng::FrameLoop loop(app);
    eng::EventSystem events(app);
    loop.SetDrawListSource(eng::CollectDrawList);
    // The host may kill a backgrounded app at any time: save on the way out.
    eng::AddPauseHandler([](bool paused) { SaveManager::Instance().OnApplicationPause(paused); });

    // Components first: scene files name them.
    RegisterGameComponents();
    eng::RegisterSceneFiles();
    // Until the start-up scenes exist, the game opens on the main room screen.
    const char* const start = gameFlags.level ? "game" : "Main";
    // A play-testing flag: the wallet's level is set in memory, and a later save keeps it.
    if (gameFlags.level) SaveManager::Instance().GetWalletData().gameLevel = *gameFlags.level;
    // Loaded after the wallet's level is stored, so anything the scene reads from it while
    // starting already sees the --level value. A failed load exits with 2, like other unusable
    // input.
    if (!eng::Scenes::Load(start)) {
        std::fprintf(stderr, "game: no start scene Scenes/%s.scene.json under %s\n", start,
                     eng::Res().AssetRoots().empty() ? "" : eng::Res().AssetRoots().front().c_str());
        return 2;
    }

    if (!options.headless) {
        eng::WindowRunOptions window;
        // Passed on as given: the default of 60 frames applies to headless runs alone, not to the
        // window.
        window.frames = options.frames;
        window.screenshot = options.screenshot;
        const eng::WindowRunOutcome outcome = eng::RunWindow(app, loop, window);
        switch (outcome.result) {
            case eng::WindowRunResult::Finished: return 0;
            case eng::WindowRunResult::Failed: return 1;
            // The one result that does not return: it leaves the switch and goes on to the
            // headless run below, with the scene already loaded.
            case eng::WindowRunResult::NoDisplay:
                std::fprintf(stderr, "game: no display (%s); running headless instead\n", outcome.reason.c_str());
                break;
        }
    }
    // Its result becomes the exit status, so a screenshot that could not be written makes the
    // whole program fail.
    return RunHeadlessFrames(loop, options);
}
