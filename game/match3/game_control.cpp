/*
 * Runs a level scene from its opening to its teardown. Start creates the helper objects, loads the
 * level, fits the board between the side panels and only then fills the map, while a level that
 * fails to load shows a notice and leaves the scene. During play the code here keeps the move
 * counter, the energy meter and the idle hint up to date and passes the actual work to the
 * helpers. Most delays are tweens or timed calls, so callbacks hold handles or are tied to a
 * target, and OnDestroy stops all tweens before it unregisters the controller.
 */
#include "game/match3/game_control.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/core/jiangpai.h"
#include "game/core/loading.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/core/video_tool.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_down.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_guide.h"
#include "game/match3/game_match.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_loader.h"
#include "game/match3/target_layer.h"

namespace {

constexpr float kBoardScale = 0.95f;        // the board layers' scale up to 16:9
constexpr float kCellSize = 80;             // one cell in the board's local space (GetPoint)
constexpr float kBoardFrame = 8;            // how far the ground's frame reaches past the outer cells
constexpr float kGoalPanelRestX = 18;       // the goal panel's anchored x once it has slid in
constexpr float kToolBarRestX = -25;        // the tool bar's anchored x once it has slid in
constexpr int kEnergyMax = 1000;            // the meter shows m_energy / 1000
constexpr int kEnergyFullAbove = 960;       // a meter above this releases its flying piece
// Compared with <=, so level 8 is the first whose meter moves.
constexpr int kLastLevelWithoutEnergy = 7;  // levels 1 to 7 have no energy meter
constexpr int kLastLevelWithoutVideoOffer = 5;
constexpr int kHintEveryTicks = 5;  // ShowTip when the timer was at 5 (every 6th tick)
// OnTimer tests for equality with 5, so a count that climbs on from 100 does not reach the hint.
constexpr int kHintParked = 100;

// Start and OnDestroy both build the listener here, so the removal names the same object and
// method as the registration.
EventHandler RewardListener(GameControl* control) {
    return EventHandler(control, &GameControl::OnGetReward);
}

bool IsRegisteredScene(std::string_view name) {
    return eng::App::Current().scenes().IsRegistered(name);
}

// The horizontal span of `panel` in its parent's space once its slide has
// brought it to anchored x `restX`.
std::pair<float, float> RestingSpan(const eng::Node* panel, float restX) {
    const eng::Rect rect = panel->LocalRect();
    const float sx = panel->LocalScale().x;
    // Shifts the panel's present position by the distance its slide still has to cover. With local
    // x -900, anchored x -400 and a rest of 18, the pivot ends at -900 + 418 = -482.
    const float pivotX = panel->LocalPosition().x + (restX - panel->AnchoredPosition().x);
    // The rect is measured from the pivot in unscaled units, so both of its edges are scaled
    // before the pivot is added.
    return {pivotX + rect.x * sx, pivotX + (rect.x + rect.width) * sx};
}

// A short notice in a dark band across the lower middle of the screen, over
// everything made before it under `parent`.
void ShowLevelNotice(eng::Node* parent, const std::string& message) {
    eng::Node* notice = eng::Node::CreateRect("LevelFileNotice", parent);
    notice->SetSizeDelta({560, 84});
    notice->SetAnchoredPosition({0, -200});
    notice->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0.75f));
    eng::Node* label = eng::Node::CreateRect("Text", notice);
    label->SetAnchors({0, 0}, {1, 1});
    auto* text = label->AddComponent<eng::Text>();
    text->SetText(message);
    text->fontSize = 30;
    text->SetColor(eng::Color::White());
}

}  // namespace

GameControl::GameControl() {
    for (auto& column : Status_Arr) column.fill(_Available_);
}

GameControl::~GameControl() {
    // Clears the global pointer only while it still names this object, so a controller registered
    // later keeps its place.
    if (gameControl == this) gameControl = nullptr;
}

eng::Vec3 GameControl::GetPoint(int r, int c) const {
    // Centres the board on the layer's origin: r runs across, c runs up, and 40 is half a cell.
    // With 9 columns, r = 0 gives 40 - 4.5 * 80 = -320 and r = 8 gives 320.
    return {40 + (r - Row_InMap * 0.5f) * 80, 40 + (c - Col_InMap * 0.5f) * 80, 0};
}

// --- creation ---------------------------------------------------------------------

void GameControl::Awake() {
    // Reachable at once, so that other components of the scene find the
    // controller from their own Start whatever the order.
    gameControl = this;
}

void GameControl::Start() {
    eng::Node* parent = GetNode()->Parent();
    if (auto* curtain = eng::InstantiatePrefab<Loading>("Prefabs/Loading", parent)) curtain->Hide();

    // Has to run before FitBoard, which compares its result with the m_winScale set here and
    // lowers it if needed.
    AdaptLayout();

    Global::curLevel = SaveManager::Instance().GetWalletData().gameLevel;

    // The helpers exist before the level is loaded and the map filled. Each takes the controller's
    // pointer, and GameAction also copies m_actionRoot as it is constructed.
    gameMatch = std::make_unique<GameMatch>(this);
    gameDown = std::make_unique<GameDown>(this);
    gameClear = std::make_unique<GameClear>(this);
    gameDoObj = std::make_unique<GameDoObj>(this);
    gameAction = std::make_unique<GameAction>(this);
    gameFinish = std::make_unique<GameFinish>(this);
    gameTool = std::make_unique<GameTool>(this);
    gameGuide = std::make_unique<GameGuide>(this);

    ControlTouch = false;
    gameControl = this;

    LevelLoadResult level = LevelLoader::Load(Global::curLevel);
    // Returning here leaves the reward listener and the hint timer unstarted; listening_ stays
    // false, so OnDestroy has no listener to remove.
    if (!level.ok()) {
        RejectLevel(level.error);
        return;
    }
    FitBoard(level.map->width, level.map->height);
    InitMap(*level.map);

    EventMgr::Instance().AddEventListener(EventType::ON_GET_REWARD, RewardListener(this));
    listening_ = true;

    InvokeRepeating("OnTimer", 1.0f, 1.0f, &GameControl::OnTimer);

    AnalyticsSdk::StartLevel(Global::curLevel);
    if (Global::curLevel == 1 && SaveManager::Instance().GetSingleData().NewUserOneLogin == 1) {
        AnalyticsSdk::Event("step_7");
    }

    ShowPassJp();

    SDKApiToolClass::Instance().isReadyInterstitialAd();  // has the host load one for the level's end
}

void GameControl::AdaptLayout() {
    eng::Node* board = GetNode();
    eng::Node* ground = GroundLayerNode(mapGround);
    eng::Node* grass = GroundLayerNode(m_grassLayer);

    // Up to 16:9 no layer is rescaled here; the field just records the scale the layout already
    // has.
    m_winScale = kBoardScale;
    if (Utils::IsWideScreen()) {
        const float s = Utils::WideScreenFit() * kBoardScale;
        // The goal panel and the tool bar are scaled along with the board here, whereas FitBoard
        // later leaves them alone.
        for (eng::Node* layer : {board, ground, objLayer.Get(), m_actionRoot.Get(), grass, m_targetBg.Get(),
                                 m_toolBg.Get(), m_boardLayer.Get()}) {
            if (layer) layer->SetLocalScale({s, s, 1});
        }
        m_winScale = s;
    }

    // Layers with a canvas group fade in over 0.5 s; one without a group is skipped and shows at
    // once.
    for (eng::Node* layer : {board, ground, objLayer.Get(), grass}) {
        auto* group = layer ? layer->GetComponent<eng::CanvasGroup>() : nullptr;
        if (!group) continue;
        group->SetAlpha(0);
        eng::UiTweens::Fade(group, 1, 0.5f);
    }
    if (m_toolBg) eng::Tweens::MoveAnchoredX(m_toolBg.Get(), kToolBarRestX, 0.5f).SetDelay(0.3f);
    if (m_targetBg) eng::Tweens::MoveAnchoredX(m_targetBg.Get(), kGoalPanelRestX, 0.5f).SetDelay(0.3f);
}

void GameControl::FitBoard(int width, int height) {
    eng::Node* board = GetNode();
    eng::Node* parent = board->Parent();
    // Without a parent rect or a real board size there is nothing to measure, and the divisions
    // below need a width and height above zero.
    if (!parent || !parent->HasRect() || width <= 0 || height <= 0) return;

    // The free space: the parent's rect, less what the panels cover once they
    // have slid in (a panel left of the board's centre bounds it on the left).
    const eng::Rect area = parent->LocalRect();
    const eng::Vec3 centre = board->LocalPosition();
    float left = area.x;
    float right = area.x + area.width;
    // The slides begun in AdaptLayout have not finished yet, so the panels are measured where they
    // will rest. A hidden panel takes no room.
    for (auto [panel, restX] :
         {std::pair{m_targetBg.Get(), kGoalPanelRestX}, std::pair{m_toolBg.Get(), kToolBarRestX}}) {
        if (!panel || !panel->ActiveSelf()) continue;
        const auto [from, to] = RestingSpan(panel, restX);
        if ((from + to) * 0.5f < centre.x) {
            left = std::max(left, to);
        } else {
            right = std::min(right, from);
        }
    }
    // The board stays where it is and scales about its centre, so the narrower side decides. With
    // 400 free on the left and 350 on the right, only 350 counts.
    const float halfWidth = std::min(centre.x - left, right - centre.x);
    const float halfHeight = std::min(centre.y - area.y, area.y + area.height - centre.y);
    // The scale at which half the board plus its frame just fills the free half. Nine columns need
    // 9 * 80 * 0.5 + 8 = 368, so 331.2 of free half width gives 0.9, and the tighter of the two
    // directions wins.
    const float fit = std::min(halfWidth / (width * kCellSize * 0.5f + kBoardFrame),
                               halfHeight / (height * kCellSize * 0.5f + kBoardFrame));
    // The board is only ever shrunk: a result of 1.2 leaves the layout's 0.95 in place, while 0.9
    // replaces it.
    if (fit >= m_winScale) return;  // the board fits at the layout's scale
    // Happens when a panel's resting edge reaches the board's centre or passes it; a scale of zero
    // or less would collapse or mirror the board.
    if (fit <= 0) {
        eng::LogWarning("level scene: no room for the board between the panels; it keeps its scale");
        return;
    }

    // Only the board's layers shrink; the panels keep the layout's scale.
    for (eng::Node* layer : {board, GroundLayerNode(mapGround), objLayer.Get(), m_actionRoot.Get(),
                             GroundLayerNode(m_grassLayer), m_boardLayer.Get()}) {
        if (layer) layer->SetLocalScale({fit, fit, 1});
    }
    m_winScale = fit;
    eng::LogDebug("level scene: a " + std::to_string(width) + " x " + std::to_string(height) + " board is scaled to " +
                  std::to_string(fit) + " to fit between the panels");
}

// The medal stays for 4 s, slides to x -200 in 0.8 s and is then destroyed. Nothing is shown while
// the pass switch is off or the goal panel has no "jp" child.
void GameControl::ShowPassJp() {
    if (!Global::OpenPassSwitch || !m_targetBg) return;
    eng::Node* jp = m_targetBg->FindChild("jp");
    if (!jp) return;
    jp->SetActive(true);
    if (auto* medal = jp->GetComponent<Jiangpai>()) {
        // Play counts above 2 all show the medal of 2.
        medal->SetJp(std::min(SaveManager::Instance().GetSingleData().passPlayCount, 2));
    }
    eng::Tweens::NewSequence()
        .AppendInterval(4.0f)
        .Append(eng::Tweens::MoveLocalX(jp, -200, 0.8f))
        .AppendCallback([jp = eng::Handle<eng::Node>(jp)] {
            if (jp) eng::Destroy(jp.Get());
        })
        .SetTarget(jp);
}

// --- a rejected level file ------------------------------------------------------------

void GameControl::RejectLevel(const std::string& error) {
    eng::LogError("level scene: level " + std::to_string(Global::curLevel) + " cannot be played (" + error +
                  "); back to the previous screen in 2 s");
    // The notice goes beside the board rather than under it, so the board's own scale and fade do
    // not affect it; the controller's node serves only when it has no parent.
    eng::Node* parent = GetNode()->Parent() ? GetNode()->Parent() : GetNode();
    ShowLevelNotice(parent, "关卡文件有误（第" + std::to_string(Global::curLevel) + "关）");
    Invoke("LeaveRejectedLevel", kRejectedLevelNoticeSeconds, &GameControl::LeaveRejectedLevel);
}

// Tries the scenes in order and loads the first one registered; with neither, the level scene
// stays open with its notice.
void GameControl::LeaveRejectedLevel() {
    // Until the home screen exists the title scene stands in for it.
    for (const char* previous : {"Main", "Start"}) {
        if (!IsRegisteredScene(previous)) continue;
        eng::Log(std::string("level scene: back to \"") + previous + "\"");
        eng::Scenes::Load(previous);
        return;
    }
    eng::LogWarning("level scene: neither \"Main\" nor \"Start\" is in this build; the level scene stays");
}

// --- moves ----------------------------------------------------------------------------

void GameControl::SetMove() {
    if (m_moveText) m_moveText->SetText(std::to_string(m_moveNum));
    const bool won = gameFinish && gameFinish->isWin;
    // Tests for exactly 5, so the warning belongs to a call that finds that count, not to every
    // count below it. The banner slides in, holds for 1 s and slides out, 2.2 s in all.
    if (m_moveNum == 5 && !won) {
        AudioManger::getInstance().PlaySound("m_5left");
        if (eng::Node* banner = m_5MoveLeft.Get()) {
            eng::Tweens::NewSequence()
                .Append(eng::Tweens::MoveAnchoredY(banner, -150, 0.6f))
                .AppendInterval(1.0f)
                .Append(eng::Tweens::MoveAnchoredY(banner, 115, 0.6f))
                .SetTarget(banner);
        }
    }
    // The offer needs a count of exactly 10, a level from 6 up, no win yet and the host's switch
    // for rewarded ads.
    if (m_moveNum == 10 && Global::curLevel > kLastLevelWithoutVideoOffer && !won &&
        SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
        ShowVideoOffer();
    }
}

void GameControl::ShowVideoOffer() {
    AudioManger::getInstance().PlaySound("m_5left");
    eng::Node* root = m_actionRoot.Get();
    if (root) {
        if (eng::Node* sparks = eng::InstantiatePrefab("Prefabs/lizi/sockets", root)) {
            sparks->AddComponent<AutoDestroy>()->time = 1.0f;
        }
        eng::Node* picture = eng::Node::CreateRect("video_image", root);
        auto* image = picture->AddComponent<eng::Image>();
        // The picture is only decoration over the board, so it must not catch touches meant for
        // what lies beneath.
        image->raycastTarget = false;
        if (auto* button = m_videoTool ? m_videoTool->GetComponent<eng::Image>() : nullptr) {
            image->SetSprite(button->Sprite());
            picture->SetSizeDelta(m_videoTool->RectSize());
        }
        picture->SetWorldPosition({1, 1, 1});
        // Starts flat so that the sequence can pop it up to 1.5, settle it at 1.3, hold it and
        // shrink it away: 0.3 + 0.2 + 0.5 + 0.2 = 1.2 s.
        picture->SetLocalScale({0, 0, 1});
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::ScaleTo(picture, 1.5f, 0.3f))
            .Append(eng::Tweens::ScaleTo(picture, 1.3f, 0.2f))
            .AppendInterval(0.5f)
            .Append(eng::Tweens::ScaleTo(picture, 0.0f, 0.2f))
            .AppendCallback([picture = eng::Handle<eng::Node>(picture)] {
                if (picture) eng::Destroy(picture.Get());
            })
            .SetTarget(picture);
    }
    if (eng::Node* button = m_videoTool.Get()) {
        Utils::popScale(button, 1.0f, 1.0f);
        if (auto* tool = button->GetComponent<VideoTool>()) {
            // Assigned rather than added, so a repeated offer replaces the callback. The handle
            // lets a late call find the controller gone and do nothing.
            tool->callback = [self = eng::Handle<GameControl>(this)] {
                if (self && self->gameTool) self->gameTool->VideoGetColor();
            };
        }
    }
}

// --- energy meter -----------------------------------------------------------------------

void GameControl::SetEnergy() {
    // While m_energyFull is set the bar is left alone, so a full meter releases once and no new
    // fill competes with the release or the drain.
    if (Global::curLevel <= kLastLevelWithoutEnergy || (gameFinish && gameFinish->isWin) || m_energyFull) return;
    const float f = static_cast<float>(m_energy) / kEnergyMax;
    // Exactly 960 does not release; 961 does. Both flags go up before the bar has finished
    // filling. ResetEnergy drops m_energyFull2 at once, but m_energyFull only after the drain.
    const bool full = m_energy > kEnergyFullAbove;
    if (full) m_energyFull = m_energyFull2 = true;
    const eng::Handle<GameControl> self(this);
    auto filled = [self] {
        if (self) self->ReleaseEnergy();
    };
    if (m_energyImage) {
        // The time grows with the level shown, not with the change: 500 gives a fill of 0.5 over
        // 0.8 s. The release waits for the end of the fill, so the bar is seen full first.
        eng::Tween fill = eng::UiTweens::Fill(m_energyImage.Get(), f, f * 1.6f);
        if (full) fill.OnComplete(filled);
    } else if (full) {
        // With no bar to animate, a plain delay of the same length keeps the release at the same
        // moment.
        eng::Tweens::DelayedCall(f * 1.6f, filled).SetTarget(this);
    }
}

// Sends one energy fly at once. The second follows 0.2 s later for holders of the gold pass, which
// is looked up when that call runs, not now.
void GameControl::ReleaseEnergy() {
    if (gameClear) gameClear->FlyEnergy();
    Invoke("SecondEnergyFly", 0.2f, [this] {
        if (SaveManager::Instance().GetSingleData().buyGoldPass && gameClear) gameClear->FlyEnergy();
    });
}

// The count falls to 0 at once, but m_energyFull holds SetEnergy off for the 0.6 s the bar takes
// to drain.
void GameControl::ResetEnergy() {
    m_energy = 0;
    m_energyFull2 = false;
    const eng::Handle<GameControl> self(this);
    auto drained = [self] {
        if (self) self->m_energyFull = false;
    };
    if (m_energyImage) {
        eng::UiTweens::Fill(m_energyImage.Get(), 0, 0.6f).OnComplete(drained);
    } else {
        eng::Tweens::DelayedCall(0.6f, drained).SetTarget(this);
    }
}

// --- coins after a win --------------------------------------------------------------------

void GameControl::ChangeCoinTarget() {
    // Turns the first goal slot into the coin counter after a win. The slots are looked up by size
    // first, so a scene with fewer of them skips the steps that need them.
    eng::Image* slot0 = m_targetBox.size() > 0 ? m_targetBox[0].Get() : nullptr;
    eng::Image* slot1 = m_targetBox.size() > 1 ? m_targetBox[1].Get() : nullptr;
    eng::Text* count0 = m_targeText.size() > 0 ? m_targeText[0].Get() : nullptr;

    // The division drops the remainder, so the base grows by 50 per hundred levels: level 250
    // gives 400 + 50 * 2 = 500. Difficulty 1 then doubles that to 1000 and difficulty 2 triples
    // it.
    m_coinNum = 400 + 50 * (Global::curLevel / 100);
    if (Global::difficulty > 0) m_coinNum *= Global::difficulty + 1;

    if (slot1) slot1->GetNode()->SetActive(false);
    if (count0) {
        count0->GetNode()->SetActive(true);
        count0->SetText(std::to_string(m_coinNum));
    }
    if (slot0) {
        eng::Node* slot = slot0->GetNode();
        eng::Vec3 p = slot->LocalPosition();
        p.y = 39;
        slot->SetLocalPosition(p);
        slot0->SetSprite("m3game/target/0");
        // A goal finished in this slot may have left its tick showing, which would otherwise lie
        // over the coin.
        if (eng::Node* tick = slot->FindChild("gou")) tick->SetActive(false);
        Utils::popScale(slot, 0, 1);
    }
}

// --- start of play ---------------------------------------------------------------------------

void GameControl::ShowTarget() {
    if (!m_targetLayer) return;
    m_targetLayer->GetNode()->SetActive(true);
    // The next step of the opening hangs on this callback, so it runs once the goal layer reports
    // back rather than at once.
    m_targetLayer->ShowAndHide([self = eng::Handle<GameControl>(this)] {
        if (self) self->TargetCallBack();
    });
}

void GameControl::TargetCallBack() {
    // A guide takes the place of the boosters: touch is opened for it and InitBringBoost is not
    // called. Without a guide ControlTouch is left as it stands.
    if (gameGuide && gameGuide->ShowGuide()) {
        ControlTouch = true;
        return;
    }
    if (gameTool) gameTool->InitBringBoost();
}

// --- hint timer ---------------------------------------------------------------------------------

void GameControl::OnTimer() {
    // Five ticks raise the count from 0 to 5 and the sixth shows the hint and starts over, so an
    // idle player gets one every 6 s.
    if (ShowTipTime == kHintEveryTicks) {
        ShowTipTime = 0;
        if (gameFinish) gameFinish->ShowTip();
        return;
    }
    ++ShowTipTime;
}

// Restarts the idle count from zero, which also ends the parking done by StopTipAction. The next
// hint comes on the sixth tick from here.
void GameControl::StartTipAction() {
    ShowTipTime = 0;
}

void GameControl::StopTipAction() {
    ShowTipTime = kHintParked;
}

// --- rewards, editor ------------------------------------------------------------------------------

void GameControl::OnGetReward(const std::any& /*info*/) {
    if (gameTool) gameTool->BuyCallBack();
}

void GameControl::OnEditerScene() {
    if (!IsRegisteredScene("Editer")) {
        eng::Log("level scene: no level editor (\"Editer\") in this build");
        return;
    }
    eng::Scenes::Load("Editer");
}

// --- end of the level scene -----------------------------------------------------------------------

void GameControl::OnDestroy() {
    // Comes first because pending callbacks, such as the delayed blasts of GameClear, work on this
    // controller and its grids. It stops every tween, not just those targeted at this object.
    eng::Tweens::KillAll();
    // The listener holds a pointer to this object, so it must be gone before the object is; the
    // flag limits the removal to a level that got as far as registering it.
    if (listening_) {
        EventMgr::Instance().RemoveEventListener(EventType::ON_GET_REWARD, RewardListener(this));
        listening_ = false;
    }
    if (gameControl == this) gameControl = nullptr;
}
