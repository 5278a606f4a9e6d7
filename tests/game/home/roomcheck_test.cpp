// The room content check: the fixture rooms pass, and each content fault of a
// small room is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/home/room_check.h"
#include "support/game_test.h"

namespace {
using nlohmann::json;

// The fixture rooms are only read from here; changed copies are written to the test's own tree.
const std::filesystem::path kLevels = std::filesystem::path(M3_FIXTURES) / "rooms" / "Levels";

// Runs the check on altered copies of one good room. Both files are parsed afresh for each call,
// so a change made for one case never reaches the next.
class RoomCheckTest : public test::GameTest {
protected:
    // A copy of the fixture room 0 of house 0 after `change`, checked.
    std::string CheckChanged(const std::function<void(json& room, json& scene)>& change) {
        json room = json::parse(std::ifstream(kLevels / "Level0" / "RoomConfig0.json"));
        json scene = json::parse(std::ifstream(kLevels / "Level0" / "Scene0.prefab.json"));
        change(room, scene);
        // The copies keep their file names and lie side by side, because the check is given only
        // the config's path and has to find the scene from it. Each call overwrites the pair left
        // by the one before.
        const std::filesystem::path dir = Tree().Root() / "Level0";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "RoomConfig0.json") << room.dump();
        std::ofstream(dir / "Scene0.prefab.json") << scene.dump();
        std::optional<RoomFault> fault = CheckRoomFile(dir / "RoomConfig0.json");
        return fault ? fault->name : "OK";
    }
    // The items are the root's children after its background.
    static json& Item(json& scene, int i) { return scene["children"][1 + i]; }
    // Returns a reference, as Item does, so that a case edits the document in place.
    static json& S1(json& room) { return room["startSteps"][0]; }
};

TEST_F(RoomCheckTest, TheFixtureRoomsPass) {
    std::ostringstream out;
    const std::vector<std::filesystem::path> files = {kLevels / "Level0" / "RoomConfig0.json",
                                                      kLevels / "Level0" / "RoomConfig1.json",
                                                      kLevels / "Level1" / "RoomConfig0.json"};
    EXPECT_EQ(CheckRoomFiles(files, out), 0) << out.str();
    EXPECT_EQ(out.str(), "OK " + files[0].string() + "\nOK " + files[1].string() + "\nOK " + files[2].string() + "\n");
}

TEST_F(RoomCheckTest, EachContentFaultIsNamed) {
    // A change may edit the config, the scene or both; name is the fault expected from it, or OK.
    struct Case {
        const char* what;
        std::function<void(json&, json&)> change;
        const char* name;
    };
    // The unchanged row shows that parsing and writing the files back causes no fault by itself.
    // Item(s, 7) is child 8 of the root, the same node that the erase of begin() + 8 takes out.
    const Case cases[] = {
        {"unchanged", [](json&, json&) {}, "OK"},
        {"a misspelt field",
         [](json& r, json&) {
             // This adds a key and leaves cost as it was, so the fault comes from the unknown name
             // and not from a missing cost.
             S1(r)["costs"] = 1;
         },
         "bad_field"},
        {"a cost of the wrong type",
         [](json& r, json&) {
             // A number written as text is refused, not converted.
             S1(r)["cost"] = "100";
         },
         "bad_field"},
        {"no startSteps", [](json& r, json&) { r.erase("startSteps"); }, "bad_field"},
        {"an empty tree", [](json& r, json&) { r["startSteps"] = json::array(); }, "no_steps"},
        {"two steps of one name",
         [](json& r, json&) {
             S1(r)["nextArr"][1]["stepName"] = "s2";
         },
         "duplicate_step"},
        {"a step reached twice", [](json& r, json&) { r["startSteps"][1]["nextArr"].push_back(S1(r)["nextArr"][1]); },
         "duplicate_step"},
        {"no variant",
         [](json& r, json&) {
             S1(r)["rewards"] = json::array();
         },
         "no_rewards"},
        {"fewer thumbnails than variants",
         [](json& r, json&) {
             // The braces make an array of one element, so the step has a single thumbnail for its
             // several variants.
             S1(r)["smalls"] = {"x"};
         },
         "few_smalls"},
        {"a video variant out of range",
         [](json& r, json&) {
             S1(r)["videoIndex"] = 3;
         },
         "bad_video_index"},
        {"a step without its item", [](json&, json& s) { s["children"].erase(s["children"].begin() + 8); },
         "step_without_item"},
        {"an inactive item", [](json&, json& s) { Item(s, 7)["active"] = false; }, "step_without_item"},
        {"an item without a step", [](json&, json& s) { Item(s, 7)["components"][2]["selfStep"] = "sofa"; },
         "item_without_step"},
        {"two items of one step", [](json&, json& s) { Item(s, 7)["components"][2]["selfStep"] = "s7"; },
         "duplicate_item"},
        {"a second part short of pictures", [](json&, json& s) { Item(s, 0)["components"][2]["otherSps"] = {"x"}; },
         "few_other_sps"},
        {"no StepMgr on the root", [](json&, json& s) { s["components"] = json::array(); }, "no_step_mgr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check returns one fault at most, so the change in each row has to lead to exactly
        // this name before any other.
        EXPECT_EQ(CheckChanged(c.change), c.name);
    }
}

TEST_F(RoomCheckTest, UnreadableFilesAreNamedToo) {
    const std::filesystem::path dir = Tree().Root() / "Level0";
    std::filesystem::create_directories(dir);
    // The text breaks off inside the array, so it cannot be parsed at all.
    std::ofstream(dir / "RoomConfig0.json") << "{\"startSteps\": [";
    EXPECT_EQ(CheckRoomFile(dir / "RoomConfig0.json")->name, "bad_json");
    // This config is well formed, but no Scene1.prefab.json lies beside it, so the missing scene
    // is the fault that is left to report.
    std::ofstream(dir / "RoomConfig1.json") << R"({"startSteps": [{"stepName": "a", "cost": 1, "rewards": ["x"]}]})";
    EXPECT_EQ(CheckRoomFile(dir / "RoomConfig1.json")->name, "no_scene");
    std::ostringstream out;
    // One faulty file gives 1, where the good rooms above gave 0. The report line carries the
    // fault's name between colons, with more text after it.
    EXPECT_EQ(CheckRoomFiles({dir / "RoomConfig1.json"}, out), 1);
    EXPECT_NE(out.str().find(": no_scene: "), std::string::npos) << out.str();
}

}  // namespace
