#pragma once
// Two video offers outside the level flow popups.
//
// VideoCoin ("Prefabs/VideoCoin"), the free-diamond offer: 10 diamonds a
// video, five videos a day, the fifth paying the gift box of kind 3 instead.
// The count is saved before the diamonds are added; they reach the file with
// the next save. With rewarded videos off, or five watched, the watch button
// does not take taps, so no video can be asked of a host that will not show it.
//
// VideoFixture ("Prefabs/VideoFixture"), the offer of a furniture variant
// locked behind a video: the video, or 20 diamonds, runs `callBack`. Short of
// diamonds it opens the shop instead. Open it with VideoFixture::Open.
//
// Both reward 0.02 s after the host reports the video watched, and only
// while their screen is open; a closed video grants nothing.
#include <functional>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/core/i_cabkll.h"

namespace eng {
class Button;
class Image;
class Node;
}  // namespace eng

class VideoCoin : public eng::PrefabComponent<VideoCoin>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/VideoCoin";
    static constexpr int Video_Max = 5;
    static constexpr int kDiamonds = 10;

    eng::Handle<eng::Image> img_bar;
    eng::Handle<eng::Node> obj_jiangli;
    eng::Handle<eng::Button> btn_watch;
    int videoNum = 3;  // read from the record at start-up

    // Opens the offer under `parent`; null (logged) when it cannot be made.
    static VideoCoin* Open(eng::Node* parent);

    void OnVideoClick();
    void OnGiftClick();
    void OnCloseClick();
    void HideJiangli();

    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    static void Register();

protected:
    void Start() override;

private:
    void VideoSuccess();
    bool rewarded_ = false;
};

class VideoFixture : public eng::PrefabComponent<VideoFixture>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/VideoFixture";
    static constexpr int kPrice = 20;

    std::function<void()> callBack;

    // Opens the offer under `parent` with the unlock action; null (logged)
    // when it cannot be made, and then `action` does not run.
    static VideoFixture* Open(eng::Node* parent, std::function<void()> action);
    void SetAction(std::function<void()> action) { callBack = std::move(action); }

    void OnBuyClick();
    void OnVideoClick();
    void OnCloseClick();

    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    static void Register();

protected:
    void Start() override;

private:
    void VideoSuccess();
    bool done_ = false;  // the variant was unlocked or the offer left for the shop
};
