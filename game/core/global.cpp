/*
 * Repeats the initializers of the struct's mutable values, so the two must change together.
 */
#include "game/core/global.h"

void Global::Reset() {
    curLevel = 1;
    playNext = false;
    freeBoosts = false;
    bringBoosts = {};
    freeCosts = {};
    isSdkInit = false;
    OpenPassSwitch = false;
    netDayOfYear = 0;
    difficulty = 0;
}
