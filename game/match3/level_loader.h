#pragma once
// Reading and writing level files. A level file is UTF-8 JSON (a byte-order mark is
// allowed) holding one MapData with its keys in field order and no white space.
// Every file is validated before anyone builds a board from it; a rejected file gives
// a message that names the file and the fault, and the caller backs out safely.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/match3/map_data.h"

struct LevelLoadResult {
    std::optional<MapData> map;  // the accepted record
    std::string error;           // "Level file <name> rejected: <fault>" otherwise
    // Values of an accepted record that the editor never writes, each given the meaning the
    // game gives it ("cell (x, y): ..."); they are logged as warnings.
    std::vector<std::string> warnings;

    bool ok() const { return map.has_value(); }
};

class LevelLoader {
public:
    // Resource path of a level: "maps/map" + level.
    static std::string ResourcePath(int level);

    // Files larger than a level can be (1 MiB of text) are refused before they are read.
    // Loads level `level` from the resources; a rejection is also written to the log.
    static LevelLoadResult Load(int level);
    // Loads a level file by its path (tools, the editor); a rejection is also logged.
    static LevelLoadResult LoadFile(const std::filesystem::path& file);
    // While a file is set here, Load(level) reads that file instead, whatever the level: the
    // headless level player plays files that are not among the resources. Empty clears it.
    static void SetFileOverride(std::filesystem::path file);
    static const std::filesystem::path& FileOverride();
    // Reads and validates level text; `name` is the file named in the message. Logs nothing.
    static LevelLoadResult Parse(std::string_view text, std::string_view name);
    // Reads level text into a record checking only the shape of its values (integers where
    // integers belong), not the level rules: the editor opens unfinished levels. Logs nothing.
    static LevelLoadResult ParseShape(std::string_view text, std::string_view name);

    // The record as a level file's text: compact JSON, keys in field order, no byte-order mark.
    static std::string ToJson(const MapData& map);
    // Writes the record to `file` as the editor does (UTF-8 with a byte-order mark), through a
    // temporary file renamed over the old one; creates the folder. False, with `error`, on failure.
    static bool WriteFile(const std::filesystem::path& file, const MapData& map, std::string* error);
};
