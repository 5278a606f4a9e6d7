/*
 * Plays voices through SDL_mixer, each on its own mixer channel. Start takes the decoded clip from
 * a cache, finds an idle channel and records the pairing in both voices_ and owners_; because
 * channels are reused, a voice is valid only while the two agree. The mixer produces the sound by
 * itself, while Advance keeps the positions and drops voices whose channel has finished.
 * OpenSdlMixerBackend opens the device before it builds the backend, and the backend's destructor
 * closes it.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"

namespace eng {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kFirstMixerChannels = 16;
constexpr int kMostMixerChannels = 256;

// SDL_mixer has one output; only one backend may own it at a time.
bool g_mixerOpen = false;

// Maps 0..1 linearly onto the mixer's range: MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int MixerVolume(float volume) {
    return int(std::lround(volume * float(MIX_MAX_VOLUME)));
}

class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() {
        int frequency = kFrequency;
        Uint16 format = MIX_DEFAULT_FORMAT;
        int channels = kOutputChannels;
        // The device may have opened with other values than those requested, and clip lengths must
        // be worked out from the real ones.
        Mix_QuerySpec(&frequency, &format, &channels);
        // For 44100 Hz, 2 channels and 16-bit samples this is 44100 * 2 * 2 = 176,400 bytes.
        bytesPerSecond_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        owners_.assign(size_t(Mix_AllocateChannels(kFirstMixerChannels)), kNoVoice);
    }

    ~SdlMixerBackend() override {
        // The order matters: channels halt before their chunks are freed, and the chunks are freed
        // while the mixer is still open. The flag is cleared last, when another backend may open
        // the device.
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_mixerOpen = false;
    }

    std::string_view Name() const override { return "sdl_mixer"; }

    VoiceId Start(const SoundAsset& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return kNoVoice;
        const int channel = FreeChannel();
        if (channel < 0) return kNoVoice;
        // Set before playing, so the clip does not begin at the volume left by the channel's last
        // voice.
        Mix_Volume(channel, MixerVolume(volume));
        // A loop count of -1 repeats without end; 0 plays the clip once.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            LogWarning("audio: cannot play " + clip.path + ": " + Mix_GetError());
            return kNoVoice;
        }
        const VoiceId id = nextId_++;
        // The chunk is already converted to the device's format, so its byte count gives the time:
        // 352,800 bytes at 176,400 a second last 2 seconds.
        const double seconds = bytesPerSecond_ > 0 ? double(chunk->alen) / bytesPerSecond_ : 0.0;
        voices_[id] = Voice{channel, SecondsToMicros(seconds), 0, loop, false};
        // Also disowns an earlier voice that finished on this channel but has not yet been removed
        // by Advance.
        owners_[size_t(channel)] = id;
        return id;
    }

    void Stop(VoiceId voice) override {
        // Only an owned channel is halted; otherwise a stale id would cut off the voice that took
        // the channel over.
        if (const Voice* v = Owned(voice)) {
            Mix_HaltChannel(v->channel);
            owners_[size_t(v->channel)] = kNoVoice;
        }
        voices_.erase(voice);
    }

    void Pause(VoiceId voice) override {
        if (Voice* v = Owned(voice)) {
            Mix_Pause(v->channel);
            v->paused = true;
        }
    }

    void Resume(VoiceId voice) override {
        if (Voice* v = Owned(voice)) {
            Mix_Resume(v->channel);
            v->paused = false;
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (const Voice* v = Owned(voice)) Mix_Volume(v->channel, MixerVolume(volume));
    }

    // A mixer channel keeps the loop count it was started with.
    void SetLoop(VoiceId, bool) override {}

    bool IsPlaying(VoiceId voice) const override {
        const Voice* v = Owned(voice);
        // Mix_Playing is also nonzero for a paused channel, so the voice's own flag tells the two
        // states apart.
        return v && !v->paused && Mix_Playing(v->channel) != 0;
    }

    bool IsPaused(VoiceId voice) const override {
        const Voice* v = Owned(voice);
        return v && v->paused && Mix_Playing(v->channel) != 0;
    }

    double Position(VoiceId voice) const override {
        const Voice* v = Owned(voice);
        return v ? MicrosToSeconds(v->position) : 0.0;
    }

    void Advance(Micros step) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (owners_[size_t(v.channel)] != it->first || Mix_Playing(v.channel) == 0) {
                // The channel is released only if this voice still owns it; a newer owner must
                // keep its entry.
                if (owners_[size_t(v.channel)] == it->first) owners_[size_t(v.channel)] = kNoVoice;
                it = voices_.erase(it);
                continue;
            }
            if (!v.paused) {
                v.position += step;
                // At length 2,000,000, a position of 2,500,000 becomes 500,000 when looping.
                // Otherwise it is held at 2,000,000 until the mixer reports the channel finished.
                if (v.length > 0 && v.position >= v.length) {
                    v.position = v.loop ? v.position % v.length : v.length;
                }
            }
            ++it;
        }
    }

    std::size_t LiveVoices() const override {
        std::size_t live = 0;
        for (const auto& [id, v] : voices_) {
            if (owners_[size_t(v.channel)] == id && Mix_Playing(v.channel) != 0) ++live;
        }
        return live;
    }

private:
    struct Voice {
        int channel = -1;
        Micros length = 0;
        Micros position = 0;
        bool loop = false;
        bool paused = false;
    };

    // Finds a voice only while its channel is still its own; null means that it ended, was
    // replaced or never existed.
    const Voice* Owned(VoiceId voice) const {
        const auto it = voices_.find(voice);
        if (it == voices_.end() || owners_[size_t(it->second.channel)] != voice) return nullptr;
        return &it->second;
    }
    // Reuses the const lookup; the cast removes only the constness added in this line.
    Voice* Owned(VoiceId voice) { return const_cast<Voice*>(static_cast<const SdlMixerBackend*>(this)->Owned(voice)); }

    // The decoded clip, loaded on first use; a file that fails is logged once.
    Mix_Chunk* ChunkFor(const SoundAsset& clip) {
        const std::string file = clip.file.string();
        if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            // The 1 hands rw to the mixer, which closes it even when loading fails.
            chunk = Mix_LoadWAV_RW(rw, 1);
        }
        if (!chunk) {
            LogWarning("audio: cannot decode " + clip.path + " (" + file + "): " + Mix_GetError() +
                       "; it plays silently");
        }
        // A failure is cached as null too, so the file is not opened again at each Start.
        chunks_[file] = chunk;
        return chunk;
    }

    // A channel nothing plays on (paused channels are taken), growing the
    // mixer's channel count when all are busy.
    int FreeChannel() {
        for (size_t ch = 0; ch < owners_.size(); ++ch) {
            if (Mix_Playing(int(ch)) == 0) return int(ch);
        }
        // The count doubles from 16 up to 256; the next step, 512, is over the limit, so the sound
        // is dropped with one warning per backend.
        const int wanted = int(owners_.size()) * 2;
        if (wanted > kMostMixerChannels) {
            if (!warnedFull_) LogWarning("audio: all mixer channels busy; a sound is dropped");
            warnedFull_ = true;
            return -1;
        }
        const int first = int(owners_.size());
        owners_.resize(size_t(Mix_AllocateChannels(wanted)), kNoVoice);
        // The first added channel has the old count as its index. If the mixer granted no more
        // channels, there is none to give.
        return first < int(owners_.size()) ? first : -1;
    }

    double bytesPerSecond_ = 0;
    // Owns the chunks, keyed by file path, until the destructor frees them.
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owners_;  // the voice on each mixer channel
    VoiceId nextId_ = 1;
    bool warnedFull_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerBackend() {
    if (g_mixerOpen) {
        LogWarning("audio: the mixer is already open elsewhere; this output stays silent");
        return std::make_unique<NullAudioBackend>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "); sounds play silently");
        return std::make_unique<NullAudioBackend>();
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        LogWarning(std::string("audio: cannot open the sound device (") + Mix_GetError() + "); sounds play silently");
        // Balances the SDL_InitSubSystem above, as SDL counts the uses of each subsystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    // Ogg clips need the decoder loaded; WAV plays without it.
    Mix_Init(MIX_INIT_OGG);
    // Set only once the device is open, so a failed attempt does not block a later one.
    g_mixerOpen = true;
    return std::make_unique<SdlMixerBackend>();
}

}  // namespace eng
