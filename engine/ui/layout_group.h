#pragma once
// Layout groups place their node's children inside its rect: the active
// rect children not being destroyed, in sibling order. A child's anchors go
// to the parent's upper-left corner and its anchored position is set so its
// rect lands in its slot; children's scales do not change where they go.
// Layout happens when the group is enabled and again every frame (late
// update), or at once through Layout().
#include <cstdint>
#include <vector>

#include "engine/base/vec.h"
#include "engine/scene/component.h"

namespace eng {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

enum class ChildAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    virtual void Layout() = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    std::vector<Node*> LayoutChildren() const;
    float AlignX() const;  // 0 left, 0.5 centre, 1 right
    float AlignY() const;  // 0 top, 0.5 middle, 1 bottom
    // Puts the child's rect with its upper-left corner at (left, top) below
    // and right of the parent's upper-left corner; sets its size when asked.
    static void Place(Node* child, float left, float top, Vec2 size, bool setSize);

    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : uint8_t { Horizontal, Vertical };
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;             // fill rows first (Horizontal) or columns first
    Constraint constraint = Constraint::Flexible;  // Flexible: as many cells a row as the width holds
    int constraintCount = 2;

    void Layout() override;
};

// Children side by side from the left, each keeping its own size.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    float spacing = 0;

    void Layout() override;
};

}  // namespace eng
