// Plain values through a getter and setter, linked to the object that owns them.
// The UI toolkit's fades, fill amounts and scroll positions are one-line
// wrappers of this; `Dimmer` stands in for such a component here.
#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/tween/tweens.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {
namespace {

class Dimmer : public Component {
public:
    float alpha = 1;
    Color tint = Color::White();
};

Tween Fade(Dimmer* d, float alpha, float duration) {
    return Tweens::To<float>([d] { return d->alpha; }, [d](float a) { d->alpha = a; }, alpha, duration).SetTarget(d);
}

class ValueTweenTest : public EngineTest {
protected:
    Dimmer* dim = Node::Create("dim")->AddComponent<Dimmer>();
};

TEST_F(ValueTweenTest, AWrapperFadesFromTheValueAtItsStart) {
    dim->alpha = 0.2f;
    Fade(dim, 1.0f, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    EXPECT_NEAR(dim->alpha, 0.6f, 1e-4);
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(dim->alpha, 1.0f);
}

TEST_F(ValueTweenTest, ColoursAndVectorsTweenPerChannel) {
    Tweens::To<Color>([this] { return dim->tint; }, [this](Color c) { dim->tint = c; }, Color(1, 0, 0, 0), 0.2f)
        .SetEase(Ease::Linear)
        .SetTarget(dim);
    Vec2 scroll{0, 1};
    Tweens::To<Vec2>([&] { return scroll; }, [&](Vec2 v) { scroll = v; }, Vec2(1, 0), 0.2f).SetEase(Ease::Linear);
    RunSeconds(0.1);
    EXPECT_NEAR(dim->tint.g, 0.5f, 1e-4);
    EXPECT_NEAR(dim->tint.a, 0.5f, 1e-4);
    EXPECT_NEAR(scroll.x, 0.5f, 1e-4);
    RunSeconds(0.1);
    EXPECT_EQ(dim->tint, Color(1, 0, 0, 0));
    EXPECT_EQ(scroll, Vec2(1, 0));
}

TEST_F(ValueTweenTest, ALinkedTweenDiesSilentlyWithItsComponentAndIsKilledByIt) {
    bool called = false;
    Fade(dim, 0.0f, 1.0f).OnComplete([&] { called = true; });
    RunSeconds(0.1);
    EXPECT_TRUE(Tweens::IsTweening(dim));
    Destroy(dim);  // the component alone; its node lives on
    RunSeconds(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::LiveCount(), 0u);

    Dimmer* again = Node::Create("again")->AddComponent<Dimmer>();
    Fade(again, 0.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(again), 1);
}

}  // namespace
}  // namespace eng::testing
