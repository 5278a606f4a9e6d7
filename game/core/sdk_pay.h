#pragma once
// Purchases through the host: the shop items and the packs are paid on the
// host's side, and the game grants them only when the host says so.
//
// A purchase calls the bridge's `pay` with the product id; the host answers
// later with one message to "SDKInterFaceTool": `onPaySuccess` or
// `onPayFail`, its payload the product id (an empty payload means the
// pending one). There is one pending purchase at a time; a second request
// while one is pending is refused, so nothing is bought twice. An answer is
// honoured once: a repeated answer, one that names another product, or one
// that comes after the buyer's screen was closed grants nothing. A desktop
// build has no host and never answers, so nothing is ever bought there.
#include <string>

namespace eng {
struct HostMessage;
}

// The screen that asked for a purchase hears the host's answer.
class iPayCallback {
public:
    iPayCallback() = default;
    iPayCallback(const iPayCallback&) = default;
    iPayCallback& operator=(const iPayCallback&) = default;
    virtual ~iPayCallback();

    // The host reports the product paid.
    virtual void onPaySuccess(const std::string& product) = 0;
    // The purchase failed or was cancelled.
    virtual void onPayFail(const std::string& product) = 0;
};

class SdkPay {
public:
    // Asks the host to sell `product` to `buyer`; false (nothing asked) while
    // another purchase is pending or when `product` is empty.
    static bool Pay(const std::string& product, iPayCallback* buyer);
    static bool Pending() { return pending_; }
    // Hands a host message to the pending purchase; false when it is not a
    // purchase answer.
    static bool DeliverHostMessage(const eng::HostMessage& message);
    // The buyer's screen is going away: its answer, when it comes, is dropped.
    static void ForgetBuyer(const iPayCallback* buyer);
    // Back to "nothing pending". Tests only.
    static void ResetForTests();

private:
    static inline bool pending_ = false;
    static inline std::string product_;
    static inline iPayCallback* buyer_ = nullptr;
};
