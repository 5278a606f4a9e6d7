// The AudioSource component: prefab fields, play on enable, stop on disable and destroy.
#include <gtest/gtest.h>

#include "engine/audio/audio_source_component.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/platform/frame_loop.h"
#include "engine/prefab/prefab.h"
#include "engine/res/resources.h"
#include "engine/res/sound_bytes.h"
#include "engine/res/temp_tree.h"
#include "engine/scene/clone.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

// Gives each test a temporary asset folder with one half-second sound and three prefabs: one with
// default playback and a volume above the limit, one quiet loop that does not start by itself, and
// one whose clip does not exist.
class AudioSourceComponentTest : public EngineTest {
protected:
    AudioSourceComponentTest() {
        tree.Write("Audios/beep.wav", ::test::MakeWav(8000, 1, 16, 4000));  // 0.5 s
        tree.Write("Prefabs/Speaker.prefab.json", R"({"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "Audios/beep", "volume": 1.5}]})");
        tree.Write("Prefabs/Quiet.prefab.json", R"({"name": "Quiet", "components": [
            {"type": "AudioSource", "clip": "Audios/beep", "volume": 0.25, "loop": true, "playOnAwake": false}]})");
        tree.Write("Prefabs/Missing.prefab.json", R"({"name": "Missing", "components": [
            {"type": "AudioSource", "clip": "Audios/none"}]})");
        // The loader has to point at the folder before a prefab is built, since both the prefab
        // and its clip are found through it.
        SetRes(std::make_shared<Resources>(tree.Root()));
    }
    // The destructor body runs before the members go, so the shared loader is dropped before the
    // folder and, after that, the app.
    ~AudioSourceComponentTest() override { SetRes(nullptr); }
    ::test::TempTree tree;
};

TEST_F(AudioSourceComponentTest, PlaysOnEnableAndStopsOnDisableAndDestroy) {
    auto* speaker = InstantiatePrefab<AudioSourceComponent>("Prefabs/Speaker");
    ASSERT_NE(speaker, nullptr);
    ASSERT_NE(speaker->Source().Clip(), nullptr);
    EXPECT_EQ(speaker->Source().Clip()->path, "Audios/beep");
    EXPECT_EQ(speaker->Source().Volume(), 1.0f);  // clamped
    EXPECT_TRUE(speaker->IsPlaying());            // play-on-awake is the default

    // Moves the sound to 0.25 s first, so that the time of 0 after enabling again shows a restart
    // and not a resume.
    Audio().Update(0.25f);
    speaker->GetNode()->SetActive(false);
    EXPECT_FALSE(speaker->IsPlaying());
    speaker->GetNode()->SetActive(true);
    EXPECT_TRUE(speaker->IsPlaying());
    EXPECT_EQ(speaker->Source().Time(), 0.0);  // from the beginning again
    Audio().Update(0.5f);
    EXPECT_FALSE(speaker->IsPlaying());  // a once clip ends after its length

    speaker->Play();
    // Destruction is carried out in the following tick, so the voice count is read after it.
    Destroy(speaker->GetNode());
    app.Tick(0.01);
    EXPECT_EQ(Audio().Backend().LiveVoices(), 0u);
}

// Game tests and the simulator tick the app directly, so the app's frame must
// move the sounds on: once a frame, at the real pace, before any Update.
TEST_F(AudioSourceComponentTest, EachAppFrameMovesTheSoundOnOnceAtTheRealPace) {
    auto* speaker = InstantiatePrefab<AudioSourceComponent>("Prefabs/Speaker");  // 0.5 s
    ASSERT_NE(speaker, nullptr);
    app.Tick(0.2);
    EXPECT_DOUBLE_EQ(speaker->Source().Time(), 0.2);
    // The position still grows from 0.2 to 0.4 with a time scale of 0, because sounds follow the
    // unscaled frame time.
    app.clock().SetTimeScale(0);  // a paused game still lets its sounds end
    app.Tick(0.2);
    EXPECT_DOUBLE_EQ(speaker->Source().Time(), 0.4);
    app.clock().SetTimeScale(1);

    // Notes what a component sees during its own Update. The sound stands at 0.4 s of 0.5, so the
    // next 0.1 s tick ends it, and a recorded false means audio had moved on before Update ran.
    struct Watcher : Cloneable<Watcher> {
        Handle<AudioSourceComponent> speaker;
        std::vector<bool> seen;
        void Update() override { seen.push_back(speaker->IsPlaying()); }
    };
    auto* watcher = Node::Create("watcher")->AddComponent<Watcher>();
    watcher->speaker = speaker;
    app.Tick(0.1);  // the clip ends within this frame
    EXPECT_EQ(watcher->seen, std::vector<bool>{false});

    // The loop drives the same app, whose tick already advances audio. A second advance in Step
    // would show up as 0.2.
    FrameLoop loop(app);
    speaker->Play();
    loop.Step(0.1);
    EXPECT_DOUBLE_EQ(speaker->Source().Time(), 0.1) << "the frame loop must not move the sound on a second time";
}

TEST_F(AudioSourceComponentTest, SettingsComeFromThePrefabAndCopiesKeepThem) {
    auto* quiet = InstantiatePrefab<AudioSourceComponent>("Prefabs/Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_TRUE(quiet->Source().Loop());

    Node* copyNode = Instantiate(quiet->GetNode());
    auto* copy = copyNode->GetComponent<AudioSourceComponent>();
    // Compares pointers: the copy shares the loaded clip, while its playback is its own, as the
    // last checks show.
    EXPECT_EQ(copy->Source().Clip(), quiet->Source().Clip());
    EXPECT_EQ(copy->Source().Volume(), 0.25f);
    EXPECT_TRUE(copy->Source().Loop());
    EXPECT_FALSE(copy->Source().PlayOnAwake());
    copy->Play();
    // Two seconds are four whole passes of the 0.5 s clip, so a copy that had lost its loop flag
    // would have ended.
    Audio().Update(2.0f);
    EXPECT_TRUE(copy->IsPlaying());  // looping
    EXPECT_FALSE(quiet->IsPlaying());
    copy->Stop();
}

TEST_F(AudioSourceComponentTest, AMissingClipIsLoggedAndThePrefabStillBuilds) {
    LogCapture capture;
    auto* missing = InstantiatePrefab<AudioSourceComponent>("Prefabs/Missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Source().Clip(), nullptr);
    // Play-on-awake is on by default here, but without a clip there is nothing to start.
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_TRUE(capture.Contains("Audios/none"));
}

}  // namespace
}  // namespace eng::testing
