#pragma once
// The house list of the home-renovation game: the asset "Levels/LevelConfig", one entry
// per house; the last entry only marks the end of the list and is never entered.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One room of a house.
struct HouseData {
    std::string houseName;  // text key of the room's name
    std::string houseSp;    // sprite path: the room's card in the picker
};

// One house.
struct LevelData {
    int id = 0;                         // index in LevelConfig::levels; payload of ON_LEVEL_CHANGED
    std::string name;                   // text key of the house's name
    std::string lockImg;                // sprite path shown over a locked house's rooms
    std::string img;                    // sprite path of the house's tab
    std::string guangImg;               // sprite path of the tab while selected
    int roomLength = 0;                 // number of rooms
    std::vector<HouseData> houseDatas;  // one per room, index = room
};

struct LevelConfig {
    std::vector<LevelData> levels;  // index = house number (GameProgress::currentLevel)

    // Reads the asset's JSON text; on a text of another shape returns none and says why.
    static std::optional<LevelConfig> FromJson(std::string_view text, std::string* error);
};
