#pragma once
// A fresh app per test, ticking 10 ms frames (exact in microsecond ticks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { app.SetFixedDelta(0.01); }
    // Runs frames until `seconds` of time have passed.
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }
    double Now() const { return TicksToSeconds(app.clock().Now()); }

    std::vector<std::string> log;  // before the app: its teardown hooks may still write here
    App app;
};

// A component that writes its hooks into a shared log as "name:Hook".
class Recorder : public Cloneable<Recorder> {
public:
    Recorder(std::vector<std::string>* out, std::string name) : out_(out), name_(std::move(name)) {}
    void Note(const std::string& what) { out_->push_back(name_ + ":" + what); }
    const std::string& name() const { return name_; }
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    std::vector<std::string>* out_;
    std::string name_;
};

}  // namespace eng::testing
