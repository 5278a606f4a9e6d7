#include "game/core/sdk_api_tool_class.h"

#include "game/core/sdk_bridge.h"

bool SDKApiToolClass::isIncludeAd() {
    return eng::TheHost().CallBool(SdkBridgeObject(), "isIncludeAd");
}

bool SDKApiToolClass::getSwitchState(const std::string& switchType) {
    return eng::TheHost().CallBool(SdkBridgeObject(), "getSwitchState", {switchType});
}

void SDKApiToolClass::loadInterstitialAd() {
    eng::TheHost().Call(SdkBridgeObject(), "loadInterstitialAd");
}

bool SDKApiToolClass::isShowRewardedAdSwitch() {
    return isIncludeAd() && getSwitchState("incentive_ad_2");
}

bool SDKApiToolClass::isReadyInterstitialAd() {
    eng::Host& host = eng::TheHost();
    if (host.CallBool(SdkBridgeObject(), "isReadyInterstitialAd")) return true;
    loadInterstitialAd();
    return host.CallBool(SdkBridgeObject(), "isReadyInterstitialAd");
}
