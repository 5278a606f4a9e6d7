#pragma once
// Analytics reports through the host's SDK bridge: named events and the level
// start and finish. FailLevel and the parameter events come with the screens
// that send them.
#include <string>

class AnalyticsSdk {
public:
    static inline bool hasInit = true;

    // Bridge call UmEvent(eventName).
    static void Event(const std::string& eventName);
    // Bridge call UMStartLevel with the level in decimal, when hasInit.
    static void StartLevel(int level);
    // Bridge call UMFinishLevel with the level in decimal, when hasInit.
    static void FinishLevel(int level);
    // Bridge call UMFailLevel with the level in decimal, when hasInit.
    static void FailLevel(int level);
};
