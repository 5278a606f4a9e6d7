/*
 * Fills the prefab registry with the UI components: each name a prefab may use is tied to a C++
 * type and the values, events and methods it exposes. Simple values go to a data member or through
 * a setter method, while padding, dropdown options and event calls pass through small functions
 * that check or convert them. RegisterUiComponents is the entry point and runs the three groups in
 * turn.
 */
#include "engine/ui/ui_registration.h"

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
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

namespace eng {
namespace {

// A prefab's calls ("onClick": [{"ref": ..., "method": ...}]) as listeners of
// a widget's event. They are bound listeners, so a copied widget calls the
// copies of their targets; the event's own arguments are not passed on, the
// call's "arg" from the file is.
template <class... Args>
void AddCalls(Event<Args...>& event, const BoundCalls& calls) {
    // Listeners are appended and earlier ones stay, so applying the same list twice would make its
    // calls run twice.
    for (const BoundCall& call : calls) {
        const MethodInfo* method = call.Method();
        // An entry with no target or method is passed over and the rest still go in: three
        // entries, one without a target, give two listeners.
        if (!call.Target() || !method) continue;
        // The target arrives as a parameter and is not captured, because Event::Remap changes the
        // entry's owner when a widget is copied; a captured pointer would keep calling the
        // original's component. The method is held by pointer, so its MethodInfo must outlive the
        // listener.
        event.AddBoundListener(call.Target(), [method, arg = call.Arg()](Object* target, Args...) {
            // Event::Invoke has already skipped dead targets, so the cast is there for a live
            // Object that is not a Component; such a call does nothing.
            if (auto* component = dynamic_cast<Component*>(target)) method->call(*component, arg);
        });
    }
}

// "padding": [left, right, top, bottom].
void SetPadding(LayoutGroup& group, const std::vector<float>& values) {
    // The count is checked before any indexing: with [10, 20, 5], values[3] would lie past the
    // end.
    if (values.size() != 4) {
        LogError("layout group: padding takes [left, right, top, bottom]; left as it was");
        return;
    }
    group.padding = {values[0], values[1], values[2], values[3]};
}

void RegisterGraphics() {
    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // The fill amount goes through SetFillAmount instead of straight into the member, the same
    // route UiTweens::Fill takes.
    RegisterComponent<Image>("Image")
        .Inherit<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::SetFillAmount)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    RegisterComponent<Text>("Text")
        .Inherit<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
    RegisterComponent<DimLayer>("DimLayer").Inherit<Image>().Field("cutoutRoot", &DimLayer::cutoutRoot);
}

void RegisterWidgets() {
    RegisterComponent<Selectable>("Selectable").Field("interactable", &Selectable::interactable);
    RegisterComponent<Button>("Button")
        .Inherit<Selectable>()
        .Property<BoundCalls>("onClick", [](Button& b, BoundCalls calls) { AddCalls(b.onClick, calls); })
        .Method("Press", &Button::Press);
    RegisterComponent<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // isOn uses the silent setter, so applying a prefab's value runs no onValueChanged listeners;
    // the callable SetIsOn does run them when the value changes. A group handle that is unset or
    // whose object is gone reaches SetGroup as null.
    RegisterComponent<Toggle>("Toggle")
        .Inherit<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Field("isOn", &Toggle::SetIsOnWithoutNotify)
        .Property<Handle<ToggleGroup>>("group", [](Toggle& t, Handle<ToggleGroup> g) { t.SetGroup(g.Get()); })
        .Property<BoundCalls>("onValueChanged", [](Toggle& t, BoundCalls calls) { AddCalls(t.onValueChanged, calls); })
        .Method("SetIsOn", &Toggle::SetIsOn);
    RegisterComponent<Dropdown>("Dropdown")
        .Inherit<Selectable>()
        .Property<std::vector<std::string>>("options",
                                            [](Dropdown& d, std::vector<std::string> texts) {
                                                // Clearing first makes the prefab's list replace
                                                // what the dropdown held; otherwise two texts set
                                                // over one existing option would leave three.
                                                d.ClearOptions();
                                                d.AddOptions(texts);
                                            })
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("selectedItemColor", &Dropdown::selectedItemColor)
        .Field("itemTextColor", &Dropdown::itemTextColor)
        .Field("value", &Dropdown::SetValueWithoutNotify)
        .Property<BoundCalls>("onValueChanged",
                              [](Dropdown& d, BoundCalls calls) { AddCalls(d.onValueChanged, calls); })
        .Method("SetValue", &Dropdown::SetValue);
    RegisterComponent<InputField>("InputField")
        .Inherit<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Property<std::string>("text", [](InputField& f, std::string t) { f.SetTextWithoutNotify(t); })
        .Property<BoundCalls>("onValueChanged",
                              [](InputField& f, BoundCalls calls) { AddCalls(f.onValueChanged, calls); })
        .Property<BoundCalls>("onEndEdit", [](InputField& f, BoundCalls calls) { AddCalls(f.onEndEdit, calls); });
    // There is no Inherit here, so Selectable's interactable is not among the fields a prefab can
    // set on a ScrollRect.
    RegisterComponent<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("normalizedPosition", &ScrollRect::SetNormalizedPosition)
        .Property<BoundCalls>("onValueChanged",
                              [](ScrollRect& s, BoundCalls calls) { AddCalls(s.onValueChanged, calls); });
}

void RegisterContainers() {
    RegisterComponent<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder);
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("interactable", &CanvasGroup::interactable);
    // RectMask has no fields to set; registering the name lets a prefab add one, and its rect then
    // clips the node's children in the UI walk.
    RegisterComponent<RectMask>("RectMask");
    RegisterComponent<LayoutGroup>("LayoutGroup")
        .Property<std::vector<float>>("padding", SetPadding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    RegisterComponent<GridLayoutGroup>("GridLayoutGroup")
        .Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Inherit<LayoutGroup>()
        .Field("spacing", &HorizontalLayoutGroup::spacing);
}

}  // namespace

// Inherit never crosses from one group to another. Inside each group a base is registered before
// the types that name it, an order to keep when adding a component.
void RegisterUiComponents() {
    RegisterGraphics();
    RegisterWidgets();
    RegisterContainers();
}

}  // namespace eng
