#pragma once
// A stand-in first scene until the start-up scenes and the UI toolkit land:
// a few pieces of the board art over the level backdrop, animated by tweens,
// and a "Play" plate with Chinese text. Taps make a piece hop; the back key
// (Escape) toggles a tutorial-style dim with a hole around the plate.
#include "engine/render/draw_list.h"

inline constexpr const char* kDemoSceneName = "Demo";

// Registers the scene "Demo" with the current app.
void RegisterDemoScene();

// The demo's frame, for the frame loop's draw-list source. Nothing when the
// demo is not loaded.
void AppendDemoDrawList(eng::DrawList& list);
