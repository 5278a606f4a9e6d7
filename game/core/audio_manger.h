#pragma once
// The sound player: one-shot effects by clip name from "Audios/".
//
// First version: it only writes the request to the log ("sound: target") and
// plays nothing. The source pool, the clip cache, the 0.1 s busy guard and the
// sound switch come with the sound player itself.
#include <string>

namespace eng {
class AudioSource;
}

class AudioManger {
public:
    static AudioManger& getInstance();

    // Plays "Audios/" + soundPath once; a volume of 0 or less means full volume.
    // Returns the source playing it, or none.
    eng::AudioSource* PlaySound(const std::string& soundPath, float volume = 0);
    void PlayButtonSound() { PlaySound("button"); }

private:
    AudioManger() = default;
};
