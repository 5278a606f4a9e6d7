#pragma once
// One ordered timeline for everything that falls due at a point of scaled
// time: named calls, routines waiting for seconds and tween events (sequence
// callbacks, completions). Within one tick, entries fire in due-time order,
// ties in creation order (`seq`).
//
// Entries added while the timeline is being walked become eligible from the
// next tick; an entry that re-arms itself (a repeating call catching up, the
// next event of a running tween) uses `Requeue` and may fire again in the
// same walk. While an entry fires, `Base()` is its due time: delays started
// from inside a timed callback count from the moment it fell due, so chains of
// delays stay exact whatever the frame rate.
//
// Clients tell the timeline when one of their entries goes stale (a call
// cancelled, a routine stopped, a tween killed); once stale entries outnumber
// the live ones, the queue drops every entry its client no longer wants, so
// it stays bounded by the live entries however often calls are re-armed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class FrameClock;

enum class TimelineKind : uint8_t { Call = 0, Routine = 1, Tween = 2 };

struct TimelineEntry {
    int64_t due = 0;
    uint64_t seq = 0;
    uint32_t index = 0;  // the client's slot
    uint32_t stamp = 0;  // the client's check that the entry is still current
    TimelineKind kind = TimelineKind::Call;
};

class TimelineClient {
public:
    virtual ~TimelineClient() = default;
    virtual void OnDue(uint32_t index, uint32_t stamp, int64_t due) = 0;
    // False when OnDue would ignore this entry.
    virtual bool IsCurrent(uint32_t index, uint32_t stamp) const = 0;
};

class Timeline {
public:
    explicit Timeline(const FrameClock& clock) : clock_(clock) {}

    void SetClient(TimelineKind kind, TimelineClient* client) { clients_[static_cast<int>(kind)] = client; }

    // A fresh creation-order number; every scheduled item takes one when it is made.
    uint64_t NextSeq() { return ++seq_; }
    // The time new delays count from: the due time of the entry firing now,
    // otherwise the frame clock.
    int64_t Base() const;
    bool Walking() const { return walking_; }

    // A new entry: it fires at the first walk that starts after this call.
    void Add(const TimelineEntry& e) { pending_.push_back(e); }
    // An entry that fired (or is firing) asks again; it may fire in the current walk.
    void Requeue(const TimelineEntry& e);

    // One queued entry no longer counts (its client will ignore it).
    void NoteStale();

    // Fires every entry due at or before `now`.
    void Run(int64_t now);

    size_t QueuedCount() const { return heap_.size() + pending_.size(); }

private:
    void MergePending();
    bool Current(const TimelineEntry& e) const;
    void Compact();

    const FrameClock& clock_;
    TimelineClient* clients_[3] = {nullptr, nullptr, nullptr};
    std::vector<TimelineEntry> heap_;
    std::vector<TimelineEntry> pending_;
    uint64_t seq_ = 0;
    size_t stale_ = 0;  // entries noted stale since the last compaction (an estimate)
    int64_t base_ = 0;
    bool walking_ = false;
};

}  // namespace eng
