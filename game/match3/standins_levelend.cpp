// STAND-INS for what the level end calls before its owners land: the plain-piece
// list of the tools and the win interstitial of the Android bridge. Each block
// is the smallest working definition; delete a block when its real one arrives
// (a merge that brings it makes the block a duplicate).
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/match3/base_box.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_tool.h"

// --- STAND-IN (owner: Android bridge): SDKApiToolClass.getLevelWin and showInterstitial ----------
// No win interstitial until the bridge's ad rules land.
int SDKApiToolClass::getLevelWin() {
    return INT_MAX;
}
void SDKApiToolClass::showInterstitial(const std::string& placement) {
    eng::LogDebug("interstitial \"" + placement + "\" not shown: no ads in this build");
}
