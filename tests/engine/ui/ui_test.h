#pragma once
// A UI test: a fresh app with an event system, a 1280 x 720 screen (one
// pixel per canvas unit) and a root canvas; helpers to make boxes and to
// tap and drag at canvas points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "tests/engine/app/test_app.h"

namespace eng::testing {

// Writes every pointer call it gets into a log as "name:kind".
class Probe : public Cloneable<Probe>,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    Probe(std::vector<std::string>* log, std::string name, bool threshold = true)
        : log_(log), name_(std::move(name)), threshold_(threshold) {}

    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override {
        Note("click");
        if (onClick) onClick();
    }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    void OnDrag(const PointerEventData& e) override {
        Note("drag");
        lastDrag = e;
    }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
    bool UseDragThreshold() const override { return threshold_; }

    std::function<void()> onClick;
    PointerEventData lastDrag;

private:
    void Note(const std::string& kind) { log_->push_back(name_ + ":" + kind); }
    std::vector<std::string>* log_;
    std::string name_;
    bool threshold_;
};

// Only taps.
class ClickProbe : public Cloneable<ClickProbe>, public IPointerClickHandler {
public:
    explicit ClickProbe(std::function<void()> fn) : fn_(std::move(fn)) {}
    void OnPointerClick(const PointerEventData&) override { fn_(); }

private:
    std::function<void()> fn_;
};

class UiTest : public EngineTest {
protected:
    UiTest() {
        Screen::SetSize(1280, 720);
        (void)Input().TakePointers();
        (void)Input().TakeKeys();
        canvas = Node::CreateRect("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiTest() override { Screen::SetSize(1280, 720); }

    // A rect node at a canvas-unit position of its parent's rect centre, with a white image.
    Node* Box(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = Node::CreateRect(name, parent ? parent : canvas);
        n->SetSizeDelta(size);
        n->SetAnchoredPosition(pos);
        n->AddComponent<Image>();
        return n;
    }
    Probe* AddProbe(Node* n, const std::string& name, bool threshold = true) {
        return n->AddComponent<Probe>(&log, name, threshold);
    }

    static Vec2 Px(Vec2 canvasPoint) { return Screen::CanvasToScreen(canvasPoint); }
    static void Push(PointerPhase phase, Vec2 canvasPoint, int id = 0) {
        Input().Push(PointerEvent{phase, id, Px(canvasPoint)});
    }
    // A press and release at one point, delivered in the next frame.
    void Tap(Vec2 p) {
        Push(PointerPhase::Down, p);
        Push(PointerPhase::Up, p);
        app.Tick(0.01);
    }
    // Press at `from`, move in `steps` steps to `to`, release there: one frame.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Push(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i) Push(PointerPhase::Move, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Push(PointerPhase::Up, to);
        app.Tick(0.01);
    }

    EventSystem events{app};
    Node* canvas = nullptr;
};

}  // namespace eng::testing
