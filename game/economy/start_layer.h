#pragma once
// The level start popup (template "Prefabs/StartLayer"): between the main
// screen and a level from level 2 on. It shows the level's goals and, for a
// hard level, the hard frame, read from the level file; it lets the player
// choose pre-level boosters (the row of the lose popup); and it starts the
// level through the curtain, directly or after a rewarded video that adds
// one free colour special. No life is taken here: a lost level takes it.
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/core/i_cabkll.h"
#include "game/economy/lose_layer.h"

class StartLayer : public eng::PrefabComponent<StartLayer, BoosterRowLayer>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/StartLayer";
    static constexpr float kVideoDelay = 0.02f;
    static constexpr int kNoVideoUpTo = 6;  // up to this level the popup offers no video

    std::vector<eng::Handle<eng::Image>> m_targetBox;  // one box per goal
    std::vector<eng::Handle<eng::Text>> m_targetText;
    std::vector<std::string> kuangBgs;  // panel frames for difficulty 1 and 2
    std::string closeSp;                // the close button's sprite on hard levels
    int m_guideIndex = -1;              // the slot that opens at this level, or -1

    void OnPlayClick();
    void OnCloseClick();
    void OnVideoClick();
    void VideoSuccess();

    // A video closed without reward leaves the popup as it was (it never waits for one).
    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    static void Register();

protected:
    void Start() override;

private:
    // The goals and the difficulty frame from the level file; false when the
    // file cannot be read (the popup then offers no way into the level).
    bool InitTarget();
    // Loads the level behind the curtain, once.
    void StartLevel();
    // The lives popup in place of this one.
    void LeaveForLives();
};
