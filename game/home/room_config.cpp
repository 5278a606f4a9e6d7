/*
 * Turns a room's JSON into a tree of steps and checks that tree against the items of its scene.
 * Parsing is strict and recursive: the readers return false at the first problem, and the error
 * text carries the path to the field, such as "startSteps[0].rewards[2] is not a text". Load wraps
 * this for the running game and logs failures. The content rules are separate, so a room that
 * loads has the right shape but has not been through CheckRoomContent.
 */
#include "game/home/room_config.h"

#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "game/core/asset_text.h"

namespace {
using nlohmann::json;

// Returns false so that a reader can report and leave in one statement. The caller may pass a null
// error when it does not want the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// A number written as 3.0 is refused too, because the parser stores it as a floating-point value.
bool ReadInt(const json& value, const std::string& where, int& out, std::string* error) {
    if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
        return Fail(error, where + " is not an integer");
    out = value.get<int>();
    return true;
}

bool ReadStrings(const json& value, const std::string& where, std::vector<std::string>& out, std::string* error) {
    if (!value.is_array()) return Fail(error, where + " is not an array");
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_string()) return Fail(error, where + "[" + std::to_string(i) + "] is not a text");
        out.push_back(value[i].get<std::string>());
    }
    return true;
}

// Declared ahead because ReadStep and ReadSteps call each other, one level of nesting at a time.
bool ReadSteps(const json& value, const std::string& where, std::vector<Step>& out, std::string* error);

// An unknown key is an error, so a misspelled optional field is reported instead of silently
// keeping its default. The required fields are tested after the loop, which makes their order in
// the file irrelevant. On failure the step may be half filled, and Room::FromJson discards the
// whole room.
bool ReadStep(const json& value, const std::string& where, Step& step, std::string* error) {
    if (!value.is_object()) return Fail(error, where + " is not an object");
    bool hasName = false, hasCost = false, hasRewards = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string field = where + "." + it.key();
        const json& v = it.value();
        if (it.key() == "stepName") {
            if (!v.is_string()) return Fail(error, field + " is not a text");
            step.stepName = v.get<std::string>();
            hasName = true;
        } else if (it.key() == "cost") {
            if (!ReadInt(v, field, step.cost, error)) return false;
            // Zero is accepted, so a step can be free.
            if (step.cost < 0) return Fail(error, field + " is negative");
            hasCost = true;
        } else if (it.key() == "rewards") {
            if (!ReadStrings(v, field, step.rewards, error)) return false;
            hasRewards = true;
        } else if (it.key() == "smalls") {
            if (!ReadStrings(v, field, step.smalls, error)) return false;
        } else if (it.key() == "nextArr") {
            if (!ReadSteps(v, field, step.nextArr, error)) return false;
        } else if (it.key() == "icon") {
            if (!v.is_string()) return Fail(error, field + " is not a text");
            step.icon = v.get<std::string>();
        } else if (it.key() == "videoIndex") {
            // Only the type is checked here. The allowed range depends on the number of rewards
            // and is tested in CheckRoomContent.
            if (!ReadInt(v, field, step.videoIndex, error)) return false;
        } else {
            return Fail(error, field + " is not a step field");
        }
    }
    if (!hasName || step.stepName.empty()) return Fail(error, where + ".stepName is missing or empty");
    if (!hasCost) return Fail(error, where + ".cost is missing");
    if (!hasRewards) return Fail(error, where + ".rewards is missing");
    return true;
}

bool ReadSteps(const json& value, const std::string& where, std::vector<Step>& out, std::string* error) {
    if (!value.is_array()) return Fail(error, where + " is not an array");
    // All elements are created before any is read, so the reference passed to ReadStep is not
    // moved by later growth.
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!ReadStep(value[i], where + "[" + std::to_string(i) + "]", out[i], error)) return false;
    }
    return true;
}

// Stores addresses inside the tree, not copies. If A opens B and C and is followed by D, the
// result is A, B, C, D.
void Collect(const std::vector<Step>& steps, std::vector<const Step*>& out) {
    for (const Step& step : steps) {
        out.push_back(&step);
        Collect(step.nextArr, out);
    }
}
}  // namespace

// Only startSteps is required, and an empty array satisfies this function. The id and stepCounts
// stay 0 when absent, and stepCounts is not compared with the real number of steps.
std::optional<Room> Room::FromJson(std::string_view text, std::string* error) {
    std::string parseError;
    std::optional<json> document = eng::ParseJsonText(text, eng::kSmallJsonLimits, &parseError);
    if (!document) {
        Fail(error, "bad JSON: " + parseError);
        return std::nullopt;
    }
    if (!document->is_object()) {
        Fail(error, "the room is not an object");
        return std::nullopt;
    }
    Room room;
    bool hasSteps = false;
    for (auto it = document->begin(); it != document->end(); ++it) {
        const json& v = it.value();
        bool ok = true;
        if (it.key() == "id") {
            ok = ReadInt(v, "id", room.id, error);
        } else if (it.key() == "stepCounts") {
            ok = ReadInt(v, "stepCounts", room.stepCounts, error);
        } else if (it.key() == "startSteps") {
            ok = ReadSteps(v, "startSteps", room.startSteps, error);
            hasSteps = true;
        } else {
            ok = Fail(error, it.key() + " is not a room field");
        }
        if (!ok) return std::nullopt;
    }
    if (!hasSteps) {
        Fail(error, "startSteps is missing");
        return std::nullopt;
    }
    return room;
}

std::string Room::AssetPath(int levelIndex, int roomIndex) {
    return "Levels/Level" + std::to_string(levelIndex) + "/RoomConfig" + std::to_string(roomIndex);
}

std::string Room::ScenePath(int levelIndex, int roomIndex) {
    return "Levels/Level" + std::to_string(levelIndex) + "/Scene" + std::to_string(roomIndex);
}

std::shared_ptr<const Room> Room::Load(int levelIndex, int roomIndex) {
    const std::string path = AssetPath(levelIndex, roomIndex);
    AssetTextResult asset = AssetText::Read(path, ".json");
    if (!asset.ok) {
        eng::LogError("room " + path + " not loaded: " + asset.error);
        return nullptr;
    }
    std::string error;
    std::optional<Room> room = FromJson(asset.text, &error);
    if (!room) {
        // The error can contain keys taken from the file itself, so it is escaped before it
        // reaches the log.
        eng::LogError("room " + path + " not loaded: " + eng::EscapeForLog(error));
        return nullptr;
    }
    return std::make_shared<const Room>(std::move(*room));
}

// The pointers lead into this Room and are valid only while it lives and its step vectors stay
// unchanged. Code that keeps them must keep the Room as well.
std::vector<const Step*> Room::AllSteps() const {
    std::vector<const Step*> out;
    Collect(startSteps, out);
    return out;
}

// Walks the whole tree on each call. If a name occurs twice, the first in depth-first order is
// returned.
const Step* Room::FindStep(std::string_view stepName) const {
    for (const Step* step : AllSteps()) {
        if (step->stepName == stepName) return step;
    }
    return nullptr;
}

// Steps are checked before items, because the item checks look steps up by name and need those
// names to be unique. The order also decides which fault is reported when there are several.
std::optional<RoomFault> CheckRoomContent(const Room& room, const std::vector<RoomItem>& items) {
    const std::vector<const Step*> steps = room.AllSteps();
    if (steps.empty()) return RoomFault{"no_steps", "startSteps is empty"};
    std::set<std::string> names;
    for (const Step* step : steps) {
        const std::string quoted = "\"" + eng::EscapeForLog(step->stepName) + "\"";
        if (!names.insert(step->stepName).second)
            return RoomFault{"duplicate_step", quoted + " is reached more than once"};
        if (step->rewards.empty()) return RoomFault{"no_rewards", quoted + " has no variant"};
        // With 3 variants, 2 thumbnails are a fault, while none at all or 3 and more pass.
        if (!step->smalls.empty() && step->smalls.size() < step->rewards.size())
            return RoomFault{"few_smalls",
                             quoted + " has " + std::to_string(step->smalls.size()) + " thumbnails for " +
                                 std::to_string(step->rewards.size()) + " variants"};
        // The index counts from 1, so with 3 variants the values 0 to 3 are valid and 3 means
        // rewards[2].
        if (step->videoIndex < 0 || step->videoIndex > static_cast<int>(step->rewards.size()))
            return RoomFault{"bad_video_index", quoted + " names video variant " + std::to_string(step->videoIndex)};
    }
    std::set<std::string> itemNames;
    for (const RoomItem& item : items) {
        const std::string quoted = "\"" + eng::EscapeForLog(item.selfStep) + "\"";
        if (!itemNames.insert(item.selfStep).second) return RoomFault{"duplicate_item", "two items show " + quoted};
        const Step* step = room.FindStep(item.selfStep);
        if (!step) return RoomFault{"item_without_step", "the item " + quoted + " names no step of the tree"};
        // The pictures are counted only for an item that has a second part, which needs at least
        // one for each variant.
        if (item.hasOtherSelf && item.otherSpsCount < step->rewards.size())
            return RoomFault{"few_other_sps",
                             "the item " + quoted + " has " + std::to_string(item.otherSpsCount) +
                                 " second-part pictures for " + std::to_string(step->rewards.size()) + " variants"};
    }
    // The loop above proved that each item names a step, with no two naming the same one. This
    // opposite direction completes the one-to-one match, so a step that could be bought without
    // anything to show in the scene is caught here.
    for (const Step* step : steps) {
        if (!itemNames.count(step->stepName))
            return RoomFault{"step_without_item",
                             "the step \"" + eng::EscapeForLog(step->stepName) + "\" has no item in the scene"};
    }
    return std::nullopt;
}
