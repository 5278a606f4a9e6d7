// Scenes as data: registered by name from "Scenes/<name>.scene.json", built by the scene manager.
#include <gtest/gtest.h>

#include "engine/audio/audio_source_component.h"
#include "engine/base/log.h"
#include "engine/prefab/scene_files.h"
#include "engine/res/temp_tree.h"
#include "engine/scene/scenes.h"
#include "tests/engine/prefab/prefab_fixture.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

// RegisterSceneFiles returns how many scene files it found under the asset root, here one. It has
// to run first, since Load is given just the bare name.
TEST_F(PrefabTest, SceneFileLoadsByNameThroughTheSceneManager) {
    EXPECT_EQ(RegisterSceneFiles(), 1);
    ASSERT_TRUE(Scenes::Load("demo"));

    Scene& scene = Scenes::Active();
    EXPECT_EQ(scene.Name(), "demo");
    ASSERT_EQ(scene.RootCount(), 2u);
    Node* canvas = scene.FindRoot("Canvas");
    Node* audio = scene.FindRoot("Audio");
    ASSERT_TRUE(canvas && audio);
    EXPECT_EQ(canvas->LocalScale(), Vec3(0.01f, 0.01f, 0.01f));

    // References cross roots; the scene wakes as a whole once built.
    auto* panel = canvas->GetComponent<TestPanel>();
    EXPECT_EQ(panel->bg.Get(), canvas->Find("bg"));
    EXPECT_EQ(panel->label.Get(), audio->Find("caption")->GetComponent<TestLabel>());
    // The panel wakes before the caption yet already reads its text "music" from the other root.
    // No Start lines appear because no frame has been ticked since the load.
    EXPECT_EQ(log,
              (Log{"Panel:Awake coins=0 label=music bg=bg", "Panel:OnEnable", "caption:Awake", "caption:OnEnable"}));

    auto* music = audio->GetComponent<AudioSourceComponent>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Source().Volume(), 0.5f);
    EXPECT_TRUE(music->Source().Loop());
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(PrefabTest, MissingSceneLogsAndKeepsTheCurrentOne) {
    RegisterSceneFiles();
    ASSERT_TRUE(Scenes::Load("demo"));
    LogCapture capture;
    EXPECT_FALSE(RegisterSceneFile("nope"));
    EXPECT_TRUE(capture.Contains("no file Scenes/nope.scene.json"));
    // The failed registration left no scene under this name, so Load returns false before it
    // touches "demo" and its roots.
    EXPECT_FALSE(Scenes::Load("nope"));
    EXPECT_EQ(Scenes::Active().Name(), "demo");
    EXPECT_NE(Scenes::Active().FindRoot("Canvas"), nullptr);
    EXPECT_FALSE(RegisterSceneFile("../demo"));
}

TEST_F(PrefabTest, BrokenSceneFileNamesFileAndKeyAndBuildsNothing) {
    test::TempTree tree;
    tree.Write("Scenes/broken.scene.json", R"({"roots": [{"name": "Canvas", "children": [
        {"name": "bg", "components": [{"type": "TestPanel", "coins": "many"}]}]}]})");
    tree.Write("Scenes/noroots.scene.json", R"({"nodes": []})");
    tree.Write("Scenes/notes.txt", "not a scene");
    UseAssetRoot(tree.Root());
    // Only names ending in .scene.json count, so notes.txt is left out. Both faulty scenes still
    // register, because their contents are not checked until they load.
    EXPECT_EQ(RegisterSceneFiles(), 2);

    LogCapture capture;
    // Load succeeds although the file cannot be built: the scene becomes active with no roots, and
    // the log line carries the error.
    ASSERT_TRUE(Scenes::Load("broken"));
    EXPECT_TRUE(capture.Contains("Scenes/broken: Canvas/bg.components[0].coins: expected an integer, not a string"));
    EXPECT_EQ(Scenes::Active().RootCount(), 0u);

    ASSERT_TRUE(Scenes::Load("noroots"));
    EXPECT_TRUE(capture.Contains("Scenes/noroots: nodes: unknown key in a scene"));
    // This is the hook log, not the captured one: even the valid Canvas node around the bad field
    // woke no component.
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace eng::testing
