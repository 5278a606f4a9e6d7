// The purchase call of the host's bridge: one pending purchase at a time,
// granted only on the host's report that it was paid.
#include "engine/base/log.h"
#include "game/core/sdk_bridge.h"
#include "game/core/sdk_inter_face_tool.h"

void SDKInterFaceTool::purchase(const std::string& product, std::function<void()> onPaid) {
    if (!pendingProduct_.empty()) eng::Log("purchase of " + pendingProduct_ + " replaced by " + product);
    pendingProduct_ = product;
    onPaid_ = std::move(onPaid);
    eng::TheHost().Call(SdkBridgeObject(), "purchase", {product});
}

void SDKInterFaceTool::onPurchaseSuccess(const std::string& product) {
    if (pendingProduct_.empty() || product != pendingProduct_) {
        eng::LogWarning("purchase report for \"" + eng::EscapeForLog(product) +
                        "\" with no such purchase pending: ignored");
        return;
    }
    // Taken before the call, so a report that comes twice pays once.
    std::function<void()> paid = std::move(onPaid_);
    onPaid_ = nullptr;
    pendingProduct_.clear();
    if (paid) paid();
}

void SDKInterFaceTool::onPurchaseFail(const std::string& product) {
    if (product != pendingProduct_) return;
    eng::Log("purchase of " + pendingProduct_ + " not paid");
    onPaid_ = nullptr;
    pendingProduct_.clear();
}
