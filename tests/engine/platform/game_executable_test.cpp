// The `game` executable from the outside: flags, exit codes, the PNG of a
// headless run and the fallback when there is no display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_handles.h"
#include "engine/res/temp_tree.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(M3_BINARY_ROOT) / "bin" / "game";

struct GameRun {
    // Stays -1 when the process did not exit normally, a value no real exit code can have.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// `env` adds NAME=VALUE settings for the run.
GameRun RunGame(const test::TempTree& tree, const std::string& args, const std::string& env = "") {
    const auto out = tree.Root() / "output.txt";
    // Display variables and M3_FONT are removed first and env comes after them, so the machine's
    // own settings cannot leak in but a test can still set M3_FONT. The 2>&1 must follow the file
    // redirection for stderr to land in the same file. The shell splits args at spaces. Each run
    // in a tree overwrites output.txt, which is read back before RunGame returns.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u M3_FONT " + env + " " +
        kGame.string() + " " + args + " >" + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    // std::system returns a wait status, not the exit code, so the code has to be unpacked from
    // it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class GameExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a build without the executable
        // reports skipped tests, not failures.
        if (!std::filesystem::exists(kGame)) GTEST_SKIP() << kGame << " is not built";
    }
    // GoogleTest makes a new fixture object for each test, so files and saved data do not carry
    // over between tests, only between runs inside one.
    test::TempTree tree;
};

TEST_F(GameExecutable, HeadlessRunWritesTheMainScreenFrameWithItsText) {
    // A font setting that names no font falls back to the default font, with a warning.
    const std::string notAFont = tree.Write("notes.ttf", "not a font at all").string();
    const std::string png = (tree.Root() / "main.png").string();
    // A new player's first story dialog covers the screen (its skip button closes it),
    // then the first-run tutorial buys the sofa and, after the second dialog, points
    // at the play button, which it leaves undimmed.
    const std::string skip = tree.Write("skip.txt",
                                        "at 0.6 tap-object _skipObj\n"
                                        "at 2 tap 770 475\n"
                                        "at 3 tap-object btn_Buy\n"
                                        "at 5 tap-object btn_OK\n"
                                        "at 9 tap-object _skipObj\n")
                                 .string();
    const GameRun run = RunGame(tree,
                                "--headless --frames 660 --input " + skip + " --screenshot " + png + " --data-dir " +
                                    (tree.Root() / "data").string(),
                                "M3_FONT=" + notAFont);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("is not a TrueType or OpenType font; using the system font"), std::string::npos)
        << run.output;
    eng::SurfacePtr loaded(IMG_Load(png.c_str()));
    ASSERT_NE(loaded, nullptr) << run.output;
    // A PNG may load in another pixel layout. After the conversion each pixel is one 32-bit number
    // with red, green and blue at bits 16, 8 and 0, which the shifts below rely on.
    eng::SurfacePtr shot(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    // The play button (260 x 120 canvas units, its centre 170 from the right and 80 from the
    // bottom) is green with white letters.
    int green = 0, white = 0;
    // The button's centre is at x 1280 - 170 = 1110 and y 720 - 80 = 640, so it spans 980 to 1240
    // by 580 to 700. The scan stays 10 pixels inside each edge.
    for (int y = 590; y < 690; ++y) {
        // Rows are pitch bytes apart, which may be more than width times four, so the offset is
        // added to a byte pointer before the cast to pixels.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch);
        for (int x = 990; x < 1230; ++x) {
            const int r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
            // A bool adds 0 or 1, so these lines count the matching pixels.
            green += g > 150 && r < 170 && b < 120;
            white += r > 235 && g > 235 && b > 235;
        }
    }
    // The scan covers 240 x 100 = 24000 pixels and more than half of them must be green; the
    // letters and shading may take the rest.
    EXPECT_GT(green, 240 * 100 / 2);
    EXPECT_GT(white, 400) << "the letters of 开始";
}

TEST_F(GameExecutable, WithoutADisplayTheWindowRunFallsBackToHeadless) {
    const std::string png = (tree.Root() / "fallback.png").string();
    // There is no --headless here: RunGame has removed the display variables, so the game has to
    // find out for itself that it cannot open a window.
    const GameRun run = RunGame(tree, "--frames 2 --screenshot " + png);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(GameExecutable, TheLevelSceneRunsQuietlyUnlessVerbose) {
    // Both runs share this data folder, so the second starts with whatever the first saved there.
    const std::string data = " --data-dir " + (tree.Root() / "data").string();
    const std::string png = " --screenshot " + (tree.Root() / "level.png").string();
    const GameRun quiet = RunGame(tree, "--headless --level 1 --frames 120" + data + png);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("InitElementObs"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("hint due"), std::string::npos) << quiet.output;
    const GameRun verbose = RunGame(tree, "--headless --level 1 --frames 120 --verbose" + data + png);
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    // The same text must appear with --verbose; otherwise its absence from the quiet run could
    // just mean that it is never written.
    EXPECT_NE(verbose.output.find("InitElementObs"), std::string::npos) << verbose.output;
}

TEST_F(GameExecutable, WhatTheCommandLineNamesIsCheckedBeforeTheGameStarts) {
    const std::string file = tree.Write("plain.txt", "a file").string();
    const std::string emptyAssets = (tree.Root() / "assets").string();
    // The folder exists but is empty, so the error must be about the missing start scene and not
    // about a missing folder.
    std::filesystem::create_directories(emptyAssets);
    const std::string png = (tree.Root() / "never.png").string();
    struct Case {
        std::string args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"--data-dir " + file, "is not a folder"},
        {"--assets " + emptyAssets, "no start scene Scenes/Main.scene.json"},
        {"--assets " + emptyAssets + " --level 1", "no start scene Scenes/game.scene.json"},
        {"--host scripted " + (tree.Root() / "missing.json").string(), "cannot be opened"},
        {"--host scripted " + tree.Write("bad.json", "{\"answers\": 1}").string(), "\"answers\" must be an object"},
        {"--level 1 --input " + tree.Write("bad.txt", "at 1 tap 1 2\nat 2 wave\n").string(),
         "bad.txt: line 2: unknown action \"wave\""},
    };
    for (const Case& c : cases) {
        // Clears the path before each case so that a picture from an earlier one cannot be taken
        // for this run's; removing a file that does not exist is not an error.
        std::filesystem::remove(png);
        const GameRun run = RunGame(tree, "--headless --frames 2 --screenshot " + png + " " + c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_FALSE(std::filesystem::exists(png)) << c.args << ": the game did not start";
    }
}

TEST_F(GameExecutable, TheGreedyBotWinsLevelOneAndTheScriptClosesTheWinPopup) {
    const std::string script = tree.Write("play.txt",
                                          "at 5 screenshot " + (tree.Root() / "board.png").string() +
                                              "\n"
                                              "at 60 tap-object WinLayer\n"
                                              "at 66 screenshot " +
                                              (tree.Root() / "main.png").string() + "\n")
                                   .string();
    // No --frames is given and RunGame waits for the process, so this test also relies on the run
    // ending by itself.
    const GameRun run =
        RunGame(tree,
                "--headless --level 1 --bot greedy --seed 1 --verbose --input " + script + " --data-dir " +
                    (tree.Root() / "data").string() + " --screenshot " + (tree.Root() / "last.png").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene: game\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 2: tap-object \"WinLayer\" at ("), std::string::npos) << run.output;
    // The scene change follows from the tap at 60 seconds, and the screenshot at 66 leaves time
    // for it. The newline in the text makes the whole scene name count, not just its start.
    EXPECT_NE(run.output.find("scene: Main\n"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / "main.png"));
    EXPECT_TRUE(std::filesystem::exists(tree.Root() / "board.png"));
}

TEST_F(GameExecutable, WrongFlagsGetTheUsageAndExitTwo) {
    // Unknown flags, bad values and a missing assets folder all end with the same code, 2, while
    // --help below ends with 0.
    for (const char* args : {"--fullscreen", "--frames zero", "--host jni", "--assets /no/such/folder --headless",
                             "--bot clever", "--seed many"}) {
        const GameRun run = RunGame(tree, args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    const GameRun bad = RunGame(tree, "--fullscreen");
    EXPECT_NE(bad.output.find("usage: game"), std::string::npos) << bad.output;
    const GameRun help = RunGame(tree, "--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(help.output.find("at SECONDS tap-object NAME"), std::string::npos);
    EXPECT_NE(help.output.find("--bot random|greedy"), std::string::npos);
}

}  // namespace
