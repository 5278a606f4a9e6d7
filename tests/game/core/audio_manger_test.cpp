// The sound player on the null backend and the simulated clock: the 0.1 s
// guard per clip, the pool of idle sources, the sound switch, the cascade
// sounds and clips that are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_source_component.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/prefs.h"
#include "engine/platform/frame_loop.h"
#include "engine/res/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "game/core/audio_manger.h"
#include "tests/engine/res/sound_bytes.h"
#include "tests/engine/res/temp_tree.h"

namespace {

constexpr uint32_t kRate = 1000;  // one frame of WAV per millisecond
// One step of simulated time, also set as the app's fixed delta. The times passed to Run are
// multiples of it, so they can be hit exactly.
constexpr double kFrame = 0.01;

// Builds an asset tree of clips with known lengths. The player is one instance shared by the
// tests, so what surrounds it is renewed for each: null backend, data folder, resources and a new
// app, on which the player sets itself up again.
class AudioMangerTest : public ::testing::Test {
protected:
    AudioMangerTest() {
        eng::Audio().SetBackend(nullptr);  // a fresh null backend
        eng::SetPersistentDataRoot((tree.Root() / "data").string());
        Clip("long", 1000);
        Clip("short", 50);
        Clip("button", 300);
        // Eight clips, one for each cascade step that makes a sound.
        for (int i = 1; i <= 8; ++i) Clip("match" + std::to_string(i), 200);
        // Seven clips are two more than the five idle sources that are kept, so the limit is
        // passed when they all end.
        for (int i = 1; i <= 7; ++i) Clip("fx" + std::to_string(i), 500);
        eng::SetRes(std::make_shared<eng::Resources>(tree.Root()));
        app.SetFixedDelta(kFrame);
    }
    ~AudioMangerTest() override {
        // Lets go of the resources while the tree they read from still exists: members are
        // destroyed only after this body has run.
        eng::SetRes(nullptr);
        eng::SetPersistentDataRoot("");
    }

    void Clip(const std::string& name, uint32_t millis) {
        // One channel of 16 bits; at kRate the length in milliseconds is also the number of
        // frames.
        tree.Write("Audios/" + name + ".wav", ::test::MakeWav(kRate, 1, 16, millis));
    }
    static AudioManger& Player() { return AudioManger::getInstance(); }

    // Whole frames as the game runs them: the app, then the sound output.
    void Run(double seconds) {
        // Rounds to the nearest frame. Plain truncation could lose one where a quotient such as
        // 0.09 / 0.01 comes out just under 9.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) loop.Step(kFrame);
    }

    // Lists idle sources as well as playing ones; without a play object the list is empty.
    std::vector<eng::AudioSourceComponent*> Sources() const {
        eng::Node* object = AudioManger::getInstance().PlayObject();
        return object ? object->GetComponentsInChildren<eng::AudioSourceComponent>(true)
                      : std::vector<eng::AudioSourceComponent*>{};
    }
    // The clips playing now, by resource path.
    std::vector<std::string> Playing() const {
        std::vector<std::string> paths;
        for (auto* s : Sources()) {
            if (s->IsPlaying()) paths.push_back(s->Source().Clip()->path);
        }
        // Sorted so that comparisons do not depend on which source plays which clip.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    ::test::TempTree tree;
    // The loop refers to the app and is declared after it, so it is destroyed first.
    eng::App app;
    eng::FrameLoop loop{app};
};

TEST_F(AudioMangerTest, AClipDoesNotStartAgainWithinATenthOfASecondOfItsLastStart) {
    struct Case {
        double gap;
        size_t plays;
    };
    // A gap of 0.10 s is already long enough; 0.09 s, one frame less, is not.
    const Case cases[] = {{0.05, 1}, {0.09, 1}, {0.10, 2}, {0.15, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("second play after " + std::to_string(c.gap) + " s");
        Run(0.5);  // the guard of the previous case has run out
        Run(1.0);  // and its sounds have ended
        ASSERT_TRUE(Playing().empty());
        eng::AudioSource* first = Player().PlaySound("long");
        ASSERT_NE(first, nullptr);
        Run(c.gap);
        eng::AudioSource* second = Player().PlaySound("long");
        EXPECT_EQ(second != nullptr, c.plays == 2);
        EXPECT_EQ(Playing().size(), c.plays);
        if (second) {
            EXPECT_NE(second, first) << "the first is still playing: a second source";
        }
        // The backend has to agree with the components: a refused play must not have opened a
        // voice there.
        EXPECT_EQ(eng::Audio().Backend().LiveVoices(), c.plays);
    }
    // The guard is per clip: another clip starts at once, and the guarded one
    // is still refused.
    Run(1.5);
    ASSERT_NE(Player().PlaySound("long"), nullptr);
    EXPECT_NE(Player().PlaySound("short"), nullptr);
    // Starting "short" in between does not lift the guard of "long".
    EXPECT_EQ(Player().PlaySound("long"), nullptr);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"Audios/long", "Audios/short"}));
}

TEST_F(AudioMangerTest, AtMostFiveIdleSourcesAreKeptAndIdleOnesAreReused) {
    // Seven different names are needed, because the guard would refuse the same clip twice in one
    // frame.
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NE(Player().PlaySound("fx" + std::to_string(i)), nullptr) << "sound " << i << " of seven at once";
    }
    EXPECT_EQ(Playing().size(), 7u);
    EXPECT_EQ(Sources().size(), 7u);
    // The limit of five counts idle sources only; it does not restrict how many sounds play at
    // once.
    EXPECT_EQ(Player().IdleSourceCount(), 0u);

    Run(0.6);  // all seven have ended and been recovered
    EXPECT_EQ(Player().IdleSourceCount(), 5u);
    EXPECT_EQ(Sources().size(), 5u) << "the two over the limit are destroyed";

    // Noted before the next play, so the source it returns can be looked up among those that were
    // idle.
    std::vector<eng::AudioSource*> kept;
    for (auto* s : Sources()) kept.push_back(&s->Source());
    eng::AudioSource* again = Player().PlaySound("short");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(std::find(kept.begin(), kept.end(), again), kept.end()) << "an idle source is reused";
    EXPECT_EQ(Sources().size(), 5u) << "none is made";
    EXPECT_EQ(Player().IdleSourceCount(), 4u);
    Run(0.1);
    EXPECT_EQ(Player().IdleSourceCount(), 5u) << "back in the idle list once it has ended";
}

TEST_F(AudioMangerTest, VolumeZeroOrLessIsFullVolume) {
    struct Case {
        float volume;
        float plays;
    };
    // 0 and -1 turn into 1, 0.25 is used as it is, and 2 comes out as 1.
    const Case cases[] = {{0, 1}, {-1, 1}, {0.25f, 0.25f}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // Lets the 50 ms clip end and its 0.1 s guard run out, since every case plays the same
        // name.
        Run(0.2);
        eng::AudioSource* s = Player().PlaySound("short", c.volume);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->Volume(), c.plays);
        EXPECT_FALSE(s->Loop());
    }
}

TEST_F(AudioMangerTest, WithSoundOffNothingPlays) {
    Player().isSound = false;
    EXPECT_EQ(Player().PlaySound("button"), nullptr);
    Player().PlayButtonSound();
    Player().PlayMatchSound(1);
    // A play refused by the switch must take neither a source nor a voice.
    EXPECT_TRUE(Sources().empty());
    EXPECT_EQ(eng::Audio().Backend().LiveVoices(), 0u);

    Player().isSound = true;
    EXPECT_NE(Player().PlaySound("button"), nullptr) << "switched off, a sound does not hold its guard";
}

TEST_F(AudioMangerTest, TheSwitchesComeFromThePreferences) {
    struct Case {
        int sound, music;
    };
    // Each case plays "button" at the start of a new app: the guard of the
    // last app's play does not hold in the next one.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}}) {
        // The preferences are written first because the player reads them when it sets itself up
        // for the new app.
        eng::Prefs().SetInt("is_sound", c.sound);
        eng::Prefs().SetInt("is_music", c.music);
        // Lives in the loop body, so its app is gone before the next case makes another.
        eng::App fresh;  // the player sets itself up again on a new app, as in a new run
        eng::FrameLoop freshLoop(fresh);
        EXPECT_EQ(Player().isSound, c.sound == 1);
        EXPECT_EQ(Player().isMusic, c.music == 1);
        EXPECT_EQ(Player().PlaySound("button") != nullptr, c.sound == 1);
    }
}

TEST_F(AudioMangerTest, MatchSoundsCoverCascadeStepsOneToEight) {
    struct Case {
        int index;
        const char* plays;  // "" for silence
    };
    // 0 and 9 lie just outside the range and 1 and 8 just inside, so both ends are covered.
    const Case cases[] = {{-1, ""}, {0, ""},  {1, "Audios/match1"}, {5, "Audios/match5"}, {8, "Audios/match8"},
                          {9, ""},  {100, ""}};
    std::vector<std::string> asked;  // silence asks for no clip at all
    eng::Res().SetLoadListener([&](const eng::ResourceLoadEvent& e) { asked.emplace_back(e.path); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Run(0.5);
        ASSERT_TRUE(Playing().empty());
        asked.clear();
        Player().PlayMatchSound(c.index);
        EXPECT_EQ(asked, std::string(c.plays).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.plays});
        const std::vector<std::string> expected =
            std::string(c.plays).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.plays};
        EXPECT_EQ(Playing(), expected);
    }
}

TEST_F(AudioMangerTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    eng::LogCapture log;
    int reads = 0;
    eng::Res().SetLoadListener([&](const eng::ResourceLoadEvent& e) {
        if (e.path == "Audios/nothing") ++reads;
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Player().PlaySound("nothing"), nullptr);
        // 0.2 s is longer than the guard, so the second and third refusals come from the missing
        // clip and not from a play too soon after the last.
        Run(0.2);
    }
    EXPECT_EQ(reads, 1) << "looked for once, then known to be missing";
    EXPECT_EQ(log.Count("Audios/nothing"), 1u);
    EXPECT_TRUE(Sources().empty()) << "no source is taken for silence";
    EXPECT_NE(Player().PlaySound("short"), nullptr) << "other clips still play";
}

TEST_F(AudioMangerTest, ThePlayerSurvivesSceneLoads) {
    // The scene builds nothing, so a source found after the load must have survived it.
    eng::Scenes::Register("AudioTestEmpty", [](eng::Scene&) {});
    ASSERT_NE(Player().PlaySound("short"), nullptr);
    Run(0.1);
    eng::Node* object = Player().PlayObject();
    // The 50 ms clip is over after 0.1 s, so its source is idle when the scene is loaded.
    ASSERT_EQ(Player().IdleSourceCount(), 1u);
    eng::Scenes::Load("AudioTestEmpty");
    Run(0.1);
    EXPECT_EQ(Player().PlayObject(), object);
    EXPECT_EQ(Player().IdleSourceCount(), 1u);
    EXPECT_NE(Player().PlaySound("short"), nullptr);
    // The idle source that came through the load is used again, so the count stays at one.
    EXPECT_EQ(Sources().size(), 1u);
}

}  // namespace
