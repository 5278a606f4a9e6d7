// The game's run in process: command-line checks, scene lines, and level 1
// played to its end by the greedy bot with a script tapping the win popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game_run.h"
#include "support/game_test.h"

namespace {

// Runs the whole game inside the test process and judges it from outside. Each test passes an
// argument list to the fixture, which calls RunGame with string streams in place of the console
// and returns the exit status with both texts. The game's data folder and last screenshot are
// directed into the test's own temporary tree, where files can be checked afterwards. The last
// test also passes a callback that looks up nodes by name during the run, since popups come and go
// before RunGame returns.
struct GameOutput {
    int status = -1;
    std::string out, err;
};

class GameRunTest : public test::GameTest {
protected:
    ~GameRunTest() override { eng::SetLogThreshold(eng::LogLevel::Warning); }

    // The fixture's flags go after the caller's, so a bare "--bot" or "--input" at the end of a
    // case is followed by "--data-dir" and not by the end of the list.
    GameOutput Game(std::vector<std::string> args, std::function<void()> eachFrame = {}) {
        args.insert(
            args.end(),
            {"--data-dir", (Tree().Root() / "data").string(), "--screenshot", (Tree().Root() / "last.png").string()});
        std::ostringstream out, err;
        GameOutput r;
        r.status = RunGame(args, out, err, std::move(eachFrame));
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    std::string Script(const std::string& text) const { return Tree().Write("script.txt", text).string(); }
};

TEST_F(GameRunTest, WrongFlagsAndBadScriptsStopBeforeAnythingPlays) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--bot", "smart"}, "--bot takes random or greedy"},
        {{"--bot"}, "--bot takes random or greedy"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--input"}, "--input needs a script file"},
        {{"--input", (Tree().Root() / "none.txt").string()}, "none.txt"},
        {{"--input", Script("at 0 tap 1 2\nat 1 tap here\n")}, "script.txt: line 2: tap needs 2 pixel coordinates"},
    };
    for (const Case& c : cases) {
        // With a level given, an accepted command line would print a scene line; its absence below
        // shows that the run stopped early.
        std::vector<std::string> args = {"--headless", "--level", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameOutput r = Game(args);
        EXPECT_EQ(r.status, kGameExitUsage) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("scene:"), std::string::npos) << c.says << ": nothing is played";
        EXPECT_FALSE(std::filesystem::exists(Tree().Root() / "last.png"));
    }
}

TEST_F(GameRunTest, EachSceneChangeIsALineOnStandardOutput) {
    const GameOutput r = Game({"--headless", "--frames", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "scene: Main\ngame: ran 2 frames headless; last frame written to " +
                  (Tree().Root() / "last.png").string() + "\n");
}

// Level 1 is won by the greedy bot (seed 1) in well under this much game time.
constexpr int kTapSeconds = 60;

TEST_F(GameRunTest, TheGreedyBotPlaysLevelOneToTheWinPopupAndTheScriptTapsItsButton) {
    const std::string shots = Tree().Root().string();
    // The popup's picture and the tap share second 60, with the picture listed first. The tap is
    // the script's third line, the number expected in the log below.
    const std::string script = Script("at 3 screenshot " + shots + "/start.png\n" +  //
                                      "at " + std::to_string(kTapSeconds) + " screenshot " + shots + "/win.png\n" +
                                      "at " + std::to_string(kTapSeconds) + " tap-object WinLayer\n" +  //
                                      "at " + std::to_string(kTapSeconds + 6) + " screenshot " + shots + "/main.png\n");
    std::optional<double> banner, winOpen, winGone;
    // Each time is stored once, at the first sighting. winGone waits for winOpen, otherwise the
    // frames before the popup would already count as gone.
    const auto watch = [&] {
        const double now = eng::Time::unscaledTime();
        if (!banner && eng::Node::FindGlobal("LevelComplete")) banner = now;
        const bool win = eng::Node::FindGlobal("WinLayer") != nullptr;
        if (!winOpen && win) winOpen = now;
        if (winOpen && !win && !winGone) winGone = now;
    };
    eng::LogCapture logs(true);
    const GameOutput r = Game({"--headless", "--level", "1", "--bot", "greedy", "--seed", "1", "--input", script}, watch);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("scene: game\n"), 0u) << r.out;
    ASSERT_TRUE(banner) << "the win banner never showed";
    ASSERT_TRUE(winOpen) << "the win popup never opened";
    EXPECT_LT(*banner, *winOpen);
    EXPECT_LT(*winOpen, kTapSeconds);
    // The tap sends the coins to the counter and the player back to the main screen.
    ASSERT_TRUE(winGone);
    // The popup must stay open until the tap at 60 s and be gone before 66 s, which ties its
    // closing to the tap.
    EXPECT_GE(*winGone, kTapSeconds);
    EXPECT_LT(*winGone, kTapSeconds + 6);
    EXPECT_TRUE(logs.Contains("line 3: tap-object \"WinLayer\" at ("));
    EXPECT_NE(r.out.find("scene: Main\n"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(shots + "/main.png"));
    EXPECT_TRUE(std::filesystem::exists(shots + "/start.png"));
    EXPECT_TRUE(std::filesystem::exists(shots + "/win.png"));
}

}  // namespace
