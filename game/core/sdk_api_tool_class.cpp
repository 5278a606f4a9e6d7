/*
 * Passes the screens' requests on to SDKInterFaceTool and adds the few rules that depend on the
 * save record. Most methods forward one call unchanged. Start-up also updates the new-user
 * counters and the daily video count, and showing an interstitial first checks whether the player
 * has ads removed.
 */
#include "game/core/sdk_api_tool_class.h"

#include "engine/base/clock.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_inter_face_tool.h"

int SDKApiToolClass::getLevelWin() {
    return SDKInterFaceTool::getLevelWin();
}
bool SDKApiToolClass::isIncludeAd() {
    return SDKInterFaceTool::isIncludeAd();
}
bool SDKApiToolClass::isTestModel() {
    return SDKInterFaceTool::isTestModel();
}
bool SDKApiToolClass::getSwitchState(const std::string& switchType) {
    return SDKInterFaceTool::getSwitchState(switchType);
}
void SDKApiToolClass::showToast(const std::string& message) {
    SDKInterFaceTool::showToast(message);
}
void SDKApiToolClass::exitGame() {
    SDKInterFaceTool::exitGame();
}
void SDKApiToolClass::showUserCenter() {
    SDKInterFaceTool::showUserCenter();
}
bool SDKApiToolClass::isZeltro() {
    return SDKInterFaceTool::isZeltro();
}
void SDKApiToolClass::goToZeltro() {
    SDKInterFaceTool::goToZeltro();
}
void SDKApiToolClass::loadInterstitialAd() {
    SDKInterFaceTool::loadInterstitialAd();
}

void SDKApiToolClass::initAdSDK() {
    SDKInterFaceTool::Initialize();
    SaveManager& saves = SaveManager::Instance();
    // This loads the save file if no record is in memory yet. The reference points into that
    // record, so the saves below write what is changed through it.
    SingleData& single = saves.GetSingleData();
    // 1 through the first run, 2 from the second run on.
    if (single.NewUserOneLogin <= 1) {
        single.NewUserOneLogin += 1;
        saves.SaveGameData();
    }
    const int today = eng::Clock().DayOfYear();
    // Zero means no day is stored yet, so the day of the first run is kept and later runs leave it
    // alone.
    if (single.isNewUser == 0) {
        single.isNewUser = today;
        saves.SaveGameData();
    }
    // The next save of any screen writes the reset.
    if (single.videoDay != today) single.videoNum = 0;
}

void SDKApiToolClass::showRewardedAds(const std::string& scene, iCabkll* cabkll) {
    // A new request replaces the previous requester. The pointer is not owned here.
    _cabkll = cabkll;
    SDKInterFaceTool::showRewardVideoAd(scene, cabkll);
}

bool SDKApiToolClass::isShowRewardedAdSwitch() {
    return isIncludeAd() && getSwitchState("incentive_ad_2");
}

bool SDKApiToolClass::isReadyInterstitialAd() {
    if (SDKInterFaceTool::isReadyInterstitialAd()) return true;
    loadInterstitialAd();
    return SDKInterFaceTool::isReadyInterstitialAd();
}

void SDKApiToolClass::showInterstitial(const std::string& scene) {
    if (SaveManager::Instance().GetWalletData().removeAds) return;
    // Asks the bridge directly, so nothing is loaded when no interstitial is ready: the call then
    // simply shows nothing.
    if (SDKInterFaceTool::isReadyInterstitialAd()) SDKInterFaceTool::showInterstitialAd(scene);
}
