#pragma once
// The host's SDK bridge as the game sees it: the hidden, kept object
// "SDKInterFaceTool" that receives the host's two rewarded-video messages, one
// static wrapper per bridge call, and the single pending rewarded video.
//
// A rewarded video puts the waiting panel "Prefabs/buyLoad" under "Canvas",
// keeps its requester and asks the host; the host later answers with exactly
// one message. A second request while one is pending replaces the requester
// (which then hears nothing) and the panel (the earlier one is removed). A
// requester whose screen was closed meanwhile gets nothing, but the panel
// still goes and the first-day video is still counted. The panel also goes
// on its own after kLoadPanelTimeout seconds without an answer, so a host
// that never answers cannot lock the screen; the request stays pending and a
// late answer is still delivered.
#include <string>

#include "engine/host/host.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/i_cabkll.h"

namespace eng {
class Node;
struct HostMessage;
}  // namespace eng

class SDKInterFaceTool : public eng::Cloneable<SDKInterFaceTool> {
public:
    static constexpr const char* kObjectName = "SDKInterFaceTool";
    static constexpr const char* kLoadPanelPrefab = "Prefabs/buyLoad";
    static constexpr float kLoadPanelTimeout = 60.0f;  // unscaled seconds

    static inline eng::Handle<SDKInterFaceTool> instance;
    static inline eng::HostObject sdkInterFaceTool;
    static inline iCabkll* _cabkll = nullptr;
    static inline eng::Handle<eng::Node> LoadPanel;

    // Makes the hidden object and the host's bridge object once, and starts
    // the host's SDK (initSDK). Every call points the current host's
    // messages at the handlers here.
    static void Initialize();

    // Starts a rewarded video for `cabkll` at placement `scene`.
    static void showRewardVideoAd(const std::string& scene, iCabkll* cabkll);

    // The host's messages.
    static void onCloseCallBack();
    static void onCompleteCallBack();
    // Hands a host message to its handler; false when nothing here handles it.
    static bool DeliverHostMessage(const eng::HostMessage& message);

    // Bridge calls, each forwarded unchanged.
    static bool isReadyInterstitialAd();
    static void loadInterstitialAd();
    static void showInterstitialAd(const std::string& scene);
    static int getLevelWin();
    static bool isIncludeAd();
    static bool getSwitchState(const std::string& switchType);
    static bool isTestModel();
    static void showToast(const std::string& message);
    static void exitGame();
    static void showUserCenter();
    static bool isZeltro();
    static void goToZeltro();
    static void UmEvent(const std::string& eventName);
    static void UMStartLevel(const std::string& level);
    static void UMFinishLevel(const std::string& level);
    static void UMFailLevel(const std::string& level);
    static void onUnlockLevel(const std::string& level);

    // Forgets `cabkll` if it is the pending requester (its screen is going away).
    static void ForgetRequester(const iCabkll* cabkll);
    // Back to "no bridge, nothing pending", as at process start. Tests only.
    static void ResetForTests();

    static void Register();

protected:
    void Awake() override;
    void Update() override;

private:
    // The answered request: its requester while it still lives, and its panel.
    struct Answered {
        iCabkll* cabkll = nullptr;
        eng::Handle<eng::Node> panel;
    };
    // Empties the pending slots first, so that a requester asking for another
    // video from inside its callback keeps that new request.
    static Answered TakePending();

    // A video is pending; its requester (`_cabkll`) may have gone meanwhile.
    static inline bool videoPending_ = false;
    float panelWait_ = 0;  // unscaled seconds the current panel has been up
};
