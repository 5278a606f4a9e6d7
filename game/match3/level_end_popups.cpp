/*
 * Builds the popups that end a level and holds the one set in use. Callers go through Current(),
 * and the game's own set is there from the first call unless another is installed. Simple panels
 * are put together in code from an image, a title and buttons, and a button closes its panel
 * before it passes on the answer. The game's set opens the win prefab instead and falls back to
 * such a panel when the prefab cannot be made.
 */
#include "game/match3/level_end_popups.h"

#include <string>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "game/core/loading.h"
#include "game/economy/win_layer.h"

namespace {

// Built on first use, so it does not depend on the order in which files set up their statics.
// Returned by reference so that Install can replace the set in place.
std::unique_ptr<LevelEndPopups>& Installed() {
    static std::unique_ptr<LevelEndPopups> popups = std::make_unique<GameLevelEndPopups>();
    return popups;
}

eng::Node* Panel(eng::Node* parent, const std::string& name, const std::string& title) {
    eng::Node* panel = eng::Node::CreateRect(name, parent);
    panel->SetSizeDelta({640, 480});
    panel->AddComponent<eng::Image>()->color = eng::Color{1.0f, 0.77f, 0.84f, 0.93f};
    eng::Node* caption = eng::Node::CreateRect("title", panel);
    caption->SetSizeDelta({600, 80});
    caption->SetLocalPosition({0, 160, 0});
    auto* text = caption->AddComponent<eng::Text>();
    text->SetText(title);
    text->fontSize = 48;
    return panel;
}

// A button on `panel` that closes the panel, then answers.
void AddButton(eng::Node* panel, const std::string& label, float y, std::function<void()> answer) {
    eng::Node* node = eng::Node::CreateRect(label, panel);
    node->SetSizeDelta({360, 80});
    node->SetLocalPosition({0, y, 0});
    node->AddComponent<eng::Image>();
    eng::Node* caption = eng::Node::CreateRect("label", node);
    caption->SetSizeDelta({360, 80});
    caption->AddComponent<eng::Text>()->SetText(label);
    auto* button = node->AddComponent<eng::Button>();
    const eng::Handle<eng::Node> h(panel);
    // Holds a handle, not a bare pointer: once the panel is gone, a press does nothing. The panel
    // closes first, so the answer is free to open the next popup under the same parent.
    button->onClick.AddListener([h, answer = std::move(answer)] {
        if (!h) return;
        eng::Destroy(h.Get());
        if (answer) answer();
    });
}

}  // namespace

LevelEndPopups& LevelEndPopups::Current() {
    return *Installed();
}

// The previous set is destroyed here, so a reference kept from Current() must not be used after an
// Install.
void LevelEndPopups::Install(std::unique_ptr<LevelEndPopups> popups) {
    Installed() = popups ? std::move(popups) : std::make_unique<GameLevelEndPopups>();
}

void StandInLevelEndPopups::OpenRevive(eng::Node* parent, ReviveChoices choices, int funhuoNum, int videoNum) {
    eng::Node* panel = Panel(parent, "FuhuoLayer", "步数用完了");
    AddButton(panel, "+5", 40, std::move(choices.onFuhuo));
    // One video revive per level, as the real offer allows.
    if (videoNum <= 0) AddButton(panel, "+3 video", -60, std::move(choices.onFuhuoVideo));
    AddButton(panel, "give up", -160, std::move(choices.onShowLose));
    (void)funhuoNum;
}

void StandInLevelEndPopups::OpenWin(eng::Node* parent, int coins) {
    eng::Node* panel = Panel(parent, "WinLayer", "过关！ " + std::to_string(coins));
    // With a null answer the press closes the panel and does nothing more.
    AddButton(panel, "OK", -120, nullptr);
}

void StandInLevelEndPopups::OpenLose(eng::Node* parent) {
    eng::Node* panel = Panel(parent, "LoseLayer", "失败");
    AddButton(panel, "OK", -120, nullptr);
}

void GameLevelEndPopups::OpenWin(eng::Node* parent, int coins) {
    if (auto* win = eng::InstantiatePrefab<WinLayer>(WinLayer::kPrefab, parent)) {
        win->SetCoinNum(coins);
        return;
    }
    // The win is booked all the same, and the panel's OK still leads home.
    eng::LogError("level end: the win popup cannot be made; booking the win without it");
    WinLayer::BookWin(coins);
    eng::Node* panel = Panel(parent, "WinLayer", "过关！ " + std::to_string(coins));
    AddButton(panel, "OK", -120, [] { Loading::ChangeScene(nullptr, "Main"); });
}
