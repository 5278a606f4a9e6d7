#pragma once
// The base of game tests: it owns every piece of process-wide state a game
// test may change, so no test can forget to reset one.
//
// Before the test (in the constructor, so before the members of the test's
// own fixture such as its eng::App exist) and again after it (in the
// destructor, once they are gone): the save manager and the language table are dropped, the event bus
// emptied, the run globals reset, the host removed, the clock set to a manual
// clock at a fixed instant (null after the test), the persistent data folder
// pointed into a fresh temporary tree (cleared after), the resource roots and
// the level-text root set to the game's assets, the screen set to 1280 x 720,
// the shared random stream seeded and queued pointer input dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/host/host.h"
#include "engine/input/input_events.h"
#include "engine/io/data_folders.h"
#include "engine/render/screen.h"
#include "engine/res/resources.h"
#include "game/core/asset_text.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/core/language_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_inter_face_tool.h"
#include "tests/engine/res/temp_tree.h"

namespace test {

class GameTest : public ::testing::Test {
protected:
    static constexpr int64_t kClockStart = 63'900'000'000;  // the manual clock's first instant, in seconds
    static constexpr uint64_t kSeed = 1;

    GameTest() {
        Reset();
        eng::SetPersistentDataRoot(tree_.Root() / "save");
        eng::SetClock(std::make_shared<eng::ManualClock>(kClockStart));
    }
    ~GameTest() override {
        Reset();
        eng::SetClock(nullptr);
        eng::SetPersistentDataRoot("");
    }

    // A temporary folder of the test's own, removed afterwards (its "save" folder is the data folder).
    const TempTree& Tree() const { return tree_; }

    // Looks up resources in `first` before the game's assets (for the rest of the test).
    static void UseAssetsFrom(const std::filesystem::path& first) {
        eng::Res().SetAssetRoots({first, eng::DefaultAssetRoot()});
    }

private:
    static void Reset() {
        SaveManager::DestroyInstance();
        LanguageMgr::DestroyInstance();
        EventMgr::Instance().Clear();
        Global::Reset();
        eng::SetHost(nullptr);
        SDKInterFaceTool::ResetForTests();
        SDKApiToolClass::DestroyInstance();
        eng::Res().SetAssetRoots({eng::DefaultAssetRoot()});
        AssetText::SetRoot(eng::DefaultAssetRoot());
        eng::Screen::SetSize(1280, 720);
        eng::Random::Shared().Seed(kSeed);
        (void)eng::Input().TakePointers();
    }

    TempTree tree_;
};

}  // namespace test
