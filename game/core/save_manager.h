#pragma once
// The save store: owns the player's one record for the whole process, reads
// it from the save file on first use (or builds the new-player record), and
// writes the whole record back when a screen asks. Also holds the shared life
// rules and the season-pass reset.
#include <memory>
#include <string>

#include "game/core/base_singelton.h"
#include "game/core/save_records.h"

class SaveManager : public BaseSingelton<SaveManager> {
public:
    static constexpr const char* savePath = "/GameConfig.save";

    // The record in memory; none until the first request.
    std::unique_ptr<::SaveData> saveData;

    // The record, loaded first when none is in memory.
    ::SaveData& SaveData();
    WalletData& GetWalletData() { return SaveData().walletData; }
    SingleData& GetSingleData() { return SaveData().singleData; }
    GameProgress& GetGameProgress() { return SaveData().gameProgress; }

    // Reads the save file, or makes the new-player record when there is none.
    // A file whose content is unusable is moved aside (kept) before the
    // new-player record is used. A file that cannot be read at all (a folder
    // in its place, permissions, an I/O error) is left alone, and no save of
    // this session replaces it.
    void LoadGameData();
    void InitFirstGameData();
    // Writes the whole record. The previous file stays intact if the write fails.
    void SaveGameData();

    void UseOneLife();
    void SetUnlimit(int num);
    void ResetUnlimit();
    bool IsFullLife();
    bool IsNoEnoughLife();
    void ResetPassStatus();

    // The app calls this when it goes to the background (paused) and comes
    // back: the host may end a background app at any time, so the record is
    // saved on the way out.
    void OnApplicationPause(bool paused);

    // The persistent data folder followed by savePath.
    static std::string SaveFilePath();

private:
    void MoveUnreadableFileAside(const std::string& path);

    bool fileLeftAlone_ = false;
};
