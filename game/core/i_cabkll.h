#pragma once
// The callback interface of every screen that asks for a rewarded video. The
// screen passes itself as the requester; the host's answer comes back, on the
// main thread in a later frame, as one of these two calls.
//
// A requester that goes away while its video is pending takes itself out of
// the pending slot, so a late answer never reaches a freed screen.
class iCabkll {
public:
    iCabkll() = default;
    iCabkll(const iCabkll&) = default;
    iCabkll& operator=(const iCabkll&) = default;
    virtual ~iCabkll();

    // The video was closed without reward.
    virtual void onCloseCallBack() = 0;
    // The reward was earned.
    virtual void onCompleteCallBack() = 0;
};
