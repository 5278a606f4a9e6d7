/*
 * Tests eng::ClipPlayer, which plays named clips on numbered tracks, and eng::ClipAnimation, which
 * plays one named clip at a time. Time moves through UpdateMicros alone, so a test can stop a
 * microsecond or a millisecond before a clip should change and then step onto the exact moment. A
 * track has a current clip and a queue: SetAnimation replaces both, while AddAnimation appends a
 * clip that starts once the one before it has ended and its delay has run out. Clip lengths come
 * from a shared ClipSet, with a default for names it does not hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/clip_animation.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/clip_set.h"
#include "engine/base/log.h"

namespace {

// Microseconds in one millisecond, so 999 * kMs reads as 999 ms.
constexpr eng::Micros kMs = 1000;

// Entries are a length in seconds and a loop flag. The zero-length "flash" lets a chain pass
// through a clip that takes no time.
std::shared_ptr<const eng::ClipSet> WinCoinClips() {
    auto clips = std::make_shared<eng::ClipSet>("WinCoin");
    clips->Add("coin", {1.0, false});
    clips->Add("coinIdle", {0.5, true});
    clips->Add("short", {0.3, false});
    clips->Add("flash", {0.0, false});
    return clips;
}

TEST(ClipPlayer, SetPlaysOnceAndHoldsTheLastFrame) {
    eng::ClipPlayer player(WinCoinClips());
    EXPECT_EQ(player.CurrentName(0), "");
    player.SetAnimation(0, "coin", false);
    EXPECT_EQ(player.CurrentName(0), "coin");
    // The end is inclusive: at 999 ms the 1.0 s clip still runs, and at exactly 1000 ms it is
    // complete.
    player.UpdateMicros(999 * kMs);
    EXPECT_FALSE(player.IsComplete(0));
    player.UpdateMicros(1 * kMs);
    EXPECT_TRUE(player.IsComplete(0));
    // Six seconds have now passed, yet the track keeps its clip and its time stays at the clip's
    // length instead of growing or wrapping.
    player.UpdateMicros(5000 * kMs);
    EXPECT_EQ(player.CurrentName(0), "coin");
    EXPECT_DOUBLE_EQ(player.TrackTime(0), 1.0);

    // Set replaces the clip at once and drops whatever was queued.
    player.SetAnimation(0, "coinIdle", true);
    player.AddAnimation(0, "short", false);
    player.SetAnimation(0, "short", false);
    EXPECT_EQ(player.QueuedCount(0), 0u);
    EXPECT_EQ(player.TrackTime(0), 0.0);
}

TEST(ClipPlayer, QueuedClipStartsItsDelayAfterTheOnceClipEnds) {
    eng::ClipPlayer player(WinCoinClips());
    player.SetAnimation(0, "coin", false);
    player.AddAnimation(0, "coinIdle", true, 0.2f);

    // "coin" ends at 1000 ms and the 200 ms delay runs from there, so the change is due at 1200
    // ms. This stops 1 ms before it.
    player.UpdateMicros(1199 * kMs);
    EXPECT_EQ(player.CurrentName(0), "coin");  // ended, holding, while the delay runs
    EXPECT_TRUE(player.IsComplete(0));
    player.UpdateMicros(1 * kMs);
    EXPECT_EQ(player.CurrentName(0), "coinIdle");
    EXPECT_TRUE(player.IsLooping(0));

    // The 0.5 s loop fits 120 times into 60,000 ms, which leaves 100 ms, so the track time wraps
    // to 0.1. A looping clip does not become complete however many passes it makes.
    player.UpdateMicros(60'000 * kMs + 100 * kMs);
    EXPECT_EQ(player.CurrentName(0), "coinIdle");
    EXPECT_DOUBLE_EQ(player.TrackTime(0), 0.1);
    EXPECT_FALSE(player.IsComplete(0));
}

TEST(ClipPlayer, QueueOrderingCases) {
    // startsAt is counted from the first SetAnimation, not from the moment of queuing. Behind a
    // loop, the wait lasts until the running pass ends: queued at 1200 ms on a 500 ms clip, that
    // is 1500 ms. Queued exactly on a boundary, at 1000 ms, no further pass is added and the 250
    // ms delay alone gives 1250 ms. Queued at time 0, one full pass is still played.
    const struct {
        const char* what;
        eng::Micros queuedAt;  // after the first clip was set
        bool firstLoops;
        float delay;
        eng::Micros startsAt;  // of the queued "short"
    } cases[] = {
        {"behind a once clip, queued at once", 0, false, 0.0f, 1000 * kMs},
        {"behind a once clip, queued midway", 400 * kMs, false, 0.0f, 1000 * kMs},
        {"behind a once clip that has ended", 3000 * kMs, false, 0.0f, 3000 * kMs},
        {"behind an ended once clip, delayed", 3000 * kMs, false, 0.5f, 3500 * kMs},
        {"behind a loop, queued at once: one whole pass", 0, true, 0.0f, 500 * kMs},
        {"behind a loop, queued mid-pass: the pass ends", 1200 * kMs, true, 0.0f, 1500 * kMs},
        {"behind a loop, queued on a pass boundary", 1000 * kMs, true, 0.25f, 1250 * kMs},
        {"a negative delay counts as none", 0, false, -2.0f, 1000 * kMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::ClipPlayer player(WinCoinClips());
        player.SetAnimation(0, c.firstLoops ? "coinIdle" : "coin", c.firstLoops);
        player.UpdateMicros(c.queuedAt);
        player.AddAnimation(0, "short", false, c.delay);
        // When both times are equal, the wait is already over, so AddAnimation itself has to make
        // the clip current without any update.
        if (c.startsAt > c.queuedAt) {
            // Stops one microsecond early, then takes that last microsecond, which pins the start
            // to the exact tick and leaves the new clip at time 0.
            player.UpdateMicros(c.startsAt - c.queuedAt - 1);
            EXPECT_NE(player.CurrentName(0), "short");
            player.UpdateMicros(1);
        }
        EXPECT_EQ(player.CurrentName(0), "short");
        EXPECT_EQ(player.TrackTime(0), 0.0);
    }
}

TEST(ClipPlayer, EmptyTrackChainsAndIndependentTracks) {
    eng::ClipPlayer player(WinCoinClips());

    // On an empty track a queued clip waits out its delay with nothing current.
    player.AddAnimation(1, "coin", false, 0.5f);
    EXPECT_EQ(player.CurrentName(1), "");
    player.UpdateMicros(500 * kMs);
    EXPECT_EQ(player.CurrentName(1), "coin");

    // A chain crossed within one long frame keeps the exact time of the last clip.
    player.SetAnimation(0, "short", false);
    player.AddAnimation(0, "flash", false);
    player.AddAnimation(0, "short", false);
    player.AddAnimation(0, "coinIdle", true, 0.1f);
    EXPECT_EQ(player.QueuedCount(0), 3u);
    player.UpdateMicros(750 * kMs);  // 0.3 + 0 + 0.3 + 0.1 delay = 0.7
    EXPECT_EQ(player.CurrentName(0), "coinIdle");
    // The update overshoots the start of "coinIdle" by 0.75 - 0.7 = 0.05 s, and that remainder is
    // carried into the clip instead of being lost at the frame's end.
    EXPECT_DOUBLE_EQ(player.TrackTime(0), 0.05);
    EXPECT_EQ(player.QueuedCount(0), 0u);
    EXPECT_EQ(player.CurrentName(1), "coin");  // track 1 went its own way

    player.ClearTrack(0);
    EXPECT_EQ(player.CurrentName(0), "");
    EXPECT_EQ(player.CurrentName(1), "coin");

    eng::LogCapture log;
    player.SetAnimation(-1, "coin", false);
    // A negative track is reported and ignored. The log is counted before CurrentName(-1) is read,
    // so the one line belongs to SetAnimation.
    EXPECT_EQ(log.Count("track -1"), 1u);
    EXPECT_EQ(player.CurrentName(-1), "");
}

// A name the set does not hold plays for 1 s. The log line names both the clip and its set, and
// setting the same clip twice reports it once.
TEST(ClipPlayer, AClipWithoutDataPlaysOneSecondAndIsLoggedOnce) {
    eng::LogCapture log;
    eng::ClipPlayer player(WinCoinClips());
    player.SetAnimation(0, "boxJump_3", false);
    player.SetAnimation(0, "boxJump_3", false);
    player.UpdateMicros(999 * kMs);
    EXPECT_FALSE(player.IsComplete(0));
    player.UpdateMicros(1 * kMs);
    EXPECT_TRUE(player.IsComplete(0));
    EXPECT_EQ(log.Count("boxJump_3"), 1u);
    EXPECT_TRUE(log.Contains("WinCoin"));

    // No clip data at all: the same default.
    eng::ClipPlayer bare;
    bare.SetAnimation(0, "over", false);
    bare.UpdateMicros(1000 * kMs);
    EXPECT_TRUE(bare.IsComplete(0));
}

// Play takes no loop argument, so the loop flag stored with the clip decides whether it repeats.
TEST(ClipAnimation, PlaysNamedClipsLoopedByTheirDataAndFreezesWhileDisabled) {
    auto clips = std::make_shared<eng::ClipSet>("box");
    clips->Add("color_idle", {0.6, true});
    clips->Add("color_share", {0.4, false});
    eng::ClipAnimation animation(clips);
    EXPECT_FALSE(animation.IsPlaying());

    animation.Play("color_idle");
    // 1300 ms is two passes of 600 ms plus 100 ms, hence a time of 0.1.
    animation.UpdateMicros(1300 * kMs);
    EXPECT_TRUE(animation.IsPlaying("color_idle"));
    EXPECT_NEAR(animation.Time(), 0.1, 1e-9);

    animation.OnDisable();
    // Time that passes while disabled is dropped, not caught up on later, so the position is still
    // 0.1.
    animation.UpdateMicros(5000 * kMs);
    EXPECT_NEAR(animation.Time(), 0.1, 1e-9);
    animation.OnEnable();

    animation.Play("color_share");
    EXPECT_FALSE(animation.IsPlaying("color_idle"));
    animation.UpdateMicros(399 * kMs);
    EXPECT_TRUE(animation.IsPlaying("color_share"));
    animation.UpdateMicros(1 * kMs);
    // A once clip that ran out is no longer playing but remains the current clip. Stop, below,
    // clears the name as well.
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.CurrentClip(), "color_share");

    animation.Play("color_idle");
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.CurrentClip(), "");
}

}  // namespace
