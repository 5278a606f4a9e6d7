#pragma once
// Analytics reports through the host's SDK bridge: named events and the
// level start, finish and failure. Reports are fire and forget.
#include <map>
#include <string>

class AnalyticsSdk {
public:
    static inline bool hasInit = true;

    // Bridge call UmEvent(eventName).
    static void Event(const std::string& eventName);
    // An event with one parameter: the bridge has no call for it, so it is
    // made up (the value in decimal) and sent nowhere. Returns what was made.
    static std::map<std::string, std::string> Event(const std::string& eventName, const std::string& paramName,
                                                    int paramValues);
    // Bridge call UMStartLevel with the level in decimal, when hasInit.
    static void StartLevel(int level);
    // Bridge call UMFinishLevel with the level in decimal, when hasInit.
    static void FinishLevel(int level);
    // Bridge call UMFailLevel with the level in decimal, when hasInit.
    static void FailLevel(int level);
    // The store page of the app: nothing to open on this host.
    static void openAPPinMarket() {}
};
