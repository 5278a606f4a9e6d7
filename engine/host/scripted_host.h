#pragma once
// A desktop host for play-testing and tests, answering from a script: fixed
// answers by method name (or by method and first argument, for switches),
// and messages sent back a number of seconds after a call (a rewarded video
// that completes or is closed). Time is the host's own, moved on by
// Update(seconds), so tests run on a simulated clock.
//
// Script file (JSON):
//   { "answers": { "isTestModel": true, "getLevelWin": 8,
//                  "getSwitchState": { "incentive_ad_2": true } },
//     "replies": { "showRewardVideoAd": { "object": "SDKInterFaceTool",
//                  "method": "onCompleteCallBack", "delay": 2.0, "payload": "" } } }
// Answers are booleans or integers. A method not listed answers false / 0.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/host.h"

namespace eng {

struct HostReply {
    HostMessage message;
    double delay = 0.0;  // seconds after the call
};

struct HostScript {
    std::map<std::string, int, std::less<>> answers;
    std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> answersByArgument;
    std::map<std::string, HostReply, std::less<>> replies;
};

// Reads a script; a mistake logs one line naming `source` and the key, and
// gives nothing.
std::optional<HostScript> ParseHostScript(const nlohmann::json& document, std::string_view source);
std::optional<HostScript> LoadHostScript(const std::filesystem::path& file);

class ScriptedHost final : public Host {
public:
    explicit ScriptedHost(HostScript script) : script_(std::move(script)) {}

    HostObject NewObject(std::string_view className) override;
    HostObject StaticObjectField(std::string_view className, std::string_view field,
                                 std::string_view fieldClass) override;
    int Invoke(const HostCall& call) override;
    // Posts, in due order, every reply that has fallen due.
    void Update(double seconds) override;

    // Every call made so far, in order.
    const std::vector<HostCall>& Calls() const { return calls_; }
    size_t ScheduledReplies() const { return scheduled_.size(); }

private:
    HostScript script_;
    std::vector<HostCall> calls_;
    int64_t nowMicros_ = 0;
    uint64_t nextOrder_ = 0;
    int nextObject_ = 0;
    // (due time, order of the call) -> message
    std::map<std::pair<int64_t, uint64_t>, HostMessage> scheduled_;
};

}  // namespace eng
