#include "game/core/audio_manger.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_source_component.h"
#include "engine/base/log.h"
#include "engine/io/prefs.h"
#include "engine/res/resources.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace {

constexpr const char* kClipFolder = "Audios/";

int64_t BusyMicros() {
    return static_cast<int64_t>(AudioManger::kBusySeconds * 1e6 + 0.5);
}

}  // namespace

void MonoStub::Update() {
    // A stub left on the object of an earlier app has nothing to look after.
    AudioManger* player = AudioManger::_instance.get();
    if (player && player->audioPlayObject == GetNode()) player->RecoverFinished();
}

AudioManger& AudioManger::getInstance() {
    if (!_instance) _instance.reset(new AudioManger());
    if (_instance->NeedsSetUp()) _instance->initData();
    return *_instance;
}

bool AudioManger::NeedsSetUp() const {
    return !audioPlayObject || app_ != &eng::App::Current();
}

void AudioManger::initData() {
    app_ = &eng::App::Current();
    _soundSourcesList.clear();
    playing_.clear();
    _audioClips.clear();  // the resource roots may differ in the new app's run
    busyUntil_.clear();

    eng::Node* object = eng::Node::Create("audioPlayObject");
    object->AddComponent<MonoStub>();
    eng::DontDestroyOnLoad(object);
    audioPlayObject = object;

    isSound = eng::Prefs().GetInt("is_sound", 1) == 1;
    isMusic = eng::Prefs().GetInt("is_music", 1) == 1;
}

eng::Node* AudioManger::PlayObject() const {
    return audioPlayObject.Get();
}

eng::AudioSource* AudioManger::PlaySound(const std::string& soundPath, float volume) {
    if (NeedsSetUp()) initData();  // a reference kept from an app that has ended
    if (!isSound) return nullptr;

    // The guard counts from the last start, whether or not that sound has ended.
    const int64_t now = eng::Time::ticks();
    auto busy = busyUntil_.find(soundPath);
    if (busy != busyUntil_.end() && now < busy->second) return nullptr;
    busyUntil_[soundPath] = now + BusyMicros();

    std::shared_ptr<const eng::SoundAsset> clip = Clip(soundPath);
    if (!clip) return nullptr;

    eng::AudioSourceComponent* source = TakeSource();
    eng::AudioSource& s = source->Source();
    s.SetClip(clip);
    s.SetPlayOnAwake(false);
    s.SetLoop(false);
    s.SetVolume(volume > 0 ? volume : 1.0f);
    s.Play();
    playing_.emplace_back(source);
    eng::LogDebug("sound: " + eng::EscapeForLog(soundPath));
    return &s;
}

void AudioManger::PlayMatchSound(int index) {
    if (index >= 1 && index <= kMatchSoundCount) PlaySound("match" + std::to_string(index));
}

std::shared_ptr<const eng::SoundAsset> AudioManger::Clip(const std::string& soundPath) {
    auto cached = _audioClips.find(soundPath);
    if (cached != _audioClips.end()) return cached->second;
    // The loader logs a missing clip; it is kept as missing so that later
    // plays neither look for the file again nor log it again.
    std::shared_ptr<const eng::SoundAsset> clip = eng::Res().LoadSound(kClipFolder + soundPath);
    _audioClips.emplace(soundPath, clip);
    return clip;
}

eng::AudioSourceComponent* AudioManger::TakeSource() {
    while (!_soundSourcesList.empty()) {
        eng::AudioSourceComponent* idle = _soundSourcesList.front().Get();
        _soundSourcesList.erase(_soundSourcesList.begin());
        if (idle && !idle->DestroyRequested()) return idle;
    }
    return audioPlayObject->AddComponent<eng::AudioSourceComponent>();
}

void AudioManger::Recover(eng::AudioSourceComponent* source) {
    if (static_cast<int>(_soundSourcesList.size()) < maxSourceCount) {
        _soundSourcesList.emplace_back(source);
    } else {
        eng::Destroy(source);
    }
}

void AudioManger::RecoverFinished() {
    // Recovering never starts a sound, so the list does not change under the walk.
    std::vector<eng::Handle<eng::AudioSourceComponent>> stillPlaying;
    for (const auto& handle : playing_) {
        eng::AudioSourceComponent* source = handle.Get();
        if (!source) continue;
        if (source->IsPlaying()) {
            stillPlaying.push_back(handle);
        } else {
            Recover(source);
        }
    }
    playing_ = std::move(stillPlaying);
}
