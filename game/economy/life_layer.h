#pragma once
// The lives popup (template "Prefabs/LifeLayer"): refills the lives for 100
// diamonds ("bg/play") or adds one life for a rewarded video ("bg/video").
// Each of its three actions ends it; a video closed without reward leaves it
// open. Children: "bg" (the panel), "bg/play", "bg/video", "bg/Btn_Close".
#include "engine/prefab/prefab_component.h"
#include "game/core/sdk_api_tool_class.h"

class LifeLayer : public eng::PrefabComponent<LifeLayer>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/LifeLayer";
    static constexpr int kRefillPrice = 100;
    static constexpr float kVideoDelay = 0.02f;

    void OnBuyLifeClick();
    void OnVideoClick();
    void OnCloseClick();

    void onCloseCallBack() override {}
    void onCompleteCallBack() override;
    // The video's life: raised first, then added (not saved), then the popup goes.
    void VideoSuccess();

    static void Register();

protected:
    void Start() override;

private:
    void Close();

    bool done_ = false;  // an action has ended the popup: later taps and answers do nothing
};
