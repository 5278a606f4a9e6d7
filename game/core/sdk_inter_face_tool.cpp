/*
 * Runs the single rewarded-video request through static slots: showRewardVideoAd fills the
 * requester, the pending flag and the panel handle, and a host message routed by
 * DeliverHostMessage drains them through TakePending before the requester is called. Initialize
 * has to run first, because it wires the messages to this class and makes the component whose
 * Update times the panel out. The remaining bridge wrappers pass their arguments on and keep no
 * state.
 */
#include "game/core/sdk_inter_face_tool.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/host/host_message_queue.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "game/core/analytics_sdk.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_bridge.h"

namespace {

eng::Host& Bridge() {
    return eng::TheHost();
}

// The requester, if its screen still stands: a screen that was closed in
// this frame is not freed yet but must not be granted anything.
iCabkll* LiveRequester(iCabkll* cabkll) {
    if (!cabkll) return nullptr;
    // The cast finds out whether the requester is also an engine component. One that is not has no
    // node to check and is passed through as live.
    if (auto* component = dynamic_cast<eng::Component*>(cabkll)) {
        if (component->DestroyRequested()) return nullptr;
        // Destroying a whole node need not mark its component, so the node is asked as well.
        if (component->GetNode() && component->GetNode()->IsDestroying()) return nullptr;
    }
    return cabkll;
}

void RemovePanel(eng::Handle<eng::Node> panel) {
    // A handle whose node is already gone yields null, so removing a panel twice, or one that was
    // never made, does nothing.
    if (eng::Node* node = panel.Get()) eng::Destroy(node);
}

// A video completed on the day of the first start counts towards the
// first-day funnel; the first five each send their own event.
void CountFirstDayVideo() {
    SingleData& single = SaveManager::Instance().GetSingleData();
    // isNewUser is compared as a day of the year; on any other day neither the count nor the save
    // is touched.
    if (single.isNewUser != eng::Clock().DayOfYear()) return;
    single.NewUserRewardNumber += 1;
    // The count is saved even past five, where only the event stops: a third video sends
    // "event_3", a sixth is stored as 6 and sends nothing.
    SaveManager::Instance().SaveGameData();
    if (single.NewUserRewardNumber >= 1 && single.NewUserRewardNumber <= 5)
        AnalyticsSdk::Event("event_" + std::to_string(single.NewUserRewardNumber));
}

}  // namespace

void SDKInterFaceTool::Initialize() {
    // Stands before the early return, since a repeated call must still wire up a host that
    // replaced the first one.
    Bridge().Messages().SetDelivery(&SDKInterFaceTool::DeliverHostMessage);
    if (instance) return;
    eng::Node* node = eng::Node::Create(kObjectName);
    instance = node->AddComponent<SDKInterFaceTool>();
    sdkInterFaceTool = SdkBridgeObject();
    Bridge().Call(sdkInterFaceTool, "initSDK");
}

void SDKInterFaceTool::Awake() {
    // A scene change would otherwise take the node away, and with it the Update that times the
    // panel.
    eng::DontDestroyOnLoad(GetNode());
}

void SDKInterFaceTool::showRewardVideoAd(const std::string& scene, iCabkll* cabkll) {
    // A replaced request keeps no panel of its own: it would cover the screen for good.
    RemovePanel(LoadPanel);
    // Cleared at once, so that without a canvas the handle does not go on naming the panel just
    // removed.
    LoadPanel = nullptr;
    if (eng::Node* canvas = eng::Node::FindGlobal("Canvas")) {
        LoadPanel = eng::InstantiatePrefab(kLoadPanelPrefab, canvas);
    } else {
        // The request goes on without a panel; only the visual cover is lost.
        eng::LogWarning("rewarded video \"" + eng::EscapeForLog(scene) + "\": no \"Canvas\" for the waiting panel");
    }
    // The wait starts again for the new panel. Without this, a request made 50 seconds into an
    // earlier one would lose its panel after 10 seconds.
    if (SDKInterFaceTool* tool = instance.Get()) tool->panelWait_ = 0;
    // The requester and the flag are stored before the host is called, so that an answer arriving
    // during the call already finds them.
    _cabkll = cabkll;
    videoPending_ = true;
    Bridge().Call(SdkBridgeObject(), "showRewardVideoAd", {scene});
}

SDKInterFaceTool::Answered SDKInterFaceTool::TakePending() {
    // Whether the requester still lives is judged now, at the time of the answer. The panel is
    // handed over either way, and the caller has to remove it.
    Answered answered{LiveRequester(_cabkll), LoadPanel};
    _cabkll = nullptr;
    videoPending_ = false;
    LoadPanel = nullptr;
    return answered;
}

void SDKInterFaceTool::onCompleteCallBack() {
    // A repeated or stray message finds the flag down and stops here, so a video is rewarded and
    // counted once. The flag is tested and not the requester, because a pending video may have
    // lost its requester.
    if (!videoPending_) return;
    const Answered answered = TakePending();
    RemovePanel(answered.panel);
    if (answered.cabkll) {
        answered.cabkll->onCompleteCallBack();
    } else {
        eng::Log("rewarded video completed after its screen was closed: no reward");
    }
    CountFirstDayVideo();
}

void SDKInterFaceTool::onCloseCallBack() {
    if (!videoPending_) return;
    const Answered answered = TakePending();
    if (answered.cabkll) answered.cabkll->onCloseCallBack();
    // This is the answered request's own panel, so removing it after the callback leaves alone the
    // panel of a new request made from inside that callback.
    RemovePanel(answered.panel);
}

bool SDKInterFaceTool::DeliverHostMessage(const eng::HostMessage& message) {
    // Only these two names are ever dispatched; the host cannot reach anything else.
    if (message.object != kObjectName) return false;
    if (message.method == "onCompleteCallBack") {
        onCompleteCallBack();
        return true;
    }
    if (message.method == "onCloseCallBack") {
        onCloseCallBack();
        return true;
    }
    return false;
}

void SDKInterFaceTool::Update() {
    // Without a panel there is nothing to time, and the counter is held at 0 for the next one.
    if (!LoadPanel) {
        panelWait_ = 0;
        return;
    }
    // Unscaled time goes on while the game's time scale is 0, so the panel also times out in a
    // paused game.
    panelWait_ += eng::Time::unscaledDeltaTime();
    if (panelWait_ < kLoadPanelTimeout) return;
    eng::LogWarning("rewarded video: no answer from the host, waiting panel removed");
    RemovePanel(LoadPanel);
    LoadPanel = nullptr;
    panelWait_ = 0;
}

void SDKInterFaceTool::ForgetRequester(const iCabkll* cabkll) {
    // The comparison protects a newer requester when a replaced one goes away later. videoPending_
    // stays set, so the answer still removes the panel and is counted.
    if (_cabkll == cabkll) _cabkll = nullptr;
}

void SDKInterFaceTool::ResetForTests() {
    // With this handle empty, the next Initialize makes a new node and calls initSDK again.
    instance = nullptr;
    sdkInterFaceTool = {};
    _cabkll = nullptr;
    videoPending_ = false;
    LoadPanel = nullptr;
}

// --- forwarded bridge calls ---------------------------------------------------------------------

bool SDKInterFaceTool::isReadyInterstitialAd() {
    // Like the other wrappers below, this asks SdkBridgeObject for the object on each call, so it
    // follows a replaced host; the stored sdkInterFaceTool is not used.
    return Bridge().CallBool(SdkBridgeObject(), "isReadyInterstitialAd");
}
void SDKInterFaceTool::loadInterstitialAd() {
    Bridge().Call(SdkBridgeObject(), "loadInterstitialAd");
}
void SDKInterFaceTool::showInterstitialAd(const std::string& scene) {
    // Unlike a rewarded video, this records no requester and no pending state.
    Bridge().Call(SdkBridgeObject(), "showInterstitialAd", {scene});
}
int SDKInterFaceTool::getLevelWin() {
    return Bridge().CallInt(SdkBridgeObject(), "getLevelWin");
}
bool SDKInterFaceTool::isIncludeAd() {
    return Bridge().CallBool(SdkBridgeObject(), "isIncludeAd");
}
bool SDKInterFaceTool::getSwitchState(const std::string& switchType) {
    return Bridge().CallBool(SdkBridgeObject(), "getSwitchState", {switchType});
}
bool SDKInterFaceTool::isTestModel() {
    return Bridge().CallBool(SdkBridgeObject(), "isTestModel");
}
void SDKInterFaceTool::showToast(const std::string& message) {
    Bridge().Call(SdkBridgeObject(), "showToast", {message});
}
void SDKInterFaceTool::exitGame() {
    Bridge().Call(SdkBridgeObject(), "exitGame");
}
void SDKInterFaceTool::showUserCenter() {
    Bridge().Call(SdkBridgeObject(), "showUserCenter");
}
bool SDKInterFaceTool::isZeltro() {
    return Bridge().CallBool(SdkBridgeObject(), "isZeltro");
}
void SDKInterFaceTool::goToZeltro() {
    Bridge().Call(SdkBridgeObject(), "goToZeltro");
}
void SDKInterFaceTool::UmEvent(const std::string& eventName) {
    Bridge().Call(SdkBridgeObject(), "UmEvent", {eventName});
}
void SDKInterFaceTool::UMStartLevel(const std::string& level) {
    Bridge().Call(SdkBridgeObject(), "UMStartLevel", {level});
}
void SDKInterFaceTool::UMFinishLevel(const std::string& level) {
    Bridge().Call(SdkBridgeObject(), "UMFinishLevel", {level});
}
void SDKInterFaceTool::UMFailLevel(const std::string& level) {
    Bridge().Call(SdkBridgeObject(), "UMFailLevel", {level});
}
void SDKInterFaceTool::onUnlockLevel(const std::string& level) {
    Bridge().Call(SdkBridgeObject(), "onUnlockLevel", {level});
}

void SDKInterFaceTool::Register() {
    eng::RegisterComponent<SDKInterFaceTool>("SDKInterFaceTool");
}
