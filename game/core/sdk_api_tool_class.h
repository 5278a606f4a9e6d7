#pragma once
// The facade over the host's SDK bridge that the screens call.
//
// First version: the switch and interstitial rules the level scene needs,
// asked of the host directly. Rewarded videos, interstitial display, toasts
// and the rest come with the Android bridge.
#include <string>

#include "game/core/base_singelton.h"

// A screen that asks for a rewarded video. The answer comes in a later frame:
// onCompleteCallBack when the reward was earned, onCloseCallBack when the
// video was closed without it.
class iCabkll {
public:
    virtual ~iCabkll() = default;
    virtual void onCloseCallBack() = 0;
    virtual void onCompleteCallBack() = 0;
};

class SDKApiToolClass : public BaseSingelton<SDKApiToolClass> {
public:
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
    // Starts a rewarded video for placement `scene`; `cabkll` gets the answer
    // unless another request replaces it first or it is gone by then.
    void showRewardedAds(const std::string& scene, iCabkll* cabkll);
};
