#pragma once
// One touch cell of the board: a copy of the controller's cell template laid
// over every cell of the W x H rectangle, knowing which cell it is. A press
// uses the selected tool there or counts towards a double tap that fires a
// special; a drag of more than 4 screen pixels asks to swap the cell's piece
// with its neighbour in the drag's direction. Everything waits on the level
// controller's input gate.
#include "engine/base/vec.h"
#include "engine/prefab/prefab_component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/match3/match3_types.h"

class BaseBox;
class GameControl;

class Board : public eng::PrefabComponent<Board>,
              public eng::IPointerDownHandler,
              public eng::IDragHandler,
              public eng::IEndDragHandler {
public:
    int row = 0;  // the cell's x
    int col = 0;  // the cell's y

    bool MoveTouch = true;   // this press may still start a swap
    eng::Vec2 BeginPoint;    // the press position, screen pixels
    bool m_dbClick = false;  // a first tap on this cell's special was made less than 0.5 s ago

    // A drag must move more than this many screen pixels along an axis.
    static constexpr float kDragPixels = 4;
    static constexpr float kDoubleTapSeconds = 0.5f;

    static void Register();

    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;
    void OnPointerDown(const eng::PointerEventData& e) override;
    // The board applies its own 4-pixel rule: drags start with the first move.
    bool UseDragThreshold() const override { return false; }

    // Whether this press is the second tap on a special within 0.5 s; a first
    // tap opens the window.
    bool IsDbClick();
    void DoDbClick();

    // The direction of a drag by (dx, dy) screen pixels, y upward; false while
    // it is 4 pixels or less along both axes.
    static bool DragDirection(eng::Vec2 upward, Direction* direction);
};

// A piece is held when it is a stone or carries ice or rubber; held pieces take no drag.
bool IsHeldPiece(const BaseBox* box);
// A cell is covered when a bubble cover or a cage stands on it.
bool IsCoveredCell(const GameControl& gc, int x, int y);
