// Stand-ins for what the win popup needs of other areas this round.
#include "engine/base/log.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_bridge.h"

// STAND-IN (owner: bridge): asks the host for the video; the host's answer is
// not routed back to the requester yet.
void SDKApiToolClass::showRewardedAds(const std::string& scene, iCabkll* cabkll) {
    (void)cabkll;
    eng::LogDebug("rewarded video \"" + eng::EscapeForLog(scene) + "\" asked (stand-in: no answer is routed back)");
    eng::TheHost().Call(SdkBridgeObject(), "showRewardVideoAd", {scene});
}
