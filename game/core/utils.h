#pragma once
// Small shared helpers: the pop-in and pop-out with which popups and their
// parts come and go, two image fades, the wide-screen fit that many screens
// apply to their main panel, the day of the year read once per run, the
// difficulty of the level on offer and the screen capture used for sharing.
//
// Every animation here is a tween tied to the object it changes, so it dies
// silently with that object.
#include <string>

#include "engine/tween/tween.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

// Where the capture was written and the centred 2:1 part of it (in pixels,
// from the lower left corner) that the share picture shows.
struct Screenshot {
    bool ok = false;   // false when no frame could be written
    std::string file;  // "<persistent data folder>/Screenshot.png"
    int x = 0, y = 0, width = 0, height = 0;
};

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
    // 1.1 x `scale` in 0.2 s and settles at `scale` in 0.2 s. Does nothing for a
    // null node.
    static eng::Sequence popScale(eng::Node* node, float tt, float scale);
    // Waits `tt` seconds, grows to 1.1 in 0.2 s and shrinks to (0, 0, 1) in
    // 0.2 s. The node stays active: its owner destroys or reuses it.
    static eng::Sequence hideScale(eng::Node* node, float tt);
    // Shows the image's object and makes the image transparent white, then
    // after `tt` fades it in over 0.3 s.
    static eng::Tween popTrans(eng::Image* iamge, float tt);
    // After `tt`, fades the image on `iamge` out over `fadeTime`. A node without
    // an image gets a log line and no tween.
    static eng::Tween hideTrans(eng::Node* iamge, float fadeTime, float tt);

    // The day of the year (1 to 366), read from the clock the first time it is
    // asked and kept for the run, so a run that passes midnight keeps its day.
    static int GetNetDateTime();

    // Global::difficulty := the difficulty of the level file of Global::curLevel.
    // A missing or rejected file counts as normal (0), with a log line.
    static void SetDifficulty();

    // Writes the last drawn frame to "<persistent data folder>/Screenshot.png"
    // (call it between frames, once everything is drawn) and returns where the
    // centred 2:1 part lies in it.
    static Screenshot CaptureScreenshot();
    // The centred 2:1 part of a `width` x `height` capture: 2 x height wide on a
    // screen wider than 2:1, else width wide and width / 2 high.
    static Screenshot CentredTwoToOne(int width, int height);
};
