#include "game/core/save_manager.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/files.h"
#include "game/core/life_mgr.h"
#include "game/core/save_format.h"

namespace {

// Save files are a few kilobytes; anything far larger is not one of ours.
constexpr size_t kMaxSaveFileBytes = 16u * 1024u * 1024u;

int64_t Now() {
    return eng::Clock().TimeStamp();
}

}  // namespace

std::string SaveManager::SaveFilePath() {
    return eng::PersistentDataPath() + savePath;
}

::SaveData& SaveManager::SaveData() {
    if (!saveData) LoadGameData();
    return *saveData;
}

void SaveManager::LoadGameData() {
    if (saveData) return;
    const std::string path = SaveFilePath();
    std::string error;
    // Any failure, running out of memory included, ends in one of the paths
    // below: never in an exception that would stop the game at every start.
    try {
        eng::ReadFault fault = eng::ReadFault::None;
        if (auto bytes = eng::ReadAllBytes(path, &error, kMaxSaveFileBytes, &fault)) {
            SaveDecodeResult decoded = DecodeSaveData(*bytes);
            if (decoded.data) {
                for (const auto& w : decoded.warnings) eng::LogWarning("save file: " + w);
                saveData = std::move(decoded.data);
                return;
            }
            error = path + " is not a save record: " + decoded.error;
        } else if (fault == eng::ReadFault::Missing) {
            InitFirstGameData();
            return;
        } else if (fault != eng::ReadFault::TooLarge) {
            // Nothing is known about the content: the file may be a good save
            // that could not be read this time. It stays where it is, and this
            // session does not write over it.
            eng::LogError(
                "cannot read the save file, which is left as it is; progress of this session will not be "
                "saved: " +
                error);
            fileLeftAlone_ = true;
            InitFirstGameData();
            return;
        }
    } catch (const std::exception& e) {
        error = path + " could not be loaded: " + e.what();
    }
    eng::LogError("cannot load the save file: " + error);
    MoveUnreadableFileAside(path);
    InitFirstGameData();
}

void SaveManager::MoveUnreadableFileAside(const std::string& path) {
    std::string error;
    if (auto aside = eng::MoveAside(path, &error)) {
        eng::LogWarning("the unreadable save file is kept as " + *aside + "; starting with a new record");
        return;
    }
    eng::LogError("cannot keep the unreadable save file aside: " + error);
}

void SaveManager::InitFirstGameData() {
    ::SaveData fresh = NewPlayerSaveData(Now());
    if (saveData) {
        *saveData = std::move(fresh);  // keep the record's address for screens holding its parts
    } else {
        saveData = std::make_unique<::SaveData>(std::move(fresh));
    }
}

void SaveManager::SaveGameData() {
    if (!saveData) {
        eng::LogWarning("save skipped: no record is loaded");
        return;
    }
    if (fileLeftAlone_) {
        eng::LogError("save skipped: the save file could not be read at start-up and is not replaced unseen");
        return;
    }
    const std::string path = SaveFilePath();
    std::string error;
    try {
        const std::vector<uint8_t> bytes = EncodeSaveData(*saveData);
        if (eng::WriteAllBytes(path, bytes, &error)) {
            eng::LogDebug("Save Successful!");
            return;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    eng::LogError("save failed: " + error);
}

void SaveManager::UseOneLife() {
    SingleData& single = GetSingleData();
    if (single.unlimitOpen) return;
    WalletData& wallet = GetWalletData();
    if (wallet.energy == LifeMgr::Max_Life) single.lastTime = Now();
    wallet.energy -= 1;
}

void SaveManager::SetUnlimit(int num) {
    SingleData& single = GetSingleData();
    const int64_t now = Now();
    if (!single.unlimitOpen) {
        single.unlimitOpen = true;
        single.unlimitTime = now;
    } else if (single.unlimitTime + single.unlimitNum <= now) {
        // The period has run out but nothing has ended it yet (the lives
        // counter only does so on the main screen): a new grant starts afresh
        // instead of lengthening a period that lies in the past.
        single.unlimitTime = now;
        single.unlimitNum = 0;
    }
    single.unlimitNum += num;
}

void SaveManager::ResetUnlimit() {
    SingleData& single = GetSingleData();
    single.unlimitOpen = false;
    single.unlimitNum = 0;
}

bool SaveManager::IsFullLife() {
    if (GetSingleData().unlimitOpen) return true;
    return GetWalletData().energy == LifeMgr::Max_Life;
}

bool SaveManager::IsNoEnoughLife() {
    if (GetSingleData().unlimitOpen) return false;
    return GetWalletData().energy <= 0;
}

void SaveManager::ResetPassStatus() {
    SingleData& single = GetSingleData();
    single.passLv = 0;
    single.passExp = 0;
    single.buyGoldPass = false;
    single.passFreeClaimList = {};
    single.passGoldClaimList = {};
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused && saveData) SaveGameData();
}
