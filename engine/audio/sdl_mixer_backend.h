#pragma once
// The sound device through SDL2_mixer, for the SDL front end.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace eng {

// Opens the default audio device (44.1 kHz stereo) and gives a backend that
// plays each voice on a mixer channel of its own, volume mapped onto the
// mixer's 0..MIX_MAX_VOLUME. When the device does not open (no sound card,
// SDL_AUDIODRIVER naming a driver that is not there) or another mixer
// backend is still open, logs one line and gives the null backend instead,
// so the game runs on in silence. Nothing here runs until it is called.
std::unique_ptr<AudioBackend> OpenSdlMixerBackend();

}  // namespace eng
