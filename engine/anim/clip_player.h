#pragma once
// Tracks of named clips, standing in for a skeletal animation: set a clip on
// a track (replacing what plays there) or queue one after it, once or looped.
// Nothing is drawn; the player keeps which clip runs on each track and how
// far it is, so that screens and tests can rely on the timing.
//
// Timing rules:
// - SetAnimation starts the clip now and drops the track's queue.
// - A queued clip starts `delay` seconds after the clip before it ends. A
//   once clip ends at its length; a looped clip ends at the end of the loop
//   pass that is running when the next clip is queued behind it (at least
//   one whole pass). Until the next clip starts, the one before it stays
//   current: a looped clip keeps looping, a once clip holds its last frame.
// - A clip queued on an empty track, or behind a once clip that has already
//   ended, starts `delay` seconds after it is queued.
// - A once clip with nothing queued stays current after its end (IsComplete).
//
// Advance it once a frame with Update. Main thread only.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/micros.h"
#include "engine/anim/clip_set.h"

namespace eng {

class ClipPlayer {
public:
    explicit ClipPlayer(std::shared_ptr<const ClipSet> clips = nullptr);

    // Where clip lengths come from; clips already set keep their lengths.
    void SetClips(std::shared_ptr<const ClipSet> clips);
    const ClipSet& Clips() const { return *clips_; }

    // Tracks are numbered from 0; a negative track is logged and ignored.
    void SetAnimation(int track, std::string_view name, bool loop);
    void AddAnimation(int track, std::string_view name, bool loop, float delaySeconds = 0.0f);
    void ClearTrack(int track);
    void ClearTracks() { tracks_.clear(); }

    // The current clip of a track ("" when nothing has started there yet).
    std::string_view CurrentName(int track) const;
    bool IsLooping(int track) const;
    // Seconds into the current clip, wrapped for a looped clip, held at the
    // length for a once clip that has ended.
    double TrackTime(int track) const;
    // The current clip plays once and has reached its end.
    bool IsComplete(int track) const;
    // Clips waiting on the track after the current one.
    std::size_t QueuedCount(int track) const;

    // The frame step (negative or NaN counts as 0).
    void Update(float dtSeconds) { UpdateMicros(SecondsToMicros(dtSeconds)); }
    void UpdateMicros(Micros step);

private:
    struct Entry {
        std::string name;
        bool loop = false;
        Micros length = 0;
        Micros delay = 0;
        Micros queuedAt = 0;
        Micros startAt = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };

    Entry MakeEntry(std::string_view name, bool loop) const;
    Track* Find(int track);
    const Track* Find(int track) const;
    // When the first queued clip starts, given what plays now.
    static Micros NextStart(const Track& track);
    // Starts every queued clip that is due by now.
    void Promote(Track& track) const;

    std::shared_ptr<const ClipSet> clips_;
    std::map<int, Track> tracks_;
    Micros now_ = 0;
};

}  // namespace eng
