#pragma once
// The in-level video button: one rewarded video turns a random plain piece into
// a fly special. The level controller pops it in when 10 moves are left and
// sets `callback`, the reward.
//
// First version: it keeps the reward; asking for the video (OnVideoClick) comes
// with the video offers.
#include <functional>

#include "engine/scene/component.h"

class VideoTool : public eng::Cloneable<VideoTool> {
public:
    std::function<void()> callback;

    void SetCallback(std::function<void()> action) { callback = std::move(action); }
    void OnVideoClick();

    static void Register();
};
