// The story dialogs: one dialog played line by line by taps on the real
// template over a small dialog asset of the test's own, its fallbacks when the
// asset or the template is missing, and the main screen opening dialogs 1 to
// 5 at their story points, each once, also across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/scene_files.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/game_config.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "game/home/dialog_mgr.h"
#include "game/home/main_panel.h"
#include "support/game_test.h"

namespace {

// Fixture that writes its own dialogs into the test's asset folder and opens them on a bare
// canvas, without a main screen. Frames last 0.01 s of simulated time, so the waits below can fall
// between two typed characters.
class StoryTest : public test::GameTest {
protected:
    void SetUp() override {
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        SaveManager::Instance().InitFirstGameData();
        // Dialog 7: a left line whose key has no text, a right line whose key
        // has one, a role the dialog does not know, and a narrator line.
        Write("dialog/d7.json", R"({"stepList": [
            {"roleId": 1, "mood": 0, "content": "你好呀", "bgImage": null},
            {"roleId": 2, "mood": 1, "content": "not shown", "bgImage": null},
            {"roleId": 7, "mood": 0, "content": "nobody", "bgImage": null},
            {"roleId": 0, "mood": 0, "content": "旁白", "bgImage": "dialog/house"}]})");
        // Dialog 8: a silent fade-out first; dialog 9: a silent fade-out last.
        Write("dialog/d8.json", R"({"stepList": [
            {"roleId": 0, "mood": 3, "content": "", "bgImage": null},
            {"roleId": 1, "mood": 0, "content": "second", "bgImage": null},
            {"roleId": 1, "mood": 0, "content": "third", "bgImage": null}]})");
        Write("dialog/d9.json", R"({"stepList": [
            {"roleId": 1, "mood": 0, "content": "hi", "bgImage": null},
            {"roleId": 0, "mood": 3, "content": "", "bgImage": null}]})");
        Write("data/中文简体.json", R"({"texts": {"dialog7_2": "表里的话"}})");
        UseAssetsFrom(Assets());
        canvas = eng::Node::CreateRect("Canvas");
    }

    std::filesystem::path Assets() const { return Tree().Root() / "assets"; }
    // Makes missing parent folders and replaces a file already there. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk before anything loads it.
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = Assets() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.15 s is 15 frames, even if the
    // division gives a little less than 15.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    static std::string TextOf(eng::Node* frame) {
        return frame->FindChild("Text")->GetComponent<eng::Text>()->GetText();
    }
    // Fetches the instance on each call, so it also reads the right save after a restart has
    // dropped the old one.
    int StorySection() const { return SaveManager::Instance().GetSingleData().storySection; }

    // Returns null when the template cannot be loaded; the action has then already run. The
    // callback holds the fixture's pointer and counts its runs in actions.
    DialogMgr* Open(int index) {
        return DialogMgr::Open(canvas, index, false, [this] { ++actions; });
    }

    // Declared before app, so it is built first and destroyed last and outlives the app whose log
    // lines it collects.
    eng::LogCapture log{true};
    eng::App app;
    eng::Node* canvas = nullptr;
    // Counts over a whole test: blocks that share a test see each other's runs unless they reset
    // it.
    int actions = 0;
};

TEST_F(StoryTest, ADialogPlaysItsLinesInOrderByTapAndRunsItsActionOnce) {
    DialogMgr* dialog = Open(7);
    ASSERT_NE(dialog, nullptr);
    // The handle turns false once the dialog is destroyed, so the end of the dialog can be checked
    // without touching a dangling pointer.
    eng::Handle<DialogMgr> alive(dialog);
    eng::Node* left = dialog->_zuoObj.Get();
    eng::Node* right = dialog->_youObj.Get();
    EXPECT_EQ(StorySection(), 1) << "opening moves the story on";

    RunSeconds(0.1);
    dialog->OnSkipClick();
    dialog->OnTap();
    RunSeconds(0.15);
    ASSERT_TRUE(alive) << "skip and taps wait for the first line";
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());

    // Line 1 types one unit every 0.02 s from 0.2 s after it shows; a tap finishes it.
    RunSeconds(0.18);
    // 0.1 + 0.15 + 0.18 = 0.43 s after opening, the first unit is out and the second is not. The
    // window is one 0.02 s typing step, so changing a wait above breaks this check.
    EXPECT_EQ(TextOf(left), "你") << "the key has no text: the line's own";
    dialog->OnTap();
    EXPECT_EQ(TextOf(left), "你好呀");
    // Long enough for five more typing steps; a typer still running would put a shorter prefix
    // back over the full line.
    RunSeconds(0.1);
    EXPECT_EQ(TextOf(left), "你好呀") << "the typing stopped";

    dialog->OnTap();  // line 2, the right frame, typed to its end
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    RunSeconds(0.5);
    EXPECT_EQ(TextOf(right), "表里的话");
    EXPECT_EQ(right->GetComponent<eng::CanvasGroup>()->Alpha(), 1);
    // The portrait's name is built from the line's role and mood: role 2 with mood 1 gives
    // role2_1.
    EXPECT_EQ(right->FindChild("Image")->GetComponent<eng::Image>()->sprite, "dialog/role2_1");

    dialog->OnTap();  // line 3: a role nobody plays shows nothing new
    // _step counts from 0, so the third line is 2. The unknown role still uses up a step although
    // the picture stays as it was.
    EXPECT_EQ(dialog->_step, 2);
    EXPECT_TRUE(right->ActiveSelf());
    EXPECT_EQ(TextOf(right), "表里的话");

    dialog->OnTap();  // line 4: the narrator on the line's own background
    RunSeconds(0.5);
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_EQ(dialog->_narratorText->GetText(), "旁白");
    EXPECT_EQ(dialog->_bgLayer->sprite, "dialog/house");
    EXPECT_EQ(dialog->_bgLayer->Alpha(), 1);

    // The last line is fully typed by now, so this tap closes instead of finishing text. The tap
    // and skip after it arrive during the close and must not run the action a second time.
    dialog->OnTap();  // the close: taps off, the action 0.5 s later, then gone
    dialog->OnTap();
    dialog->OnSkipClick();
    RunSeconds(0.45);
    EXPECT_EQ(actions, 0);
    RunSeconds(0.1);
    EXPECT_EQ(actions, 1);
    RunSeconds(0.02);
    EXPECT_FALSE(alive);
    RunSeconds(1);
    EXPECT_EQ(actions, 1);
    // The section moves on at opening; playing and closing add nothing to it.
    EXPECT_EQ(StorySection(), 1);
}

TEST_F(StoryTest, ASilentLineMovesOnByItselfAndAFastDoubleTapSkipsNoLine) {
    {
        SCOPED_TRACE("first line silent, two taps during its fade");
        DialogMgr* dialog = Open(8);
        ASSERT_NE(dialog, nullptr);
        RunSeconds(0.21);
        dialog->OnTap();
        dialog->OnTap();
        RunSeconds(0.5);
        EXPECT_EQ(dialog->_step, 1) << "the fade's end moves on only from the line it belongs to";
        EXPECT_EQ(TextOf(dialog->_zuoObj.Get()), "second");
        eng::Destroy(dialog->GetNode());
        RunSeconds(0.02);
    }
    {
        SCOPED_TRACE("first line silent, no tap");
        DialogMgr* dialog = Open(8);
        ASSERT_NE(dialog, nullptr);
        RunSeconds(0.21);
        EXPECT_EQ(dialog->_step, 0);
        RunSeconds(0.31);
        // At 0.52 s the silent line has given way without a tap, about 0.3 s after it showed.
        EXPECT_EQ(dialog->_step, 1);
        eng::Destroy(dialog->GetNode());
        RunSeconds(0.02);
    }
    {
        SCOPED_TRACE("last line silent: the dialog closes by itself");
        actions = 0;
        DialogMgr* dialog = Open(9);
        ASSERT_NE(dialog, nullptr);
        eng::Handle<DialogMgr> alive(dialog);
        RunSeconds(0.21);
        // Typing has not begun yet at 0.21 s, but the tap still counts as finishing the line, so
        // it takes a second tap to reach the silent one.
        dialog->OnTap();  // finish "hi"
        dialog->OnTap();  // the silent line
        RunSeconds(0.31);
        EXPECT_TRUE(dialog->Closing());
        RunSeconds(0.6);
        EXPECT_EQ(actions, 1);
        EXPECT_FALSE(alive);
    }
}

// The blocks share actions and the story section, so the expected values run on from one block to
// the next: 1, 2, 3 for the actions.
TEST_F(StoryTest, AMissingDialogOrTemplateLeavesTheScreenUsable) {
    {
        SCOPED_TRACE("no template: the action at once, the story moves on");
        Write("Prefabs/Dialog.prefab.json", "{ broken");
        UseAssetsFrom(Assets());
        EXPECT_EQ(Open(7), nullptr);
        EXPECT_TRUE(log.Contains("Prefabs/Dialog"));
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(StorySection(), 1);
        // With the broken file gone the template loads again, which the next blocks need to get a
        // dialog at all.
        std::filesystem::remove(Assets() / "Prefabs/Dialog.prefab.json");
        UseAssetsFrom(Assets());
        log.Clear();
    }
    {
        SCOPED_TRACE("no dialog asset: closes at once and still runs the action");
        DialogMgr* dialog = Open(42);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(log.Contains("dialog/d42"));
        RunSeconds(0.75);
        EXPECT_EQ(actions, 2);
        EXPECT_EQ(StorySection(), 2);
        EXPECT_EQ(canvas->FindChild("Dialog"), nullptr);
    }
    {
        SCOPED_TRACE("a broken dialog asset");
        // Valid JSON with a value of the wrong type, so the failure comes from reading the fields
        // and the log can name the exact one.
        Write("dialog/d43.json", R"({"stepList": [{"roleId": "one"}]})");
        log.Clear();
        DialogMgr* dialog = Open(43);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(log.Contains("stepList[0].roleId is not an integer"));
        RunSeconds(0.75);
        EXPECT_EQ(actions, 3);
    }
}

TEST_F(StoryTest, TypingCountsSixteenBitUnitsAndNeverSplitsACharacter) {
    EXPECT_EQ(Utf16Length("ab"), 2);
    EXPECT_EQ(Utf16Length("你好"), 2);
    // One unit for the letter and two for the emoji, which lies outside the basic plane and needs
    // a surrogate pair.
    EXPECT_EQ(Utf16Length("a😀"), 3);
    EXPECT_EQ(Utf16Prefix("你好呀", 2), "你好");
    EXPECT_EQ(Utf16Prefix("a😀b", 2), "a") << "half a surrogate pair is not shown";
    EXPECT_EQ(Utf16Prefix("a😀b", 3), "a😀");
    EXPECT_EQ(Utf16Prefix("ab", 9), "ab");
}

// The main screen over a house of two rooms and the end marker.
class StoryMainTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The Main scene brings its own canvas. The inherited pointer is stale from here on, so
        // Open must not be used in this fixture.
        eng::Destroy(canvas);
        Write("Levels/LevelConfig.json", R"({"levels": [
            {"id": 0, "name": "h", "lockImg": "", "img": "", "guangImg": "", "roomLength": 2,
             "houseDatas": [{"houseName": "n", "houseSp": ""}, {"houseName": "n", "houseSp": ""}]},
            {"id": 1, "name": "h", "lockImg": "", "img": "", "guangImg": "", "roomLength": 1,
             "houseDatas": [{"houseName": "n", "houseSp": ""}]}]})");
        for (int r = 0; r < 2; ++r) {
            // The literal stops after Room0_ to let the room number in, and the next one starts
            // with the closing quote. The node's name is how the test tells which room is built.
            // The rooms hold no items, so purchases are written straight into the save by
            // BuySteps.
            Write("Levels/Level0/Scene" + std::to_string(r) + ".prefab.json",
                  R"({"name": "Room0_)" + std::to_string(r) +
                      R"(", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "StepMgr"}]})");
        }
        // The config is static and outlives a test; clearing it here and in TearDown keeps one
        // test's houses out of another's.
        GameConfig::levelConfig.reset();
        ASSERT_TRUE(eng::RegisterSceneFile("Main"));
        eng::Scenes::Register("game", [](eng::Scene&) { eng::Node::CreateRect("Canvas"); });
        SaveManager::Instance().GetWalletData().gameLevel = 2;
    }
    void TearDown() override { GameConfig::levelConfig.reset(); }

    MainPanel* OpenMain() {
        EXPECT_TRUE(eng::Scenes::Load("Main"));
        RunSeconds(0.02);
        return MainPanel::mainPanel;
    }
    // The dialog open on the main screen: its number, or 0.
    static int DialogShown() {
        if (!MainPanel::mainPanel) return 0;
        eng::Node* node = MainPanel::mainPanel->GetNode()->FindChild("Dialog");
        return node ? node->GetComponent<DialogMgr>()->dialogIndex : 0;
    }
    // Waits out the first 0.2 s, in which a skip is ignored, and afterwards the 0.5 s from the
    // close to the action. On return the action has run and the dialog is gone.
    void SkipDialog() {
        eng::Node* node = MainPanel::mainPanel->GetNode()->FindChild("Dialog");
        ASSERT_NE(node, nullptr);
        RunSeconds(0.25);
        node->GetComponent<DialogMgr>()->OnSkipClick();
        RunSeconds(0.55);
        EXPECT_EQ(DialogShown(), 0);
    }
    // Leaves the screen (which saves) and starts the game again from the file.
    void Restart() {
        // The scene changes first, so the save made on leaving comes from the instance that holds
        // this run's progress. After that the instance is dropped and the next use makes a new
        // one.
        EXPECT_TRUE(eng::Scenes::Load("game"));
        SaveManager::DestroyInstance();
    }
    // Makes the records of house 0 and room 0 if they are missing. Names start at step0 on each
    // call, so BuySteps(10) after BuySteps(1) leaves ten bought steps, not eleven. It raises no
    // event; the caller does.
    static void BuySteps(int n) {
        GameProgress& progress = SaveManager::Instance().GetGameProgress();
        if (progress.levelDatas.empty()) progress.levelDatas.resize(1);
        if (progress.levelDatas[0].roomDatas.empty()) progress.levelDatas[0].roomDatas.resize(1);
        auto& steps = progress.levelDatas[0].roomDatas[0].steps;
        for (int i = 0; i < n; ++i) {
            const std::string name = "step" + std::to_string(i);
            steps.Set(name, StepData{true, 0, false, name, 0});
        }
    }
};

TEST_F(StoryMainTest, EachStoryPointOpensItsDialogOnce) {
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_EQ(DialogShown(), 1) << "a new player's first start";
    EXPECT_EQ(
        MainPanel::mainPanel->GetNode()->FindChild("Dialog")->Find("_bgLayer")->GetComponent<eng::Image>()->Alpha(), 1)
        << "on white";
    SkipDialog();
    Restart();
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_EQ(DialogShown(), 0) << "not again after a restart";

    BuySteps(1);
    EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS);
    EXPECT_EQ(DialogShown(), 2) << "after the first purchase";
    SkipDialog();
    // The same event with the same single purchase: the condition still holds, but dialog 2 has
    // been shown.
    EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS);
    RunSeconds(0.02);
    EXPECT_EQ(DialogShown(), 0);

    BuySteps(10);
    EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS);
    EXPECT_EQ(DialogShown(), 4) << "the tenth step bought";
    SkipDialog();

    EventMgr::Instance().TriggerEvent(EventType::ON_NEXT_ROOM);
    EXPECT_EQ(DialogShown(), 5) << "the first room finished";
    // Without a skip the room must stay as it is however long the player reads; the change follows
    // the dialog's close.
    RunSeconds(0.5);
    EXPECT_EQ(MainPanel::mainPanel->stepMgr->Name(), "Room0_0") << "the next room waits for the dialog";
    SkipDialog();
    RunSeconds(0.4);
    EXPECT_EQ(MainPanel::mainPanel->stepMgr->Name(), "Room0_1");
    EXPECT_EQ(DialogShown(), 3) << "the next room is built";
    SkipDialog();
    // The dialogs opened in the order 1, 2, 4, 5, 3. The section counts openings, so it is 5
    // although the last dialog was number 3.
    EXPECT_EQ(StorySection(), 5);

    Restart();
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_EQ(DialogShown(), 0);
    EXPECT_EQ(StorySection(), 5);
}

}  // namespace
