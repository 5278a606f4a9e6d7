// Loading a large save: one room of 100,000 steps, read from the data folder
// and decoded by the save store on the main thread, as at start-up. Loading
// must stay linear in the steps (well under a second here);
// a lookup per insert once made a 2 MB save take 16 s.
//
//   cmake --preset bench && cmake --build --preset bench && build/bench/bin/save_load_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/files.h"
#include "game/core/save_format.h"
#include "game/core/save_manager.h"

namespace {

namespace fs = std::filesystem;

SaveData LargeSave(int steps) {
    SaveData d = NewPlayerSaveData(63'900'000'000);
    RoomData& room = d.gameProgress.levelDatas.emplace_back().roomDatas.emplace_back();
    room.isUnlock = true;
    for (int i = 0; i < steps; ++i) {
        StepData step;
        step.stepName = "room_step_" + std::to_string(i);
        step.isUnlock = i % 3 == 0;
        step.selectIndex = i % 4;
        room.steps.Set(step.stepName, step);
    }
    return d;
}

void BM_LoadSaveOfOneLargeRoom(benchmark::State& state) {
    const int steps = static_cast<int>(state.range(0));
    std::string pattern = (fs::temp_directory_path() / "m3save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    eng::SetPersistentDataRoot(pattern);
    const std::vector<uint8_t> bytes = EncodeSaveData(LargeSave(steps));
    eng::WriteAllBytes(SaveManager::SaveFilePath(), bytes);
    eng::LogCapture quiet(true);
    for (auto _ : state) {
        SaveManager::DestroyInstance();
        const size_t loaded = SaveManager::Instance().GetGameProgress().levelDatas.at(0).roomDatas.at(0).steps.size();
        if (loaded != static_cast<size_t>(steps)) {
            state.SkipWithError("the save did not load");
            break;
        }
    }
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
    SaveManager::DestroyInstance();
    eng::SetPersistentDataRoot("");
    std::error_code ec;
    fs::remove_all(pattern, ec);
}
BENCHMARK(BM_LoadSaveOfOneLargeRoom)->Arg(100'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
