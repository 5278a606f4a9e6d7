#pragma once
// Resumable routines as C++20 coroutines.
//
//   eng::Routine Blink(eng::Node* n) {
//       for (int i = 0; i < 3; ++i) {
//           n->SetActive(!n->ActiveSelf());
//           co_await eng::Seconds(0.5f);
//       }
//       co_await eng::Until([n] { return n->ActiveSelf(); });
//   }
//   StartCoroutine(Blink(node));   // on a component: dies with it
//
// A routine runs at once up to its first co_await. Awaitables:
//   NextFrame()      resume in the next frame's routine phase
//   EndOfFrame()     resume at the end of this frame (after LateUpdate)
//   Seconds(s)       resume once s seconds of scaled time have passed
//   Until(pred)      resume in the first later frame in which pred() is true
//   While(pred)      resume in the first later frame in which pred() is false
//   co_await Other() run another routine to its end, then go on
// Conditions are checked once per frame, from the frame after the co_await on.
// Pass arguments by value: a routine outlives the call that made it. A
// lambda routine must not capture (its captures die with the lambda object).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class RoutineRunner;

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        uint32_t slot = 0;                     // the runner slot of the outermost routine
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(h_); }

    // co_await on a routine runs it nested inside the awaiting one.
    struct NestedAwaiter {
        CoHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{h_}; }

private:
    friend class RoutineRunner;
    explicit Routine(CoHandle h) : h_(h) {}
    CoHandle Release() { return std::exchange(h_, {}); }
    CoHandle h_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};

struct While {
    explicit While(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};

}  // namespace eng
