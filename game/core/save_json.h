#pragma once
// The save record as JSON, member names and order as in the save file. Used
// by the save-file tool and tests.
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/save_records.h"

nlohmann::ordered_json SaveDataToJson(const SaveData& data);

// Strict: every member must be present with its type, and no other member
// may appear. On failure returns false and names the member in `error`.
bool SaveDataFromJson(const nlohmann::ordered_json& json, SaveData& out, std::string& error);
