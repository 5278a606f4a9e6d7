/*
 * Reads the switches once and uses that one result both to open a popup and to report it, so the
 * returned target matches what was requested under `parent`.
 */
#include "game/economy/diamond_shortfall.h"

#include "game/core/sdk_api_tool_class.h"

ShortfallTarget DiamondShortfallTarget() {
    if (SDKApiToolClass::getSwitchState("pay_estimate")) return ShortfallTarget::Shop;
    if (SDKApiToolClass::Instance().isShowRewardedAdSwitch()) return ShortfallTarget::VideoCoin;
    return ShortfallTarget::None;
}

ShortfallTarget OpenDiamondShortfall(eng::Node* parent) {
    const ShortfallTarget target = DiamondShortfallTarget();
    if (target == ShortfallTarget::Shop) OpenShopLayer(parent);
    if (target == ShortfallTarget::VideoCoin) OpenVideoCoin(parent);
    return target;
}
