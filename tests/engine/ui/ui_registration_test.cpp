// The UI widgets in the prefab registry: every settable field reaches the
// widget, calls set in a file run on taps and follow a copy, bad values are
// named by key.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/clone.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dim_layer.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/prefab/prefab_fixture.h"

namespace eng::testing {
namespace {

// Builds UI widgets from prefab JSON and checks what arrives in the components. One large document
// feeds the first two tests: one compares the fields with the file, the other fires the calls set
// in the file and repeats that on a copy. The last test builds small faulty documents and expects
// no node plus the key path of the fault. The root's TestPanel receives the calls and records them
// in slotsClicked and closed, which the tests read and reset between steps.
constexpr const char* kWidgets = R"({
  "name": "Screen", "rect": {"sizeDelta": [1280, 720]},
  "components": [{"type": "Canvas", "sortOrder": 3}, {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
                 {"type": "TestPanel"}],
  "children": [
    {"name": "bar", "rect": {"sizeDelta": [200, 20]},
     "components": [{"type": "Image", "sprite": "m3game/box/box1", "color": "#ff000080", "raycastTarget": false,
                     "fillMethod": 1, "fillOrigin": 1, "fillClockwise": false, "fillAmount": 3,
                     "alphaHitTestMinimumThreshold": 0.5}]},
    {"name": "label", "rect": {"sizeDelta": [200, 40]},
     "components": [{"type": "Text", "text": "步数", "fontSize": 40, "alignment": 3, "wrap": false,
                     "outline": true, "outlineColor": [1, 1, 1], "outlineWidth": 2, "color": [0, 0, 1]}]},
    {"name": "dim", "rect": {}, "components": [{"type": "DimLayer", "cutoutRoot": {"ref": "holes"}}]},
    {"name": "holes", "rect": {}},
    {"name": "ok", "rect": {"sizeDelta": [100, 50]},
     "components": [{"type": "Button", "interactable": true,
                     "onClick": [{"ref": "", "component": "TestPanel", "method": "OnSlot", "arg": 2},
                                 {"ref": "", "method": "Close"}]}]},
    {"name": "group", "rect": {}, "components": [{"type": "ToggleGroup", "allowSwitchOff": true}]},
    {"name": "tick", "rect": {}, "components": [{"type": "Image"}]},
    {"name": "toggle", "rect": {},
     "components": [{"type": "Toggle", "graphic": {"ref": "tick"}, "group": {"ref": "group"},
                     "isOn": true, "onValueChanged": [{"ref": "", "method": "OnSlot", "arg": 7}]}]},
    {"name": "caption", "rect": {}, "components": [{"type": "Text"}]},
    {"name": "choice", "rect": {},
     "components": [{"type": "Dropdown", "options": ["一", "二", "三"], "captionText": {"ref": "caption"},
                     "value": 2, "itemHeight": 30, "itemFontSize": 20, "interactable": false}]},
    {"name": "entry", "rect": {}, "components": [{"type": "Text"}]},
    {"name": "field", "rect": {},
     "components": [{"type": "InputField", "textComponent": {"ref": "entry"}, "characterLimit": 4,
                     "text": "12", "onEndEdit": [{"ref": "", "method": "Close"}]}]},
    {"name": "scroll", "rect": {"sizeDelta": [300, 300]},
     "components": [{"type": "ScrollRect", "content": {"ref": "grid"}, "viewport": {"ref": "scroll"},
                     "horizontal": false, "movementType": 2, "elasticity": 0.2}, {"type": "RectMask"}]},
    {"name": "grid", "rect": {},
     "components": [{"type": "GridLayoutGroup", "padding": [1, 2, 3, 4], "childAlignment": 4, "cellSize": [80, 80],
                     "spacing": [5, 6], "startCorner": 2, "startAxis": 1, "constraint": 1, "constraintCount": 9}]},
    {"name": "row", "rect": {}, "components": [{"type": "HorizontalLayoutGroup", "spacing": 12}]}
  ]
})";

// Parses the text and builds it with no parent. Tests that expect success leave error out and
// check the returned node; the test of bad values passes one in and reads its key after a null
// result.
Node* Build(const char* text, PrefabError* error = nullptr) {
    return BuildPrefab(PrefabJson::parse(text), "Prefabs/Widgets", nullptr, error);
}

TEST_F(PrefabTest, EveryWidgetTakesItsFieldsFromAPrefab) {
    Node* root = Build(kWidgets);
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<TestPanel>();

    EXPECT_EQ(root->GetComponent<Canvas>()->sortOrder, 3);
    EXPECT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(root->GetComponent<CanvasGroup>()->blocksRaycasts);

    auto* bar = root->Find("bar")->GetComponent<Image>();
    EXPECT_EQ(bar->sprite, "m3game/box/box1");
    // The last hex pair is alpha: 0x80 is 128, so it is 128 / 255 and not exactly 0.5.
    EXPECT_EQ(bar->color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_FALSE(bar->raycastTarget);
    // Enums are written as numbers in the file, here 1 for Horizontal. The order of the
    // enumerators is thus part of the file format, and reordering them would change the meaning of
    // existing prefabs.
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(bar->fillOrigin, 1);
    EXPECT_FALSE(bar->fillClockwise);
    EXPECT_EQ(bar->fillAmount, 1.0f);  // clamped
    EXPECT_EQ(bar->alphaHitTestMinimumThreshold, 0.5f);

    auto* label = root->Find("label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "步数");
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_EQ(label->alignment, TextAlign::MiddleLeft);
    EXPECT_FALSE(label->wrap);
    EXPECT_TRUE(label->outline);
    // The file gives only three numbers for this colour, and a missing alpha reads as opaque.
    EXPECT_EQ(label->outlineColor, Color::White());
    EXPECT_EQ(label->outlineWidth, 2.0f);
    EXPECT_EQ(label->color, Color(0, 0, 1));

    // \"holes\" comes after \"dim\" in the file, so a ref must also resolve to a node that is
    // listed later. The scroll view's content ref to \"grid\" depends on the same.
    EXPECT_EQ(root->Find("dim")->GetComponent<DimLayer>()->cutoutRoot.Get(), root->Find("holes"));

    auto* toggle = root->Find("toggle")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->Group(), root->Find("group")->GetComponent<ToggleGroup>());
    EXPECT_TRUE(toggle->Group()->allowSwitchOff);
    EXPECT_EQ(toggle->graphic.Get(), root->Find("tick")->GetComponent<Image>());
    toggle->SetIsOn(false);
    // Exactly one entry is expected. It shows that the change made here calls OnSlot with the
    // file's argument 7, and also that loading the toggle with isOn true did not call it.
    EXPECT_EQ(panel->slotsClicked, std::vector<int>{7});

    auto* choice = root->Find("choice")->GetComponent<Dropdown>();
    ASSERT_EQ(choice->options.size(), 3u);
    EXPECT_EQ(choice->options[1].text, "二");
    // The value is a zero-based index, so 2 selects the third option.
    EXPECT_EQ(choice->Value(), 2);
    EXPECT_EQ(choice->itemHeight, 30.0f);
    EXPECT_EQ(choice->itemFontSize, 20);
    EXPECT_FALSE(choice->interactable);
    // The caption has no text of its own in the file; the dropdown wrote the selected option into
    // it.
    EXPECT_EQ(root->Find("caption")->GetComponent<Text>()->text, "三");

    auto* field = root->Find("field")->GetComponent<InputField>();
    EXPECT_EQ(field->GetText(), "12");
    EXPECT_EQ(field->characterLimit, 4);
    EXPECT_EQ(field->textComponent.Get(), root->Find("entry")->GetComponent<Text>());

    auto* scroll = root->Find("scroll")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content.Get(), root->Find("grid"));
    // A ref may point at the very node that carries the component.
    EXPECT_EQ(scroll->viewport.Get(), root->Find("scroll"));
    EXPECT_FALSE(scroll->horizontal);
    // The file sets only horizontal. A key that is left out keeps the widget's default, which is
    // true for vertical.
    EXPECT_TRUE(scroll->vertical);
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_EQ(scroll->elasticity, 0.2f);
    EXPECT_NE(root->Find("scroll")->GetComponent<RectMask>(), nullptr);

    auto* grid = root->Find("grid")->GetComponent<GridLayoutGroup>();
    // The array 1, 2, 3, 4 starts with left and ends with bottom.
    EXPECT_EQ(grid->padding.left, 1.0f);
    EXPECT_EQ(grid->padding.bottom, 4.0f);
    // Counted from zero along rows of three, 4 is the middle cell, just as 3 gave MiddleLeft for
    // the label's text.
    EXPECT_EQ(grid->childAlignment, ChildAlignment::MiddleCenter);
    EXPECT_EQ(grid->cellSize, Vec2(80, 80));
    EXPECT_EQ(grid->spacing, Vec2(5, 6));
    EXPECT_EQ(grid->startCorner, GridLayoutGroup::Corner::LowerLeft);
    EXPECT_EQ(grid->startAxis, GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 9);
    EXPECT_EQ(root->Find("row")->GetComponent<HorizontalLayoutGroup>()->spacing, 12.0f);
}

TEST_F(PrefabTest, CallsSetInAPrefabRunInOrderAndFollowACopy) {
    Node* root = Build(kWidgets);
    ASSERT_NE(root, nullptr);
    auto* panel = root->GetComponent<TestPanel>();
    root->Find("ok")->GetComponent<Button>()->Press();
    // One press runs both entries of the button's list: OnSlot with the fixed argument 2, and
    // Close, which sets the flag checked next.
    EXPECT_EQ(panel->slotsClicked, std::vector<int>{2});
    EXPECT_TRUE(panel->closed);

    Node* copy = Instantiate(root, nullptr);
    auto* copiedPanel = copy->GetComponent<TestPanel>();
    // The original had already recorded a slot when it was copied. Clearing the copy's list makes
    // sure that the 2 found below comes from the copy's own press.
    copiedPanel->slotsClicked.clear();
    copy->Find("ok")->GetComponent<Button>()->Press();
    // The call must be redirected to the panel inside the copy. If it kept its old target, this
    // list would stay empty and the original's would read 2, 2.
    EXPECT_EQ(copiedPanel->slotsClicked, std::vector<int>{2});
    EXPECT_EQ(panel->slotsClicked, std::vector<int>{2});  // the original's panel is not called again

    root->Find("field")->GetComponent<InputField>()->ActivateInputField();
    // The button press above already set closed. Resetting it after activation means that only the
    // end of editing can set it again, through onEndEdit.
    panel->closed = false;
    root->Find("field")->GetComponent<InputField>()->DeactivateInputField();
    EXPECT_TRUE(panel->closed);
}

TEST_F(PrefabTest, BadWidgetValuesNameTheirKey) {
    struct Case {
        const char* component;
        const char* key;
    };
    // In turn: a string for a number, a fraction for a whole number, an unknown method, a ref to a
    // node that does not exist, and a deliberately misspelt key. A fault inside a call list is
    // named down to its entry and field, while an unresolved ref is named by the field that holds
    // it.
    const Case cases[] = {
        {R"({"type": "Image", "fillAmount": "full"})", "(root).components[0].fillAmount"},
        {R"({"type": "Text", "fontSize": 1.5})", "(root).components[0].fontSize"},
        {R"({"type": "Button", "onClick": [{"ref": "", "method": "Nope"}]})", "(root).components[0].onClick[0].method"},
        {R"({"type": "Toggle", "group": {"ref": "missing"}})", "(root).components[0].group"},
        {R"({"type": "CanvasGroup", "alpah": 1})", "(root).components[0].alpah"},
    };
    for (const Case& c : cases) {
        // The component is the only one on the root node, which is why each expected key starts
        // with \"(root).components[0]\".
        const std::string doc = std::string(R"({"name": "W", "rect": {}, "components": [)") + c.component + "]}";
        // A fresh error for each case, so a key left by an earlier case cannot satisfy the check.
        PrefabError error;
        LogCapture quiet;
        EXPECT_EQ(Build(doc.c_str(), &error), nullptr) << c.component;
        EXPECT_EQ(error.key, c.key) << error.Text();
    }
}

}  // namespace
}  // namespace eng::testing
