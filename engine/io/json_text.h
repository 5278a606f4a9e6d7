#pragma once
// Parsing JSON text that came from outside the program (level files, saves
// written as JSON, prefabs, host scripts) with two bounds checked before the
// parser sees it: the text's size and how deeply arrays and objects nest. The
// parser recurses once per nesting level, so a small file of "[[[[…" would
// otherwise exhaust the stack; the size bound keeps a huge file from costing
// gigabytes of parsed values.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

struct JsonLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 64;
};

// Level files and other small hand-made documents: a level is a few KB.
inline constexpr JsonLimits kSmallJsonLimits{1u << 20, 64};

// The first fault of size or nesting, or nothing when the text is within the
// limits. Strings (with their escapes) are skipped, so brackets inside them
// do not count.
std::optional<std::string> JsonShapeFault(std::string_view text, const JsonLimits& limits);

// Parses `text` (a UTF-8 byte-order mark is skipped) within `limits`. On a
// fault returns nothing and, when asked, says why: "larger than N bytes",
// "nested deeper than N levels" or "malformed JSON near byte N".
template <class Json = nlohmann::json>
std::optional<Json> ParseJsonText(std::string_view text, const JsonLimits& limits, std::string* error = nullptr) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (std::optional<std::string> fault = JsonShapeFault(text, limits)) {
        if (error) *error = std::move(*fault);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = "malformed JSON near byte " + std::to_string(e.byte);
    } catch (const nlohmann::json::exception&) {
        if (error) *error = "malformed JSON";
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory while parsing";
    }
    return std::nullopt;
}

}  // namespace eng
