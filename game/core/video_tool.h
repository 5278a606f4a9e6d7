#pragma once
// The in-level video button: one rewarded video ("airplane") turns a random
// plain piece into a fly special. The level controller pops it in when 10
// moves are left and sets `callback`, the reward.
//
// A tap asks for the video only while the board accepts input. The reward
// runs 0.02 s after the host's answer: the button hides, then `callback`
// runs. A closed video leaves the button showing.
#include <functional>

#include "engine/scene/component.h"
#include "game/core/i_cabkll.h"

class VideoTool : public eng::Cloneable<VideoTool>, public iCabkll {
public:
    std::function<void()> callback;

    void SetCallback(std::function<void()> action) { callback = std::move(action); }
    void OnVideoClick();

    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    static void Register();

private:
    void VideoSuccess();
};
