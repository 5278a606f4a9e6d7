/*
 * Holds at most one purchase in three statics: the pending flag, the product and the buyer. Pay
 * fills them and calls the host; DeliverHostMessage matches the answer against them, empties them
 * and then tells the buyer. A buyer withdraws itself in its destructor, so the raw pointer kept
 * here does not outlive it.
 */
#include "game/core/sdk_pay.h"

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/host/host_message_queue.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/core/sdk_bridge.h"
#include "game/core/sdk_inter_face_tool.h"

iPayCallback::~iPayCallback() {
    SdkPay::ForgetBuyer(this);
}

namespace {

// The buyer, if its screen still stands: one closed in this frame is not
// freed yet but must not be granted anything.
iPayCallback* LiveBuyer(iPayCallback* buyer) {
    if (!buyer) return nullptr;
    // A buyer that is not an engine component has no node to check and counts as live.
    if (auto* component = dynamic_cast<eng::Component*>(buyer)) {
        if (component->DestroyRequested()) return nullptr;
        if (component->GetNode() && component->GetNode()->IsDestroying()) return nullptr;
    }
    return buyer;
}

}  // namespace

bool SdkPay::Pay(const std::string& product, iPayCallback* buyer) {
    if (product.empty()) return false;
    if (pending_) {
        eng::Log("purchase of \"" + eng::EscapeForLog(product) + "\" refused: another one is pending");
        return false;
    }
    // The slot is filled before the host is called, so an answer given during the call can be
    // matched.
    pending_ = true;
    product_ = product;
    buyer_ = buyer;
    eng::TheHost().Call(SdkBridgeObject(), "pay", {product});
    return true;
}

bool SdkPay::DeliverHostMessage(const eng::HostMessage& message) {
    if (message.object != SDKInterFaceTool::kObjectName) return false;
    const bool paid = message.method == "onPaySuccess";
    if (!paid && message.method != "onPayFail") return false;
    if (!pending_) {
        eng::LogWarning("purchase answer \"" + eng::EscapeForLog(message.method) + "\" with nothing pending: ignored");
        // True although nothing was done: the message was a purchase answer and has been dealt
        // with.
        return true;
    }
    // With "a" pending, an empty payload or "a" goes on, while "b" is ignored and leaves the
    // purchase pending.
    if (!message.payload.empty() && message.payload != product_) {
        eng::LogWarning("purchase answer for \"" + eng::EscapeForLog(message.payload) + "\" while \"" +
                        eng::EscapeForLog(product_) + "\" is pending: ignored");
        return true;
    }
    // Empty the slot first, so that a buyer may ask again from its callback.
    const std::string product = product_;
    // Looked up before the slot is cleared. A null result still empties the slot below, so the
    // next purchase is not blocked.
    iPayCallback* buyer = LiveBuyer(buyer_);
    pending_ = false;
    product_.clear();
    buyer_ = nullptr;
    if (!buyer) {
        eng::LogWarning("purchase of \"" + eng::EscapeForLog(product) +
                        "\" answered after its screen was closed: " + (paid ? "not granted" : "nothing to do"));
        return true;
    }
    if (paid) {
        buyer->onPaySuccess(product);
    } else {
        buyer->onPayFail(product);
    }
    return true;
}

void SdkPay::ForgetBuyer(const iPayCallback* buyer) {
    // The purchase itself stays pending, and Pay keeps refusing others until the host answers.
    if (buyer_ == buyer) buyer_ = nullptr;
}

void SdkPay::ResetForTests() {
    pending_ = false;
    product_.clear();
    buyer_ = nullptr;
}
