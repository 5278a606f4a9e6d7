#pragma once
// Small shared helpers: the pop-in with which popups and badges come in, and
// the wide-screen fit that many screens apply to their main panel.
#include "engine/tween/tween.h"

namespace eng {
class Node;
}

class Utils {
public:
    // Screens wider than this (1281 / 720) count as wide; exactly 16:9 does not.
    static constexpr double kWideScreenRatio = 1.7791667;

    // True when the screen's width divided by its height exceeds kWideScreenRatio.
    static bool IsWideScreen();
    // 1, or height x 1280 / (width x 720) on a wide screen: the scale that fits a
    // panel laid out for 1280 x 720 into the visible height.
    static float WideScreenFit();

    // Activates `node`, sets its scale to (0, 0, 1), waits `tt` seconds, grows to
    // 1.1 x `scale` in 0.2 s and settles at `scale` in 0.2 s. The sequence dies
    // with the node. Does nothing for a null node.
    static eng::Sequence popScale(eng::Node* node, float tt, float scale);
};
