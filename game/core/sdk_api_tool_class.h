#pragma once
// The facade over the host's SDK bridge that the screens call: the simple
// calls forwarded unchanged and the rules every screen shares (when rewarded
// videos are offered, when an interstitial shows, the start-up counters).
#include <string>

#include "game/core/base_singelton.h"
#include "game/core/i_cabkll.h"

class SDKApiToolClass : public BaseSingelton<SDKApiToolClass> {
public:
    bool isShowRewardVideo = false;
    bool loadReward = true;
    iCabkll* _cabkll = nullptr;  // the last requester of a rewarded video; only kept

    // Forwarded to the bridge unchanged.
    static int getLevelWin();
    static bool isIncludeAd();
    static bool isTestModel();
    static bool getSwitchState(const std::string& switchType);
    static void showToast(const std::string& message);
    static void exitGame();
    static void showUserCenter();
    static bool isZeltro();
    static void goToZeltro();
    static void loadInterstitialAd();

    // Starts the bridge (once per process) and runs the start-up counters:
    // NewUserOneLogin up to 2, the first start's day, the daily video count.
    void initAdSDK();
    // Starts a rewarded video at placement `scene`; `cabkll` hears the answer.
    void showRewardedAds(const std::string& scene, iCabkll* cabkll);
    // Rewarded videos are offered: isIncludeAd(), then (only when true) the
    // remote switch "incentive_ad_2".
    bool isShowRewardedAdSwitch();
    // Asks the host whether an interstitial is loaded; when not, asks it to
    // load one and returns its second answer.
    bool isReadyInterstitialAd();
    // Shows an interstitial for `scene` unless ads were removed or none is loaded.
    void showInterstitial(const std::string& scene);

    // Drops `cabkll` from `_cabkll` (its screen is going away), without
    // making the facade if it does not exist.
    static void ForgetRequester(const iCabkll* cabkll) {
        if (instance && instance->_cabkll == cabkll) instance->_cabkll = nullptr;
    }
};
