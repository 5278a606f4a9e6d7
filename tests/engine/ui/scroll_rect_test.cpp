// Scroll views: the normalised position, its change event, drags and edges.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

// Like the house picker's relay: begin and end only, on the scroll view's node.
class DragRelay : public Cloneable<DragRelay>, public IBeginDragHandler, public IEndDragHandler {
public:
    explicit DragRelay(std::vector<std::string>* log) : log_(log) {}
    void OnBeginDrag(const PointerEventData&) override { log_->push_back("relay:begin"); }
    void OnEndDrag(const PointerEventData&) override { log_->push_back("relay:end"); }

private:
    std::vector<std::string>* log_;
};

class ScrollRectTest : public UiTest {
protected:
    // A 400 x 200 horizontal view over 1200 x 200 of content, left edges together.
    ScrollRectTest() {
        view = Box("houseScroll", canvas, {0, 0}, {400, 200});
        content = Node::CreateRect("content", view);
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({1200, 200});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->onValueChanged.AddListener([this](Vec2 v) { seen.push_back(v.x); });
        app.Tick(0.01);  // starts the scroll view
    }
    float X() const { return scroll->HorizontalNormalizedPosition(); }

    Node* view = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> seen;
};

TEST_F(ScrollRectTest, ChangesFromCodeReportTheNewPositionOnce) {
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -400);
    scroll->SetHorizontalNormalizedPosition(0.5f);  // no change, no event
    EXPECT_EQ(seen, (std::vector<float>{0.5f}));

    // Content moved by other code is noticed in the frame's late update.
    content->SetAnchoredPosition({-800, 0});
    EXPECT_EQ(seen.size(), 1u);
    app.Tick(0.01);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));

    // A tween of the position reports every step and lands on its end.
    seen.clear();
    UiTweens::ScrollX(scroll, 0, 0.1f).SetEase(Ease::Linear);
    RunSeconds(0.2);
    ASSERT_GE(seen.size(), 5u);
    EXPECT_FLOAT_EQ(seen.back(), 0);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(ScrollRectTest, ADragMovesTheContentAndTellsEveryDragHandlerOnTheNode) {
    view->AddComponent<DragRelay>(&log);
    scroll->onEndDrag.AddListener([&] { log.push_back("scroll:end"); });
    Node* card = Box("card", content, {0, 0}, {100, 100});
    card->SetAnchors({0, 0.5f}, {0, 0.5f});
    card->SetAnchoredPosition({200, 0});  // under the view's centre
    int taps = 0;
    card->AddComponent<Button>()->onClick.AddListener([&] { ++taps; });

    Drag({0, 0}, {-200, 0});
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"relay:begin", "scroll:end", "relay:end"}));
    EXPECT_EQ(taps, 0);  // the drag took the tap
    EXPECT_GE(seen.size(), 3u);

    Tap(WorldToCanvas(card->WorldPosition()));  // a plain tap still reaches the card
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastAnEdgeAndSpringsBackClampedDoesNot) {
    Drag({0, 0}, {150, 0});  // pull right at the left end
    const float pulled = X();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -150.0f / 800);  // less than the finger moved
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(seen.back(), 0);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    seen.clear();
    Drag({0, 0}, {150, 0});
    EXPECT_FLOAT_EQ(X(), 0);
    scroll->SetHorizontalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(ScrollRectTest, ContentNarrowerThanTheViewSitsAtTheStart) {
    content->SetSizeDelta({300, 200});
    app.Tick(0.01);
    EXPECT_FLOAT_EQ(X(), 0);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace eng::testing
