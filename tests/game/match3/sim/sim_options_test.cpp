// The command line of the headless level player and its moves files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/match3/sim/sim_options.h"

namespace {

namespace fs = std::filesystem;

// Runs the simulator's option and moves parsers on small inputs and checks both the values they
// return and the errors they report. A parser that refuses its input returns an empty optional and
// writes its message through the error pointer, and the tests look only for a fragment of that
// message. The moves test goes through real files in a temporary directory of its own, while the
// others work on strings in memory.
TEST(SimOptions, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string error;  // a fragment of the message
    };
    // The seed 18446744073709551615 is 2^64 - 1, so the whole unsigned 64-bit range must parse.
    // Levels 0 and 1001 lie just outside the accepted range.
    const std::vector<Case> cases = {
        {{"--level", "3"}, true, ""},
        {{"--level-file", "x/map7.txt", "--seed", "18446744073709551615", "--bot", "greedy"}, true, ""},
        {{"--level", "2", "--moves-file", "m.txt", "--max-moves", "0"}, true, ""},
        {{}, false, "either --level N or --level-file PATH"},
        {{"--level", "1", "--level-file", "a"}, false, "either --level N or --level-file PATH"},
        {{"--level", "1", "--level", "2"}, false, "--level takes one level number"},
        {{"--level", "0"}, false, "from 1 to 1000"},
        {{"--level", "1001"}, false, "from 1 to 1000"},
        {{"--level", "2x"}, false, "--level takes"},
        {{"--level"}, false, "--level needs a value"},
        {{"--level", "1", "--seed", "-1"}, false, "--seed takes"},
        {{"--level", "1", "--bot", "smart"}, false, "random or greedy"},
        {{"--level", "1", "--bot", "random", "--moves-file", "m"}, false, "not both"},
        {{"--level", "1", "--max-moves", "-2"}, false, "--max-moves takes"},
        {{"--level", "1", "--speed", "2"}, false, "unknown argument \"--speed\""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<SimOptions> o = ParseSimOptions(c.args, &error);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(o.has_value(), c.ok) << line << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error), std::string::npos) << line << ": " << error;
        }
    }

    std::string error;
    const SimOptions o = *ParseSimOptions({"--level-file", "x/map7.txt", "--seed", "9", "--bot", "greedy"}, &error);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.bot, SimBotKind::Greedy);
    // Without --max-moves the field stays at -1, which keeps it distinct from an explicit 0.
    EXPECT_EQ(o.maxMoves, -1);
}

TEST(SimOptions, TheLevelNumberOfALevelFileComesFromItsName) {
    // Directories are ignored and the name must be "map" plus a number, bare or with .txt; other
    // names, and number 0, fall back to level 1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"maps/map12.txt", 12}, {"map7", 7}, {"custom.txt", 1}, {"map0.txt", 1}, {"map12.json", 1}, {"xmap3.txt", 1},
    };
    for (const auto& [file, level] : cases) {
        SimOptions o;
        o.levelFile = file;
        EXPECT_EQ(o.LevelNumber(), level) << file;
    }
    SimOptions o;
    o.level = 5;
    EXPECT_EQ(o.LevelNumber(), 5);
}

TEST(SimOptions, MovesFiles) {
    // mkdtemp overwrites the XXXXXX in place, so the string must be writable and names the real
    // directory only after the call.
    std::string pattern = (fs::temp_directory_path() / "m3sim-moves-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const auto write = [&](const char* name, const char* text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / name) << text;
        return dir / name;
    };

    std::string error;
    const auto moves = LoadSimMoves(write("good.txt", "# opening\n1 0 1 1\n\n2 2 3 2\n"), &error);
    ASSERT_TRUE(moves.has_value()) << error;
    EXPECT_EQ(*moves, (std::vector<SimSwap>{{1, 0, 1, 1}, {2, 2, 3, 2}}));

    const auto tools = LoadSimMoves(write("tools.txt", "--tool hammer 3 4\n\t--tool windmill 0 0\n2 2 3 2\n"), &error);
    ASSERT_TRUE(tools.has_value()) << error;
    // A tool use is a swap whose two cells are both the target, with the tool's index fifth:
    // "hammer 3 4" gives {3, 4, 3, 4, 0}.
    EXPECT_EQ(*tools, (std::vector<SimSwap>{{3, 4, 3, 4, 0}, {0, 0, 0, 0, 3}, {2, 2, 3, 2}}));
    for (const char* line : {"--tool spanner 1 1", "--tool hammer 1", "--tool bomb 1 1 1", "--tools hammer 1 1"}) {
        EXPECT_FALSE(ParseSimSwap(line, &error).has_value()) << line;
        EXPECT_NE(error.find("--tool hammer|rowcol|bomb|windmill X Y"), std::string::npos) << line << ": " << error;
    }
    EXPECT_EQ(ParseSimSwap("--tool rowcol 2 5", &error), SimToolUse(1, 2, 5));
    EXPECT_EQ(ParseSimSwap("--tool bomb 2 5", &error), SimToolUse(2, 2, 5));

    // One bad line rejects the whole file, and the message counts lines from 1.
    EXPECT_FALSE(LoadSimMoves(write("bad.txt", "1 0 1 1\n1 0 up\n"), &error).has_value());
    EXPECT_NE(error.find("bad.txt:2: expected four integers"), std::string::npos) << error;
    EXPECT_FALSE(LoadSimMoves(dir / "missing.txt", &error).has_value());
    EXPECT_NE(error.find("cannot read the moves file"), std::string::npos) << error;
    fs::remove_all(dir);
}

}  // namespace
