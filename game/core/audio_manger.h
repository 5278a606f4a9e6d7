#pragma once
// The sound player: one-shot effects by clip name from "Audios/".
//
// Sources live on the object "audioPlayObject", which survives scene loads.
// A source plays one clip and, once it has ended, goes back to a list of
// idle sources for the next sound; at most `maxSourceCount` idle sources are
// kept, so the pool grows only while more sounds than that play at once.
// Clips are loaded once and kept (a missing one too, as missing, so it is
// looked for and logged only once). A clip that started less than 0.1 s ago
// does not start again, so that a burst of identical events sounds once.
//
// Background music is not played here: it is the sound source on each
// scene's object "Audio". The music switch `isMusic` is only held here for
// the settings screens.
//
// The player belongs to the running app: when that app is gone (a test makes
// a fresh one), the next call sets it up again as on first use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace eng {
class App;
class AudioSource;
class AudioSourceComponent;
class Node;
struct SoundAsset;
}  // namespace eng

// The component on "audioPlayObject": once a frame it hands the sources
// whose sound has ended back to the player.
class MonoStub final : public eng::Component {
protected:
    void Update() override;
};

class AudioManger {
public:
    static AudioManger& getInstance();

    // Plays "Audios/" + soundPath once; a volume of 0 or less means full
    // volume. Returns the source playing it, or none: sound off, the clip
    // started less than 0.1 s ago, or no such clip.
    eng::AudioSource* PlaySound(const std::string& soundPath, float volume = 0);
    // The cascade sound of a clear: "match1" to "match8"; other steps are silent.
    void PlayMatchSound(int index);
    void PlayButtonSound() { PlaySound("button"); }

    // The switches, read from the preferences "is_sound" and "is_music"
    // (1 on, default 1) at set-up; the settings screens change them.
    bool isSound = true;
    bool isMusic = true;

    static constexpr int maxSourceCount = 5;
    static constexpr double kBusySeconds = 0.1;
    static constexpr int kMatchSoundCount = 8;

    // What tests look at: the object carrying the sources, and the idle ones.
    eng::Node* PlayObject() const;
    size_t IdleSourceCount() const { return _soundSourcesList.size(); }

private:
    friend class MonoStub;
    AudioManger() = default;

    // Sets the player up on the current app (first use, or the app it was
    // made on has ended): the carrying object, empty lists, the switches.
    void initData();
    bool NeedsSetUp() const;
    std::shared_ptr<const eng::SoundAsset> Clip(const std::string& soundPath);
    eng::AudioSourceComponent* TakeSource();
    // Idle again, or destroyed when enough sources are idle already.
    void Recover(eng::AudioSourceComponent* source);
    void RecoverFinished();

    static inline std::unique_ptr<AudioManger> _instance;

    eng::App* app_ = nullptr;
    eng::Handle<eng::Node> audioPlayObject;
    std::vector<eng::Handle<eng::AudioSourceComponent>> _soundSourcesList;  // idle
    std::vector<eng::Handle<eng::AudioSourceComponent>> playing_;
    std::map<std::string, std::shared_ptr<const eng::SoundAsset>, std::less<>> _audioClips;
    // When each clip may start again, in microseconds of game time.
    std::map<std::string, int64_t, std::less<>> busyUntil_;
};

// One shot of effect `name` through the shared player, for the board code.
inline eng::AudioSource* PlayEffect(const std::string& name) {
    return AudioManger::getInstance().PlaySound(name);
}
