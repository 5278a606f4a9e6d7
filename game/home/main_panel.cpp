/*
 * Runs the home screen around one room node, held in stepMgr, which the button and event handlers
 * pass on to the room_scene calls. Awake takes the current level from the wallet; Start then
 * builds the room through Init and only afterwards connects buttons and events. When a room is
 * finished, OnNextRoom advances the saved progress and writes it, and then either a story dialog
 * or JumpToScene takes over. JumpToScene leads through a short delay to RealJump, which drops the
 * old room and runs Init again. OnDestroy saves and undoes the event registration.
 */
#include "game/home/main_panel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "game/economy/start_layer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/game_config.h"
#include "game/core/global.h"
#include "game/core/loading.h"
#include "game/core/ordered_dictionary.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/home/progress_bar.h"
#include "game/home/room_scene_calls.h"

namespace {

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

// An unset button gives null, which SlideY and SlideX ignore, so a template without that button
// still slides the others.
eng::Node* NodeOf(const eng::Handle<eng::Button>& button) {
    return button ? button->GetNode() : nullptr;
}

void SlideY(eng::Node* node, float y, float duration) {
    if (node) eng::Tweens::MoveAnchoredY(node, y, duration);
}

void SlideX(eng::Node* node, float x, float duration) {
    if (node) eng::Tweens::MoveAnchoredX(node, x, duration);
}

// Both numbers are used as stored, counting from 0: house 0, room 2 gives "Levels/Level0/Scene2".
std::string RoomScenePath(int house, int room) {
    return "Levels/Level" + std::to_string(house) + "/Scene" + std::to_string(room);
}

// The number of room records of house `house` (0 for a house without one).
int RoomRecords(const GameProgress& progress, int house) {
    if (house < 0 || static_cast<size_t>(house) >= progress.levelDatas.size()) return 0;
    return static_cast<int>(progress.levelDatas[static_cast<size_t>(house)].roomDatas.size());
}

// The first node named `name` at or under `node`, depth first.
eng::Node* FindDeep(eng::Node* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->Name() == name) return node;
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        if (eng::Node* found = FindDeep(node->Child(i), name)) return found;
    }
    return nullptr;
}

// The room progress bar on the screen's node `bar`, or null.
ProgressBar* BarOf(const eng::Handle<eng::Node>& bar) {
    return bar ? bar->GetComponent<ProgressBar>() : nullptr;
}

// Start and OnDestroy each build their own handler. Both must come from the same panel and method,
// or the removal would not name what was added.
EventHandler Listener(MainPanel* panel, void (MainPanel::*method)(const std::any&)) {
    return EventHandler(panel, method);
}

// The listeners in the order they are added.
struct ListenerEntry {
    EventType tag;
    void (MainPanel::*method)(const std::any&);
};
// Start adds from this table and OnDestroy removes from it, so a new entry here is covered on both
// sides. The three wallet events share one method, which rewrites the counters whichever of them
// fired.
constexpr ListenerEntry kListeners[] = {
    {EventType::ON_NEXT_ROOM, &MainPanel::OnNextRoom},
    {EventType::HIDE_MAIN_BTN, &MainPanel::HideMainBtn},
    {EventType::SHOW_MAIN_BTN, &MainPanel::ShowMainBtn},
    {EventType::SET_PROGRESS, &MainPanel::SetProgressBar},
    {EventType::ON_GET_REWARD, &MainPanel::OnGetReward},
    {EventType::ON_GOLD_CHANGED, &MainPanel::OnWalletChanged},
    {EventType::ON_DIAMOND_CHANGED, &MainPanel::OnWalletChanged},
    {EventType::ON_ENERGY_CHANGED, &MainPanel::OnWalletChanged},
};

}  // namespace

void MainPanel::Awake() {
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    if (text_Level) text_Level->SetText(std::to_string(wallet.gameLevel));
    Global::curLevel = wallet.gameLevel;
    Utils::SetDifficulty();
    if (text_Level) {
        // Global::difficulty is read only after SetDifficulty has run above. Values other than 1
        // and 2 keep the outline colour of the template.
        if (Global::difficulty == 1) text_Level->outlineColor = eng::Color(144 / 255.0f, 17 / 255.0f, 112 / 255.0f, 1);
        if (Global::difficulty == 2) text_Level->outlineColor = eng::Color(138 / 255.0f, 13 / 255.0f, 9 / 255.0f, 1);
    }
    Utils::GetNetDateTime();
}

void MainPanel::Start() {
    if (Loading* curtain = Loading::Create(GetNode()->Parent())) curtain->Hide();
    mainPanel = this;
    ShowCounters();
    // Runs before the listeners are added, so events raised while the first room is being built do
    // not reach this screen's handlers.
    Init();
    InitAdapt();
    if (btn_Home) btn_Home->onClick.AddListener([this] { OnHomeClick(); }, this);
    if (btn_SetHome) btn_SetHome->onClick.AddListener([this] { OnSetHomeClick(); }, this);
    if (btn_Exit) btn_Exit->onClick.AddListener([this] { OnExitClick(); }, this);
    if (btn_Play) btn_Play->onClick.AddListener([this] { OnPlayClick(); }, this);
    for (const ListenerEntry& entry : kListeners) {
        EventMgr::Instance().AddEventListener(entry.tag, Listener(this, entry.method));
    }
    // Tells OnDestroy that there are listeners to remove; a screen destroyed before Start has
    // none.
    listening_ = true;
}

void MainPanel::OnDestroy() {
    // Another main screen may have taken the pointer already, and clearing it then would lose the
    // live one.
    if (mainPanel == this) mainPanel = nullptr;
    // Stands before the early return, so the record is saved even when Start never ran.
    SaveManager::Instance().SaveGameData();
    if (!listening_) return;
    for (const ListenerEntry& entry : kListeners) {
        EventMgr::Instance().RemoveEventListener(entry.tag, Listener(this, entry.method));
    }
    listening_ = false;
}

void MainPanel::Init() {
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    const std::vector<LevelData>& houses = GameConfig::LevelConfig().levels;
    // The last house of the list only marks the end and is never shown.
    const int shown = static_cast<int>(houses.size()) - 1;
    // The size is cast to int before the subtraction, so an empty list gives -1 instead of
    // wrapping around. A list holding just the end marker gives 0, and both stop here.
    if (shown < 1) {
        eng::LogError("main screen: the house list has no house to show");
        return;
    }
    if (progress.selectLevel < 0 || progress.selectRoom < 0) {
        eng::LogWarning("main screen: the saved room selection (" + std::to_string(progress.selectLevel) + ", " +
                        std::to_string(progress.selectRoom) + ") is negative; showing the first room");
        progress.selectLevel = 0;
        progress.selectRoom = 0;
    }
    // In memory only: the next save keeps it.
    if (progress.selectLevel >= shown) {
        // A selection past the last shown house falls back to that house. With 3 shown houses, 5
        // becomes 2. If that house has 6 rooms, 6 records select room 5, the last one, while 4
        // records select room 4, the first without a record.
        progress.selectLevel = shown - 1;
        const int records = RoomRecords(progress, progress.selectLevel);
        const int rooms = houses[static_cast<size_t>(progress.selectLevel)].roomLength;
        progress.selectRoom = records >= rooms ? records - 1 : records;
    }
    const std::string path = RoomScenePath(progress.selectLevel, progress.selectRoom);
    eng::Node* room = sceneGrid ? eng::InstantiatePrefab(path, sceneGrid.Get()) : nullptr;
    if (!room) {
        eng::LogError("main screen: no room scene \"" + path + "\"");
        stepMgr = {};
        return;
    }
    // Set before the story call at the end, because the story and tutorial steps look for the
    // room's buttons through this handle.
    stepMgr = eng::Handle<eng::Node>(room);
    room_scene::InitMapData(room, progress.selectLevel, progress.selectRoom);
    room_scene::SetSelectBtnsActive(room, false);
    if (ProgressBar* bar = BarOf(progressBar)) bar->Init();
    // Comes last, when the room and the bar are ready. The error returns above skip it, so no
    // story point is checked without a room.
    StoryOnInit();
}

void MainPanel::InitAdapt() {
    if (Utils::IsWideScreen()) {
        const float scale = Utils::WideScreenFit();
        for (eng::Node* node : {NodeOf(btn_Play), NodeOf(btn_SetHome), NodeOf(btn_Home), NodeOf(btn_Exit)}) {
            if (node) node->SetLocalScale({scale, scale, 1});
        }
    }
    // Start calls this before the slide events are connected, so it records the button's resting
    // place. Reward icons can then aim there even while the button is slid away.
    if (eng::Node* play = NodeOf(btn_Play)) m_startPos = play->WorldPosition();
}

void MainPanel::OpenPopup(const char* prefab) {
    // The popup is made beside this screen, under the same parent, and not as its child.
    if (!eng::InstantiatePrefab(prefab, GetNode()->Parent())) {
        eng::LogError(std::string("main screen: the popup \"") + prefab + "\" cannot be made");
    }
}

// The order of the tests matters. Level 1 starts without the life check, and the life check comes
// before the level limit, so a player without lives gets the life popup even past the last level.
// A level equal to MaxLevel can still be played.
void MainPanel::OnPlayClick() {
    if (Global::curLevel == 1) {
        // The first level is played before lives count.
        PlaySound("button3");
        if (SaveManager::Instance().GetSingleData().NewUserOneLogin == 1) AnalyticsSdk::Event("step_6");
        Loading::ChangeScene(GetNode(), "game");
    } else if (SaveManager::Instance().IsNoEnoughLife()) {
        PlaySound("button3");
        OpenPopup(kLifePrefab);
    } else if (Global::curLevel > Global::MaxLevel) {
        OpenPopup(kComingSoonPrefab);
    } else {
        OpenStartLayer();
    }
}

void MainPanel::OnHomeClick() {
    PlaySound("button");
    if (homePanel) homePanel->SetActive(true);
}

// Targets are anchored positions, not distances, so hiding twice leaves everything where one hide
// put it. sideX is for the right bar and is mirrored for the left: 64 sends them to 64 and -64.
void MainPanel::SlideMain(float buttonsY, float playY, float sideX, float settingY, float duration) {
    SlideY(NodeOf(btn_Home), buttonsY, duration);
    SlideY(NodeOf(btn_SetHome), buttonsY, duration);
    SlideY(NodeOf(btn_Play), playY, duration);
    SlideX(rightBar.Get(), sideX, duration);
    SlideX(leftBar.Get(), -sideX, duration);
    SlideY(btn_Setting.Get(), settingY, duration);
}

void MainPanel::HideMainBtn(const std::any&) {
    // While LookStatus holds for the room, both this and ShowMainBtn leave the buttons where they
    // are; HideAll and ShowAll do not ask.
    if (room_scene::LookStatus(stepMgr.Get())) return;
    SlideMain(-80, -80, 64, 50, kSlide);
}

void MainPanel::ShowMainBtn(const std::any&) {
    if (room_scene::LookStatus(stepMgr.Get())) return;
    SlideMain(69, 80, -64, -50, kSlide);
}

void MainPanel::HideAll() {
    // The shield stays on until ShowAll switches it off, so each HideAll needs a later ShowAll.
    if (shieldPanel) shieldPanel->SetActive(true);
    SlideMain(-80, -80, 64, 50, kSlide);
    SlideY(mainBar.Get(), 50, 0.5f);
}

void MainPanel::ShowAll() {
    if (shieldPanel) shieldPanel->SetActive(false);
    SlideMain(69, 80, -64, -50, kSlide);
    SlideY(mainBar.Get(), -50, 0.5f);
}

void MainPanel::OnSetHomeClick() {
    PlaySound("button");
    SlideY(NodeOf(btn_Exit), 50, kDecorate);
    SlideMain(-80, -80, 64, 50, kDecorate);
    SlideY(mainBar.Get(), 50, kDecorate);
    SlideY(progressBar.Get(), -50, kDecorate);
    // The select buttons and the buy buttons are never switched on together here: decorate mode
    // shows the first kind, and OnExitClick swaps them back.
    room_scene::SetSelectBtnsActive(stepMgr.Get(), true);
    room_scene::SetOpenBuysActive(stepMgr.Get(), false);
}

void MainPanel::OnExitClick() {
    PlaySound("button");
    SlideY(NodeOf(btn_Exit), -50, kDecorate);
    // 63, not the 69 of the other slides: the next SHOW_MAIN_BTN puts them back at 69.
    SlideMain(63, 80, -64, -50, kDecorate);
    SlideY(mainBar.Get(), -50, kDecorate);
    SlideY(progressBar.Get(), 50, kDecorate);
    room_scene::SetSelectBtnsActive(stepMgr.Get(), false);
    room_scene::SetOpenBuysActive(stepMgr.Get(), true);
    if (ProgressBar* bar = BarOf(progressBar)) bar->HideBoxReward();
}

void MainPanel::SetProgressBar(const std::any&) {
    if (ProgressBar* bar = BarOf(progressBar)) bar->Init();
    StoryAfterPurchase();
}

void MainPanel::OnNextRoom(const std::any&) {
    // Done before the check for an older room, so finishing one of those again also brings the
    // buttons back and drops the shield.
    ShowAll();
    SaveManager& save = SaveManager::Instance();
    GameProgress& progress = save.GetGameProgress();
    // A room older than the newest reached was finished again: no advance.
    if (progress.selectLevel < progress.currentLevel ||
        (progress.selectLevel == progress.currentLevel && progress.selectRoom < progress.currentRoom)) {
        // With house 2, room 3 as the newest, a selection of (2, 1) or (1, 5) ends here; only the
        // newest room itself, or one beyond it, goes on.
        return;
    }
    const std::vector<LevelData>& houses = GameConfig::LevelConfig().levels;
    // Copies of the finished room's place: the fields change below, but StoryAfterRoom must be
    // told which room was finished.
    const int h = progress.currentLevel;
    const int r = progress.currentRoom;
    // A house outside the list counts as having 0 rooms, which sends it to the next-house branch
    // without indexing past the end.
    const int rooms = h >= 0 && static_cast<size_t>(h) < houses.size() ? houses[static_cast<size_t>(h)].roomLength : 0;
    // In a house with 6 rooms, finishing room 4 leads to room 5, and finishing room 5 leads to
    // room 0 of the next house.
    if (r + 1 < rooms) {
        progress.currentRoom = r + 1;
        progress.selectRoom = r + 1;
    } else {
        progress.currentLevel = h + 1;
        progress.currentRoom = 0;
        // With 4 entries in the list, house 3 is the end marker, so finishing house 2 stops here.
        // selectLevel and selectRoom keep the finished room, which stays on screen: there is no
        // rebuild.
        if (h + 1 >= static_cast<int>(houses.size()) - 1) {
            // Past the last playable house: kept in memory until the next save.
            eng::LogDebug("全部解锁");
            return;
        }
        progress.selectLevel = h + 1;
        progress.selectRoom = 0;
    }
    // Saved before any dialog or rebuild starts, so the advance does not depend on either of them
    // finishing.
    save.SaveGameData();
    // True means that the dialog rebuilds the room when it closes; jumping here as well would
    // rebuild it twice.
    if (StoryAfterRoom(h, r)) return;
    JumpToScene();
}

void MainPanel::JumpToScene() {
    if (Loading* curtain = Loading::Create(GetNode()->Parent())) curtain->ShowAndHide();
    // The delay gives the curtain time to cover the screen before the room is swapped.
    Invoke("RealJump", 0.3f, &MainPanel::RealJump);
}

void MainPanel::RealJump() {
    if (stepMgr) eng::Destroy(stepMgr.Get());
    // Cleared at once, so nothing reaches the old room through the handle if Init returns before
    // making a new one.
    stepMgr = {};
    Init();
}

eng::Node* MainPanel::CounterNode(const char* name) const {
    eng::Node* node = FindDeep(mainBar.Get(), name);
    if (!node) eng::LogWarning(std::string("main screen: the top bar has no \"") + name + "\"");
    return node;
}

void MainPanel::OnWalletChanged(const std::any&) {
    // A purchase or a landed reward icon has changed the wallet: the counters follow.
    ShowCounters();
}

void MainPanel::OnGetReward(const std::any& info) {
    // The pointer form of any_cast gives null for an empty or different payload instead of
    // throwing. The type must match exactly, so senders have to pass an OrderedDictionary<int,
    // float>.
    const auto* map = std::any_cast<OrderedDictionary<int, float>>(&info);
    if (!map) {
        eng::LogWarning("main screen: a reward event without a reward dictionary");
        return;
    }
    if (map->empty()) return;
    PlaySound("ui_item_fly");
    const float n = static_cast<float>(map->size());
    eng::Node* parent = GetNode()->Parent();
    int i = 0;
    // Only the keys are used: each one gets a single icon, whatever amount is stored with it.
    for (const auto& entry : *map) {
        const int key = entry.first;
        // The base delay grows with the number of rewards, so a larger batch waits longer before
        // it flies. Three rewards give 0.3, 0.4 and 0.5 s, and their flights start at 0.7, 0.8 and
        // 0.9 s.
        const float d = (n + static_cast<float>(i)) * 0.1f;
        auto* icon = eng::InstantiatePrefab<eng::Image>(kIconPrefab, parent);
        if (!icon) {
            eng::LogError(std::string("main screen: no \"") + kIconPrefab + "\" for the reward icons");
            // The prefab is the same for every reward, so the loop gives up at the first failure
            // and does not log it once per icon.
            return;
        }
        icon->SetSprite("reward/tool" + std::to_string(key));
        eng::Node* node = icon->GetNode();
        Utils::popScale(node, 0.1f * static_cast<float>(i), 1);
        // Rewards without a counter fly to the play button's recorded place. A counter missing
        // from the top bar leaves this target too.
        eng::Vec3 target = m_startPos;
        float height = 15;
        const char* counter = key == 9 ? "text_Diamond"
            : key == 11                ? "text_Gold"
            : key == 8 || key == 10    ? "text_Energy"
                                       : nullptr;
        if (counter) {
            // The sign turns the arc over for icons bound for the top bar.
            height = -15;
            if (eng::Node* text = CounterNode(counter)) target = text->WorldPosition();
        }
        // The counters refresh when their icon lands.
        std::optional<EventType> landed;
        if (key == 9) landed = EventType::ON_DIAMOND_CHANGED;
        if (key == 11) landed = EventType::ON_GOLD_CHANGED;
        // landed is captured by value because the callback runs long after this function has
        // returned. It holds no pointer to the screen, so it does not depend on the screen still
        // being there.
        eng::Tweens::JumpWorld(node, target, height, 1, 0.7f).SetDelay(d + 0.4f).OnComplete([landed] {
            if (landed) EventMgr::Instance().TriggerEvent(*landed);
        });
        eng::Tweens::ScaleTo(node, eng::Vec3{0.6f, 0.6f, 1}, 0.7f).SetDelay(d + 0.4f);
        // The icon's node can be destroyed before the fade ends, for example together with its
        // parent, so the callback keeps a handle and tests it.
        const eng::Handle<eng::Node> h(node);
        // The flight ends at d + 1.1 and the fade at d + 1.3, so the landing callback runs before
        // the icon is destroyed. For d = 0.3 that is 1.4 s and 1.6 s.
        eng::UiTweens::Fade(icon, 0, 0.3f).SetDelay(d + 1.0f).OnComplete([h] {
            if (h) eng::Destroy(h.Get());
        });
        ++i;
    }
}

void MainPanel::Register() {
    // Lists just what the template fills in. stepMgr and m_startPos are left out because Init and
    // InitAdapt set them at run time.
    eng::RegisterComponent<MainPanel>("MainPanel")
        .Field("btn_Home", &MainPanel::btn_Home)
        .Field("btn_SetHome", &MainPanel::btn_SetHome)
        .Field("btn_Exit", &MainPanel::btn_Exit)
        .Field("btn_Play", &MainPanel::btn_Play)
        .Field("progressBar", &MainPanel::progressBar)
        .Field("mainBar", &MainPanel::mainBar)
        .Field("sceneGrid", &MainPanel::sceneGrid)
        .Field("text_Level", &MainPanel::text_Level)
        .Field("homePanel", &MainPanel::homePanel)
        .Field("rightBar", &MainPanel::rightBar)
        .Field("leftBar", &MainPanel::leftBar)
        .Field("btn_Setting", &MainPanel::btn_Setting)
        .Field("shieldPanel", &MainPanel::shieldPanel);
}

// Play opens the level start popup, which enters the level.
void MainPanel::OpenStartLayer() {
    eng::InstantiatePrefab(StartLayer::kPrefab, GetNode()->Parent());
}
