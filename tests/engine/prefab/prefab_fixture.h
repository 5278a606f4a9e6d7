#pragma once
// A fresh app per test, the test components registered, and the resource
// loader on tests/fixtures/prefabs (or on a folder the test writes).
#include <filesystem>
#include <memory>

#include "engine/res/resources.h"
#include "tests/engine/app/test_app.h"
#include "tests/engine/prefab/test_components.h"

namespace eng::testing {

class PrefabTest : public EngineTest {
protected:
    PrefabTest() {
        HookLog() = &log;
        RegisterTestComponents();
        UseAssetRoot(M3_FIXTURES "/prefabs");
    }
    ~PrefabTest() override {
        HookLog() = nullptr;
        SetRes(nullptr);
    }
    static void UseAssetRoot(const std::filesystem::path& root) { SetRes(std::make_shared<Resources>(root)); }
};

}  // namespace eng::testing
