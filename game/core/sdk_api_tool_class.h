#pragma once
// The facade over the host's SDK bridge that the screens call.
//
// First version: the switch and interstitial rules the level scene needs,
// asked of the host directly. Rewarded videos, interstitial display, toasts
// and the rest come with the Android bridge.
#include <string>

#include "game/core/base_singelton.h"
#include "game/core/i_cabkll.h"

class SDKApiToolClass : public BaseSingelton<SDKApiToolClass> {
public:
    iCabkll* _cabkll = nullptr;  // the last requester of a rewarded video; only kept

    // Forwarded to the bridge unchanged.
    static bool isIncludeAd();
    static bool getSwitchState(const std::string& switchType);
    static void loadInterstitialAd();

    // Rewarded videos are offered: isIncludeAd(), then (only when true) the
    // remote switch "incentive_ad_2".
    bool isShowRewardedAdSwitch();
    // Asks the host whether an interstitial is loaded; when not, asks it to
    // load one and returns its second answer.
    bool isReadyInterstitialAd();
    // The level from which a won level shows an interstitial.
    int getLevelWin();
    // Asks the host to show an interstitial for `placement`.
    void showInterstitial(const std::string& placement);
    // Starts a rewarded video at placement `scene`; `cabkll` hears the answer.
    void showRewardedAds(const std::string& scene, iCabkll* cabkll);

    // Drops `cabkll` from `_cabkll` (its screen is going away), without
    // making the facade if it does not exist.
    static void ForgetRequester(const iCabkll* cabkll) {
        if (instance && instance->_cabkll == cabkll) instance->_cabkll = nullptr;
    }
};
