// The ClipAnimation component: clip data from its prefab, enable / disable, Play, frame updates.
#include <gtest/gtest.h>

#include "engine/anim/clip_animation_component.h"
#include "engine/anim/clip_set.h"
#include "engine/prefab/prefab.h"
#include "engine/res/resources.h"
#include "engine/res/temp_tree.h"
#include "engine/scene/clone.h"
#include "engine/time/time.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

// Drives a ClipAnimation component loaded from a prefab, with clip data and prefab written to a
// temporary tree for each test. The fixture points the shared resources at that tree and empties
// the clip set cache on both sides of a test, so clips parsed from one tree are not served to
// another. The tests then advance frames with RunSeconds and read the component's time and playing
// state, or clone the node and compare the two components.
class ClipAnimationComponentTest : public EngineTest {
protected:
    ClipAnimationComponentTest() {
        // A clip is either a bare number, its length in seconds without looping, or an object that
        // can also set the loop flag.
        tree.Write("m3game/box/box.anim.json",
                   R"({"clips": {"color_share": 0.5, "color_idle": {"length": 0.3, "loop": true}}})");
        tree.Write("Prefabs/Box.prefab.json", R"({"name": "Box", "children": [{"name": "pic", "components": [
            {"type": "ClipAnimation", "clips": "m3game/box/box", "enabled": false}]}]})");
        SetRes(std::make_shared<Resources>(tree.Root()));
        ClearClipSetCache();
    }
    ~ClipAnimationComponentTest() override {
        SetRes(nullptr);
        ClearClipSetCache();
    }
    ::test::TempTree tree;
};

TEST_F(ClipAnimationComponentTest, PlaysOnlyWhileEnabledAndFollowsScaledFrameTime) {
    Node* box = InstantiatePrefab("Prefabs/Box");
    ASSERT_NE(box, nullptr);
    auto* anim = box->Find("pic")->GetComponent<ClipAnimationComponent>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->Enabled());
    EXPECT_EQ(anim->Animation().Clips().Size(), 2u);

    // Disabled in the prefab: a clip set now holds at its start.
    anim->Play("color_share");
    RunSeconds(0.2);
    EXPECT_EQ(anim->Time(), 0.0);

    anim->SetEnabled(true);
    RunSeconds(0.2);
    EXPECT_DOUBLE_EQ(anim->Time(), 0.2);
    // At half speed 0.2 s of frames adds 0.1 s, taking the clip from 0.2 to 0.3.
    Time::SetTimeScale(0.5f);
    RunSeconds(0.2);
    EXPECT_DOUBLE_EQ(anim->Time(), 0.3);
    Time::SetTimeScale(1.0f);

    // Disabling holds it, enabling lets it run on to its end.
    anim->SetEnabled(false);
    // A full second would outlast the 0.5 s clip, yet it stays at 0.3 and still counts as playing.
    RunSeconds(1.0);
    EXPECT_TRUE(anim->IsPlaying("color_share"));
    anim->SetEnabled(true);
    // 0.3 + 0.2 reaches the length of 0.5, so playing ends, while the clip's name is kept.
    RunSeconds(0.2);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentClip(), "color_share");

    // A clip the data marks as looping keeps playing.
    anim->Play("color_idle");
    RunSeconds(1.0);
    EXPECT_TRUE(anim->IsPlaying("color_idle"));
}

TEST_F(ClipAnimationComponentTest, ACopyHasTheSameClipsAndPlaysNothingYet) {
    Node* box = InstantiatePrefab("Prefabs/Box");
    auto* anim = box->Find("pic")->GetComponent<ClipAnimationComponent>();
    anim->SetEnabled(true);
    anim->Play("color_idle");
    Node* copy = Instantiate(box);
    auto* copied = copy->Find("pic")->GetComponent<ClipAnimationComponent>();
    EXPECT_EQ(copied->ClipsPath(), "m3game/box/box");
    // Equal addresses: the copy shares the original's clip set instead of holding its own.
    EXPECT_EQ(&copied->Animation().Clips(), &anim->Animation().Clips());
    EXPECT_TRUE(copied->Enabled());
    // The original was playing when it was cloned, so the enabled flag carries over but the
    // playback does not.
    EXPECT_FALSE(copied->IsPlaying());
}

}  // namespace
}  // namespace eng::testing
