// The m3sim command as level designers run it: its JSON lines on stdout,
// its messages on stderr and its exit status.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;  // stdout
};

const fs::path kTool = fs::path(M3_BINARY_ROOT) / "bin" / "m3sim";

ToolRun M3sim(const std::string& args) {
    ToolRun run;
    const std::string command = kTool.string() + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> chunk{};
    for (size_t n; (n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) out.append(chunk.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    size_t start = 0;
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

    EXPECT_EQ(M3sim("--level 4 --seed 11 --bot greedy --max-moves 3").lines[2], run.lines[2]) << "seeded";
}

TEST_F(M3simCommand, BadInputExitsWithStatusOne) {
    const fs::path bad = fs::temp_directory_path() / "m3sim-cli-broken.txt";
    std::ofstream(bad) << "{\"width\":";
    for (const std::string& args : {"--level-file " + bad.string(), std::string("--level 999"),
                                    std::string("--level 1 --bot clever"), std::string("")}) {
        const ToolRun run = M3sim(args);
        EXPECT_EQ(run.status, 1) << args;
        EXPECT_TRUE(run.lines.empty()) << args << ": nothing on stdout";
    }
    fs::remove(bad);
}

}  // namespace
