// Buttons and their listener lists, toggles, drop-downs and input fields.
#include <gtest/gtest.h>

#include "engine/scene/clone.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

class WidgetsTest : public UiTest {};

TEST_F(WidgetsTest, ClickListenersRunInOrderAndMayChangeTheListWhileItRuns) {
    Node* node = Box("btn", canvas, {0, 0}, {100, 50});
    auto* button = node->AddComponent<Button>();
    // Declared ahead of the first listener, which captures it by reference; it gets its real id
    // further down, still before the tap.
    ListenerId second = 0;
    button->onClick.AddListener([&] {
        log.push_back("first");
        button->onClick.RemoveListener(second);                        // removed: not called any more
        button->onClick.AddListener([&] { log.push_back("added"); });  // runs from the next tap on
    });
    second = button->onClick.AddListener([&] { log.push_back("second"); });
    // The lambda names self inside its own initialiser. That works because it runs only at the
    // tap, when AddListener has already returned the id.
    const ListenerId self = button->onClick.AddListener([&] {
        log.push_back("third");
        button->onClick.RemoveListener(self);
        Destroy(node);  // the button goes away mid-list: the rest still runs
    });
    button->onClick.AddListener([&] { log.push_back("fourth"); });

    Tap({0, 0});
    // Missing are "second", removed by the first listener before its turn, and "added", which
    // joined during the run and gets no second tap.
    EXPECT_EQ(log, (Log{"first", "third", "fourth"}));
    EXPECT_EQ(canvas->ChildCount(), 0u);  // freed at the end of the tap's frame
}

TEST_F(WidgetsTest, RemoveAllStopsTheRestAndOwnedListenersDieWithTheirOwner) {
    Event<int> ev;
    int sum = 0;
    Node* owner = Node::Create("screen");
    auto* screen = owner->AddComponent<Recorder>(&log, "screen");
    // Passing screen as the owner ties the listener to the life of that component; the lambda
    // itself makes no use of it.
    ev.AddListener([&](int v) { sum += v; }, screen);
    ev.AddListener([&](int) { ev.RemoveAllListeners(); });
    ev.AddListener([&](int v) { sum += 100 * v; });
    ev.Invoke(1);
    // With v = 1 the first listener makes the sum 1; the second empties the list, so the third
    // never adds its 100.
    EXPECT_EQ(sum, 1);
    EXPECT_EQ(ev.ListenerCount(), 0u);

    ev.AddListener([&](int v) { sum += v; }, screen);
    EXPECT_EQ(ev.ListenerCount(), 1u);
    Destroy(owner);
    app.Tick(0.01);
    ev.Invoke(5);
    // A listener still alive after its owner would have made this 6.
    EXPECT_EQ(sum, 1);
    EXPECT_EQ(ev.ListenerCount(), 0u);
}

TEST_F(WidgetsTest, ButtonsThatAreNotInteractableSwallowTapsWithoutClicking) {
    AddProbe(Box("back", canvas, {0, 0}, {400, 400}), "back");
    Node* panel = Node::CreateRect("panel", canvas);
    auto* group = panel->AddComponent<CanvasGroup>();
    AddProbe(panel, "panel");  // a handler above the button hears nothing of its taps
    Node* node = Box("btn", panel, {0, 0}, {100, 50});
    auto* button = node->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    struct Case {
        bool interactable, groupInteractable;
        int clicks;
    };
    // Either flag alone blocks the click: the button's own, or that of the group on its parent.
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        clicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        Tap({0, 0});
        EXPECT_EQ(clicks, c.clicks) << c.interactable << c.groupInteractable;
    }
    EXPECT_TRUE(log.empty());  // never reached what is behind or above the button
}

// A screen whose method the prefab binds to a button of its own tree.
class Screen1 : public Cloneable<Screen1> {
public:
    void OnPlayClick() { ++clicks; }
    // Counted per instance, so the test can tell whether the original or the copy was called.
    int clicks = 0;
};

TEST_F(WidgetsTest, BoundListenersFollowACopyToTheCopiedTarget) {
    Node* tpl = Node::CreateRect("popup", canvas);
    auto* screen = tpl->AddComponent<Screen1>();
    Node* play = Box("play", tpl, {0, 0}, {100, 50});
    auto* button = play->AddComponent<Button>();
    // The target is handed over as an object and not captured, so that a copy can be bound to its
    // own Screen1; the callback casts back from the Object it is given.
    button->onClick.AddBoundListener(screen, [](Object* t) { static_cast<Screen1*>(t)->OnPlayClick(); });
    button->onClick.AddListener([&] { log.push_back("plain"); });  // stays with the original

    Node* copy = Instantiate(tpl, canvas);
    // With the original hidden, only the copy's button can take the tap at (0, 0).
    tpl->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(copy->GetComponent<Screen1>()->clicks, 1);
    EXPECT_EQ(screen->clicks, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetsTest, TogglesInAGroupAreExclusive) {
    Node* holder = Node::CreateRect("tabs", canvas);
    auto* group = holder->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The centres lie at x = -200, 0 and 200 with a width of 100, so the tabs do not overlap
        // and a tap at x = 200 means tab 2.
        Node* n = Box("tab" + std::to_string(i), holder, {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 50});
        Node* tick = Box("gou", n, {0, 0}, {20, 20});
        auto* t = n->AddComponent<Toggle>();
        // This image shows the state: it is enabled while its toggle is on and disabled when the
        // toggle goes off.
        t->graphic = tick->GetComponent<Image>();
        t->SetGroup(group);
        t->onValueChanged.AddListener(
            [&log = log, i](bool on) { log.push_back(std::to_string(i) + (on ? "on" : "off")); });
        toggles.push_back(t);
    }
    // Setting the state from code reports like a tap does, hence the "0on" at the head of the log.
    toggles[0]->SetIsOn(true);
    Tap({200, 0});
    EXPECT_EQ(log, (Log{"0on", "0off", "2on"}));  // the old one goes off before the new one reports
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->graphic->Enabled());
    EXPECT_TRUE(toggles[2]->graphic->Enabled());

    log.clear();
    Tap({200, 0});  // the one on cannot be tapped off
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(toggles[2]->IsOn());
    group->allowSwitchOff = true;
    Tap({200, 0});
    EXPECT_EQ(log, (Log{"2off"}));
    // Once switching off is allowed, the group may be left with no toggle on.
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, ADropdownListsItsOptionsAndReportsTheChoice) {
    Node* node = Box("dropDiff", canvas, {0, 100}, {200, 40});
    Node* caption = Node::CreateRect("Label", node);
    caption->SetAnchors({0, 0}, {1, 1});
    auto* label = caption->AddComponent<Text>();
    // The caption is stretched over the whole drop-down; keeping it out of hit testing lets taps
    // land on the drop-down's own node.
    label->raycastTarget = false;
    auto* dd = node->AddComponent<Dropdown>();
    dd->captionText = label;
    dd->AddOptions({"easy", "hard", "super hard"});
    std::vector<int> seen;
    dd->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    // The first option is shown as soon as there are options, before anything has been chosen.
    EXPECT_EQ(label->text, "easy");

    Tap({0, 100});
    ASSERT_TRUE(dd->IsExpanded());
    EXPECT_EQ(dd->ListNode()->ChildCount(), 3u);
    // Rows of 40 hang below the drop-down's lower edge (y 80): the third is centred at y 80 - 100.
    Tap({0, -20});
    // The rows span y 80 to 40, 40 to 0 and 0 to -40, so y -20 falls in the third, which is index
    // 2.
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(label->text, "super hard");
    app.Tick(0.01);
    EXPECT_FALSE(dd->IsExpanded());

    // A tap elsewhere only closes the list.
    Tap({0, 100});
    ASSERT_TRUE(dd->IsExpanded());
    Tap({500, -300});
    EXPECT_FALSE(dd->IsExpanded());

    // With three options 7 becomes 2, the value already held, so nothing is reported; -1 becomes
    // 0, which is a change and is reported.
    dd->SetValue(7);  // clamped
    dd->SetValue(-1);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
    dd->ClearOptions();
    // Without options the value still reads 0, although there is no option 0, and the caption goes
    // blank.
    EXPECT_EQ(dd->Value(), 0);
    EXPECT_EQ(label->text, "");
}

TEST_F(WidgetsTest, AnInputFieldTakesTextWhileFocusedAndEndsEditingOnATapElsewhere) {
    Node* node = Box("input", canvas, {0, 0}, {300, 50});
    Node* textNode = Node::CreateRect("Text", node);
    auto* shown = textNode->AddComponent<Text>();
    shown->raycastTarget = false;
    auto* field = node->AddComponent<InputField>();
    field->textComponent = shown;
    // Counted in characters and not in bytes: 中 takes three bytes in UTF-8 but uses up one of the
    // four places.
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

    Tap({0, 0});
    ASSERT_EQ(InputField::Focused(), field);
    field->AppendText("1\n2");   // control characters are dropped
    field->AppendText("中文x");  // past the limit of 4 characters
    field->Backspace();          // removes one whole character
    field->AppendText("\xff");   // not UTF-8: nothing changes
    EXPECT_EQ(field->GetText(), "12中");
    EXPECT_EQ(shown->text, "12中");
    // "1\n2" gives "12"; two places are left, so "中文x" gives "12中文" and loses its x; the backspace
    // takes 文. The invalid byte changes nothing and so adds no fourth entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "12中文", "12中"}));

    // This point lies outside the 300 by 50 field, so the focus goes and the end of editing is
    // reported once, with the final text.
    Tap({400, 300});
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"12中"}));
}

}  // namespace
}  // namespace eng::testing
