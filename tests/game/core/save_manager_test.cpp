/*
 * Drives the real save store through files in a fresh temporary folder and checks what it holds in
 * memory against what reaches disk. A test changes the record through the references the store
 * hands out, saves, then calls Restart(), which drops the instance so that the next data access
 * must read the file again. The clock is set by hand, so time fields can be compared exactly.
 * Life, unlimited-period and pass rules are checked in memory; the later tests cover damaged
 * files, failed writes, unreadable paths and saving on pause.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "game/core/save_format.h"
#include "save_test_support.h"

namespace {

namespace fs = std::filesystem;

// Lists the entries of `dir` itself, without descending into folders, that end in ".bad", the
// ending the store gives a file it sets aside. Directory order is unspecified, so callers index
// the result only after checking that it has one entry.
std::vector<fs::path> AsideFiles(const std::string& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".bad") out.push_back(e.path());
    }
    return out;
}

TEST_F(SaveStoreTest, FirstStartGivesTheNewPlayerRecordAndWritesNothingUntilASave) {
    SaveManager& store = SaveManager::Instance();
    const WalletData& w = store.GetWalletData();
    EXPECT_EQ(w.gold, 500);
    EXPECT_EQ(w.diamond, 0);
    EXPECT_EQ(w.energy, 5);
    EXPECT_EQ(w.gameLevel, 1);
    // Parentheses matter here: vector<int>(7, 3) is seven entries of 3, while braces would give
    // the two entries 7 and 3.
    EXPECT_EQ(w.toolNums, std::vector<int>(7, 3));
    EXPECT_FALSE(w.removeAds);
    const SingleData& s = store.GetSingleData();
    EXPECT_EQ(s.dailyDay, -1);
    EXPECT_EQ(s.winCount, -1);
    EXPECT_EQ(s.lastTime, kNow);
    EXPECT_EQ(s.unlimitTime, 0);
    EXPECT_TRUE(s.passFreeClaimList.empty());
    EXPECT_TRUE(s.passGoldClaimList.empty());
    const GameProgress& g = store.GetGameProgress();
    EXPECT_EQ(g.currentLevel, 0);
    EXPECT_EQ(g.currentRoom, 0);
    EXPECT_EQ(g.selectLevel, 0);
    EXPECT_EQ(g.selectRoom, 0);
    EXPECT_TRUE(g.levelDatas.empty());
    // The getters above have already built the record, so this shows that loading alone creates no
    // file.
    EXPECT_FALSE(eng::FileExists(SavePath()));

    eng::LogCapture log;
    store.SaveGameData();
    EXPECT_TRUE(log.Contains("Save Successful!"));
    EXPECT_TRUE(eng::FileExists(SavePath()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary file left
}

TEST_F(SaveStoreTest, EveryMemberSurvivesASaveAndANewProcess) {
    // A record with a value other than the default in every member, written by .NET.
    SaveDecodeResult filled = DecodeSaveData(SaveFixture("dotnet_filled.save"));
    ASSERT_TRUE(filled.data) << filled.error;
    const SaveData& want = *filled.data;
    ASSERT_EQ(want.gameProgress.levelDatas.size(), 3u);
    // These two checks pin down the fixture: a room with an absent step list but a filled step
    // map, under a non-ASCII key. Without them the round trip could pass without covering either
    // case.
    ASSERT_FALSE(want.gameProgress.levelDatas[0].roomDatas[0].stepList.has_value());
    ASSERT_TRUE(want.gameProgress.levelDatas[0].roomDatas[0].steps.ContainsKey("沙发"));

    // Overwrites the whole record through the returned reference. `want` lives in `filled`,
    // outside the store, so it stays valid when Restart() destroys the instance.
    SaveManager::Instance().SaveData() = want;
    SaveManager::Instance().SaveGameData();
    EXPECT_EQ(Restart().SaveData(), want);

    // And the new-player record, with its empty lists.
    Restart().InitFirstGameData();
    SaveManager::Instance().SaveGameData();
    EXPECT_EQ(Restart().SaveData(), NewPlayerSaveData(kNow));
}

// A life is taken unless the unlimited period is open, and the refill clock starts only when the
// count leaves full. With 5 of 5, energy becomes 4 and lastTime becomes kNow + 100; with 3 of 5,
// energy becomes 2 and lastTime stays 7. The 5 of 8 row shows that full is measured against
// Max_Life, not a fixed 5.
TEST_F(SaveStoreTest, UseOneLife) {
    struct Case {
        int energy, max;
        bool unlimited;
        int expectEnergy;
        bool clockStarts;
    };
    const Case cases[] = {
        {5, 5, false, 4, true}, {3, 5, false, 2, false}, {0, 5, false, -1, false}, {5, 5, true, 5, false},
        {0, 5, true, 0, false}, {8, 8, false, 7, true},  {5, 8, false, 4, false},
    };
    for (const Case& c : cases) {
        SaveManager& store = Restart();
        // Max_Life is static and outside the store, so Restart() does not reset it and each case
        // has to set it.
        LifeMgr::Max_Life = c.max;
        store.GetWalletData().energy = c.energy;
        store.GetSingleData().unlimitOpen = c.unlimited;
        // 7 is a marker that differs from the clock's time, so an untouched lastTime can be told
        // from a restarted one.
        store.GetSingleData().lastTime = 7;
        clock_->SetSeconds(kNow + 100);
        store.UseOneLife();
        EXPECT_EQ(store.GetWalletData().energy, c.expectEnergy) << c.energy << "/" << c.max;
        EXPECT_EQ(store.GetSingleData().lastTime, c.clockStarts ? kNow + 100 : 7) << c.energy << "/" << c.max;
    }
}

// A grant inside a running period adds to its length and keeps its start: 1800 s, then 1800 s more
// at 600 s, gives 3600 s still counted from kNow. At exactly kNow + 3600 that period counts as
// over, so the next grant starts afresh with 900 s.
TEST_F(SaveStoreTest, SetUnlimitStartsOrLengthensThePeriod) {
    SaveManager& store = SaveManager::Instance();
    SingleData& s = store.GetSingleData();
    store.SetUnlimit(1800);
    EXPECT_TRUE(s.unlimitOpen);
    EXPECT_EQ(s.unlimitTime, kNow);
    EXPECT_EQ(s.unlimitNum, 1800);

    clock_->AdvanceSeconds(600);
    store.SetUnlimit(1800);
    EXPECT_EQ(s.unlimitTime, kNow);
    EXPECT_EQ(s.unlimitNum, 3600);

    // A grant after the period ran out, before anything ended it, starts a new one.
    clock_->SetSeconds(kNow + 3600);
    store.SetUnlimit(900);
    EXPECT_EQ(s.unlimitTime, kNow + 3600);
    EXPECT_EQ(s.unlimitNum, 900);

    store.ResetUnlimit();
    EXPECT_FALSE(s.unlimitOpen);
    EXPECT_EQ(s.unlimitNum, 0);
    // Ending the period clears the flag and the length but leaves the old start time in place.
    EXPECT_EQ(s.unlimitTime, kNow + 3600);
}

// An open unlimited period makes even 0 energy count as full and never as out of lives. Otherwise
// full means reaching Max_Life, and a negative count is out of lives just as 0 is.
TEST_F(SaveStoreTest, FullAndNoLifeTests) {
    struct Case {
        int energy, max;
        bool unlimited;
        bool full, none;
    };
    const Case cases[] = {
        {5, 5, false, true, false},  {4, 5, false, false, false}, {8, 8, false, true, false},
        {5, 8, false, false, false}, {0, 5, false, false, true},  {-1, 5, false, false, true},
        {0, 5, true, true, false},   {1, 5, false, false, false},
    };
    for (const Case& c : cases) {
        SaveManager& store = Restart();
        LifeMgr::Max_Life = c.max;
        store.GetWalletData().energy = c.energy;
        store.GetSingleData().unlimitOpen = c.unlimited;
        EXPECT_EQ(store.IsFullLife(), c.full) << c.energy << "/" << c.max << " " << c.unlimited;
        EXPECT_EQ(store.IsNoEnoughLife(), c.none) << c.energy << "/" << c.max << " " << c.unlimited;
    }
}

TEST_F(SaveStoreTest, ResetPassStatusKeepsThePlayCount) {
    SaveManager& store = SaveManager::Instance();
    SingleData& s = store.GetSingleData();
    s.passLv = 12;
    s.passExp = 2;
    s.buyGoldPass = true;
    s.passPlayCount = 4;
    s.passFreeClaimList = {1, 2};
    s.passGoldClaimList = {1};
    store.ResetPassStatus();
    EXPECT_EQ(s.passLv, 0);
    EXPECT_EQ(s.passExp, 0);
    EXPECT_FALSE(s.buyGoldPass);
    EXPECT_TRUE(s.passFreeClaimList.empty());
    EXPECT_TRUE(s.passGoldClaimList.empty());
    EXPECT_EQ(s.passPlayCount, 4);
}

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAsideAndTheNewPlayerRecordReplacesIt) {
    const std::vector<uint8_t> good = SaveFixture("dotnet_filled.save");
    const std::vector<uint8_t> cases[] = {
        {},                                                                  // empty
        {'h', 'e', 'l', 'l', 'o'},                                           // not the format
        std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),  // cut short
        SaveFixture("mono_rec.bin"),                                         // a graph of another class
        SharedStepNameSave(2000, 40'000),  // 150 KB that would copy one name 2000 times (80 MB)
    };
    for (const auto& bytes : cases) {
        // Clears the file set aside by the previous round, so that the count of one below belongs
        // to this round. The paths are collected first, so nothing is removed while the folder is
        // being walked.
        for (const auto& f : AsideFiles(dir_)) fs::remove(f);
        ASSERT_TRUE(eng::WriteAllBytes(SavePath(), bytes));
        // Capture must begin before the record is first accessed, because that access loads the
        // file and logs the failure.
        eng::LogCapture log;
        SaveManager& store = Restart();
        EXPECT_EQ(store.SaveData(), NewPlayerSaveData(kNow)) << bytes.size();
        EXPECT_TRUE(log.Contains("cannot load the save file")) << bytes.size();
        const auto aside = AsideFiles(dir_);
        ASSERT_EQ(aside.size(), 1u) << bytes.size();
        EXPECT_EQ(eng::ReadAllBytes(aside[0].string()), bytes);

        // Saving the replacement record must make the file readable again: the next load succeeds
        // and sets no second file aside.
        store.SaveGameData();
        EXPECT_EQ(Restart().SaveData(), NewPlayerSaveData(kNow));
        EXPECT_EQ(AsideFiles(dir_).size(), 1u);
    }
}

TEST_F(SaveStoreTest, AFailedSaveLeavesTheLastGoodFile) {
    SaveManager& store = SaveManager::Instance();
    store.GetWalletData().gold = 777;
    store.SaveGameData();
    const auto before = eng::ReadAllBytes(SavePath());

    store.GetWalletData().gold = 1;
    eng::LogCapture log;
    {
        test::FileSizeLimit full(64);  // the disk fills up during the write
        store.SaveGameData();
    }
    EXPECT_FALSE(log.Contains("Save Successful!"));
    EXPECT_TRUE(log.Contains("save failed"));
    EXPECT_EQ(store.GetWalletData().gold, 1);  // the record in memory is kept
    EXPECT_EQ(eng::ReadAllBytes(SavePath()), before);
    // Restart() drops the unsaved 1, so 777 can only have come from the file.
    EXPECT_EQ(Restart().GetWalletData().gold, 777);
}

TEST_F(SaveStoreTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    // A folder in the save file's place, and a file whose reads fail with an
    // I/O error (as a permission or disk fault would): neither says anything
    // about the save, so it must be neither moved nor replaced.
    for (const bool folder : {true, false}) {
        // Clears the previous round's path: remove_all deletes a folder with its contents, and
        // removes a symbolic link without following it.
        fs::remove_all(SavePath());
        if (folder) {
            fs::create_directories(SavePath() + "/inside");
        } else {
            fs::create_symlink("/proc/self/mem", SavePath());
        }
        eng::LogCapture log;
        SaveManager& store = Restart();
        EXPECT_EQ(store.SaveData(), NewPlayerSaveData(kNow)) << folder;
        EXPECT_TRUE(log.Contains("cannot read the save file")) << folder;
        store.GetWalletData().gold = 9;
        // After a failed read the store must refuse to save for the rest of its life, or the
        // new-player record would replace a save that may be intact.
        store.SaveGameData();
        EXPECT_FALSE(log.Contains("Save Successful!")) << folder;
        EXPECT_TRUE(log.Contains("save skipped")) << folder;
        EXPECT_TRUE(AsideFiles(dir_).empty()) << folder;
        // is_directory follows links while is_symlink looks at the link itself, so together they
        // show that the original entry is still in place.
        EXPECT_EQ(fs::is_directory(SavePath()), folder);
        EXPECT_EQ(fs::is_symlink(SavePath()), !folder);
    }
}

TEST_F(SaveStoreTest, GoingToTheBackgroundSaves) {
    SaveManager& store = SaveManager::Instance();
    store.OnApplicationPause(true);  // nothing loaded yet: nothing to write
    EXPECT_FALSE(eng::FileExists(SavePath()));

    // Reading the wallet loads the record, so from here on a pause has something to write. Only
    // pausing saves; the resume call below must not.
    store.GetWalletData().diamond = 15;  // a reward no screen has saved yet
    store.OnApplicationPause(false);
    EXPECT_FALSE(eng::FileExists(SavePath()));
    store.OnApplicationPause(true);
    EXPECT_EQ(Restart().GetWalletData().diamond, 15);
}

}  // namespace
