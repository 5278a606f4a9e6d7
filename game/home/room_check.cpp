/*
 * Checks room files offline: each one is parsed, matched to its scene template by the number in
 * its name, and compared with the furniture found in that scene. CheckRoomFile stops at the first
 * fault, going from the room's own shape to the scene's and then to the content rules shared with
 * CheckRoomContent. CheckRoomFiles runs it over a list and goes on after a failure.
 */
#include "game/home/room_check.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/json_text.h"
#include "game/core/asset_text.h"

namespace {
using nlohmann::json;

// Gathers the items as the room scene does: active nodes only, in tree order.
void CollectItems(const json& node, std::vector<RoomItem>& items) {
    if (!node.is_object()) return;
    // An inactive node drops its whole subtree. A node without a boolean "active" counts as
    // active.
    if (auto active = node.find("active"); active != node.end() && active->is_boolean() && !active->get<bool>()) return;
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const json& component : *components) {
            // The null default makes a component without a type compare unequal, so it is skipped
            // like one of another type.
            if (!component.is_object() || component.value("type", json()) != "StepObj") continue;
            RoomItem item;
            // An item without a text here keeps an empty name. Step names cannot be empty, so
            // CheckRoomContent reports it as item_without_step.
            if (auto self = component.find("selfStep"); self != component.end() && self->is_string())
                item.selfStep = self->get<std::string>();
            if (auto other = component.find("otherSelf"); other != component.end())
                item.hasOtherSelf = !other->is_null();
            if (auto sps = component.find("otherSps"); sps != component.end() && sps->is_array())
                item.otherSpsCount = sps->size();
            items.push_back(std::move(item));
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const json& child : *children) CollectItems(child, items);
    }
}

bool HasComponent(const json& node, const char* type) {
    auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return false;
    for (const json& component : *components) {
        if (component.is_object() && component.value("type", json()) == type) return true;
    }
    return false;
}
}  // namespace

std::optional<RoomFault> CheckRoomFile(const std::filesystem::path& roomFile) {
    AssetTextResult text = AssetText::ReadFile(roomFile);
    if (!text.ok) return RoomFault{"bad_json", text.error};
    std::string error;
    std::optional<Room> room = Room::FromJson(text.text, &error);
    // This depends on the "bad JSON" wording that Room::FromJson puts before parse errors.
    // Changing it there would turn those faults into bad_field.
    if (!room) return RoomFault{error.starts_with("bad JSON") ? "bad_json" : "bad_field", error};

    std::string name = roomFile.filename().string();
    const std::string prefix = "RoomConfig";
    if (!name.starts_with(prefix) || !name.ends_with(".json"))
        return RoomFault{"no_scene", "the file is not named RoomConfig{r}.json, so its scene is unknown"};
    // The 5 is the length of ".json". For "RoomConfig12.json" that leaves 17 - 10 - 5 = 2
    // characters, "12", which leads to "Scene12.prefab.json".
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    const std::filesystem::path sceneFile = roomFile.parent_path() / ("Scene" + number + ".prefab.json");
    AssetTextResult scene = AssetText::ReadFile(sceneFile);
    if (!scene.ok) return RoomFault{"no_scene", sceneFile.string() + ": " + scene.error};
    std::optional<json> tree = eng::ParseJsonText(scene.text, eng::JsonLimits{16u << 20, 128}, &error);
    if (!tree || !tree->is_object()) return RoomFault{"no_scene", sceneFile.string() + ": bad JSON " + error};
    if (!HasComponent(*tree, "StepMgr"))
        return RoomFault{"no_step_mgr", sceneFile.string() + ": the root has no StepMgr"};
    std::vector<RoomItem> items;
    CollectItems(*tree, items);
    return CheckRoomContent(*room, items);
}

// One fault sets the status to 1 for good, and later good files do not reset it. An empty list
// gives 0.
int CheckRoomFiles(const std::vector<std::filesystem::path>& files, std::ostream& out) {
    int status = 0;
    for (const auto& file : files) {
        if (std::optional<RoomFault> fault = CheckRoomFile(file)) {
            out << file.string() << ": " << fault->Text() << "\n";
            status = 1;
        } else {
            out << "OK " << file.string() << "\n";
        }
    }
    return status;
}
