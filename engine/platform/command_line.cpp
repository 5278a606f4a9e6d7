#include "engine/platform/command_line.h"

#include <charconv>

namespace eng {
namespace {

std::optional<int> ParseFrameCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxFrameCount) return std::nullopt;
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
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
            out = args[++i];
            return !out.empty();
        };
        if (flag == "--help" || flag == "-h") {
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
        } else if (flag == "--host") {
            if (!value(o.hostKind)) return Fail("--host needs none or scripted FILE");
            if (o.hostKind == "scripted") {
                if (!value(o.hostScript)) return Fail("--host scripted needs a script file");
            } else if (o.hostKind == "none") {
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

std::string CommandLineUsage(std::string_view program) {
    std::string p(program);
    return "usage: " + p +
        " [options]\n"
        "  (no options)            open the game window; without a display, run headless instead\n"
        "  --headless              run without a window and write the last frame as PNG\n"
        "  --frames N              stop after N frames (headless: 60 unless given; 1/60 s each)\n"
        "  --screenshot FILE       write the last frame to FILE (PNG)\n"
        "  --data-dir DIR          folder for the save file and preferences\n"
        "  --assets DIR            resource folder instead of the built-in assets/\n"
        "  --host none             no Android host (the default)\n"
        "  --host scripted FILE    a scripted host answering from the JSON file FILE\n"
        "  --verbose               also print the info and debug lines of the log\n"
        "  --help                  this text\n";
}

}  // namespace eng
