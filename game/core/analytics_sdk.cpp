/*
 * Forwards analytics reports to the host as named bridge calls with string arguments, dropping any
 * result. The shared hasInit flag silences the level reports when false.
 */
#include "game/core/analytics_sdk.h"

#include "game/core/sdk_bridge.h"

// Unlike the level reports, this one does not look at hasInit, so it is sent even when the flag is
// false.
void AnalyticsSdk::Event(const std::string& eventName) {
    eng::TheHost().Call(SdkBridgeObject(), "UmEvent", {eventName});
}

std::map<std::string, std::string> AnalyticsSdk::Event(const std::string&, const std::string& paramName,
                                                      int paramValues) {
    if (!hasInit) return {};
    return {{paramName, std::to_string(paramValues)}};
}

void AnalyticsSdk::StartLevel(int level) {
    if (!hasInit) return;
    eng::TheHost().Call(SdkBridgeObject(), "UMStartLevel", {std::to_string(level)});
}

void AnalyticsSdk::FinishLevel(int level) {
    if (!hasInit) return;
    eng::TheHost().Call(SdkBridgeObject(), "UMFinishLevel", {std::to_string(level)});
}

void AnalyticsSdk::FailLevel(int level) {
    if (!hasInit) return;
    eng::TheHost().Call(SdkBridgeObject(), "UMFailLevel", {std::to_string(level)});
}
