#include "game/core/save_manager.h"

#include <cstdio>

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

std::string Stamp() {
    const eng::LocalDateTime t = eng::Clock().Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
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
    if (!eng::FileExists(path)) {
        InitFirstGameData();
        return;
    }
    std::string error;
    if (auto bytes = eng::ReadAllBytes(path, &error, kMaxSaveFileBytes)) {
        SaveDecodeResult decoded = DecodeSaveData(*bytes);
        if (decoded.data) {
            for (const auto& w : decoded.warnings) eng::LogWarning("save file: " + w);
            saveData = std::move(decoded.data);
            return;
        }
        error = path + " is not a save record: " + decoded.error;
    }
    eng::LogError("cannot load the save file: " + error);
    MoveUnreadableFileAside(path);
    InitFirstGameData();
}

void SaveManager::MoveUnreadableFileAside(const std::string& path) {
    const std::string base = path + "." + Stamp() + ".bad";
    std::string error;
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = n == 1 ? base : base + "." + std::to_string(n);
        if (eng::FileExists(aside)) continue;
        if (eng::MoveFile(path, aside, &error)) {
            eng::LogWarning("the unreadable save file is kept as " + aside + "; starting with a new record");
            return;
        }
        break;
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
