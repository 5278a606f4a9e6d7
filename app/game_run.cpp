#include "game_run.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/host/host.h"
#include "engine/host/host_selection.h"
#include "engine/host/scripted_host.h"
#include "engine/io/data_folders.h"
#include "engine/platform/app_pause.h"
#include "engine/platform/command_line.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/headless/headless_run.h"
#include "engine/platform/sdl/software_renderer.h"
#include "engine/platform/sdl/window_run.h"
#include "engine/prefab/scene_files.h"
#include "engine/res/resources.h"
#include "engine/scene/scenes.h"
#include "engine/script/input_script.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/event_system.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/game_registration.h"
#include "game/match3/sim/level_bot.h"
#include "game_flags.h"

namespace {

constexpr int kDefaultHeadlessFrames = 60;
// Without --seed the bot draws from the numbers m3sim starts from.
constexpr uint64_t kDefaultBotSeed = 1;

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// SDL goes down after everything that used it.
struct SdlShutdown {
    SdlShutdown() = default;
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
    ~SdlShutdown() { eng::QuitSdl(); }
};

// What plays the game besides a person: the input script and the bot.
struct Players {
    std::optional<eng::InputScriptPlayer> script;
    std::optional<LevelBot> bot;

    bool Any() const { return script || bot; }
    // Nothing left to do: the script has run out and the bot's level has ended.
    bool Done() {
        // The bot is asked every frame, so that it sees its level end even
        // while the script still runs past it.
        const bool levelOver = !bot || bot->LevelEnded();
        return levelOver && (!script || script->Done());
    }
};

int RunHeadlessFrames(eng::FrameLoop& loop, const eng::FrontEndOptions& options, Players& players,
                      std::ostream& out, std::ostream& err) {
    eng::HeadlessRunOptions run;
    // A script or a bot runs as long as it has something to do, unless --frames says otherwise.
    const bool untilDone = players.Any() && !options.frames;
    run.frames = options.frames.value_or(untilDone ? kMaxPlayFrames : kDefaultHeadlessFrames);
    run.screenshot = options.screenshot.empty() ? std::string(M3_DEFAULT_SCREENSHOT) : options.screenshot;
    eng::SoftwareRenderer renderer(1280, 720);
    if (!renderer.Ok()) {
        err << "game: cannot make the software canvas\n";
        return 1;
    }
    int frames = 0;
    if (!eng::RunHeadless(loop, renderer, run,
                          untilDone ? [&players] { return players.Done(); } : std::function<bool()>{}, &frames)) {
        err << "game: ran " << frames << " frames but could not write " << run.screenshot << "\n";
        return 1;
    }
    out << "game: ran " << frames << " frames headless; last frame written to " << run.screenshot << "\n";
    if (untilDone && !players.Done()) {
        err << "game: stopped after " << frames << " frames (" << frames / 60
            << " s of game time) with the input script or the bot's level unfinished\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::string GameUsage() {
    return eng::CommandLineUsage("game") +
        "  --level N               open the level scene on match-3 level N\n"
        "  --bot random|greedy     the level scene plays itself whenever its input opens (m3sim's bots)\n"
        "Standard output gets a line \"scene: NAME\" for each scene change. Exit status: 0 done,\n"
        "1 the run failed (a screenshot not written, a headless script or bot unfinished),\n"
        "2 a wrong command line or a file it names that cannot be used (nothing is played).\n";
}

int RunGame(std::vector<std::string> args, std::ostream& out, std::ostream& err,
            std::function<void()> beforeEachFrame) {
    const GameFlags gameFlags = TakeGameFlags(args);
    if (!gameFlags.error.empty()) {
        err << "game: " << gameFlags.error << "\n" << GameUsage();
        return kGameExitUsage;
    }
    const eng::ParsedCommandLine parsed = eng::ParseCommandLine(args);
    if (!parsed.options) {
        err << "game: " << parsed.error << "\n" << GameUsage();
        return kGameExitUsage;
    }
    const eng::FrontEndOptions& options = *parsed.options;
    if (options.help) {
        out << GameUsage();
        return 0;
    }
    if (options.verbose) eng::SetLogThreshold(eng::LogLevel::Debug);
    // Everything named on the command line is checked before the game starts.
    if (!options.assetRoot.empty()) {
        if (!IsFolder(options.assetRoot)) {
            err << "game: --assets " << options.assetRoot << " is not a folder\n";
            return kGameExitUsage;
        }
        eng::Res().SetAssetRoot(options.assetRoot);
    }
    if (!options.dataDir.empty()) eng::SetPersistentDataRoot(options.dataDir);
    if (const std::string data = eng::PersistentDataPath(); !IsFolder(data)) {
        err << "game: the data folder " << data << " is not a folder and cannot be made one\n";
        return kGameExitUsage;
    }
    Players players;
    if (!options.inputScript.empty()) {
        std::string why;
        std::optional<eng::InputScript> script = eng::LoadInputScript(options.inputScript, &why);
        if (!script) {
            err << "game: --input " << why << "\n";
            return kGameExitUsage;
        }
        players.script.emplace(std::move(*script));
    }
    if (options.hostKind == "scripted") {
        std::optional<eng::HostScript> script = eng::LoadHostScript(options.hostScript);
        if (!script) {
            err << "game: --host scripted " << options.hostScript << " is not a usable host script (see above)\n";
            return kGameExitUsage;
        }
        eng::SetHost(std::make_shared<eng::ScriptedHost>(std::move(*script)));
    } else {
        eng::SetHost(eng::CreateHost(options.hostKind, {}));
    }
    if (options.seed) eng::Random::Shared().Seed(*options.seed);
    if (gameFlags.bot) players.bot.emplace(*gameFlags.bot, options.seed.value_or(kDefaultBotSeed));

    const SdlShutdown sdl;
    eng::App app;
    eng::FrameLoop loop(app);
    eng::EventSystem events(app);
    loop.SetDrawListSource(eng::CollectDrawList);
    loop.SetBeforeStep([&app, &players, &beforeEachFrame] {
        if (players.script) players.script->BeforeFrame(app.clock().UnscaledNow());
        if (players.bot) players.bot->BeforeFrame();
        if (beforeEachFrame) beforeEachFrame();
    });
    app.scenes().SetSceneChangeHook([&out](const std::string& name) { out << "scene: " << name << std::endl; });
    // The host may kill a backgrounded app at any time: save on the way out.
    struct PauseSave {
        uint32_t id;
        ~PauseSave() { eng::RemovePauseHandler(id); }
    } const pauseSave{eng::AddPauseHandler([](bool paused) { SaveManager::Instance().OnApplicationPause(paused); })};

    // Components first: scene files name them.
    RegisterGameComponents();
    eng::RegisterSceneFiles();
    // Until the title scene exists the bridge starts here: the host's answers
    // reach the screens only once it is up.
    SDKApiToolClass::Instance().initAdSDK();
    // Until the start-up scenes exist, the game opens on the main room screen.
    const char* const start = gameFlags.level ? "game" : "Main";
    // A play-testing flag: the wallet's level is set in memory, and a later save keeps it.
    if (gameFlags.level) SaveManager::Instance().GetWalletData().gameLevel = *gameFlags.level;
    if (!eng::Scenes::Load(start)) {
        err << "game: no start scene Scenes/" << start << ".scene.json under "
            << (eng::Res().AssetRoots().empty() ? "" : eng::Res().AssetRoots().front()) << "\n";
        return kGameExitUsage;
    }

    int status = 0;
    bool headless = options.headless;
    if (!headless) {
        eng::WindowRunOptions window;
        window.frames = options.frames;
        window.screenshot = options.screenshot;
        const eng::WindowRunOutcome outcome = eng::RunWindow(app, loop, window);
        switch (outcome.result) {
            case eng::WindowRunResult::Finished: break;
            case eng::WindowRunResult::Failed: status = 1; break;
            case eng::WindowRunResult::NoDisplay:
                err << "game: no display (" << outcome.reason << "); running headless instead\n";
                headless = true;
                break;
        }
    }
    if (headless) status = RunHeadlessFrames(loop, options, players, out, err);
    loop.SetBeforeStep(nullptr);
    app.scenes().SetSceneChangeHook(nullptr);
    if (players.script && players.script->FailedScreenshots() > 0) {
        err << "game: " << players.script->FailedScreenshots() << " screenshot(s) of the input script not written\n";
        if (status == 0) status = 1;
    }
    return status;
}
