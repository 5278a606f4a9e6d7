#pragma once
// The room content check behind the roomcheck tool: each room asset file
// (".../Level{h}/RoomConfig{r}.json") with the scene template beside it
// (".../Level{h}/Scene{r}.prefab.json").
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "game/home/room_config.h"

// The first fault of one room file and its scene, or none. Beyond the content
// rules' names: bad_json and bad_field (the room file), no_scene (no readable
// template beside it), no_step_mgr (its root carries no StepMgr).
std::optional<RoomFault> CheckRoomFile(const std::filesystem::path& roomFile);

// Prints "OK <file>" or "<file>: <name>: <detail>" per file; 1 when any failed.
int CheckRoomFiles(const std::vector<std::filesystem::path>& files, std::ostream& out);
