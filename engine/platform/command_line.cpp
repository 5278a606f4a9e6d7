/*
 * Turns the program's arguments into front-end options, or into an error text at the first
 * argument that is wrong. One loop walks the arguments; flags with a value take the next argument
 * through a shared lambda, and numbers go through strict parsers that return nothing on bad text.
 * The options come back only if the whole line was read without an error.
 */
#include "engine/platform/command_line.h"

#include <charconv>

namespace eng {
namespace {

std::optional<int> ParseFrameCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so `ptr != end` rejects "60x",
    // and a number too large for int sets `ec`. A leading space or plus sign fails too.
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxFrameCount) return std::nullopt;
    return value;
}

std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // No range check is needed: the whole uint64_t range is allowed and overflow sets `ec`. Being
    // unsigned, the parse also rejects "-1".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

ParsedCommandLine Fail(std::string why) {
    return {std::nullopt, std::move(why)};
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string> args) {
    FrontEndOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // The value after a flag; a missing one or another flag is an error.
        auto value = [&](std::string& out) {
            // Only a double dash marks the next argument as a flag. For "--frames -5" the "-5" is
            // taken as the value, and ParseFrameCount then rejects it with the range message.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
            // Raising `i` here makes the outer loop skip the value, which would otherwise be read
            // as an unknown argument.
            out = args[++i];
            // An empty argument (`--assets ""`) counts as a missing value.
            return !out.empty();
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a wrong argument after --help still fails the line.
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--frames") {
            std::string text;
            if (!value(text)) return Fail("--frames needs a number");
            o.frames = ParseFrameCount(text);
            if (!o.frames) {
                return Fail("--frames needs a whole number from 1 to " + std::to_string(kMaxFrameCount) + ", not \"" +
                            text + "\"");
            }
        } else if (flag == "--screenshot") {
            if (!value(o.screenshot)) return Fail("--screenshot needs a file name");
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return Fail("--data-dir needs a folder");
        } else if (flag == "--assets") {
            if (!value(o.assetRoot)) return Fail("--assets needs a folder");
        } else if (flag == "--input") {
            if (!value(o.inputScript)) return Fail("--input needs a script file");
        } else if (flag == "--seed") {
            std::string text;
            if (!value(text)) return Fail("--seed needs a number");
            o.seed = ParseSeed(text);
            if (!o.seed)
                return Fail("--seed needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"");
        } else if (flag == "--host") {
            if (!value(o.hostKind)) return Fail("--host needs none or scripted FILE");
            if (o.hostKind == "scripted") {
                // This flag can take two arguments: the second call reads the one after
                // "scripted".
                if (!value(o.hostScript)) return Fail("--host scripted needs a script file");
            } else if (o.hostKind == "none") {
                // Drops the file of an earlier `--host scripted FILE`, so the last --host decides
                // both fields.
                o.hostScript.clear();
            } else {
                return Fail("--host takes none or scripted FILE, not \"" + o.hostKind + "\"");
            }
        } else {
            return Fail("unknown argument \"" + flag + "\"");
        }
    }
    return {o, {}};
}

// The frame size, the frame length and the defaults are written out as text here, so a change to
// them elsewhere must be repeated by hand.
std::string CommandLineUsage(std::string_view program) {
    std::string p(program);
    return "usage: " + p +
        " [options]\n"
        "  (no options)            open the game window; without a display, run headless instead\n"
        "  --headless              run without a window (1280 x 720) and write the last frame as PNG\n"
        "  --frames N              stop after N frames (headless: 1/60 s each; unless given, 60, or\n"
        "                          as long as the input script and the bot have something to do)\n"
        "  --screenshot FILE       write the last frame to FILE (PNG)\n"
        "  --data-dir DIR          folder for the save file and preferences\n"
        "  --assets DIR            resource folder instead of the built-in assets/\n"
        "  --host none             no Android host (the default)\n"
        "  --host scripted FILE    a scripted host answering from the JSON file FILE\n"
        "  --input FILE            play the timed input in FILE, one line each, SECONDS of game time:\n"
        "                            at SECONDS tap X Y            at SECONDS drag X1 Y1 X2 Y2\n"
        "                            at SECONDS tap-object NAME    at SECONDS key back\n"
        "                            at SECONDS screenshot FILE\n"
        "                          X, Y in screen pixels of the frame (the window's, or the\n"
        "                          headless 1280 x 720), origin top-left, y down\n"
        "  --seed S                seed the game's random numbers (and the bot's)\n"
        "  --verbose               also print the info and debug lines of the log\n"
        "  --help                  this text\n";
}

}  // namespace eng
