// Pointer routing: which node gets a press, a drag, a release and a tap.
#include <gtest/gtest.h>

#include "engine/scene/clone.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dim_layer.h"
#include "engine/ui/sprite_alpha.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

// Drives the event system with synthetic pointer and key events and compares what the handlers
// wrote to the shared log, in exact order. The base fixture supplies the canvas, the log and the
// helpers. Push only queues an event and app.Tick delivers the queue, while Tap and Drag end with
// a Tick of their own. Coordinates are canvas units from the centre, one pixel each. The log keeps
// growing within a test, so it is cleared before each part that checks it whole.
class PointerRoutingTest : public UiTest {};

TEST_F(PointerRoutingTest, ATapGoesToTheTopmostHitAndBubblesToTheNearestHandler) {
    Node* back = Box("back", canvas, {0, 0}, {400, 400});
    AddProbe(back, "back");
    Node* panel = Box("panel", canvas, {100, 0}, {200, 200});
    AddProbe(panel, "panel");
    // The tap at (100, 0) hits this label first and then climbs to its parent, while (100, 90)
    // misses it and hits the panel directly.
    Box("label", panel, {0, 0}, {50, 50});      // no handler: the panel takes its taps
    // Its only ancestor is the canvas, which has no handler. The tap stops here and does not fall
    // through to \"back\", although that box lies underneath.
    Box("glass", canvas, {-150, 0}, {50, 50});  // no handler anywhere above: swallows
    Box("ghost", canvas, {-150, 100}, {50, 50})->GetComponent<Image>()->raycastTarget = false;
    Node* group = Node::CreateRect("group", canvas);
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    AddProbe(Box("ignored", group, {150, 150}, {50, 50}), "ignored");
    Node* zero = Box("zero", canvas, {-100, -150}, {50, 50});
    zero->SetLocalScale({0, 0, 1});  // popping in from scale 0
    AddProbe(zero, "zero");
    Node* hidden = Box("hidden", canvas, {0, -150}, {50, 50});
    AddProbe(hidden, "hidden");
    hidden->SetActive(false);
    Node* clear = Box("clear", canvas, {150, -150}, {50, 50});  // an invisible touch target
    clear->GetComponent<Image>()->color = Color::Clear();
    AddProbe(clear, "clear");

    struct Case {
        Vec2 at;
        std::string receiver;  // empty: nobody
    };
    // The boxes that must not catch a pointer all lie over \"back\", so skipping one shows up as
    // \"back\" receiving the tap. (500, 300) is outside every box, and an empty receiver expects
    // an empty log.
    const Case cases[] = {
        {{-190, -190}, "back"}, {{100, 90}, "panel"}, {{100, 0}, "panel"},    {{-150, 0}, ""},
        {{-150, 100}, "back"},  {{150, 150}, "back"}, {{-100, -150}, "back"}, {{0, -150}, "back"},
        {{150, -150}, "clear"}, {{500, 300}, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        Tap(c.at);
        const Log want =
            c.receiver.empty() ? Log{} : Log{c.receiver + ":down", c.receiver + ":up", c.receiver + ":click"};
        EXPECT_EQ(log, want) << "tap at (" << c.at.x << ", " << c.at.y << ")";
    }
}

TEST_F(PointerRoutingTest, ALaterRootAndAHigherSortOrderAreOnTop) {
    AddProbe(Box("first", canvas, {0, 0}, {100, 100}), "first");
    Node* overlay = Node::CreateRect("Overlay");
    overlay->AddComponent<Canvas>();
    AddProbe(Box("second", overlay, {0, 0}, {100, 100}), "second");
    Tap({0, 0});
    EXPECT_EQ(log.back(), "second:click");

    // With equal sort orders the root created later won; a higher sortOrder outweighs that
    // creation order.
    canvas->GetComponent<Canvas>()->sortOrder = 5;
    log.clear();
    Tap({0, 0});
    EXPECT_EQ(log.back(), "first:click");
}

TEST_F(PointerRoutingTest, DimCutOutsLetPointersThroughAndTheDimCatchesTheRest) {
    Node* cell = Box("cell", canvas, {40, 40}, {80, 80});
    AddProbe(cell, "cell");
    Node* guide = Node::CreateRect("guide", canvas);
    Node* panel = Node::CreateRect("panel", guide);
    auto* dim = panel->AddComponent<DimLayer>();
    int dimTaps = 0;
    panel->AddComponent<Button>()->onClick.AddListener([&] { ++dimTaps; });
    Node* maskLayer = Node::CreateRect("maskLayer", guide);
    // Holes are the children of this root. The one below spans 0 to 80 on both axes, exactly the
    // cell's rect, so (40, 40) is the middle of both.
    dim->cutoutRoot = maskLayer;
    Node* hole = Node::CreateRect("maskCeil", maskLayer);
    hole->SetSizeDelta({80, 80});
    hole->SetAnchoredPosition({40, 40});

    Tap({40, 40});  // inside the hole: the board cell under it
    EXPECT_EQ(log, (Log{"cell:down", "cell:up", "cell:click"}));
    EXPECT_EQ(dimTaps, 0);

    log.clear();
    Tap({-300, 200});  // elsewhere: the dim
    Tap({120, 40});    // just past the hole's edge
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dimTaps, 2);

    // Without holes the dim covers the cell too.
    Destroy(hole);
    // The destroyed hole stays in the tree until the frame ends, so a frame must pass before the
    // dim is whole again.
    app.Tick(0.01);
    Tap({40, 40});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dimTaps, 3);
}

TEST_F(PointerRoutingTest, DragsBeginPastTheThresholdUnlessTheHandlerOptsOut) {
    events.dragThresholdPixels = 10;
    struct Case {
        bool useThreshold;
        float distance;  // pixels
        bool began;
    };
    // The threshold is inclusive: with 10 set, 9 pixels do not start a drag and 10 do. A handler
    // that opts out starts on the first move, even one of 1 pixel.
    const Case cases[] = {{true, 9, false}, {true, 10, true}, {true, 30, true}, {false, 1, true}, {false, 5, true}};
    for (const Case& c : cases) {
        log.clear();
        Node* cell = Box("cell", canvas, {0, 0}, {200, 200});
        Probe* probe = AddProbe(cell, "cell", c.useThreshold);
        Drag({0, 0}, {c.distance, 0}, 1);
        // The single move yields both begin and drag. The click survives because the same node
        // handles the press and the drag, and end comes after up and click.
        const Log want = c.began ? Log{"cell:down", "cell:begin", "cell:drag", "cell:up", "cell:click", "cell:end"}
                                 : Log{"cell:down", "cell:up", "cell:click"};
        EXPECT_EQ(log, want) << "threshold " << c.useThreshold << ", " << c.distance << " px";
        if (c.began) {
            // The drag data keeps the original press point, so the distance spent reaching the
            // threshold is included in the offset.
            EXPECT_EQ(probe->lastDrag.position - probe->lastDrag.pressPosition, Vec2(c.distance, 0));
        }
        Destroy(cell);
        app.Tick(0.01);
    }
}

TEST_F(PointerRoutingTest, ATapCountsOnlyWhenReleasedOverTheSameNode) {
    AddProbe(Box("a", canvas, {-100, 0}, {100, 100}), "a");
    AddProbe(Box("b", canvas, {100, 0}, {100, 100}), "b");

    // Press on a, release on b: a gets its release, nobody a tap.
    Push(PointerPhase::Down, {-100, 0});
    Push(PointerPhase::Up, {100, 0});
    app.Tick(0.01);
    // No Move was pushed, so the 200 pixel jump between press and release starts no drag either,
    // and b hears nothing of a release that began elsewhere.
    EXPECT_EQ(log, (Log{"a:down", "a:up"}));

    // Out and back in before the release (no drag: a drag handler on the same node keeps the tap).
    log.clear();
    // The pointer travels 200 pixels, so the threshold is raised above that to keep a drag from
    // starting. The release at (-90, 0) is inside a, which spans x from -150 to -50.
    events.dragThresholdPixels = 1000;
    Push(PointerPhase::Down, {-100, 0});
    Push(PointerPhase::Move, {100, 0});
    Push(PointerPhase::Move, {-90, 0});
    Push(PointerPhase::Up, {-90, 0});
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));

    // A cancelled press never taps.
    log.clear();
    Push(PointerPhase::Down, {-100, 0});
    Push(PointerPhase::Cancel, {-100, 0});
    app.Tick(0.01);
    EXPECT_EQ(log, (Log{"a:down", "a:up"}));
}

TEST_F(PointerRoutingTest, ADragTakenByAParentCancelsTheChildsTap) {
    // A list that scrolls (drag handler) holding a button (tap handler).
    class DragOnly : public Cloneable<DragOnly>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    public:
        explicit DragOnly(Log* l) : log_(l) {}
        void OnBeginDrag(const PointerEventData&) override { log_->push_back("list:begin"); }
        void OnDrag(const PointerEventData&) override { log_->push_back("list:drag"); }
        void OnEndDrag(const PointerEventData&) override { log_->push_back("list:end"); }

    private:
        Log* log_;
    };
    Node* list = Box("list", canvas, {0, 0}, {600, 200});
    list->AddComponent<DragOnly>(&log);
    Node* item = Box("item", list, {0, 0}, {100, 100});
    item->AddComponent<ClickProbe>([&] { log.push_back("item:click"); });

    Drag({0, 0}, {40, 0}, 2);
    // The moves land at 20 and 40 pixels. The first already passes the threshold and gives begin
    // plus drag, the second another drag. The release at (40, 0) is still over the item, so it is
    // the drag that cancels the click, not leaving the node.
    EXPECT_EQ(log, (Log{"list:begin", "list:drag", "list:drag", "list:end"}));

    log.clear();
    Drag({0, 0}, {5, 0}, 1);  // under the threshold: still a tap
    EXPECT_EQ(log, (Log{"item:click"}));
}

TEST_F(PointerRoutingTest, HandlersMayDestroyTheirNodeOrBuildANewOneMidEvent) {
    // A click handler destroys its own node; the second handler on the node gets nothing more.
    Node* overlay = Box("overlay", canvas, {0, 0}, {300, 300});
    int second = 0;
    Node* next = nullptr;
    overlay->AddComponent<ClickProbe>([&] {
        // This box lands on top while the click is still being handled. The log checked below
        // holds only one tap, so the running event does not reach it.
        next = Box("next", canvas, {0, 0}, {300, 300});  // the action opens a new overlay first
        AddProbe(next, "next");
        Destroy(overlay);
    });
    overlay->AddComponent<ClickProbe>([&] { ++second; });
    Tap({0, 0});
    EXPECT_EQ(second, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(canvas->FindChild("overlay"), nullptr);
    Tap({0, 0});
    EXPECT_EQ(log, (Log{"next:down", "next:up", "next:click"}));

    // A press whose handler destroys the node: the release and the tap go nowhere.
    class DestroyOnDown : public Cloneable<DestroyOnDown>, public IPointerDownHandler {
    public:
        void OnPointerDown(const PointerEventData&) override { Destroy(GetNode()); }
    };
    Node* bomb = Box("bomb", canvas, {0, 0}, {100, 100});
    // Added before the probe, so it runs first and the probe on the same node never notes the
    // press.
    bomb->AddComponent<DestroyOnDown>();
    AddProbe(bomb, "bomb");
    log.clear();
    Push(PointerPhase::Down, {0, 0});
    Push(PointerPhase::Move, {50, 0});
    Push(PointerPhase::Up, {50, 0});
    app.Tick(0.01);
    // \"next\" still lies under the bomb and covers the release point. An empty log shows that the
    // rest of the press is not handed to whatever is beneath.
    EXPECT_TRUE(log.empty());
    // The release must still clear the pointer's state even though its target is gone.
    EXPECT_FALSE(events.IsPointerDown(0));
}

TEST_F(PointerRoutingTest, AlphaHitTestLetsTapsOnClearPixelsFallThrough) {
    AddProbe(Box("back", canvas, {0, 0}, {400, 400}), "back");
    Node* item = Box("sofa", canvas, {0, 0}, {200, 100});
    auto* img = item->GetComponent<Image>();
    img->sprite = "room/sofa";
    img->alphaHitTestMinimumThreshold = 0.1f;
    AddProbe(item, "sofa");

    // Without pixel data the whole rect counts.
    Tap({90, 0});
    EXPECT_EQ(log.back(), "sofa:click");

    // The left half is opaque, the right half almost clear.
    SetSpriteAlphaSampler([](std::string_view sprite, Vec2 uv) -> std::optional<float> {
        if (sprite != "room/sofa") return std::nullopt;
        return uv.x < 0.5f ? 1.0f : 0.05f;
    });
    log.clear();
    Tap({-90, 0});
    Tap({90, 0});
    // The sampler is set through a free function and not through the fixture, so it is removed
    // here to keep it from reaching later tests.
    SetSpriteAlphaSampler(nullptr);
    EXPECT_EQ(log, (Log{"sofa:down", "sofa:up", "sofa:click", "back:down", "back:up", "back:click"}));
}

TEST_F(PointerRoutingTest, PointersAreRoutedEachOnTheirOwn) {
    AddProbe(Box("a", canvas, {-100, 0}, {100, 100}), "a");
    AddProbe(Box("b", canvas, {100, 0}, {100, 100}), "b");
    Push(PointerPhase::Down, {-100, 0}, 1);
    Push(PointerPhase::Down, {100, 0}, 2);
    Push(PointerPhase::Up, {-100, 0}, 1);
    Push(PointerPhase::Up, {100, 0}, 2);
    app.Tick(0.01);
    // The two presses overlap in one frame, yet each release finds its own target by pointer id.
    // Calls follow the order in which the events were pushed.
    EXPECT_EQ(log, (Log{"a:down", "b:down", "a:up", "a:click", "b:up", "b:click"}));
}

TEST_F(PointerRoutingTest, TheBackKeyReadsDownForOneFrameAndUpWhenReleased) {
    Input().Push(KeyEvent{Key::Back, true});
    app.Tick(0.01);
    EXPECT_TRUE(Keys::GetKeyDown(Key::Back));
    EXPECT_TRUE(Keys::GetKey(Key::Back));
    EXPECT_FALSE(Keys::GetKeyUp(Key::Back));

    Input().Push(KeyEvent{Key::Back, true});  // a repeat while held is not a new press
    app.Tick(0.01);
    EXPECT_FALSE(Keys::GetKeyDown(Key::Back));
    EXPECT_TRUE(Keys::GetKey(Key::Back));

    Input().Push(KeyEvent{Key::Back, false});
    app.Tick(0.01);
    EXPECT_TRUE(Keys::GetKeyUp(Key::Back));
    EXPECT_FALSE(Keys::GetKey(Key::Back));
    // A frame without key events is enough to end the key-up state.
    app.Tick(0.01);
    EXPECT_FALSE(Keys::GetKeyUp(Key::Back));
}

}  // namespace
}  // namespace eng::testing
