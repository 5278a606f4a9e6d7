#pragma once
// Reading plain field values out of prefab JSON: numbers, flags, strings,
// vectors, colours and lists of those. Each reader fills `out` and returns
// true, or returns false and says what was expected (and, inside a list,
// at which element).
//
//   int      42                         float    0.5 (any number)
//   bool     true                       string   "text"
//   Vec2     [x, y]                     Vec3     [x, y] or [x, y, z]
//   Color    [r, g, b] / [r, g, b, a] with channels in [0, 1], or "#rrggbb" / "#rrggbbaa"
//   enum     its integer value          list     [v, v, ...] of any of the above
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/color.h"
#include "engine/base/vec.h"

namespace eng {

using PrefabJson = nlohmann::ordered_json;

// Where a value went wrong, relative to the field ("" for the value itself,
// "[2]" for a list element), and what was expected.
struct ValueError {
    std::string key;
    std::string message;
};

bool ReadValue(const PrefabJson& json, int& out, ValueError& error);
bool ReadValue(const PrefabJson& json, float& out, ValueError& error);
bool ReadValue(const PrefabJson& json, bool& out, ValueError& error);
bool ReadValue(const PrefabJson& json, std::string& out, ValueError& error);
bool ReadValue(const PrefabJson& json, Vec2& out, ValueError& error);
bool ReadValue(const PrefabJson& json, Vec3& out, ValueError& error);
bool ReadValue(const PrefabJson& json, Color& out, ValueError& error);

template <class E>
requires std::is_enum_v<E>
bool ReadValue(const PrefabJson& json, E& out, ValueError& error) {
    int value = 0;
    if (!ReadValue(json, value, error)) return false;
    out = static_cast<E>(value);
    return true;
}

template <class V>
bool ReadValue(const PrefabJson& json, std::vector<V>& out, ValueError& error) {
    if (!json.is_array()) {
        error.message = "expected a list";
        return false;
    }
    out.clear();
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        V value{};
        ValueError inner;
        if (!ReadValue(json[i], value, inner)) {
            error.key = "[" + std::to_string(i) + "]" + inner.key;
            error.message = std::move(inner.message);
            return false;
        }
        out.push_back(std::move(value));
    }
    return true;
}

// What a JSON value is, for messages ("a string", "an object", ...).
std::string DescribeJson(const PrefabJson& json);

}  // namespace eng
