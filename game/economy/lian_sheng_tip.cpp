/*
 * Chooses a clip from the saved win streak when the tip awakes, then plays it without looping or
 * hides the node.
 */
#include "game/economy/lian_sheng_tip.h"

#include "engine/scene/node.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"

// A count of 7 plays the same clip as 3. The empty string, never null, stands for no reward, so
// Awake can test its first character.
const char* LianShengTip::ClipFor(int winCount) {
    if (winCount <= 0) return "";
    if (winCount == 1) return "animation1_1";
    if (winCount == 2) return "animation2_1";
    return "animation3_1";
}

void LianShengTip::Awake() {
    const SingleData& single = SaveManager::Instance().GetSingleData();
    const char* clip = single.winStreakOpen ? ClipFor(single.winCount) : "";
    if (*clip == '\0') {
        // A closed streak, or one at 0, has no reward to announce.
        GetNode()->SetActive(false);
        return;
    }
    Utils::popScale(GetNode(), 0, 1);
    if (jiangliAni) jiangliAni->Player().SetAnimation(0, clip, false);
}

void LianShengTip::Register() {
    eng::RegisterComponent<LianShengTip>("LianShengTip").Field("jiangliAni", &LianShengTip::jiangliAni);
}
