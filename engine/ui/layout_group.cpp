/*
 * Works out where the children of a layout node go and writes that back as anchors, position and,
 * for grids, size. Both Layout methods take the same path: collect the children, measure the whole
 * block, shift it by the alignment's share of the room left, then hand each child to Place.
 * Nothing is cached between runs, so a pass starts from the children's current state. Offsets run
 * right and down from the parent's upper-left corner until Place turns them into a y-up position.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace eng {

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    const Node* n = GetNode();
    if (!n) return out;
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        Node* c = n->Child(i);
        if (c->ActiveSelf() && !c->DestroyRequested() && c->HasRect()) out.push_back(c);
    }
    return out;
}

float LayoutGroup::AlignX() const {
    return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}

float LayoutGroup::AlignY() const {
    return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

void LayoutGroup::Place(Node* child, float left, float top, Vec2 size, bool setSize) {
    // With the anchors on one point the size delta is the size: keep what it was.
    const Vec2 s = setSize ? size : child->RectSize();
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(s);
    const Vec2 pivot = child->Pivot();
    // The anchored position locates the pivot, not the corner: top 10, height 40 and pivot.y 0.5
    // give y = -10 - 20 = -30.
    child->SetAnchoredPosition({left + pivot.x * s.x, -top - (1 - pivot.y) * s.y});
}

void GridLayoutGroup::Layout() {
    Node* self = GetNode();
    if (!self || !self->HasRect()) return;
    const std::vector<Node*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vec2 size = self->RectSize();
    const Vec2 step = cellSize + spacing;

    // A line of k cells has k - 1 gaps, so the callers add one spacing to the room: width 320,
    // cells 100, spacing 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing an
    // exact fit, and a step of zero or less means no limit instead of a division by zero.
    auto fits = [](float room, float stepLength) {
        if (stepLength <= 0) return INT32_MAX;
        return std::max(1, static_cast<int>(std::floor((room + 0.001f) / stepLength)));
    };
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        columns = fits(size.x - padding.Horizontal() + spacing.x, step.x);
        rows = fits(size.y - padding.Vertical() + spacing.y, step.y);
    }

    int perLine = 0, countX = 0, countY = 0;
    if (startAxis == Axis::Horizontal) {
        perLine = std::min(columns, n);
        countX = perLine;
        countY = std::clamp(rows, 1, (n + perLine - 1) / perLine);
        if (constraint != Constraint::Flexible) countY = (n + perLine - 1) / perLine;
    } else {
        perLine = std::min(rows, n);
        countY = perLine;
        countX = std::clamp(columns, 1, (n + perLine - 1) / perLine);
        if (constraint != Constraint::Flexible) countX = (n + perLine - 1) / perLine;
    }

    const float requiredW = static_cast<float>(countX) * cellSize.x + static_cast<float>(countX - 1) * spacing.x;
    const float requiredH = static_cast<float>(countY) * cellSize.y + static_cast<float>(countY - 1) * spacing.y;
    // A 320 wide block centred in 400 starts at 80 * 0.5 = 40; a block larger than the room gets a
    // negative share and overhangs.
    const float startX = padding.left + (size.x - padding.Horizontal() - requiredW) * AlignX();
    const float startY = padding.top + (size.y - padding.Vertical() - requiredH) * AlignY();
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        if (fromRight) x = countX - 1 - x;
        if (fromBottom) y = countY - 1 - y;
        Place(children[static_cast<size_t>(i)], startX + step.x * static_cast<float>(x),
              startY + step.y * static_cast<float>(y), cellSize, true);
    }
}

void HorizontalLayoutGroup::Layout() {
    Node* self = GetNode();
    if (!self || !self->HasRect()) return;
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    const Vec2 size = self->RectSize();
    // The empty check above keeps this unsigned subtraction from wrapping.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const Node* c : children) total += c->RectSize().x;
    float x = padding.left + (size.x - padding.Horizontal() - total) * AlignX();
    const float innerH = size.y - padding.Vertical();
    for (Node* c : children) {
        const Vec2 cs = c->RectSize();
        Place(c, x, padding.top + (innerH - cs.y) * AlignY(), cs, false);
        x += cs.x + spacing;
    }
}

}  // namespace eng
