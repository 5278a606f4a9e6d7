#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
    const std::vector<std::string> args = {"--headless", "--frames",  "60",       "--screenshot", "out.png",
                                           "--data-dir", "/tmp/d",    "--assets", "/tmp/a",       "--host",
                                           "scripted",   "host.json", "--verbose"};
    const eng::ParsedCommandLine p = eng::ParseCommandLine(args);
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->frames, 60);
    EXPECT_EQ(p.options->screenshot, "out.png");
    EXPECT_EQ(p.options->dataDir, "/tmp/d");
    EXPECT_EQ(p.options->assetRoot, "/tmp/a");
    EXPECT_EQ(p.options->hostKind, "scripted");
    EXPECT_EQ(p.options->hostScript, "host.json");
    EXPECT_TRUE(p.options->verbose);

    const eng::ParsedCommandLine none = eng::ParseCommandLine({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_FALSE(none.options->frames);
    EXPECT_FALSE(none.options->verbose);
    EXPECT_EQ(none.options->hostKind, "none");
}

TEST(CommandLine, RejectsWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"frames"}, "unknown argument"},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "0"}, "from 1 to"},
        {{"--frames", "-3"}, "from 1 to"},
        {{"--frames", "12x"}, "not \"12x\""},
        {{"--frames", "99999999999"}, "from 1 to"},
        {{"--screenshot", "--headless"}, "--screenshot needs a file name"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--host", "jni"}, "none or scripted FILE, not \"jni\""},
        {{"--host", "scripted"}, "needs a script file"},
    };
    for (const Case& c : cases) {
        const eng::ParsedCommandLine p = eng::ParseCommandLine(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
    EXPECT_NE(eng::CommandLineUsage("game").find("--headless"), std::string::npos);
}

}  // namespace
