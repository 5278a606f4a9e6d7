/*
 * Keeps a chosen index and its caption in step, and builds the open list from ordinary UI nodes at
 * each Show. Show puts a blocker and a list under the root node and keeps handles to both; the
 * rows and the blocker hold a handle back to the drop-down. A tap on a row runs SetValue and then
 * Hide, a tap on the blocker just Hide. Rows copy the options as they stand at Show, so later
 * changes appear at the next opening.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/ui/dim_layer.h"
#include "engine/ui/image.h"

namespace eng {
namespace {

// One row of an open list.
class DropdownItem : public Cloneable<DropdownItem>, public IPointerClickHandler {
public:
    DropdownItem(Dropdown* owner, int index) : owner_(owner), index_(index) {}
    void OnPointerClick(const PointerEventData&) override {
        Dropdown* d = owner_.Get();
        if (!d) return;
        d->SetValue(index_);
        d->Hide();
    }

private:
    Handle<Dropdown> owner_;
    int index_;
};

// The clear layer behind an open list: a tap on it closes the list.
class DropdownBlocker : public Cloneable<DropdownBlocker>, public IPointerClickHandler {
public:
    explicit DropdownBlocker(Dropdown* owner) : owner_(owner) {}
    void OnPointerClick(const PointerEventData&) override {
        if (Dropdown* d = owner_.Get()) d->Hide();
    }

private:
    Handle<Dropdown> owner_;
};

}  // namespace

// Leaves out `list_` and `blocker_`: a clone starts closed and cannot destroy the list its source
// has open.
Dropdown::Dropdown(const Dropdown& other)
    : Cloneable(other),
      options(other.options),
      captionText(other.captionText),
      onValueChanged(other.onValueChanged),
      itemHeight(other.itemHeight),
      itemFontSize(other.itemFontSize),
      itemColor(other.itemColor),
      selectedItemColor(other.selectedItemColor),
      itemTextColor(other.itemTextColor),
      value_(other.value_) {}

int Dropdown::Clamped(int value) const {
    if (options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int value, bool notify) {
    value = Clamped(value);
    if (value == value_) {
        // The index is the same but the option's text may have changed, so the caption is still
        // refreshed.
        RefreshShownValue();
        return;
    }
    // Stored before the event runs, so listeners that read Value() get the new index.
    value_ = value;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // Clamps for display and leaves `value_` alone: with 3 options and `value_` 4, the caption
    // shows option 2.
    const int v = Clamped(value_);
    caption->text = options.empty() ? std::string() : options[static_cast<size_t>(v)].text;
}

void Dropdown::Show() {
    Node* self = GetNode();
    if (!self || IsExpanded() || !IsActiveAndEnabled()) return;
    Node* root = self->Root();
    Node* holder = root == self ? self : root;

    // Made before the list so that it lies behind it.
    Node* blocker = Node::CreateRect("Blocker", holder);
    blocker->AddComponent<DimLayer>()->color = Color::Clear();
    blocker->AddComponent<DropdownBlocker>(this);
    blocker_ = blocker;

    // The list hangs from the drop-down's lower edge, as wide as it.
    const auto corners = self->WorldCorners();
    // Corners 0 and 3 are the ends of the lower edge. Measuring in the holder's space gives a
    // width that fits the list's own parent.
    const Vec3 left = holder->WorldToLocal(corners[0]);
    const Vec3 right = holder->WorldToLocal(corners[3]);
    const float width = (right - left).Length();
    Node* list = Node::CreateRect("Dropdown List", holder);
    // With the pivot at the top centre, the list grows downwards from the middle of that edge.
    list->SetPivot({0.5f, 1.0f});
    list->SetRectSize({width, itemHeight * static_cast<float>(options.size())});
    list->SetLocalPosition((left + right) * 0.5f);
    list_ = list;

    for (size_t i = 0; i < options.size(); ++i) {
        Node* row = Node::CreateRect("Item " + std::to_string(i), list);
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1.0f});
        row->SetSizeDelta({0, itemHeight});
        // Rows hang from the list's top: at a height of 40, row 2 sits at -80.
        row->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        Image* bg = row->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        row->AddComponent<DropdownItem>(this, static_cast<int>(i));

        Node* label = Node::CreateRect("Text", row);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({-20, 0});
        Text* t = label->AddComponent<Text>();
        t->text = options[i].text;
        t->fontSize = itemFontSize;
        t->color = itemTextColor;
        t->alignment = TextAlign::MiddleLeft;
        t->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    if (Node* l = list_.Get()) Destroy(l);
    if (Node* b = blocker_.Get()) Destroy(b);
    // Reset at once, so IsExpanded() is false on return and Show can build a new list. Calling
    // Hide on a closed drop-down does nothing.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::RemapReferences(const CloneMap& map) {
    captionText = map.Map(captionText);
    onValueChanged.Remap(map);
}

}  // namespace eng
