#pragma once
// Pause and resume of the whole application: the window minimised or
// restored, focus lost or gained, the Android activity sent to the background
// or brought back. The front end reports the state; the handlers run at once,
// inside the report (not at the next frame), so that the game can save before
// the host kills a backgrounded process.
//
//   uint32_t id = eng::AddPauseHandler([](bool paused) { SaveManager::Instance().OnApplicationPause(paused); });
//
// The front end also queues `AppEvent::Pause` / `Resume` in `eng::Input()`
// for code that prefers to read them during the frame.
#include <cstdint>
#include <functional>

namespace eng {

using PauseHandler = std::function<void(bool paused)>;

// Handlers run in the order added. A handler may add or remove handlers; the
// change applies from the next report.
uint32_t AddPauseHandler(PauseHandler handler);
void RemovePauseHandler(uint32_t id);

// Only a change of state reaches the handlers (a minimised window also loses
// its focus: one pause, not two).
void ReportApplicationPause(bool paused);
bool ApplicationPaused();

}  // namespace eng
