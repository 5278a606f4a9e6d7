/*
 * Checks that eng::ParseCommandLine turns a list of arguments into either a filled options object
 * or an error text. The first test passes a long list of flags with values and then an empty list,
 * which pins what a run gets when nothing is asked for. The second passes arguments that must be
 * refused and looks for a telling fragment of each message, then makes sure the usage text
 * mentions a flag.
 */
#include "engine/platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, ReadsEveryFlag) {
    // Most flags here take one value, but "--host scripted" takes a further word, so host.json
    // must follow it directly and ends up in hostScript while hostKind keeps "scripted".
    const std::vector<std::string> args = {"--headless",
                                           "--frames",
                                           "60",
                                           "--screenshot",
                                           "out.png",
                                           "--data-dir",
                                           "/tmp/d",
                                           "--assets",
                                           "/tmp/a",
                                           "--host",
                                           "scripted",
                                           "host.json",
                                           "--verbose",
                                           "--input",
                                           "play.txt",
                                           "--seed",
                                           "18446744073709551615"};
    const eng::ParsedCommandLine p = eng::ParseCommandLine(args);
    // The options are dereferenced below, so a failed parse has to end the test here, printing the
    // parser's error.
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->frames, 60);
    EXPECT_EQ(p.options->screenshot, "out.png");
    EXPECT_EQ(p.options->dataDir, "/tmp/d");
    EXPECT_EQ(p.options->assetRoot, "/tmp/a");
    EXPECT_EQ(p.options->hostKind, "scripted");
    EXPECT_EQ(p.options->hostScript, "host.json");
    EXPECT_TRUE(p.options->verbose);
    EXPECT_EQ(p.options->inputScript, "play.txt");
    // This is the largest unsigned 64-bit value; reading the seed through a signed or
    // floating-point type would not keep it exactly.
    EXPECT_EQ(p.options->seed, 18446744073709551615ull);

    const eng::ParsedCommandLine none = eng::ParseCommandLine({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    // A missing --frames reads as false. It cannot be mistaken for a given count, because
    // "--frames 0" is refused below.
    EXPECT_FALSE(none.options->frames);
    EXPECT_FALSE(none.options->verbose);
    EXPECT_EQ(none.options->hostKind, "none");
    EXPECT_FALSE(none.options->seed);
}

TEST(CommandLine, RejectsWhatItDoesNotKnow) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message, matched with find, so the wording around it may change.
        const char* says;
    };
    // The numeric cases sit on the edges: 99999999999 does not fit a 32-bit int, and
    // 18446744073709551616 is one more than the largest seed. "--screenshot --headless" shows that
    // a following flag is not swallowed as the file name.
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
        {{"--input"}, "--input needs a script file"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-1\""},
        {{"--seed", "18446744073709551616"}, "not \"18446744073709551616\""},
        {{"--seed", "7x"}, "not \"7x\""},
    };
    for (const Case& c : cases) {
        const eng::ParsedCommandLine p = eng::ParseCommandLine(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
    EXPECT_NE(eng::CommandLineUsage("game").find("--headless"), std::string::npos);
}

}  // namespace
