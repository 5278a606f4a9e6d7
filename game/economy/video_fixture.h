#pragma once
// The video offer of the furniture chooser ("Prefabs/VideoFixture"): a
// rewarded video, or 20 diamonds, unlocks the locked variant of a step. The
// opener sets `callBack`, which runs once the video is watched or the
// diamonds are paid, and never when the offer is closed.
// STAND-IN (owner: video offers): defined in standins_chooser.cpp.
#include <functional>

#include "engine/prefab/prefab_component.h"
#include "game/core/i_cabkll.h"

class VideoFixture : public eng::PrefabComponent<VideoFixture>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/VideoFixture";
    static constexpr int kPrice = 20;  // diamonds

    std::function<void()> callBack;

    void SetAction(std::function<void()> action) { callBack = std::move(action); }
    void OnBuyClick();
    void OnVideoClick();
    void OnCloseClick();
    void VideoSuccess();
    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    static void Register();

private:
    bool done_ = false;
};
