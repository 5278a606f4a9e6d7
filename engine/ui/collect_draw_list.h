#pragma once
// The frame's draw list from the loaded scenes: every enabled graphic
// (images, texts, dim layers) of every active node, in the UI's draw order
// (ui_walk.h), with canvas groups' alphas multiplied in and rect masks'
// clips set. Graphics that would draw nothing (alpha 0, empty text, a fill
// of 0) add no command. Run it after the frame's Tick.
#include "engine/render/draw_list.h"

namespace eng {

void CollectDrawList(DrawList& out);

}  // namespace eng
