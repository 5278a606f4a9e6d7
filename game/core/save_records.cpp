/*
 * Builds the starting record: sets the wallet and the life timer, leaving everything else at its
 * member defaults.
 */
#include "game/core/save_records.h"

SaveData NewPlayerSaveData(int64_t now) {
    SaveData d;
    d.walletData.gold = 500;
    d.walletData.diamond = 0;
    d.walletData.energy = 5;
    d.walletData.gameLevel = 1;
    d.walletData.toolNums.assign(WalletData::kToolCount, 3);
    d.walletData.removeAds = false;
    d.singleData.lastTime = now;
    return d;
}
