/*
 * Turns the command line into SimOptions and a moves file into a list of swaps. Both parsers stop
 * at the first fault, put its text in `error` through Fail and return none, so a caller never gets
 * half-read options or moves. LevelNumber works on the parsed options afterwards.
 */
#include "game/match3/sim/sim_options.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "game/core/global.h"

namespace {

template <class T>
bool ParseNumber(const std::string& text, T* out) {
    // The whole text must be the number: "12x", "+5" and " 5" fail, as does a value too large for
    // T. "-1" fails for the unsigned seed but parses for an int, so callers check the range
    // themselves.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

int SimOptions::LevelNumber() const {
    if (level > 0) return level;
    std::string name = levelFile.filename().string();
    // "map12.txt" is cut to "map12" and gives 12. Names like "map0" or "mapx", or with more than
    // four characters after "map", fall through to 1.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) name.resize(name.size() - 4);
    int n = 0;
    if (name.size() > 3 && name.size() <= 7 && name.compare(0, 3, "map") == 0 && ParseNumber(name.substr(3), &n) &&
        n >= 1 && n <= Global::MaxLevel) {
        return n;
    }
    return 1;
}

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string* error) {
    SimOptions o;
    bool haveLevel = false;
    bool haveFile = false;
    bool haveBot = false;
    // A pass of its own, so that --help counts even where it stands in the place of another flag's
    // value.
    for (const std::string& flag : args) {
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            return o;  // the usage, whatever else is on the line
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--verbose") {
            o.verbose = true;
            continue;
        }
        // Unknown flags are refused before a value is looked for, so a stray last word is reported
        // as unknown rather than as lacking a value.
        if (flag != "--level" && flag != "--level-file" && flag != "--seed" && flag != "--bot" &&
            flag != "--moves-file" && flag != "--max-moves") {
            Fail(error, "unknown argument \"" + eng::EscapeForLog(flag) + "\"");
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            Fail(error, flag + " needs a value");
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, and the index moves past it.
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--level") {
            // A second --level fails even with a good number; for --seed, --bot, --moves-file and
            // --max-moves the last one given wins.
            ok = !haveLevel && ParseNumber(value, &o.level) && o.level >= 1 && o.level <= Global::MaxLevel;
            if (!ok) Fail(error, "--level takes one level number from 1 to " + std::to_string(Global::MaxLevel));
            haveLevel = true;
        } else if (flag == "--level-file") {
            ok = !haveFile && !value.empty();
            if (!ok) Fail(error, "--level-file takes one file");
            o.levelFile = value;
            haveFile = true;
        } else if (flag == "--seed") {
            ok = ParseNumber(value, &o.seed);
            if (!ok) Fail(error, "--seed takes a whole number from 0 to 2^64 - 1");
        } else if (flag == "--bot") {
            ok = value == "random" || value == "greedy";
            if (!ok) Fail(error, "--bot is random or greedy");
            o.bot = value == "greedy" ? SimBotKind::Greedy : SimBotKind::Random;
            haveBot = true;
        } else if (flag == "--moves-file") {
            ok = !value.empty();
            if (!ok) Fail(error, "--moves-file takes a file");
            o.movesFile = value;
        } else {
            // Negative numbers are refused, which keeps -1 free to mean that no limit was given.
            ok = ParseNumber(value, &o.maxMoves) && o.maxMoves >= 0;
            if (!ok) Fail(error, "--max-moves takes a whole number of moves, 0 or more");
        }
        if (!ok) return std::nullopt;
    }
    // Equal means both or neither was given.
    if (haveLevel == haveFile) {
        Fail(error, "give either --level N or --level-file PATH");
        return std::nullopt;
    }
    // Tests haveBot, since o.bot holds Random even when no --bot was given.
    if (haveBot && !o.movesFile.empty()) {
        Fail(error, "give either --bot or --moves-file, not both");
        return std::nullopt;
    }
    return o;
}

std::optional<std::vector<SimSwap>> LoadSimMoves(const std::filesystem::path& file, std::string* error) {
    // A folder opens as a stream that reads nothing: it would pass as a file without moves.
    std::error_code ec;
    // With `ec` a failed look-up does not throw; a missing file gives false here and is reported
    // by the open below.
    if (std::filesystem::is_directory(file, ec)) {
        Fail(error, "the moves file " + eng::EscapeForLog(file.string()) + " is a folder");
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        Fail(error, "cannot read the moves file " + eng::EscapeForLog(file.string()));
        return std::nullopt;
    }
    std::vector<SimSwap> moves;
    std::string line;
    // Blank and comment lines are counted too, so the number in the message is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        // Fresh for each line: ParseSimSwap does not clear it, and an old text would turn a blank
        // line into a fault.
        std::string fault;
        if (std::optional<SimSwap> swap = ParseSimSwap(line, &fault)) {
            moves.push_back(*swap);
        } else if (!fault.empty()) {
            Fail(error,
                 eng::EscapeForLog(file.string()) + ":" + std::to_string(number) + ": " + eng::EscapeForLog(fault));
            return std::nullopt;
        }
    }
    // A file with only blank or comment lines gives an empty list, not none.
    return moves;
}
