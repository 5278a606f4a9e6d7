#pragma once
// Shared set-up for the save tests: a fresh data folder, a hand-set clock and
// a fresh save store, as in a new process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/io/data_folders.h"
#include "game/core/life_mgr.h"
#include "game/core/save_manager.h"

inline std::vector<uint8_t> SaveFixture(const std::string& name) {
    std::ifstream in(std::string(M3_FIXTURES) + "/saves/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveStoreTest : public ::testing::Test {
protected:
    static constexpr int64_t kNow = 63'900'000'000;  // 2025-12-27, seconds since year 1

    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "m3save-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        eng::SetPersistentDataRoot(dir_);
        clock_ = std::make_shared<eng::ManualClock>(kNow);
        eng::SetClock(clock_);
        LifeMgr::Max_Life = 5;
        SaveManager::DestroyInstance();
    }
    void TearDown() override {
        SaveManager::DestroyInstance();
        eng::SetClock(nullptr);
        eng::SetPersistentDataRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A new process: the store forgets its record and reads the file again.
    SaveManager& Restart() {
        SaveManager::DestroyInstance();
        return SaveManager::Instance();
    }
    std::string SavePath() const { return dir_ + "/GameConfig.save"; }

    std::string dir_;
    std::shared_ptr<eng::ManualClock> clock_;
};
