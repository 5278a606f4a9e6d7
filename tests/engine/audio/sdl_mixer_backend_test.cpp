/*
 * Tests the SDL_mixer backend on SDL's dummy audio driver, which needs no sound hardware, and the
 * fallback to the null backend when no device opens. The driver is chosen through an environment
 * variable, so it has to be set before OpenSdlMixerBackend is called. Sources use the backend
 * through an AudioSystem, and their reported time follows the simulated updates. The mixer output
 * is a single shared resource, so the first test also covers a second open and reopening after
 * release.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/res/sound_bytes.h"
#include "engine/res/temp_tree.h"

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The old value is copied into a string, because the pointer from getenv may become
        // invalid once setenv changes the variable.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        // A variable that was not set before is removed again, which is different from leaving it
        // set to an empty string.
        if (old_) {
            ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> old_;
};

// Writes the bytes to a real file for the mixer to decode. The length is given by the caller and
// not read from the file, so it has to match the sound.
std::shared_ptr<const eng::SoundAsset> ClipFile(const test::TempTree& tree, const char* name, const std::string& bytes,
                                                double length) {
    eng::SoundAsset clip;
    clip.path = std::string("Audios/") + name;
    clip.file = tree.Write(clip.path + ".wav", bytes);
    clip.length = length;
    clip.lengthKnown = true;
    return std::make_shared<const eng::SoundAsset>(clip);
}

TEST(SdlMixerBackend, OpensOnTheDummyDriverAndPlaysOnMixerChannels) {
    ScopedAudioDriver driver("dummy");
    test::TempTree tree;
    // Twenty seconds of sound, so no voice reaches its end while the test is running.
    const auto clip = ClipFile(tree, "long", test::MakeWav(8000, 1, 16, 8000 * 20), 20.0);
    const auto broken = ClipFile(tree, "broken", "RIFF....WAVEnothing", 1.0);

    eng::LogCapture log;
    eng::AudioSystem audio(eng::OpenSdlMixerBackend());
    // On failure this prints the first log line, which tells why the device did not open.
    ASSERT_EQ(audio.Backend().Name(), "sdl_mixer") << (log.Lines().empty() ? "" : log.Lines().front());

    {
        // The mixer has one output: a second backend stays silent.
        eng::LogCapture second;
        EXPECT_EQ(eng::OpenSdlMixerBackend()->Name(), "null");
        EXPECT_EQ(second.Lines().size(), 1u);
    }

    // Many sources at once: each gets a channel, more than the mixer starts with.
    std::vector<std::unique_ptr<eng::AudioSource>> sources;
    // SDL_mixer starts with 8 channels, so 20 sources playing together need the backend to add
    // more.
    for (int i = 0; i < 20; ++i) {
        sources.push_back(std::make_unique<eng::AudioSource>(audio));
        sources.back()->SetClip(clip);
        sources.back()->SetVolume(0.5f);
        sources.back()->Play();
        EXPECT_TRUE(sources.back()->IsPlaying()) << "source " << i;
    }
    eng::AudioSource& first = *sources.front();
    first.Pause();
    EXPECT_TRUE(first.IsPaused());
    EXPECT_FALSE(first.IsPlaying());
    first.UnPause();
    EXPECT_TRUE(first.IsPlaying());
    // No real quarter of a second passes here: the position comes from the simulated update.
    audio.UpdateMicros(250'000);
    EXPECT_DOUBLE_EQ(first.Time(), 0.25);
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    sources.pop_back();  // destroying a source halts its channel
    // Of 20 voices, one was stopped and one went with its source, which leaves 18.
    EXPECT_EQ(audio.Backend().LiveVoices(), 18u);

    // A file the mixer cannot decode plays nothing and is reported once.
    eng::AudioSource bad(audio);
    bad.SetClip(broken);
    log.Clear();
    // Played twice on purpose: the second attempt fails as well, but the file has already been
    // reported.
    bad.Play();
    bad.Play();
    EXPECT_FALSE(bad.IsPlaying());
    EXPECT_EQ(log.Count("cannot decode"), 1u);

    // The sources go first, while the backend that holds their voices is still in place.
    sources.clear();
    audio.SetBackend(nullptr);  // closes the device; it can open again
    EXPECT_EQ(eng::OpenSdlMixerBackend()->Name(), "sdl_mixer");
}

TEST(SdlMixerBackend, FallsBackToSilencePlayedInSimulatedTimeWhenNoDeviceOpens) {
    // SDL knows no driver of this name, so opening fails whatever hardware the machine has.
    ScopedAudioDriver driver("no_such_driver");
    test::TempTree tree;
    const auto clip = ClipFile(tree, "short", test::MakeWav(8000, 1, 16, 800), 0.1);

    eng::LogCapture log;
    eng::AudioSystem audio(eng::OpenSdlMixerBackend());
    EXPECT_EQ(audio.Backend().Name(), "null");
    // The caller still gets a usable backend, and the failure is told in one log line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("audio:"), std::string::npos);

    eng::AudioSource source(audio);
    source.SetClip(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Exactly the clip's 0.1 s, after which the silent voice ends just as an audible one would.
    audio.UpdateMicros(100'000);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
