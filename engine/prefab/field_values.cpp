/*
 * Converts prefab JSON to plain C++ values, one ReadValue overload per type, with the enum and
 * list templates in the header building on them. The helpers check shape and range and return a
 * bare false; the overloads turn that into a message through Fail, which adds what was found
 * instead. In these overloads out changes only on success.
 */
#include "engine/prefab/field_values.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {
namespace {

bool Fail(ValueError& error, std::string message, const PrefabJson& json) {
    error.message = std::move(message) + ", not " + DescribeJson(json);
    return false;
}

// A JSON number as a float, when it is one and fits.
bool ReadNumber(const PrefabJson& json, float& out) {
    if (!json.is_number()) return false;
    const double d = json.get<double>();
    // Tested before the cast, because converting an out-of-range double to float is undefined;
    // 1e39, for example, is refused.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// The caller's array needs room for maxCount floats. Elements the list leaves off keep the
// caller's defaults, and a bad element can leave earlier ones already written.
bool ReadFloats(const PrefabJson& json, size_t minCount, size_t maxCount, float* out) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) return false;
    for (size_t i = 0; i < json.size(); ++i) {
        if (!ReadNumber(json[i], out[i])) return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& text, Color& out) {
    // These lengths leave whole pairs of digits after the '#', so text[i + 1] stays in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#ff8000", ff gives 255 / 255 = 1, 80 gives (8 * 16 + 0) / 255, about 0.5, 00 gives
        // 0, and alpha keeps its 1.
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::string DescribeJson(const PrefabJson& json) {
    switch (json.type()) {
        case PrefabJson::value_t::null: return "null";
        case PrefabJson::value_t::boolean: return json.get<bool>() ? "true" : "false";
        case PrefabJson::value_t::number_integer:
        case PrefabJson::value_t::number_unsigned:
        case PrefabJson::value_t::number_float: return "the number " + json.dump();
        case PrefabJson::value_t::string: return "a string";
        case PrefabJson::value_t::array: return "a list of " + std::to_string(json.size());
        case PrefabJson::value_t::object: return "an object";
        default: return "a value of another kind";
    }
}

bool ReadValue(const PrefabJson& json, int& out, ValueError& error) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // Unsigned goes first because is_number_integer is true for it too, and reading
    // 18446744073709551615 as int64_t would wrap to -1 and pass the range check.
    if (json.is_number_unsigned()) {
        const uint64_t u = json.get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) return Fail(error, "expected an integer that fits 32 bits", json);
        out = static_cast<int>(u);
        return true;
    }
    if (json.is_number_integer()) {
        const int64_t v = json.get<int64_t>();
        if (v < kMin || v > kMax) return Fail(error, "expected an integer that fits 32 bits", json);
        out = static_cast<int>(v);
        return true;
    }
    // Floating-point numbers end here, even whole ones such as 2.0.
    return Fail(error, "expected an integer", json);
}

bool ReadValue(const PrefabJson& json, float& out, ValueError& error) {
    if (!ReadNumber(json, out)) return Fail(error, "expected a number", json);
    return true;
}

bool ReadValue(const PrefabJson& json, bool& out, ValueError& error) {
    if (!json.is_boolean()) return Fail(error, "expected a bool", json);
    out = json.get<bool>();
    return true;
}

bool ReadValue(const PrefabJson& json, std::string& out, ValueError& error) {
    if (!json.is_string()) return Fail(error, "expected a string", json);
    out = json.get<std::string>();
    return true;
}

bool ReadValue(const PrefabJson& json, Vec2& out, ValueError& error) {
    float v[2] = {};
    if (!ReadFloats(json, 2, 2, v)) return Fail(error, "expected [x, y]", json);
    out = {v[0], v[1]};
    return true;
}

bool ReadValue(const PrefabJson& json, Vec3& out, ValueError& error) {
    float v[3] = {};
    // With two elements z stays 0.
    if (!ReadFloats(json, 2, 3, v)) return Fail(error, "expected [x, y, z]", json);
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadValue(const PrefabJson& json, Color& out, ValueError& error) {
    // A malformed colour string falls through to the error at the end, since it is not a list
    // either.
    if (json.is_string() && ReadHexColor(json.get<std::string>(), out)) return true;
    float v[4] = {1, 1, 1, 1};
    if (json.is_array() && ReadFloats(json, 3, 4, v)) {
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return Fail(error, "expected a colour [r, g, b, a] or \"#rrggbbaa\"", json);
}

}  // namespace eng
