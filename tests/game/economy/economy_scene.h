#pragma once
// A headless screen for the economy popups: a fresh app with the game's
// components, a root object to open popups under, a manual wall clock, and a
// scripted host (switches and rewarded-video answers) whose messages are
// delivered each frame as the game loop delivers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/host/scripted_host.h"
#include "engine/scene/node.h"
#include "game/core/event_mgr.h"
#include "game/core/life_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_inter_face_tool.h"
#include "game/economy/reward_config.h"
#include "game/game_registration.h"
#include "support/game_test.h"

namespace economy {

// What the host answers: the two remote switches and the rewarded video.
struct HostSetUp {
    bool payEstimate = false;
    bool videos = false;
    const char* videoAnswer = nullptr;  // "onCompleteCallBack", "onCloseCallBack" or none (never answers)
    double videoDelay = 1.0;
};

class EconomyScene : public test::GameTest {
protected:
    EconomyScene() {
        app.SetFixedDelta(1.0 / 60);
        RegisterGameComponents();
        eng::SetClock(clock);
        LifeMgr::Max_Life = 5;
        ShopConfig::ClearCache();
        root = eng::Node::CreateRect("Canvas");
        root->SetAnchors({0, 0}, {1, 1});
    }
    ~EconomyScene() override { LifeMgr::Max_Life = 5; }

    void UseHost(const HostSetUp& setUp) {
        eng::HostScript script;
        script.answers["isIncludeAd"] = setUp.videos ? 1 : 0;
        script.answersByArgument["getSwitchState"]["incentive_ad_2"] = setUp.videos ? 1 : 0;
        script.answersByArgument["getSwitchState"]["pay_estimate"] = setUp.payEstimate ? 1 : 0;
        if (setUp.videoAnswer) {
            script.replies["showRewardVideoAd"] =
                eng::HostReply{eng::HostMessage{"SDKInterFaceTool", setUp.videoAnswer, ""}, setUp.videoDelay};
        }
        host = std::make_shared<eng::ScriptedHost>(script);
        eng::SetHost(host);
        SDKInterFaceTool::Initialize();  // the bridge hands the host's answers to the screens
    }

    // Frames of 1/60 s, the host's messages delivered at the start of each.
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            eng::TheHost().Update(app.FixedDelta());
            eng::TheHost().Messages().Drain();
            app.Tick(app.FixedDelta());
        }
    }

    // The host calls named `method` made so far, with their first argument.
    std::vector<std::string> CallsOf(const std::string& method) const {
        std::vector<std::string> out;
        if (!host) return out;
        for (const eng::HostCall& call : host->Calls()) {
            if (call.method != method) continue;
            const auto* arg = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
            out.push_back(arg ? *arg : "");
        }
        return out;
    }

    WalletData& Wallet() { return SaveManager::Instance().GetWalletData(); }
    SingleData& Single() { return SaveManager::Instance().GetSingleData(); }
    static bool Saved() { return std::filesystem::exists(SaveManager::SaveFilePath()); }

    // Warnings and errors logged so far.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines()) {
            if (line.starts_with("[warn]") || line.starts_with("[error]")) out.push_back(line);
        }
        return out;
    }

    eng::LogCapture log{true};
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>(kClockStart);
    std::shared_ptr<eng::ScriptedHost> host;
    eng::App app;
    eng::Node* root = nullptr;
};

// Records every raise of a tag as text, in order, with its reward dictionary.
class EventLog {
public:
    explicit EventLog(std::vector<EventType> tags) : tags_(std::move(tags)) {
        for (EventType tag : tags_) EventMgr::Instance().AddEventListener(tag, Handler(tag));
    }
    ~EventLog() {
        for (EventType tag : tags_) EventMgr::Instance().RemoveEventListener(tag, Handler(tag));
    }
    std::vector<std::string> notes;
    std::vector<RewardDict> rewards;

private:
    void OnReward(const std::any& info) {
        const auto* dict = std::any_cast<RewardDict>(&info);
        std::string text = "reward{";
        if (dict) {
            for (const auto& [k, v] : *dict) text += std::to_string(k) + ":" + ShortestDecimal(v) + ",";
            rewards.push_back(*dict);
        }
        notes.push_back(text + "}");
    }
    void OnDiamond(const std::any&) { notes.push_back("diamond"); }
    void OnProgress(const std::any&) { notes.push_back("progress"); }
    EventHandler Handler(EventType tag) {
        if (tag == EventType::ON_GET_REWARD) return EventHandler(this, &EventLog::OnReward);
        if (tag == EventType::ON_DIAMOND_CHANGED) return EventHandler(this, &EventLog::OnDiamond);
        return EventHandler(this, &EventLog::OnProgress);
    }
    std::vector<EventType> tags_;
};

}  // namespace economy
