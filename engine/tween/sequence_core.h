#pragma once
// A sequence: tweens and callbacks placed on one timeline, played as one
// tween (with its own delay, loops and ease; the ease maps the sequence's time
// to the position at which its children are played).
//
// Callbacks fire when the position passes them, in either direction (yoyo).
// Children play forward with their callbacks; on the way back (yoyo, or
// rewinding for the next restart loop) they are set without callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace eng {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Building (before the first play). Times are ticks on the sequence's timeline.
    bool Locked() const { return locked_; }
    void Append(std::unique_ptr<TweenCore> child);
    void Join(std::unique_ptr<TweenCore> child);
    void Insert(int64_t at, std::unique_ptr<TweenCore> child);
    void AppendInterval(int64_t ticks);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(int64_t at, std::function<void()> fn);

    void Seek(int64_t raw, bool fire) override;
    int64_t NextEventRaw(int64_t raw) override;
    void ForwardEvents(int64_t offset, std::vector<int64_t>& out) override;
    void JumpToEnd() override;
    bool TargetsAlive() const override;
    bool RefersTo(const Object* object) const override;
    void Lock() override;
    void SetRoot(TweenCore* r) override;

private:
    struct Item {
        int64_t at = 0;
        int64_t length = 0;  // the child's raw length; 0 for callbacks
        std::unique_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    void Place(int64_t at, std::unique_ptr<TweenCore> child);
    bool Forward(int64_t iteration) const { return loopType == LoopType::Restart || iteration % 2 == 0; }
    // The eased, clamped position for `tau` ticks into a loop played forward.
    int64_t EasedPosition(int64_t tau) const;
    int64_t PositionAt(int64_t iteration, int64_t tau) const;
    // The first tau in `iteration` after `after` at which a callback fires; -1 if none.
    int64_t FirstEventIn(int64_t iteration, int64_t after) const;
    void PlayTo(int64_t iteration, int64_t position, bool fire);
    void Move(int64_t from, int64_t to, bool fire);
    void Rewind();
    void ResetPlayback();

    std::vector<Item> items_;
    std::vector<int64_t> forwardPoints_;   // positions at which something fires going forward
    std::vector<int64_t> backwardPoints_;  // ... going back (the sequence's own callbacks)
    int64_t lastStart_ = 0;                // where Join places
    int64_t lastIteration_ = -1;
    int64_t lastPosition_ = -1;
    bool locked_ = false;
};

}  // namespace eng
