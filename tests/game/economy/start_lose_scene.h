#pragma once
// A headless screen for the level start, lose and revive popups: a fresh app
// with the game's components, a "Canvas" to open popups under, a scripted
// host for the remote switches, and a stand-in lives popup template (the
// popups only need to open it).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/host/host.h"
#include "engine/host/scripted_host.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/core/loading.h"
#include "game/core/save_manager.h"
#include "game/game_registration.h"
#include "support/game_test.h"

namespace startlose {

class StartLoseScene : public test::GameTest {
protected:
    StartLoseScene() {
        std::filesystem::create_directories(Tree().Root() / "extra" / "Prefabs");
        std::ofstream(Tree().Root() / "extra" / "Prefabs" / "LifeLayer.prefab.json")
            << R"({"name": "LifeLayer", "rect": {"sizeDelta": [10, 10]}})";
        UseAssetsFrom(Tree().Root() / "extra");
        app.SetFixedDelta(1.0 / 60);
        RegisterGameComponents();
        root = eng::Node::CreateRect("Canvas");
        root->SetAnchors({0, 0}, {1, 1});
        UseHost(false);
    }

    void UseHost(bool videos, bool payEstimate = false) {
        eng::HostScript script;
        script.answers["isIncludeAd"] = videos ? 1 : 0;
        script.answersByArgument["getSwitchState"]["incentive_ad_2"] = videos ? 1 : 0;
        script.answersByArgument["getSwitchState"]["pay_estimate"] = payEstimate ? 1 : 0;
        host = std::make_shared<eng::ScriptedHost>(script);
        eng::SetHost(host);
    }

    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // The first arguments of the host calls named `method`.
    std::vector<std::string> CallsOf(const std::string& method) const {
        std::vector<std::string> out;
        for (const eng::HostCall& call : host->Calls()) {
            if (call.method != method) continue;
            const auto* arg = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
            out.push_back(arg ? *arg : "");
        }
        return out;
    }

    // The scenes the curtains now up under `node` are loading, in order.
    static std::vector<std::string> Curtains(const eng::Node* node) {
        std::vector<std::string> out;
        for (const Loading* l : node->GetComponentsInChildren<Loading>(true)) out.push_back(l->sceneName);
        return out;
    }

    static void Press(eng::Node* popup, const char* path) {
        eng::Node* node = popup->Find(path);
        ASSERT_NE(node, nullptr) << path;
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }

    WalletData& Wallet() { return SaveManager::Instance().GetWalletData(); }
    SingleData& Single() { return SaveManager::Instance().GetSingleData(); }

    std::shared_ptr<eng::ScriptedHost> host;
    eng::App app;
    eng::Node* root = nullptr;
};

}  // namespace startlose
