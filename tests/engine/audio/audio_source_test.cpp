/*
 * Tests AudioSource against an AudioSystem with the silent null backend, where playback is pure
 * bookkeeping in simulated time. A source holds the settings (clip, volume, loop, play-on-awake)
 * and starts a voice in the system's backend when played. Update or UpdateMicros on the system
 * moves the voices on, and the source's state and time are read back afterwards. The live voice
 * count shows whether stopping, ending, or destroying a source releases its voice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"
#include "engine/res/resources.h"
#include "engine/res/sound_bytes.h"
#include "engine/res/temp_tree.h"

namespace {

// Builds a clip with no sound file behind it. The length is marked as known, and that is what the
// null backend needs to decide when the voice ends.
std::shared_ptr<const eng::SoundAsset> Clip(double seconds) {
    eng::SoundAsset clip;
    clip.path = "Audios/test";
    clip.length = seconds;
    clip.lengthKnown = true;
    return std::make_shared<const eng::SoundAsset>(clip);
}

constexpr eng::Micros kMs = 1000;

// Points the shared resource loader at a folder for one test.
struct ScopedAssetRoot {
    explicit ScopedAssetRoot(const std::filesystem::path& root) { eng::SetRes(std::make_shared<eng::Resources>(root)); }
    ~ScopedAssetRoot() { eng::SetRes(nullptr); }
};

TEST(AudioSource, OnceClipPlaysForItsLengthInSimulatedTime) {
    eng::AudioSystem audio;
    eng::AudioSource source(audio);
    source.SetClip(Clip(0.5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);

    // The end is inclusive: the clip still plays at 499 ms and is over at exactly 500 ms, when the
    // time goes back to 0 and the voice is released.
    audio.UpdateMicros(499 * kMs);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.499);
    audio.UpdateMicros(1 * kMs);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(audio.Backend().LiveVoices(), 0u);

    // Frame steps in seconds add up exactly: 30 frames of 1/60 s cover 0.5 s.
    source.Play();
    // Runs 29 frames, about 0.483 s, so the clip must still be playing. The thirtieth frame ends
    // it.
    for (int frame = 1; frame < 30; ++frame) audio.Update(1.0f / 60.0f);
    EXPECT_TRUE(source.IsPlaying());
    audio.Update(1.0f / 60.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSource, LoopingClipKeepsPlayingAndWrapsItsTime) {
    eng::AudioSystem audio;
    eng::AudioSource source(audio);
    source.SetClip(Clip(0.4));
    source.SetLoop(true);
    source.Play();
    // 10,100 ms is 25 passes of 400 ms plus 100 ms, so the position is 0.1.
    audio.UpdateMicros(10'100 * kMs);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1, 1e-9);

    // Turning the loop off lets the pass in progress finish.
    source.SetLoop(false);
    // The pass stands at 100 ms, so 299 ms more brings it to 399 of 400, and the next millisecond
    // ends it.
    audio.UpdateMicros(299 * kMs);
    EXPECT_TRUE(source.IsPlaying());
    audio.UpdateMicros(1 * kMs);
    EXPECT_FALSE(source.IsPlaying());

    // A looping clip of no length still counts as playing.
    eng::AudioSource empty(audio);
    empty.SetClip(Clip(0.0));
    empty.SetLoop(true);
    empty.Play();
    audio.UpdateMicros(1000 * kMs);
    EXPECT_TRUE(empty.IsPlaying());
}

TEST(AudioSource, PauseHoldsThePositionAndPlayOrUnPauseResumes) {
    eng::AudioSystem audio;
    eng::AudioSource source(audio);
    source.SetClip(Clip(1.0));

    source.UnPause();  // nothing to resume
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    audio.UpdateMicros(300 * kMs);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Time passing during a pause is not added, so the position stays at 0.3 and the next 200 ms
    // lead to 0.5.
    audio.UpdateMicros(5000 * kMs);
    EXPECT_DOUBLE_EQ(source.Time(), 0.3);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    audio.UpdateMicros(200 * kMs);
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);

    source.Pause();
    source.Play();  // a paused source goes on where it stopped
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);

    // Play depends on the state: the call above resumed a paused source at 0.5, while this one
    // rewinds a playing source to 0.
    source.Play();  // a playing source starts again
    EXPECT_EQ(source.Time(), 0.0);
    audio.UpdateMicros(999 * kMs);
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.Time(), 0.0);
    source.UnPause();  // a stopped source stays stopped
    EXPECT_FALSE(source.IsPlaying());
    // Pausing a stopped source leaves nothing to resume, so the Play after it is a plain start
    // from 0.
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    // After all the restarts, one voice is left: starting again does not leave the earlier voice
    // running.
    EXPECT_EQ(audio.Backend().LiveVoices(), 1u);
}

TEST(AudioSource, VolumeIsClampedAndReachesThePlayingVoice) {
    const float inf = std::numeric_limits<float>::infinity();
    // Values outside 0 to 1 go to the nearer end, infinities included. NaN has no nearer end,
    // since comparisons with it are false, and is kept as 0.
    const struct {
        float given;
        float kept;
    } cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
        {1.5f, 1.0f},  {inf, 1.0f},  {-inf, 0.0f},   {std::nanf(""), 0.0f},
    };
    // The system takes ownership in the next line. The raw pointer is kept for VolumeOf and is
    // valid as long as the system holds this backend.
    auto* backend = new eng::NullAudioBackend;
    eng::AudioSystem audio{std::unique_ptr<eng::AudioBackend>(backend)};
    eng::AudioSource source(audio);
    source.SetClip(Clip(1.0));
    for (const auto& c : cases) {
        source.SetVolume(c.given);
        EXPECT_EQ(source.Volume(), c.kept) << "volume " << c.given;
    }

    source.SetVolume(0.6f);
    source.Play();
    // Changed while the voice is playing, so the new volume has to reach the backend and not just
    // the source's own setting.
    source.SetVolume(3.0f);
    audio.UpdateMicros(0);
    ASSERT_TRUE(source.IsPlaying());
    // The only live voice is this source's; it plays at the clamped volume.
    EXPECT_EQ(backend->VolumeOf(1), 1.0f);
}

TEST(AudioSource, NoClipOrAMissingOnePlaysNothing) {
    test::TempTree tree;
    tree.Write("Audios/button.wav", test::MakeWav(8000, 1, 16, 2000));  // 0.25 s
    ScopedAssetRoot assets(tree.Root());
    eng::AudioSystem audio;
    eng::AudioSource source(audio);

    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    ASSERT_TRUE(source.SetClip("Audios/button"));
    // 2000 samples at 8000 per second give 0.25 s, so the length comes from the file itself.
    EXPECT_DOUBLE_EQ(source.Clip()->length, 0.25);
    source.Play();
    // Stops 1 ms before the end so that the clip is still playing when it is replaced below. The
    // later stop is then due to the change and not to the clip running out.
    audio.UpdateMicros(249 * kMs);
    EXPECT_TRUE(source.IsPlaying());

    {
        eng::LogCapture log;
        EXPECT_FALSE(source.SetClip("Audios/nothing_here"));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_FALSE(source.IsPlaying());  // changing the clip stopped it
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.Backend().LiveVoices(), 0u);
}

TEST(AudioSource, EnableDisableDestroyAndABackendChangeEndTheVoice) {
    eng::AudioSystem audio;
    {
        eng::AudioSource music(audio);
        music.SetClip(Clip(2.0));
        music.SetLoop(true);
        // Play-on-awake is on by default, so enabling starts the clip. After it is switched off,
        // enabling has no such effect.
        music.OnEnable();
        EXPECT_TRUE(music.IsPlaying());
        music.OnDisable();
        EXPECT_FALSE(music.IsPlaying());

        music.SetPlayOnAwake(false);
        music.OnEnable();
        EXPECT_FALSE(music.IsPlaying());

        music.Play();
        // The source still remembers a voice of the old backend. It must read as stopped with time
        // 0, and the next Play has to start a voice in the new one.
        audio.SetBackend(nullptr);  // a fresh null backend: the old voice is gone
        EXPECT_FALSE(music.IsPlaying());
        EXPECT_EQ(music.Time(), 0.0);
        music.Play();
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_EQ(audio.Backend().LiveVoices(), 1u);
    }
    // The system is declared outside the source's scope because the source's destructor still
    // stops its voice through it.
    EXPECT_EQ(audio.Backend().LiveVoices(), 0u);  // the source stopped on destruction
}

TEST(AudioSource, SourcesOverlapAndEndIndependently) {
    eng::AudioSystem audio;
    eng::AudioSource a(audio), b(audio);
    a.SetClip(Clip(0.3));
    b.SetClip(Clip(0.3));
    a.Play();
    // The second source starts 150 ms after the first, so with equal 300 ms clips they end at 300
    // and 450 ms.
    audio.UpdateMicros(150 * kMs);
    b.Play();
    audio.UpdateMicros(150 * kMs);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    audio.UpdateMicros(150 * kMs);
    EXPECT_FALSE(b.IsPlaying());
}

}  // namespace
