// STAND-INS for what the start, lose and revive popups call before its owners
// land. Each block is the smallest working definition; delete a block when its
// real one arrives (a merge that brings it makes the block a duplicate).
#include "engine/host/host.h"
#include "game/core/i_cabkll.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_bridge.h"

// --- STAND-IN (owner: bridge): iCabkll and SDKApiToolClass.showRewardedAds ------------------------
// The request reaches the host; nothing here delivers its answer, so a screen
// that asks for a video must stay usable when none comes.
iCabkll::~iCabkll() {
    SDKApiToolClass::ForgetRequester(this);
}

void SDKApiToolClass::showRewardedAds(const std::string& scene, iCabkll* cabkll) {
    _cabkll = cabkll;
    eng::TheHost().Call(SdkBridgeObject(), "showRewardVideoAd", {scene});
}

// --- STAND-IN (owner: lives): where a diamond shortfall sends the player ---------------------------
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "game/economy/diamond_shortfall.h"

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

void OpenShopLayer(eng::Node* parent) {
    if (!eng::InstantiatePrefab("Prefabs/ShopLayer", parent)) eng::LogWarning("no shop (\"Prefabs/ShopLayer\")");
}

void OpenVideoCoin(eng::Node* parent) {
    if (!eng::InstantiatePrefab("Prefabs/VideoCoin", parent)) eng::LogWarning("no video offer (\"Prefabs/VideoCoin\")");
}
