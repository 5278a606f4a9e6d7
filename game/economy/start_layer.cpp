/*
 * Drives the popup from its layout to the moment it hands over to a level or to the lives popup.
 * Start wires the buttons, fills in the goals through InitTarget, and then hides whatever the
 * level number or an unreadable level file rules out. Play and the video reward both end in
 * StartLevel, while a lack of lives ends in LeaveForLives. `isTouch` is the latch these paths
 * share: the path that sets it first decides how the popup ends, and later taps or video answers
 * do nothing. What the player brings along travels through the Global flags.
 */
#include "game/economy/start_layer.h"

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/global.h"
#include "game/core/loading.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/sdk_inter_face_tool.h"
#include "game/core/utils.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_loader.h"

namespace {

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

constexpr eng::Color kFreeGreen{0.1f, 0.55f, 0.15f, 1.0f};

}  // namespace

// The order matters: the ad switch sets the first layout, the level number may override it, and an
// unreadable level overrides both.
void StartLayer::Start() {
    const float s = Utils::WideScreenFit();
    eng::Node* bg = GetNode()->FindChild("bg");
    if (bg) bg->SetLocalScale({s, s, 1});
    if (Btn_Play) Btn_Play->onClick.AddListener([this] { OnPlayClick(); }, this);
    if (Btn_Close) Btn_Close->onClick.AddListener([this] { OnCloseClick(); }, this);
    if (Btn_Video) Btn_Video->onClick.AddListener([this] { OnVideoClick(); }, this);
    // The video button pops in first, so that the layout below can still hide it.
    if (SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
        if (Btn_Video) Utils::popScale(Btn_Video->GetNode(), 0.3f, 1);
    } else if (Btn_Video) {
        Btn_Video->GetNode()->SetActive(false);
        // With the video button gone, Play moves to the horizontal centre and keeps its height.
        if (Btn_Play) Btn_Play->GetNode()->SetAnchoredPosition({0, Btn_Play->GetNode()->AnchoredPosition().y});
    }
    Utils::popScale(bg, 0, s);
    if (Btn_Play) Utils::popScale(Btn_Play->GetNode(), 0.2f, 1);
    PlaySound("ui_play");
    // The result is kept until the end of Start, since the steps in between still move and hide
    // the same buttons.
    const bool readable = InitTarget();

    InitUi();
    for (int i = 0; i < 3; ++i) {
        // Matches only when this level equals the slot's entry in the table, not on the levels
        // before it. If two slots shared a level, both would be marked free and `m_guideIndex`
        // would keep the later one.
        if (gameLevel != GameTool::kBoosterFreeUpTo[static_cast<size_t>(i)]) continue;
        // The level start takes nothing from the wallet at a slot's opening level.
        m_guideIndex = i;
        // The template may list fewer than three count texts, or leave one unset; that slot then
        // gets no label.
        if (eng::Text* count =
                toolText.size() > static_cast<size_t>(i) ? toolText[static_cast<size_t>(i)].Get() : nullptr) {
            count->SetText("free");
            count->color = kFreeGreen;
        }
    }
    // Applies whatever the ad switch says: at level 6 the video button is hidden again and Play
    // takes its fixed place, while level 7 keeps the layout made above.
    if (gameLevel <= kNoVideoUpTo) {
        if (Btn_Play) Btn_Play->GetNode()->SetAnchoredPosition({0, -228});
        if (Btn_Video) Btn_Video->GetNode()->SetActive(false);
    }
    // Without a map there is no level to enter, so both ways in are hidden and only closing is
    // left. It has to stay after the layout steps above.
    if (!readable) {
        if (Btn_Play) Btn_Play->GetNode()->SetActive(false);
        if (Btn_Video) Btn_Video->GetNode()->SetActive(false);
    }
}

bool StartLayer::InitTarget() {
    const LevelLoadResult level = LevelLoader::Load(Global::curLevel);
    if (!level.map) {
        // LevelLoader has logged why; the popup can still be closed.
        for (const auto& box : m_targetBox) {
            if (box) box->GetNode()->SetActive(false);
        }
        return false;
    }
    const MapData& map = *level.map;
    // Surplus goals are only logged. With four goals and three boxes, the first three are shown.
    if (map.targets.size() > m_targetBox.size()) {
        eng::LogWarning("start popup: level " + std::to_string(Global::curLevel) + " has " +
                        std::to_string(map.targets.size()) + " goals; " + std::to_string(m_targetBox.size()) +
                        " are shown");
    }
    for (size_t i = 0; i < m_targetBox.size(); ++i) {
        eng::Image* box = m_targetBox[i].Get();
        if (!box) continue;
        // Boxes beyond the last goal are switched off: with two goals, boxes 0 and 1 show and box
        // 2 is hidden.
        const bool used = i < map.targets.size();
        box->GetNode()->SetActive(used);
        if (!used) continue;
        box->SetSprite("m3game/target/" + std::to_string(map.targets[i].type));
        if (i < m_targetText.size() && m_targetText[i]) m_targetText[i]->SetText(std::to_string(map.targets[i].num));
    }
    // A single goal has its box moved to the middle, as the template's position for box 0 is meant
    // for a row.
    if (map.targets.size() == 1 && !m_targetBox.empty() && m_targetBox[0]) {
        m_targetBox[0]->GetNode()->SetAnchoredPosition({0, 125});
    }
    if (map.difficulty == 1 || map.difficulty == 2) {
        eng::Node* bg = GetNode()->FindChild("bg");
        // Difficulty 1 takes frame 0 and difficulty 2 takes frame 1. Any other value skips this
        // block and keeps the template's normal look.
        const auto frame = static_cast<size_t>(map.difficulty - 1);
        if (auto* image = bg ? bg->GetComponent<eng::Image>() : nullptr; image && frame < kuangBgs.size()) {
            image->SetSprite(kuangBgs[frame]);
        }
        eng::Node* hardText = GetNode()->Find("bg/hardText");
        if (hardText) hardText->SetActive(true);
        if (eng::Node* coin = GetNode()->Find("bg/jinbi")) coin->SetActive(true);
        if (eng::Node* close = GetNode()->Find("bg/close")) {
            if (auto* image = close->GetComponent<eng::Image>(); image && !closeSp.empty()) image->SetSprite(closeSp);
        }
        // Difficulty 1 keeps the wording that the template gives this text; only difficulty 2
        // replaces it.
        if (map.difficulty == 2 && hardText) {
            if (auto* text = hardText->GetComponent<eng::Text>()) text->SetText("Super Hard");
        }
    }
    return true;
}

void StartLayer::OnPlayClick() {
    if (isTouch) return;
    // Set before the lives check, because both outcomes leave the popup and a second tap must not
    // start another one.
    isTouch = true;
    PlaySound("button");
    if (SaveManager::Instance().IsNoEnoughLife()) {
        LeaveForLives();
        return;
    }
    StartLevel();
}

void StartLayer::OnVideoClick() {
    if (isTouch) return;
    PlaySound("button");
    // Checked before the video is requested, so nobody watches one for a level they cannot enter.
    // Only this branch sets `isTouch`; a plain request leaves it open.
    if (SaveManager::Instance().IsNoEnoughLife()) {
        isTouch = true;
        LeaveForLives();
        return;
    }
    // Nothing is blocked while the video is asked for: a video that never
    // answers leaves the popup usable.
    SDKInterFaceTool::showRewardVideoAd("preProp", this);
    AnalyticsSdk::Event("level_ad_click");
}

void StartLayer::onCompleteCallBack() {
    // The reward comes 0.02 s after the answer. If Play or Close is tapped in between, `isTouch`
    // is set and VideoSuccess returns without granting it.
    eng::Tweens::DelayedCall(kVideoDelay, [this] { VideoSuccess(); }).SetTarget(this);
}

void StartLayer::VideoSuccess() {
    // A second answer, or one after the player left, grants nothing.
    if (isTouch) return;
    isTouch = true;
    AnalyticsSdk::Event("level_ad_get");
    // Must be set before the scene change, so that the flag is in place when the level starts.
    Global::freeBoosts = true;
    StartLevel();
}

// Has no guard of its own: OnPlayClick and VideoSuccess set `isTouch` before they call it, which
// keeps it to one scene change per popup.
void StartLayer::StartLevel() {
    Loading::ChangeScene(GetNode(), "game");
}

void StartLayer::LeaveForLives() {
    // The choice was not taken into a level: it must not reach the next one.
    Global::bringBoosts = {false, false, false};
    OpenLifeLayer();
    eng::Destroy(GetNode());
}

void StartLayer::OnCloseClick() {
    if (isTouch) return;
    isTouch = true;
    PlaySound("button3");
    // The chosen boosters live in Global and would outlast this popup, so a close drops them just
    // as LeaveForLives does.
    Global::bringBoosts = {false, false, false};
    eng::Destroy(GetNode());
}

void StartLayer::Register() {
    eng::RegisterComponent<StartLayer>("StartLayer")
        .Inherit<BoosterRowLayer>()
        .Field("m_targetBox", &StartLayer::m_targetBox)
        .Field("m_targetText", &StartLayer::m_targetText)
        .Field("kuangBgs", &StartLayer::kuangBgs)
        .Field("closeSp", &StartLayer::closeSp)
        .Method("OnPlayClick", &StartLayer::OnPlayClick)
        .Method("OnCloseClick", &StartLayer::OnCloseClick)
        .Method("OnVideoClick", &StartLayer::OnVideoClick)
        .Method("VideoSuccess", &StartLayer::VideoSuccess);
}
