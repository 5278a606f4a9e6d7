/*
 * Ties a tap to a rewarded video and its payout: OnVideoClick passes this object as the requester,
 * and onCompleteCallBack, when called, schedules VideoSuccess, which pays out.
 */
#include "game/core/video_tool.h"

#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/analytics_sdk.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/match3/game_control.h"

void VideoTool::OnVideoClick() {
    // A move, cascade or tutorial step holds the board: the tap is ignored.
    const GameControl* control = GameControl::gameControl;
    if (!control || !control->ControlTouch) return;
    SDKApiToolClass::Instance().showRewardedAds("airplane", this);
    AnalyticsSdk::Event("game_color_ad_click");
}

void VideoTool::onCompleteCallBack() {
    Invoke("VideoSuccess", 0.02f, &VideoTool::VideoSuccess);
}

void VideoTool::VideoSuccess() {
    AnalyticsSdk::Event("game_color_ad_get");
    // Hidden before the callback runs, so a callback that shows the button again has the last
    // word. With no callback set, the button just hides.
    GetNode()->SetActive(false);
    if (callback) callback();
}

void VideoTool::Register() {
    eng::RegisterComponent<VideoTool>("VideoTool").Method("OnVideoClick", &VideoTool::OnVideoClick);
}
