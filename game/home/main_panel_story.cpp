// The main screen's story points: which story dialog opens when, chosen by
// the story counter SingleData::storySection. Each opened dialog adds 1 to
// the counter (even when skipped), so every dialog plays at most once and a
// restart does not bring it back once the counter has been saved.
//
//   counter 0, a room is built          dialog 1 on white, then the tutorial's first purchase
//   counter 1, a purchase ends          dialog 2, then the tutorial's Play
//   counter 2, the room has 10 bought   dialog 4
//   the very first room is finished     dialog 5 on white, then the next room is built
//   counter 4, a room is built          dialog 3
#include <string>

#include "engine/scene/object.h"
#include "game/core/audio_manger.h"
#include "game/core/save_manager.h"
#include "game/home/dialog_mgr.h"
#include "game/home/main_panel.h"

namespace {

int StorySection() {
    return SaveManager::Instance().GetSingleData().storySection;
}

// Bought steps of the room on screen, as the progress bar counts them.
int BoughtSteps() {
    const GameProgress& progress = SaveManager::Instance().GetGameProgress();
    if (progress.selectLevel < 0 || static_cast<size_t>(progress.selectLevel) >= progress.levelDatas.size()) return 0;
    const Level& house = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
    if (progress.selectRoom < 0 || static_cast<size_t>(progress.selectRoom) >= house.roomDatas.size()) return 0;
    int bought = 0;
    for (const auto& entry : house.roomDatas[static_cast<size_t>(progress.selectRoom)].steps) {
        if (entry.second.isUnlock) ++bought;
    }
    return bought;
}

// The purchase that brings the first room to this many steps opens dialog 4.
constexpr int kDialog4Steps = 10;

}  // namespace

void MainPanel::StoryOnInit() {
    const eng::Handle<MainPanel> self(this);
    if (StorySection() == 0) {
        DialogMgr::Open(GetNode(), 1, true, [self] {
            if (self) self->GuideSofaTip();
        });
        AudioManger::getInstance().PlaySound("dialog_ditie");
    } else if (StorySection() == 4) {
        DialogMgr::Open(GetNode(), 3, false, nullptr);
    }
}

void MainPanel::StoryAfterPurchase() {
    const eng::Handle<MainPanel> self(this);
    if (StorySection() == 1) {
        DialogMgr::Open(GetNode(), 2, false, [self] {
            if (self) self->GuidePlay();
        });
    }
    // Read again: dialog 2 has just moved the counter on.
    if (BoughtSteps() == kDialog4Steps && StorySection() == 2) DialogMgr::Open(GetNode(), 4, false, nullptr);
}

bool MainPanel::StoryAfterRoom(int house, int room) {
    if (house != 0 || room != 0) return false;
    const eng::Handle<MainPanel> self(this);
    DialogMgr::Open(GetNode(), 5, true, [self] {
        if (self) self->JumpToScene();
    });
    return true;
}
