/*
 * Turns the asset's JSON text into a LevelConfig, or refuses the whole text at the first fault.
 * FromJson parses the text, checks its outer shape and passes each house to ReadHouse, which takes
 * its members through ReadString and ReadInt. A reader that fails writes a message naming the
 * faulty element and returns false; that message ends the loop and becomes the caller's error.
 */
#include "game/core/level_config.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

// `where` is the path of the enclosing element with its final dot, as `key` is appended directly.
// On failure `out` keeps its old value.
bool ReadString(const json& object, const char* key, std::string& out, std::string& error, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        error = where + key + " is missing or not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadInt(const json& object, const char* key, int& out, std::string& error, const std::string& where) {
    auto it = object.find(key);
    // The type test comes first because get throws on a non-number. Reading 64 bits lets
    // 3000000000 be refused instead of cut down to an int.
    if (it == object.end() || !it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
        it->get<int64_t>() > INT32_MAX) {
        error = where + key + " is missing or not an integer";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadHouse(const json& value, LevelData& house, std::string& error, const std::string& where) {
    if (!value.is_object()) {
        // Drops the final dot: "levels[2]." gives "levels[2] is not an object".
        error = where.substr(0, where.size() - 1) + " is not an object";
        return false;
    }
    if (!ReadInt(value, "id", house.id, error, where) || !ReadString(value, "name", house.name, error, where) ||
        !ReadString(value, "lockImg", house.lockImg, error, where) ||
        !ReadString(value, "img", house.img, error, where) ||
        !ReadString(value, "guangImg", house.guangImg, error, where) ||
        !ReadInt(value, "roomLength", house.roomLength, error, where)) {
        return false;
    }
    auto rooms = value.find("houseDatas");
    if (rooms == value.end() || !rooms->is_array()) {
        error = where + "houseDatas is missing or not an array";
        return false;
    }
    for (size_t r = 0; r < rooms->size(); ++r) {
        const json& room = (*rooms)[r];
        // No final dot here, so the calls below add one: "levels[0].houseDatas[1].houseName is
        // missing or not a text".
        const std::string roomWhere = where + "houseDatas[" + std::to_string(r) + "]";
        if (!room.is_object()) {
            error = roomWhere + " is not an object";
            return false;
        }
        HouseData data;
        if (!ReadString(room, "houseName", data.houseName, error, roomWhere + ".") ||
            !ReadString(room, "houseSp", data.houseSp, error, roomWhere + ".")) {
            return false;
        }
        house.houseDatas.push_back(std::move(data));
    }
    return true;
}
}  // namespace

std::optional<LevelConfig> LevelConfig::FromJson(std::string_view text, std::string* error) {
    std::string fault;
    // The last argument turns exceptions off; bad text comes back as a discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        fault = "malformed JSON";
    } else if (!root.is_object() || !root.contains("levels") || !root["levels"].is_array()) {
        fault = "not a house list (no levels array)";
    } else {
        LevelConfig config;
        const json& levels = root["levels"];
        for (size_t i = 0; i < levels.size() && fault.empty(); ++i) {
            LevelData house;
            if (ReadHouse(levels[i], house, fault, "levels[" + std::to_string(i) + "].")) {
                config.levels.push_back(std::move(house));
            }
        }
        if (fault.empty()) {
            return config;
        }
    }
    if (error != nullptr) {
        *error = fault;
    }
    return std::nullopt;
}
