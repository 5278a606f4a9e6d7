#pragma once
// The game's command line:
//   game [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR]
//        [--assets DIR] [--host none|scripted FILE] [--input FILE] [--seed S]
//        [--verbose] [--help]
// Every flag takes its value as the next argument. A flag given twice keeps
// the last value.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

inline constexpr int kMaxFrameCount = 100'000'000;

struct FrontEndOptions {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames (window or headless)
    std::string screenshot;     // PNG of the last frame
    std::string dataDir;        // persistent data folder
    std::string assetRoot;      // resource root instead of the built-in assets/
    std::string hostKind = "none";
    std::string hostScript;        // with --host scripted
    std::string inputScript;       // --input: timed taps, drags, keys and screenshots (engine/script)
    std::optional<uint64_t> seed;  // --seed: for the shared random numbers
    bool verbose = false;          // the log's debug and info lines reach stderr too
    bool help = false;
};

struct ParsedCommandLine {
    std::optional<FrontEndOptions> options;  // empty when the line is wrong
    std::string error;                       // what is wrong with it
};

// `args` without the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::string> args);
std::string CommandLineUsage(std::string_view program);

}  // namespace eng
