#pragma once
// The payload of ON_BUY_STEP: which frontier step was just bought. Not saved.
#include <string>

struct BuyData {
    int index = 0;  // the bought step's frontier index when Buy was tapped
    int count = 0;  // its number of variants
    float width = 0;
    float height = 0;
    // The bought step's name: the room finds the step by it, so a frontier that
    // changed since the bubble was made cannot hand the chooser another step.
    std::string stepName;
};
