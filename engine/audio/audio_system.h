#pragma once
// The sound output of the app: one backend, advanced once a frame.
//
// The default backend is the null one, so that tests, tools and headless
// runs never open a device; the SDL front end swaps in the mixer with
// `Audio().SetBackend(OpenSdlMixerBackend())`. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace eng {

class AudioSystem {
public:
    AudioSystem();  // starts on the null backend
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Replaces the backend (nullptr: the null backend). Every voice of the
    // old backend ends with it: sources then read as stopped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    const AudioBackend& Backend() const { return *backend_; }

    // Changes whenever the backend is replaced, so that a source can tell
    // that its voice belonged to an earlier one.
    std::uint64_t Generation() const { return generation_; }

    // The frame step, from the app's loop (negative or NaN counts as 0).
    void Update(float dtSeconds) { UpdateMicros(SecondsToMicros(dtSeconds)); }
    void UpdateMicros(Micros step) { backend_->Advance(step < 0 ? 0 : step); }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::uint64_t generation_ = 1;
};

// The output the game shares (created on first use, on the null backend).
AudioSystem& Audio();

}  // namespace eng
