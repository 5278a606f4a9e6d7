/*
 * Sorts the arguments into game flags with their values and everything else, which goes back to
 * the caller in its original order. A malformed value returns early with error set and args
 * unchanged, so callers check error first.
 */
#include "game_flags.h"

#include <charconv>

GameFlags TakeGameFlags(std::vector<std::string>& args) {
    GameFlags flags;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string value = i + 1 < args.size() ? args[i + 1] : "";
        if (args[i] == "--level") {
            int level = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
            // from_chars stops at the first character it cannot use, so the end test rejects
            // "12x"; ec catches an empty or overflowing value.
            if (ec != std::errc() || end != value.data() + value.size() || level < 1) {
                flags.error = "--level needs a level number of 1 or more";
                return flags;
            }
            flags.level = level;
            ++i;
        } else if (args[i] == "--bot") {
            if (value == "random") {
                flags.bot = SimBotKind::Random;
            } else if (value == "greedy") {
                flags.bot = SimBotKind::Greedy;
            } else {
                flags.error = "--bot takes random or greedy";
                return flags;
            }
            ++i;
        } else {
            rest.push_back(args[i]);
        }
    }
    args = std::move(rest);
    return flags;
}
