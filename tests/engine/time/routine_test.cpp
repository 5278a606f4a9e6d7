// Routines: what each awaitable waits for, nesting, stopping, ownership.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

// Serves as the component whose routines the tests start, each routine waiting in a different way
// and noting where it got to. The fixture creates a Host on a new node and passes it the shared
// log; the tests then run frames and compare that log. Each note carries the frame number, so the
// log shows both the order of the steps and the frame in which each one ran. Update writes notes
// too, which places routine steps before or after it within a frame.
class Host : public Component {
public:
    explicit Host(Log* out) : out_(out) {}
    void Note(const std::string& s) { out_->push_back(s + "@" + std::to_string(Time::frameCount())); }

    Routine Frames() {
        Note("begin");
        co_await NextFrame();
        Note("next");
        co_await NextFrame();
        Note("after");
    }
    Routine Waits(double s) {
        co_await Seconds(s);
        Note("waited");
    }
    Routine EndOfFrames() {
        co_await EndOfFrame();
        Note("end");
        co_await EndOfFrame();
        Note("end again");
    }
    Routine UntilFlag() {
        // Until resumes once the condition is true and While once it is false, so the same flag
        // drives both waits in turn.
        co_await Until([this] { return flag; });
        Note("until");
        co_await While([this] { return flag; });
        Note("while");
    }
    Routine Child() {
        Note("child");
        co_await Seconds(0.02);
        Note("child done");
    }
    Routine Parent() {
        Note("parent");
        // Awaiting another routine starts it at once, and the parent goes on in the same frame in
        // which the child ends.
        co_await Child();
        Note("parent resumes");
    }
    Routine Forever() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("broken routine");
    }
    Routine StopsItself() {
        Note("running");
        // Stopping from inside does not cut the body off here. It runs on to the next co_await and
        // is ended there, so the last note is never written.
        StopAllCoroutines();
        co_await NextFrame();
        Note("never");
    }
    Routine StopsItselfBeforeAChild() {
        Note("running");
        StopAllCoroutines();
        co_await Child();
        Note("never");
    }
    void Update() override { Note("update"); }

    bool flag = false;
    int steps = 0;

private:
    // Not owned: it points at the fixture's log, which has to outlive the component.
    Log* out_;
};

class RoutineTest : public EngineTest {
protected:
    Host* MakeHost() { return Node::Create("host")->AddComponent<Host>(&log); }
    // Copies the log without the entries that contain the fragment, mainly to hide the note Update
    // writes in each frame.
    Log Without(const std::string& fragment) const {
        Log out;
        for (const auto& s : log) {
            if (s.find(fragment) == std::string::npos) out.push_back(s);
        }
        return out;
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstAwaitThenOncePerFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Frames());
    EXPECT_EQ(log, (Log{"begin@0"}));
    app.RunFrames(3);
    // Routines waiting for a frame resume before Update.
    EXPECT_EQ(log, (Log{"begin@0", "next@1", "update@1", "after@2", "update@2", "update@3"}));
    EXPECT_EQ(app.routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, WaitsAreCountedInScaledTimeFromTheAwait) {
    struct Case {
        double seconds;
        int frame;
    };
    // A wait ends in the first 10 ms frame that reaches its due time: 0.015 s falls between frames
    // 1 and 2 and ends in frame 2. A wait of zero still takes one frame.
    for (const Case c : {Case{0.0, 1}, Case{0.01, 1}, Case{0.015, 2}, Case{0.1, 10}}) {
        log.clear();
        // The frame count runs on from case to case, so the expected frame is relative to this
        // start.
        const int start = Time::frameCount();
        Host* h = MakeHost();
        h->StartCoroutine(h->Waits(c.seconds));
        app.RunFrames(12);
        EXPECT_EQ(Without("update"), (Log{"waited@" + std::to_string(start + c.frame)})) << c.seconds << " s";
        Destroy(h->GetNode());
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Host* h = MakeHost();
    // One frame passes first, so the next tick is frame 2 in the expected log.
    app.Tick(0.01);
    log.clear();
    h->StartCoroutine(h->EndOfFrames());
    app.Tick(0.01);
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"update@2", "end@2", "update@3", "end again@3"}));
}

TEST_F(RoutineTest, ConditionsAreCheckedOncePerFrameFromTheNextFrameOn) {
    Host* h = MakeHost();
    h->flag = true;
    h->StartCoroutine(h->UntilFlag());
    EXPECT_TRUE(Without("update").empty()) << "never resumed inside the call, even when already true";
    app.Tick(0.01);
    EXPECT_EQ(Without("update"), (Log{"until@1"}));
    // The flag stays true through frames 2 to 4, so While keeps waiting. Clearing it lets the
    // routine go on in frame 5.
    app.RunFrames(3);
    EXPECT_EQ(Without("update").size(), 1u);
    h->flag = false;
    app.Tick(0.01);
    EXPECT_EQ(Without("update"), (Log{"until@1", "while@5"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Parent());
    app.RunFrames(4);
    // The child's 0.02 s is two frames of 10 ms, which is why both closing notes carry frame 2.
    EXPECT_EQ(Without("update"), (Log{"parent@0", "child@0", "child done@2", "parent resumes@2"}));
    EXPECT_EQ(app.routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, StopEndsARoutineAndRoutinesDieWithTheirComponent) {
    Host* a = MakeHost();
    Host* b = MakeHost();
    RoutineId id = a->StartCoroutine(a->Forever());
    b->StartCoroutine(b->Forever());
    b->StartCoroutine(b->Parent());
    app.RunFrames(2);
    // One step inside StartCoroutine, then one in each of the two frames.
    EXPECT_EQ(a->steps, 3);
    a->StopCoroutine(id);
    EXPECT_FALSE(app.routines().IsRunning(id));
    Destroy(b->GetNode());
    // The count staying at 3 proves the stop, and a live count of zero proves that destroying the
    // node ended the endless routine of b.
    app.RunFrames(2);
    EXPECT_EQ(a->steps, 3);
    EXPECT_EQ(app.routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextAwait) {
    // Whatever it awaits next: a frame, or another routine (which never starts).
    Host* h = MakeHost();
    h->StartCoroutine(h->StopsItself());
    h->StartCoroutine(h->StopsItselfBeforeAChild());
    app.RunFrames(4);
    // Each routine leaves only its first note. A "child" entry would mean the awaited routine had
    // been started after all.
    EXPECT_EQ(Without("update"), (Log{"running@0", "running@0"}));
    EXPECT_EQ(app.routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLine) {
    LogCapture capture;
    Host* h = MakeHost();
    h->StartCoroutine(h->Throws());
    // The throw comes after the first await, so it happens while the frames run and not inside
    // StartCoroutine. It must not escape from here.
    app.RunFrames(2);
    EXPECT_TRUE(capture.Contains("broken routine"));
    EXPECT_EQ(app.routines().LiveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesKeepRunningOnInactiveNodes) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Forever());
    h->GetNode()->SetActive(false);
    app.RunFrames(3);
    // One step at the start plus three frames, all three run while the node is inactive.
    EXPECT_EQ(h->steps, 4);
}

}  // namespace
}  // namespace eng::testing
