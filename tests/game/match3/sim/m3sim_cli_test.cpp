// The m3sim command as level designers run it: its JSON lines on stdout,
// its messages on stderr and its exit status.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// What one run left behind. The status stays at -1 when the command could not be started or did
// not exit normally, and no test expects that value.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;  // stdout
    std::string errors;              // stderr
};

const fs::path kTool = fs::path(M3_BINARY_ROOT) / "bin" / "m3sim";

// Runs the tool through the shell and waits for it to end. The arguments go in unquoted, so a path
// with a space would split in two. popen hands back stdout alone, so stderr takes the way round
// through a file.
ToolRun M3sim(const std::string& args) {
    ToolRun run;
    // The process id keeps test processes running side by side out of each other's file. Calls
    // within one process can share the name because each removes the file before the next starts.
    const fs::path errors = fs::temp_directory_path() / ("m3sim-cli-stderr-" + std::to_string(getpid()));
    const std::string command = kTool.string() + " " + args + " 2>" + errors.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> chunk{};
    for (size_t n; (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) out.append(chunk.data(), n);
    // pclose waits for the command to end, so the stderr file is complete before it is read below.
    // Its value is a wait status, which holds an exit code only after a normal exit.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(errors);
    size_t start = 0;
    // Only text closed by a newline counts: "a", a newline and "b" give one line, so the tests'
    // line counts also notice an unfinished last line.
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        run.lines.push_back(out.substr(start, end - start));
    }
    return run;
}

class M3simCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kTool)) GTEST_SKIP() << "m3sim is not built";
    }
};

TEST_F(M3simCommand, PlaysALevelAndEndsWithTheResultLine) {
    const ToolRun run = M3sim("--level 4 --seed 11 --bot greedy --max-moves 3");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        const auto move = nlohmann::json::parse(run.lines[k]);
        EXPECT_EQ(move["move"], k + 1);
        EXPECT_EQ(move["swap"].size(), 4u);
        EXPECT_TRUE(move["valid"].get<bool>());
    }
    const auto end = nlohmann::json::parse(run.lines[3]);
    EXPECT_EQ(end["result"], "settled");
    EXPECT_EQ(end["moves"], 3);
    EXPECT_GT(end["sim_s"].get<double>(), 0);
    EXPECT_EQ(end["board"].size(), 9u);
    EXPECT_EQ(end["board"][0].size(), 9u);

    // The third move builds on the two before it. The result line would not do here, as it carries
    // the wall time, which varies between runs.
    EXPECT_EQ(M3sim("--level 4 --seed 11 --bot greedy --max-moves 3").lines[2], run.lines[2]) << "seeded";
}

TEST_F(M3simCommand, AGameWritesNothingToStderrUnlessVerbose) {
    const ToolRun quiet = M3sim("--level 4 --seed 11 --bot greedy --max-moves 3");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.errors, "") << "debug lines stay off stderr by default";
    const ToolRun verbose = M3sim("--level 4 --seed 11 --bot greedy --max-moves 3 --verbose");
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.errors.find("InitElementObs"), std::string::npos) << verbose.errors;
    ASSERT_EQ(verbose.lines.size(), quiet.lines.size()) << "stdout carries the result only";
    EXPECT_EQ(verbose.lines[2], quiet.lines[2]);
}

TEST_F(M3simCommand, ExitStatusSaysWhatWentWrong) {
    const fs::path dir = fs::temp_directory_path() / ("m3sim-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "broken.txt") << "{\"width\":";
    std::ofstream(dir / "hostile.txt") << "1 0 1 1\n\x1b[2J 0 up\n";
    struct Case {
        std::string args;
        int status;
        const char* message;  // a fragment of stderr
    };
    // Status 1 means input that could not be loaded, 2 a command line that was refused. Level 999
    // still gets as far as its map; 1001 fails as an argument.
    const std::vector<Case> cases = {
        {"--level-file " + (dir / "broken.txt").string(), 1, "broken.txt"},
        {"--level-file " + (dir / "nowhere.txt").string(), 1, "nowhere.txt"},
        {"--level 1 --moves-file " + dir.string(), 1, "is a folder"},
        {"--level 1 --moves-file " + (dir / "hostile.txt").string(), 1, "hostile.txt:2: expected four integers"},
        {"--level 999", 1, "maps/map999 rejected"},
        {"--level 1001", 2, "usage: m3sim"},
        {"--level 1 --bot clever", 2, "random or greedy"},
        {"", 2, "either --level N or --level-file PATH"},
        {"--level 1 --speed 2", 2, "unknown argument"},
    };
    for (const Case& c : cases) {
        const ToolRun run = M3sim(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.errors;
        EXPECT_TRUE(run.lines.empty()) << c.args << ": nothing on stdout";
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.args << "\n" << run.errors;
        EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << c.args << ": bytes from files are escaped";
    }
    // The byte has to show up in readable form; the check in the loop would also pass if the
    // message left the text out.
    EXPECT_NE(M3sim("--level 1 --moves-file " + (dir / "hostile.txt").string()).errors.find("\\x1b[2J"),
              std::string::npos);
    fs::remove_all(dir);

    const ToolRun help = M3sim("--help");
    EXPECT_EQ(help.status, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0].rfind("usage: m3sim", 0), 0u);
    EXPECT_EQ(help.errors, "");
}

}  // namespace
