/*
 * Keeps one bridge object in function statics and remembers which host it was made on, so later
 * calls on that host reuse it.
 */
#include "game/core/sdk_bridge.h"

eng::HostObject SdkBridgeObject() {
    static const eng::Host* madeOn = nullptr;
    static eng::HostObject bridge;
    eng::Host& host = eng::TheHost();
    if (madeOn != &host) {
        bridge = host.NewObject(kSdkBridgeClass);
        madeOn = &host;
    }
    return bridge;
}
