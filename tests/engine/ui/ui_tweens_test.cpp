// UI tweens: fades, colours, group alpha and fills reach their end and die with their target.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

class UiTweensTest : public UiTest {};

struct Kind {
    const char* name;
    // Makes the target on `node`, starts the tween and returns a reader of the tweened value.
    std::function<std::function<float()>(Node* node)> start;
    // The start value has to differ from this one, or the check made while the tween is still
    // under way would fail.
    float end;
};

const Kind kKinds[] = {
    {"image fade",
     [](Node* n) {
         auto* img = n->AddComponent<Image>();
         UiTweens::Fade(img, 0.2f, 0.2f);
         return std::function<float()>([img] { return img->color.a; });
     },
     0.2f},
    {"text colour",
     [](Node* n) {
         auto* t = n->AddComponent<Text>();
         UiTweens::ColorTo(t, Color(1, 0, 0, 0.5f), 0.2f);
         // Red and alpha are summed so that one float covers both channels: 1 + 0.5 gives the 1.5
         // expected at the end.
         return std::function<float()>([t] { return t->color.r + t->color.a; });
     },
     1.5f},
    {"group fade",
     [](Node* n) {
         auto* g = n->AddComponent<CanvasGroup>();
         UiTweens::Fade(g, 0, 0.2f);
         return std::function<float()>([g] { return g->alpha; });
     },
     0.0f},
    {"fill",
     [](Node* n) {
         auto* img = n->AddComponent<Image>();
         img->fillMethod = FillMethod::Horizontal;
         img->fillAmount = 0;
         UiTweens::Fill(img, 0.75f, 0.2f);
         return std::function<float()>([img] { return img->fillAmount; });
     },
     0.75f},
};

TEST_F(UiTweensTest, EachKindEndsOnItsValue) {
    for (const Kind& k : kKinds) {
        Node* n = Node::CreateRect(k.name, canvas);
        const auto read = k.start(n);
        // Each tween lasts 0.2 s, so 0.1 s lands half-way, and the further 0.15 s makes 0.25 s,
        // past the end.
        RunSeconds(0.1);
        EXPECT_NE(read(), k.end) << k.name << " is still under way";
        RunSeconds(0.15);
        EXPECT_FLOAT_EQ(read(), k.end) << k.name;
        EXPECT_EQ(Tweens::LiveCount(), 0u) << k.name;
    }
}

TEST_F(UiTweensTest, EachKindDiesSilentlyWithItsNode) {
    for (const Kind& k : kKinds) {
        Node* n = Node::CreateRect(k.name, canvas);
        (void)k.start(n);
        RunSeconds(0.1);
        // Exactly one live tween shows that the kinds before left none behind and that there is
        // something for the destruction to end.
        ASSERT_EQ(Tweens::LiveCount(), 1u) << k.name;
        Destroy(n);
        app.Tick(0.01);
        EXPECT_EQ(Tweens::LiveCount(), 0u) << k.name;
        RunSeconds(0.2);  // nothing writes to the freed component
    }
}

TEST_F(UiTweensTest, KillingTheComponentStopsItsTweensAndANullTargetIsRefused) {
    auto* img = Node::CreateRect("bg", canvas)->AddComponent<Image>();
    bool completed = false;
    UiTweens::Fade(img, 0, 0.5f).OnComplete([&] { completed = true; });
    RunSeconds(0.1);
    // The component is the key here, and the return value is the number of tweens stopped: the one
    // fade.
    EXPECT_EQ(Tweens::Kill(img), 1);
    const float stopped = img->color.a;
    // 0.1 s + 0.6 s passes the fade's 0.5 s, so a tween that had survived would have reached 0 and
    // set the flag.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(img->color.a, stopped);
    EXPECT_FALSE(completed);

    LogCapture logs;
    // A null target still yields a handle that can be queried; it is inactive, and the refusal
    // goes to the log.
    EXPECT_FALSE(UiTweens::Fill(nullptr, 1, 0.2f).IsActive());
    EXPECT_TRUE(logs.Contains("null component"));
}

}  // namespace
}  // namespace eng::testing
