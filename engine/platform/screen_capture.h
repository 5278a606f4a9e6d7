#pragma once
// The screen as game code sees it for captures: the renderer that drew the
// last frame (the window, or the headless software canvas). Front ends
// register theirs; game code writes the last frame to a PNG file without
// knowing which front end runs.
#include <functional>
#include <string>

#include "engine/render/draw_list.h"

namespace eng {

// nullptr when the front end goes away. `drawPending`, when given, is run
// before a capture: a loop that draws on demand draws the frame then.
void SetActiveRenderer(Renderer* renderer, std::function<void()> drawPending = {});
Renderer* ActiveRenderer();

// Writes the last rendered frame to `pngPath`. False, with a log line, when
// no renderer is active or the renderer cannot write the file. Call it
// between frames (after everything of the frame has been drawn).
bool CaptureScreenToPng(const std::string& pngPath);

}  // namespace eng
