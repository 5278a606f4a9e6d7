/*
 * Works out clip timing from one clock, now_, shared by all tracks and moved only by UpdateMicros.
 * Each clip stores its absolute start, so time, wrapping and completion are computed on request by
 * subtraction. Queued clips get their start from NextStart, and Promote makes them current once
 * the clock reaches it, both after a step and right after queueing.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {
namespace {

const std::shared_ptr<const ClipSet>& NoClipData() {
    static const auto empty = std::make_shared<const ClipSet>();
    return empty;
}

bool TrackAllowed(int track) {
    if (track >= 0) return true;
    LogError("animation track " + std::to_string(track) + " does not exist; tracks count from 0");
    return false;
}

}  // namespace

ClipPlayer::ClipPlayer(std::shared_ptr<const ClipSet> clips) {
    SetClips(std::move(clips));
}

void ClipPlayer::SetClips(std::shared_ptr<const ClipSet> clips) {
    // Never null, so Clips() and MakeEntry can dereference it unchecked.
    clips_ = clips ? std::move(clips) : NoClipData();
}

ClipPlayer::Entry ClipPlayer::MakeEntry(std::string_view name, bool loop) const {
    Entry entry;
    entry.name = std::string(name);
    entry.loop = loop;
    entry.length = SecondsToMicros(clips_->Get(name).length);
    entry.queuedAt = now_;
    // Provisional for a queued clip; Promote overwrites it with the computed start.
    entry.startAt = now_;
    return entry;
}

ClipPlayer::Track* ClipPlayer::Find(int track) {
    const auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second;
}

const ClipPlayer::Track* ClipPlayer::Find(int track) const {
    const auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second;
}

void ClipPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    if (!TrackAllowed(track)) return;
    Track& t = tracks_[track];
    t.queue.clear();
    t.current = MakeEntry(name, loop);
}

void ClipPlayer::AddAnimation(int track, std::string_view name, bool loop, float delaySeconds) {
    if (!TrackAllowed(track)) return;
    Track& t = tracks_[track];
    Entry entry = MakeEntry(name, loop);
    entry.delay = SecondsToMicros(delaySeconds);
    t.queue.push_back(std::move(entry));
    // With no current clip and no delay it starts at once, without waiting for the next step.
    Promote(t);
}

void ClipPlayer::ClearTrack(int track) {
    tracks_.erase(track);
}

Micros ClipPlayer::NextStart(const Track& track) {
    const Entry& next = track.queue.front();
    if (!track.current) return next.queuedAt + next.delay;
    const Entry& now = *track.current;
    // The moment the next clip was lined up behind the current one.
    const Micros linked = std::max(next.queuedAt, now.startAt);
    Micros end = 0;
    if (!now.loop) {
        end = std::max(now.startAt + now.length, linked);
    } else if (now.length <= 0) {
        // A zero-length loop has no passes, and the division below would be by zero.
        end = linked;
    } else {
        // Rounds up to the pass running when the next clip was linked: with a length of 0.8 s and
        // a link 1.0 s after the start, two passes end at 1.6 s; linked exactly at 0.8 s, it ends
        // there.
        const Micros passes = std::max<Micros>(1, (linked - now.startAt + now.length - 1) / now.length);
        end = now.startAt + passes * now.length;
    }
    return end + next.delay;
}

void ClipPlayer::Promote(Track& track) const {
    // One long step may pass several clips: with three 0.1 s once clips lined up at 0, a step of
    // 0.25 s starts the second at 0.1 and the third at 0.2, already 0.05 s in.
    while (!track.queue.empty()) {
        const Micros start = NextStart(track);
        if (start > now_) break;
        Entry next = std::move(track.queue.front());
        track.queue.pop_front();
        next.startAt = start;  // may lie inside this frame: its time counts from there
        track.current = std::move(next);
    }
}

void ClipPlayer::UpdateMicros(Micros step) {
    now_ += std::clamp<Micros>(step, 0, kMaxMicros);
    for (auto& [index, track] : tracks_) Promote(track);
}

std::string_view ClipPlayer::CurrentName(int track) const {
    const Track* t = Find(track);
    // The view points into the track's entry and is valid only until that clip is replaced or
    // cleared.
    return t && t->current ? std::string_view(t->current->name) : std::string_view();
}

bool ClipPlayer::IsLooping(int track) const {
    const Track* t = Find(track);
    return t && t->current && t->current->loop;
}

double ClipPlayer::TrackTime(int track) const {
    const Track* t = Find(track);
    if (!t || !t->current) return 0.0;
    const Entry& e = *t->current;
    const Micros elapsed = now_ - e.startAt;
    if (e.loop) return e.length > 0 ? MicrosToSeconds(elapsed % e.length) : 0.0;
    return MicrosToSeconds(std::min(elapsed, e.length));
}

bool ClipPlayer::IsComplete(int track) const {
    const Track* t = Find(track);
    return t && t->current && !t->current->loop && now_ - t->current->startAt >= t->current->length;
}

std::size_t ClipPlayer::QueuedCount(int track) const {
    const Track* t = Find(track);
    return t ? t->queue.size() : 0;
}

}  // namespace eng
