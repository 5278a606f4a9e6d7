// Smallest working bodies of what the story dialogs hand over to in other
// areas, so that a dialog's close leaves the main screen as it was.
#include "engine/base/log.h"
#include "game/home/main_panel.h"

// ---- STAND-IN (owner: tutorial) ----------------------------------------------
// The first-run tutorial is not here yet: the dialogs' closes lead nowhere.
void MainPanel::GuideSofaTip() {
    eng::LogDebug("main screen: the first-run tutorial's first purchase is not built yet");
}

void MainPanel::GuidePlay() {
    eng::LogDebug("main screen: the first-run tutorial's Play is not built yet");
}
// ---- end STAND-IN ------------------------------------------------------------
