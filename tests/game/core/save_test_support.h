#pragma once
// Shared set-up for the save tests: a fresh data folder, a hand-set clock and
// a fresh save store, as in a new process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/io/data_folders.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"
#include "game/core/life_mgr.h"
#include "game/core/save_format.h"
#include "game/core/save_manager.h"
#include "support/file_size_limit.h"

inline std::vector<uint8_t> SaveFixture(const std::string& name) {
    std::ifstream in(std::string(M3_FIXTURES) + "/saves/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A hostile save: one room of `steps` steps whose names are one shared text
// of `nameBytes` bytes. Small on disk, it would copy the text once per step.
inline std::vector<uint8_t> SharedStepNameSave(int steps, size_t nameBytes) {
    SaveData d = NewPlayerSaveData(63'900'000'000);
    RoomData& room = d.gameProgress.levelDatas.emplace_back().roomDatas.emplace_back();
    const std::string name(nameBytes, 'n');
    for (int i = 0; i < steps; ++i) {
        StepData step;
        step.stepName = name;  // the encoder writes one string and references it
        room.steps.Set("s" + std::to_string(i), step);
    }
    return EncodeSaveData(d);
}

// Smaller still: a step list holding `refs` references to one step whose
// name is `nameBytes` long. The fuzz target's seed for the shared-text case.
inline std::vector<uint8_t> SharedStepSave(int refs, size_t nameBytes) {
    SaveData d = NewPlayerSaveData(63'900'000'000);
    RoomData& room = d.gameProgress.levelDatas.emplace_back().roomDatas.emplace_back();
    StepData step;
    step.stepName.assign(nameBytes, 'n');
    room.stepList.emplace().push_back(step);
    eng::nrbf::Document doc = *eng::nrbf::Read(EncodeSaveData(d)).document;
    for (auto& [id, o] : doc.objects) {
        if (o.kind == eng::nrbf::Object::Kind::Array && o.element.className == "StepData") {
            o.values.assign(static_cast<size_t>(refs), o.values.at(0));
        }
        if (o.kind == eng::nrbf::Object::Kind::Class && o.cls->name.find("List`1[[StepData") != std::string::npos) {
            o.values[1] = eng::nrbf::Value::Int32(refs);
        }
    }
    return eng::nrbf::Write(doc);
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
