#pragma once
// Something the UI draws: the base of Image, Text and DimLayer. A graphic
// has a colour (its alpha fades it) and, when `raycastTarget` is on, catches
// pointer events over its rect; the events then go to the nearest handler
// on its node or above (event_system.h). A graphic with alpha 0 still
// catches pointers: an invisible touch target is a clear Image.
#include "engine/base/color.h"
#include "engine/render/draw_list.h"
#include "engine/scene/clone.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_walk.h"

namespace eng {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Appends this graphic's commands; `state` carries the groups' alpha and the clip.
    virtual void AppendDraw(const UiState& state, DrawList& out) const = 0;
    // True when a pointer at this world point hits the graphic (the rect by default).
    virtual bool HitTest(Vec3 world) const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace eng
