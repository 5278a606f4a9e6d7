#pragma once
// The configuration assets of a room: `Room` ("Levels/Level{h}/RoomConfig{r}") and
// its `Step`s. A room's steps form a tree; the JSON nests each step's children
// inside it (`nextArr`), so a file is the tree. Pictures are sprite paths.
//
// Reading checks the shape of every field; CheckRoomContent checks the rules the
// room code relies on (unique names, variants and thumbnails, one item per step).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Step {
    std::string stepName;
    int cost = 0;
    std::vector<std::string> rewards;  // the variants; index = StepData::selectIndex
    std::vector<std::string> smalls;   // one thumbnail per variant, or none
    std::vector<Step> nextArr;         // the steps this one opens, in order
    std::string icon;                  // the buy button's picture, "" for none
    int videoIndex = 0;                // 1-based variant paid once by video; 0 none
};

struct Room {
    int id = 0;
    int stepCounts = 0;
    std::vector<Step> startSteps;

    // Reads the asset's JSON text; on a text of another shape returns none and says why.
    static std::optional<Room> FromJson(std::string_view text, std::string* error);
    // The asset path of house h, room r: "Levels/Level{h}/RoomConfig{r}".
    static std::string AssetPath(int levelIndex, int roomIndex);
    // The room scene template of house h, room r: "Levels/Level{h}/Scene{r}".
    static std::string ScenePath(int levelIndex, int roomIndex);
    // Loads the asset of house h, room r; none (logged) when it is missing or broken.
    static std::shared_ptr<const Room> Load(int levelIndex, int roomIndex);

    // Every step of the tree, depth first in file order (a step before its children).
    std::vector<const Step*> AllSteps() const;
    // The step of this name anywhere in the tree, or null.
    const Step* FindStep(std::string_view stepName) const;
};

// One furniture item of a room scene, as the content check sees it.
struct RoomItem {
    std::string selfStep;
    bool hasOtherSelf = false;
    size_t otherSpsCount = 0;
};

// A broken content rule: a fixed name and the detail.
struct RoomFault {
    std::string name;  // duplicate_step, no_steps, no_rewards, few_smalls, bad_video_index,
                       // step_without_item, item_without_step, duplicate_item, few_other_sps
    std::string detail;
    std::string Text() const { return name + ": " + detail; }
};

// The first broken content rule of a room with its scene's items, or none.
std::optional<RoomFault> CheckRoomContent(const Room& room, const std::vector<RoomItem>& items);
