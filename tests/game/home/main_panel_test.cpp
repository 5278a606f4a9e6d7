// The main room screen, built from the real scene "Main" over a small house
// list (houses of 3 and 2 rooms and the end marker) whose room scenes are
// empty templates named after their house and room: Play entering the level
// behind the curtain, the advance to the next room and house, the clamp of a
// selection past the last house, decorate mode, the reward icons and the save
// when the screen goes.
#include <gtest/gtest.h>

#include <functional>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/scene_files.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/game_config.h"
#include "game/core/global.h"
#include "game/core/ordered_dictionary.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "game/economy/start_layer.h"
#include "game/home/dialog_mgr.h"
#include "game/home/main_panel.h"
#include "support/game_test.h"

namespace {

// Kept outside the test class because CountDiamond is a plain function and has no test object to
// count into. SetUp puts it back to 0, so no test sees the count of another.
int diamondEvents = 0;
void CountDiamond(const std::any&) {
    ++diamondEvents;
}

class MainPanelTest : public test::GameTest {
protected:
    void SetUp() override {
        const std::filesystem::path assets = Tree().Root() / "assets";
        // Houses of 3 and 2 rooms and the end marker.
        std::string houses;
        // Builds the JSON by hand, with a comma before every entry but the first. For rooms = 2
        // the list holds two entries and roomLength is 2. The end marker is the house with a
        // single entry.
        for (const int rooms : {3, 2, 1}) {
            std::string list;
            for (int r = 0; r < rooms; ++r) list += std::string(r ? ", " : "") + R"({"houseName": "n", "houseSp": ""})";
            houses += std::string(houses.empty() ? "" : ", ") +
                R"({"id": 0, "name": "h", "lockImg": "", "img": "", "guangImg": "", "roomLength": )" +
                std::to_string(rooms) + R"(, "houseDatas": [)" + list + "]}";
        }
        Write(assets / "Levels/LevelConfig.json", R"({"levels": [)" + houses + "]}");
        // One scene for each room of houses 0 and 1, none for the marker house 2. The pair {1, 0}
        // becomes Levels/Level1/Scene0.prefab.json with a root named Room1_0, and that name is how
        // RoomShown tells the rooms apart.
        for (const auto& [h, r] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}) {
            const std::string name = "Room" + std::to_string(h) + "_" + std::to_string(r);
            Write(assets / ("Levels/Level" + std::to_string(h) + "/Scene" + std::to_string(r) + ".prefab.json"),
                  R"({"name": ")" + name +
                      R"(", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "StepMgr"}]})");
        }
        UseAssetsFrom(assets);
        // The config is static and outlives a test. It is dropped here, once the new assets are in
        // place, and again in TearDown, so that neither an earlier list nor this small one carries
        // over.
        GameConfig::levelConfig.reset();
        // Every wait in these tests is counted in frames of this length, so 0.01 s is also the
        // finest step that a timing check can tell apart.
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        ASSERT_TRUE(eng::RegisterSceneFile("Main"));
        eng::Scenes::Register("game", [this](eng::Scene&) {
            ++builds["game"];
            eng::Node::CreateRect("Canvas");
        });
        diamondEvents = 0;
        // The starting record comes first, and the values set after it replace its own. Level 2 is
        // chosen because level 1 skips the start popup.
        SaveManager::Instance().InitFirstGameData();
        SaveManager::Instance().GetWalletData().gameLevel = 2;
        SaveManager::Instance().GetWalletData().energy = 5;
        // The story has been told: the screen without its dialogs (but the one
        // after the very first room, which does not depend on the counter).
        SaveManager::Instance().GetSingleData().storySection = 5;
    }
    void TearDown() override { GameConfig::levelConfig.reset(); }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        // An output stream does not create missing directories, so they are made first. The stream
        // below is a temporary that closes at the end of its statement, so the text is on disk
        // when Write returns.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Opens "Main" with the player's progress at `current` and the selection at `select`.
    MainPanel* OpenMain(std::pair<int, int> current, std::pair<int, int> select, int records = -1) {
        // The progress is written before the load because the screen picks its room from it. With
        // records at -1 the room records stay as they are; otherwise house 1 gets exactly that
        // many, and the list is first sized to 2 so that index 1 exists.
        GameProgress& progress = SaveManager::Instance().GetGameProgress();
        progress.currentLevel = current.first;
        progress.currentRoom = current.second;
        progress.selectLevel = select.first;
        progress.selectRoom = select.second;
        if (records >= 0) {
            progress.levelDatas.resize(2);
            progress.levelDatas[1].roomDatas.resize(static_cast<size_t>(records));
        }
        // The checks here do not stop the test, since a fatal gtest assertion cannot be used in a
        // function that returns a value. Callers therefore test the returned pointer with
        // ASSERT_NE before using it.
        EXPECT_TRUE(eng::Scenes::Load("Main"));
        RunSeconds(0.02);
        EXPECT_NE(MainPanel::mainPanel, nullptr);
        return MainPanel::mainPanel;
    }
    // Play on the main screen, then Play on the level start popup when it opens
    // (level 1 enters at once, without the popup).
    static void PressPlay(MainPanel* panel, const std::function<void(double)>& run) {
        panel->btn_Play->Press();
        run(0.02);
        // No StartLayer means there is nothing more to press, as on level 1. When it is there, it
        // gets 0.5 s to open before its Play is called.
        if (eng::Node* start = eng::Node::FindGlobal("StartLayer")) {
            run(0.5);
            start->GetComponent<StartLayer>()->OnPlayClick();
        }
    }
    static std::string RoomShown(const MainPanel* panel) { return panel->stepMgr ? panel->stepMgr->Name() : "<none>"; }
    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 34.999 runs 35 frames,
    // where the bare cast would run 34.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    static std::filesystem::path SaveFile() { return SaveManager::SaveFilePath(); }

    // Members are destroyed in reverse order, so the app goes first, while the log capture and
    // this map, which the "game" builder writes to, still exist.
    std::map<std::string, int> builds;
    eng::LogCapture log{true};
    eng::App app;
};

TEST_F(MainPanelTest, PlayEntersTheCurrentLevelBehindTheCurtain) {
    struct Row {
        const char* what;
        int level;
        int energy;
        bool enters;
    };
    const Row rows[] = {
        {"level 2 with lives", 2, 5, true},
        {"level 1 without lives: lives are not looked at", 1, 0, true},
        {"level 2 without lives: the lives popup", 2, 0, false},
        {"past the last level: coming soon", 1001, 5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row counts from nothing; reading a missing key below gives 0.
        builds.clear();
        SaveManager::Instance().GetWalletData().gameLevel = row.level;
        SaveManager::Instance().GetWalletData().energy = row.energy;
        MainPanel* panel = OpenMain({0, 0}, {0, 0});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Global::curLevel, row.level);
        EXPECT_EQ(panel->text_Level->GetText(), std::to_string(row.level));
        PressPlay(panel, [this](double t) { RunSeconds(t); });
        // The scene change is pinned between two moments. On level 2 they are 0.45 s and 0.55 s
        // after the popup's Play; on level 1 they are 0.47 s and 0.57 s after the button, because
        // PressPlay has already run 0.02 s.
        RunSeconds(0.45);
        EXPECT_EQ(builds["game"], 0) << "the curtain covers the screen first";
        RunSeconds(0.1);
        EXPECT_EQ(builds["game"], row.enters ? 1 : 0);
        EXPECT_EQ(eng::Scenes::Active().Name(), row.enters ? "game" : "Main");
    }
}

TEST_F(MainPanelTest, AFinishedRoomMovesTheProgressOn) {
    struct Row {
        const char* what;
        std::pair<int, int> current;
        std::pair<int, int> select;
        std::pair<int, int> wantCurrent;
        std::pair<int, int> wantSelect;
        bool saved;
        std::string roomAfter;
    };
    // House 0 has 3 rooms, so finishing {0, 2} leads to {1, 0} and the selection follows.
    // Finishing {1, 1} moves the progress to {2, 0}, the end marker, which has no room to show, so
    // the selection stays and nothing is saved. In the last row the selected room is not the
    // current one, so neither moves.
    const Row rows[] = {
        {"first room: the next room of the house", {0, 0}, {0, 0}, {0, 1}, {0, 1}, true, "Room0_1"},
        {"last room of a house: the next house", {0, 2}, {0, 2}, {1, 0}, {1, 0}, true, "Room1_0"},
        {"last room of the last playable house", {1, 1}, {1, 1}, {2, 0}, {1, 1}, false, "Room1_1"},
        {"an older room finished again", {1, 0}, {0, 1}, {1, 0}, {0, 1}, false, "Room0_1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MainPanel* panel = OpenMain(row.current, row.select);
        ASSERT_NE(panel, nullptr);
        // Removed after the screen has opened, so a file found later can only come from the event.
        std::filesystem::remove(SaveFile());
        log.Clear();
        panel->HideAll();
        EventMgr::Instance().TriggerEvent(EventType::ON_NEXT_ROOM);
        // Read with no frame run in between: the progress and the save must be done by the time
        // TriggerEvent returns, and only the room itself may come later.
        const GameProgress& progress = SaveManager::Instance().GetGameProgress();
        EXPECT_EQ(std::pair(progress.currentLevel, progress.currentRoom), row.wantCurrent);
        EXPECT_EQ(std::pair(progress.selectLevel, progress.selectRoom), row.wantSelect);
        EXPECT_EQ(std::filesystem::exists(SaveFile()), row.saved);
        EXPECT_FALSE(panel->shieldPanel->ActiveSelf()) << "the buttons come back";
        if (eng::Node* dialog = panel->GetNode()->FindChild("Dialog")) {
            // The first room's story dialog runs the rebuild when it closes.
            RunSeconds(0.25);
            dialog->GetComponent<DialogMgr>()->OnSkipClick();
            RunSeconds(0.5);
        }
        RunSeconds(0.35);
        EXPECT_EQ(RoomShown(panel), row.roomAfter) << "the room is rebuilt 0.3 s later, under the curtain";
        // Exactly one child shows that the old room was taken out and not left beside the new one.
        EXPECT_EQ(panel->sceneGrid->ChildCount(), 1u);
        // Only reaching the end marker is expected to log this text, which means "all unlocked".
        if (row.wantCurrent.first == 2) {
            EXPECT_TRUE(log.Contains("全部解锁"));
        }
    }
}

TEST_F(MainPanelTest, ASelectionPastTheLastHouseShowsTheHouseBefore) {
    // House 1 has 2 rooms: with both recorded its last room, otherwise the first without a record.
    for (const auto& [records, room] : {std::pair{2, "Room1_1"}, {1, "Room1_1"}, {0, "Room1_0"}}) {
        SCOPED_TRACE(std::to_string(records) + " room records");
        // The selection {2, 5} names the marker house and a room that no house has. With 1 record,
        // room 0 is done and room 1 is the first without one, giving Room1_1; with 0 records it is
        // Room1_0.
        MainPanel* panel = OpenMain({1, 0}, {2, 5}, records);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(RoomShown(panel), room);
        // The corrected house is written back to the progress, not just used for display.
        EXPECT_EQ(SaveManager::Instance().GetGameProgress().selectLevel, 1);
    }
}

TEST_F(MainPanelTest, DecorateModeAndTheMainButtonSlides) {
    MainPanel* panel = OpenMain({0, 0}, {0, 0});
    ASSERT_NE(panel, nullptr);
    eng::Node* home = panel->btn_Home->GetNode();
    eng::Node* play = panel->btn_Play->GetNode();
    panel->btn_SetHome->Press();
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(home->AnchoredPosition().y, -80);
    EXPECT_FLOAT_EQ(panel->btn_Exit->GetNode()->AnchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(panel->mainBar->AnchoredPosition().y, 50);
    // In decorate mode the chooser's slides move nothing.
    EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(play->AnchoredPosition().y, -80);

    panel->btn_Exit->Press();
    RunSeconds(0.6);
    // The home button has two resting heights: 63 after leaving decorate mode, and 69 after
    // SHOW_MAIN_BTN at the end of this test.
    EXPECT_FLOAT_EQ(home->AnchoredPosition().y, 63);
    EXPECT_FLOAT_EQ(play->AnchoredPosition().y, 80);
    EXPECT_FLOAT_EQ(panel->btn_Exit->GetNode()->AnchoredPosition().y, -50);
    EventMgr::Instance().TriggerEvent(EventType::HIDE_MAIN_BTN);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(home->AnchoredPosition().y, -80);
    EXPECT_FLOAT_EQ(panel->rightBar->AnchoredPosition().x, 64);
    EXPECT_FLOAT_EQ(panel->mainBar->AnchoredPosition().y, -50) << "the top bar stays";
    EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(home->AnchoredPosition().y, 69);
}

TEST_F(MainPanelTest, AReachedDiamondIconRefreshesItsCounterWhenItLands) {
    MainPanel* panel = OpenMain({0, 0}, {0, 0});
    ASSERT_NE(panel, nullptr);
    EventMgr::Instance().AddEventListener(EventType::ON_DIAMOND_CHANGED, EventHandler(&CountDiamond));
    OrderedDictionary<int, float> rewards;
    rewards.Set(9, 10);
    EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, rewards);
    eng::Node* canvas = panel->GetNode()->Parent();
    eng::Node* icon = canvas->FindChild("Image");
    ASSERT_NE(icon, nullptr);
    // The landing is due at 1.2 s: after 119 frames the counter event has not been sent, after 121
    // it has been sent once.
    RunSeconds(1.19);
    EXPECT_EQ(diamondEvents, 0);
    RunSeconds(0.02);
    EXPECT_EQ(diamondEvents, 1) << "0.1 + 0.4 + 0.7 s after the event";
    const eng::Vec3 counter = panel->mainBar->Find("diamondBar/text_Diamond")->WorldPosition();
    EXPECT_NEAR(icon->WorldPosition().x, counter.x, 1e-3);
    // The node is gone after this wait, so the icon pointer must not be used below; the check
    // searches the canvas by name instead.
    RunSeconds(0.3);
    EXPECT_EQ(canvas->FindChild("Image"), nullptr) << "the icon fades and goes";
}

TEST_F(MainPanelTest, TheCountersFollowTheWalletWhenItChanges) {
    MainPanel* panel = OpenMain({0, 0}, {0, 0});
    ASSERT_NE(panel, nullptr);
    const auto counter = [panel](const char* path) {
        return panel->mainBar->Find(path)->GetComponent<eng::Text>()->GetText();
    };
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    // Each row points straight at the wallet's own field, so a write through it changes the wallet
    // without sending an event. The counter must keep its old text until the matching event is
    // triggered.
    const struct {
        EventType change;
        int* value;
        const char* path;
    } cases[] = {{EventType::ON_GOLD_CHANGED, &wallet.gold, "goldBar/text_Gold"},
                 {EventType::ON_DIAMOND_CHANGED, &wallet.diamond, "diamondBar/text_Diamond"},
                 {EventType::ON_ENERGY_CHANGED, &wallet.energy, "energyBar/text_Energy"}};
    for (const auto& c : cases) {
        *c.value = 321;
        EXPECT_NE(counter(c.path), "321") << c.path << " waits for its event";
        EventMgr::Instance().TriggerEvent(c.change);
        EXPECT_EQ(counter(c.path), "321") << c.path;
    }
}

TEST_F(MainPanelTest, LeavingTheScreenSavesTheWholeRecord) {
    MainPanel* panel = OpenMain({0, 0}, {0, 0});
    ASSERT_NE(panel, nullptr);
    std::filesystem::remove(SaveFile());
    SaveManager::Instance().GetWalletData().diamond = 77;  // a change that waited for the next save
    PressPlay(panel, [this](double t) { RunSeconds(t); });
    RunSeconds(0.6);
    ASSERT_EQ(builds["game"], 1);
    EXPECT_EQ(MainPanel::mainPanel, nullptr);
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    // Drops the record held in memory, so the 77 read next has to come from the file. Without this
    // the check would pass even if nothing had been saved.
    SaveManager::DestroyInstance();
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, 77);
    // The closed screen must have taken its listener off, or the next event would call into a
    // panel that no longer exists.
    EXPECT_EQ(EventMgr::Instance().ListenerCount(EventType::ON_NEXT_ROOM), 0u);
}

}  // namespace
