// The room scene over small fixture rooms (tests/fixtures/rooms) on the
// simulated clock: the frontier, the records made by appending, a purchase from
// the Buy tap to the next buy buttons, re-decorating, the reveal of a finished
// room, the price bubble's placement and the not-enough-gold path.
//
// Room 0 of house 0: roots [s1, s2]; s1 opens [s3, s4]; s3 opens [s5]; s2 opens
// [s6, s7, s8]; every step costs 100. Room 1 of house 0 and room 0 of house 1
// hold one step each (t1, u1; 50 gold).
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/economy/reward_layer.h"
#include "game/game_registration.h"
#include "game/home/buy_data.h"
#include "game/home/buy_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/room_config.h"
#include "game/home/select_panel.h"
#include "game/home/step_mgr.h"
#include "game/home/step_obj.h"
#include "support/game_test.h"

namespace {

const std::filesystem::path kRooms = std::filesystem::path(M3_FIXTURES) / "rooms";

// Notes events with the time they were raised ("ON_BUY_STEP:s1@600", ms after t0).
struct EventNotes {
    std::vector<std::string> notes;
    double t0 = 0;  // notes count from here
    void Note(const char* what) {
        notes.push_back(std::string(what) + "@" +
                        std::to_string(static_cast<int>((eng::Time::time() - t0) * 1000 + 0.5)));
    }
    void Gold(const std::any&) { Note("ON_GOLD_CHANGED"); }
    void Buy(const std::any& info) {
        const auto* data = std::any_cast<BuyData>(&info);
        Note(data ? ("ON_BUY_STEP:" + data->stepName).c_str() : "ON_BUY_STEP:?");
    }
    void Progress(const std::any&) { Note("SET_PROGRESS"); }
    void Show(const std::any&) { Note("SHOW_MAIN_BTN"); }
    void Next(const std::any&) { Note("ON_NEXT_ROOM"); }
};

class RoomTest : public test::GameTest {
protected:
    void SetUp() override {
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        UseAssetsFrom(kRooms);
        eng::Scenes::Register("Main", [](eng::Scene&) {
            eng::Node* canvas = eng::Node::CreateRect("Canvas");
            canvas->SetSizeDelta({1280, 720});
            eng::Node* screen = eng::Node::CreateRect("MainPanel", canvas);
            screen->SetAnchors({0, 0}, {1, 1});
            eng::Node* grid = eng::Node::CreateRect("sceneGrid", screen);
            grid->SetAnchors({0, 0}, {1, 1});
        });
        ASSERT_TRUE(eng::Scenes::Load("Main"));
        StepObj::isTouch = true;
        SaveManager::Instance().GetWalletData().gold = 1000;
        EventMgr& bus = EventMgr::Instance();
        bus.AddEventListener(EventType::ON_GOLD_CHANGED, EventHandler(&events, &EventNotes::Gold));
        bus.AddEventListener(EventType::ON_BUY_STEP, EventHandler(&events, &EventNotes::Buy));
        bus.AddEventListener(EventType::SET_PROGRESS, EventHandler(&events, &EventNotes::Progress));
        bus.AddEventListener(EventType::SHOW_MAIN_BTN, EventHandler(&events, &EventNotes::Show));
        bus.AddEventListener(EventType::ON_NEXT_ROOM, EventHandler(&events, &EventNotes::Next));
    }

    static eng::Node* Screen() { return eng::Node::FindGlobal("Canvas/MainPanel"); }
    static GameProgress& Progress() { return SaveManager::Instance().GetGameProgress(); }

    // Makes the room scene of (h, r) and builds it, as the main screen does.
    StepMgr* OpenRoom(int h, int r) {
        Progress().selectLevel = h;
        Progress().selectRoom = r;
        auto* mgr = eng::InstantiatePrefab<StepMgr>(Room::ScenePath(h, r), Screen()->Find("sceneGrid"));
        EXPECT_NE(mgr, nullptr);
        if (!mgr) return nullptr;
        mgr->InitMapData(h, r);
        mgr->SetSelectBtnsActive(false);
        app.RunFrames(1);
        return mgr;
    }
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds / app.FixedDelta() + 0.5)); }

    static std::vector<std::string> Frontier(const StepMgr* mgr) {
        std::vector<std::string> names;
        for (const Step* step : mgr->currentSteps) names.push_back(step->stepName);
        return names;
    }
    // The step each buy button offers, with its index: "s5:0".
    static std::vector<std::string> Buttons(const StepMgr* mgr) {
        std::vector<std::string> out;
        for (const auto& button : mgr->openBuys) {
            out.push_back(button && button->step ? button->step->stepName + ":" + std::to_string(button->index) : "-");
        }
        return out;
    }
    static StepObj* Item(StepMgr* mgr, const std::string& name) {
        for (auto& item : mgr->steps) {
            if (item->selfStepName == name) return item.Get();
        }
        return nullptr;
    }
    static OpenBuyButton* ButtonFor(StepMgr* mgr, const std::string& name) {
        for (auto& button : mgr->openBuys) {
            if (button && button->step && button->step->stepName == name) return button.Get();
        }
        return nullptr;
    }
    // The open chooser, wherever its opener put it.
    static SelectPanel* Chooser() {
        eng::Node* node = eng::Node::FindGlobal("SelectPanel");
        return node ? node->GetComponent<SelectPanel>() : nullptr;
    }
    // The bubble on show, else a hidden one kept by its button.
    static BuyPanel* Bubble() {
        BuyPanel* hidden = nullptr;
        for (size_t i = 0; i < Screen()->ChildCount(); ++i) {
            eng::Node* node = Screen()->Child(i);
            if (node->Name() != "BuyPanel" || node->IsDestroying()) continue;
            if (node->ActiveSelf()) return node->GetComponent<BuyPanel>();
            hidden = node->GetComponent<BuyPanel>();
        }
        return hidden;
    }
    static void SetBought(int h, int r, const std::vector<std::pair<std::string, int>>& bought) {
        GameProgress& progress = Progress();
        while (progress.levelDatas.size() <= static_cast<size_t>(h)) progress.levelDatas.push_back(Level{true, {}});
        Level& level = progress.levelDatas[static_cast<size_t>(h)];
        while (level.roomDatas.size() <= static_cast<size_t>(r)) level.roomDatas.push_back(RoomData{true, {}, {}});
        for (const auto& [name, variant] : bought)
            level.roomDatas[static_cast<size_t>(r)].steps.Set(name, StepData{true, variant, false, name, 0});
    }

    // Taps the chooser's thumbnail of `variant`.
    static void Preview(int variant) {
        ASSERT_NE(Chooser(), nullptr);
        ASSERT_LT(static_cast<size_t>(variant), Chooser()->selects.size());
        Chooser()->selects[static_cast<size_t>(variant)]->OnPointerClick({});
    }
    // Opens a gift box paid by the bar, if any, and taps its reward popup away.
    void TakeGiftBox() {
        if (!eng::Node::FindGlobal("GiftReward")) return;
        events.notes.clear();
        RunSeconds(3.0);
        eng::Node* rewards = eng::Node::FindGlobal("RewardLayer");
        ASSERT_NE(rewards, nullptr);
        rewards->GetComponent<RewardLayer>()->OnPointerClick({});
        // Up to the frame after the SET_PROGRESS that closing the popup raises.
        const auto ended = [this] {
            return std::any_of(events.notes.begin(), events.notes.end(),
                               [](const std::string& note) { return note.rfind("SET_PROGRESS", 0) == 0; });
        };
        for (int frame = 0; frame < 100 && !ended(); ++frame) app.RunFrames(1);
        ASSERT_TRUE(ended()) << "the reward popup's close ends the purchase";
        app.RunFrames(1);
    }

    // Taps the step's buy button, then Buy, then OK on the chooser, then waits
    // for the bar (and its gift box).
    void Purchase(StepMgr* mgr, const std::string& name, int variant = 0) {
        OpenBuyButton* button = ButtonFor(mgr, name);
        ASSERT_NE(button, nullptr) << name;
        button->OnOpenBuyClick();
        ASSERT_NE(Bubble(), nullptr);
        Bubble()->OnBuyClick();
        RunSeconds(0.61);
        ASSERT_NE(Chooser(), nullptr) << "the chooser opens with ON_BUY_STEP";
        Preview(variant);
        Chooser()->OnOKClick();
        RunSeconds(1.51);
        TakeGiftBox();
    }

    eng::LogCapture log{true};
    EventNotes events;
    eng::App app;
};

TEST_F(RoomTest, TheFrontierIsDepthFirstBelowTheBoughtSteps) {
    struct Case {
        std::vector<std::pair<std::string, int>> bought;
        std::vector<std::string> frontier;
    };
    const Case cases[] = {
        {{}, {"s1", "s2"}},
        {{{"s1", 0}}, {"s3", "s4", "s2"}},
        {{{"s1", 0}, {"s3", 0}}, {"s5", "s4", "s2"}},
        {{{"s1", 0}, {"s3", 0}, {"s2", 1}}, {"s5", "s4", "s6", "s7", "s8"}},
        {{{"s2", 0}}, {"s1", "s6", "s7", "s8"}},
        {{{"s1", 0}, {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0}, {"s7", 0}, {"s8", 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.frontier));
        Progress().levelDatas.clear();
        SetBought(0, 0, c.bought);
        StepMgr* mgr = OpenRoom(0, 0);
        ASSERT_NE(mgr, nullptr);
        EXPECT_EQ(Frontier(mgr), c.frontier);
        std::vector<std::string> expected;
        for (size_t i = 0; i < c.frontier.size(); ++i) expected.push_back(c.frontier[i] + ":" + std::to_string(i));
        EXPECT_EQ(Buttons(mgr), expected);
        for (auto& item : mgr->steps) {
            const StepData* data = mgr->roomData()->steps.Find(item->selfStepName);
            ASSERT_NE(data, nullptr) << item->selfStepName;
            EXPECT_EQ(item->GetNode()->ActiveSelf(), data->isUnlock) << item->selfStepName;
        }
        eng::Destroy(mgr->GetNode());
        app.RunFrames(1);
    }
}

TEST_F(RoomTest, AFirstVisitAppendsRecordsHidesItemsAndGrowsOneButtonPerRoot) {
    StepMgr* mgr = OpenRoom(0, 0);
    ASSERT_NE(mgr, nullptr);
    ASSERT_EQ(Progress().levelDatas.size(), 1u);
    const Level& house = Progress().levelDatas[0];
    EXPECT_TRUE(house.isUnlock);
    ASSERT_EQ(house.roomDatas.size(), 1u);
    EXPECT_TRUE(house.roomDatas[0].isUnlock);
    EXPECT_FALSE(house.roomDatas[0].stepList.has_value());
    ASSERT_EQ(house.roomDatas[0].steps.size(), 8u);
    for (const auto& [name, data] : house.roomDatas[0].steps) {
        EXPECT_EQ(data, (StepData{false, 0, false, name, 0}));
    }
    for (auto& item : mgr->steps) EXPECT_FALSE(item->GetNode()->ActiveSelf()) << item->selfStepName;
    EXPECT_TRUE(mgr->GetNode()->Find("bg")->ActiveSelf()) << "initObjs are shown once the room is built";
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s1:0", "s2:1"}));
    OpenBuyButton* first = mgr->openBuys[0].Get();
    EXPECT_LT(first->GetNode()->LocalScale().x, 0.1f);
    EXPECT_EQ(first->GetNode()->WorldPosition(), Item(mgr, "s1")->GetNode()->WorldPosition());
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(first->GetNode()->LocalScale().x, 1);
    EXPECT_FALSE(std::filesystem::exists(SaveManager::SaveFilePath())) << "building a room never saves";

    // Choose buttons: one per item under the grid, locked.
    ASSERT_EQ(mgr->stepButtons.size(), 8u);
    EXPECT_TRUE(mgr->stepButtons[0]->isUseMask);
    EXPECT_TRUE(mgr->stepButtons[0]->mask->GetNode()->ActiveSelf());
    EXPECT_FALSE(mgr->selectBtnGrid->ActiveSelf());
}

TEST_F(RoomTest, RecordsAreAppendedInHouseAndRoomOrderAndNeverOutOfIt) {
    // A record that lacks one item's entry gets only that entry.
    SetBought(0, 0, {{"s1", 1}});
    StepMgr* mgr = OpenRoom(0, 0);
    const RoomData& first = Progress().levelDatas[0].roomDatas[0];
    EXPECT_EQ(first.steps.size(), 8u);
    EXPECT_EQ(*first.steps.Find("s1"), (StepData{true, 1, false, "s1", 0}));
    EXPECT_EQ(*first.steps.Find("s8"), (StepData{false, 0, false, "s8", 0}));
    EXPECT_EQ(Item(mgr, "s1")->image->Sprite(), "rooms/s1_1") << "a bought item shows its saved variant";
    eng::Destroy(mgr->GetNode());

    // With no house recorded yet, house 1 or room 1 would take the place of room 0 of house 0.
    for (const auto& [h, r] : {std::pair{1, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(::testing::Message() << h << "/" << r);
        Progress().levelDatas.clear();
        log.Clear();
        mgr = OpenRoom(h, r);
        EXPECT_TRUE(log.Contains("past the rooms reached so far"));
        EXPECT_TRUE(Progress().levelDatas.empty()) << "no record is made";
        EXPECT_TRUE(mgr->openBuys.empty()) << "a room without a record offers nothing";
        EXPECT_EQ(mgr->roomData(), nullptr);
        for (auto& item : mgr->steps) EXPECT_FALSE(item->GetNode()->ActiveSelf());
        eng::Destroy(mgr->GetNode());
    }

    // In order, each room appends its record.
    eng::Destroy(OpenRoom(0, 0)->GetNode());
    eng::Destroy(OpenRoom(0, 1)->GetNode());
    eng::Destroy(OpenRoom(1, 0)->GetNode());
    ASSERT_EQ(Progress().levelDatas.size(), 2u);
    ASSERT_EQ(Progress().levelDatas[0].roomDatas.size(), 2u);
    EXPECT_TRUE(Progress().levelDatas[0].roomDatas[1].steps.ContainsKey("t1"));
    ASSERT_EQ(Progress().levelDatas[1].roomDatas.size(), 1u);
    EXPECT_TRUE(Progress().levelDatas[1].roomDatas[0].steps.ContainsKey("u1"));
}

TEST_F(RoomTest, BrokenContentAndSavesAreShownSafely) {
    // No room asset: nothing is built and no record is made.
    StepMgr* mgr = OpenRoom(0, 0);
    eng::Destroy(mgr->GetNode());
    const std::deque<Level> records = Progress().levelDatas;
    mgr = eng::InstantiatePrefab<StepMgr>(Room::ScenePath(0, 0), Screen()->Find("sceneGrid"));
    mgr->InitMapData(0, 7);
    EXPECT_TRUE(log.Contains("Levels/Level0/RoomConfig7 not loaded"));
    EXPECT_EQ(Progress().levelDatas, records);
    EXPECT_TRUE(mgr->openBuys.empty());
    for (auto& item : mgr->steps) EXPECT_FALSE(item->GetNode()->ActiveSelf());
    // The scene of another room: its items name steps the room does not have.
    log.Clear();
    mgr->InitMapData(0, 1);
    EXPECT_TRUE(log.Contains("item_without_step"));
    EXPECT_EQ(Progress().levelDatas, records);
    EXPECT_TRUE(mgr->openBuys.empty());
    eng::Destroy(mgr->GetNode());

    // A saved variant the content no longer has shows the first one.
    Progress().levelDatas[0].roomDatas[0].steps.Set("s1", StepData{true, 7, false, "s1", 0});
    mgr = OpenRoom(0, 0);
    EXPECT_EQ(Item(mgr, "s1")->image->Sprite(), "rooms/s1_0");
}

TEST_F(RoomTest, APurchaseRunsFromBuyToTheNextButtons) {
    StepMgr* mgr = OpenRoom(0, 0);
    RunSeconds(0.5);
    OpenBuyButton* button = ButtonFor(mgr, "s1");
    button->OnOpenBuyClick();
    BuyPanel* bubble = Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->text_Price->GetText(), "100");
    EXPECT_EQ(bubble->text_Title->GetText(), "s1");
    RunSeconds(0.2);
    EXPECT_NEAR(bubble->rect->LocalScale().x, 1.1f, 1e-3) << "the bubble pops in";
    events.t0 = eng::Time::time();
    bubble->OnBuyClick();
    EXPECT_EQ(SaveManager::Instance().GetWalletData().gold, 900);
    EXPECT_EQ(*mgr->roomData()->steps.Find("s1"), (StepData{true, 0, false, "s1", 0}));
    EXPECT_TRUE(std::filesystem::exists(SaveManager::SaveFilePath())) << "saved at the tap";
    bubble->OnBuyClick();  // ignored while the coin flies
    bubble->OnPointerClick({});
    EXPECT_EQ(SaveManager::Instance().GetWalletData().gold, 900);
    RunSeconds(0.61);
    EXPECT_EQ(events.notes, (std::vector<std::string>{"ON_GOLD_CHANGED@600", "ON_BUY_STEP:s1@600"}));
    EXPECT_EQ(Bubble(), nullptr);
    EXPECT_TRUE(Item(mgr, "s1")->GetNode()->ActiveSelf());
    EXPECT_EQ(Frontier(mgr), (std::vector<std::string>{"s2"}));
    EXPECT_TRUE(mgr->PurchasePending());
    for (auto& b : mgr->openBuys) EXPECT_FALSE(b->GetNode()->ActiveSelf()) << "hidden while choosing";

    events.notes.clear();
    events.t0 = eng::Time::time();
    Preview(1);
    Chooser()->OnOKClick();
    RunSeconds(1.51);
    EXPECT_EQ(events.notes, (std::vector<std::string>{"SET_PROGRESS@1500", "SHOW_MAIN_BTN@1500"}));
    EXPECT_FALSE(mgr->PurchasePending());
    // s1 opened [s3, s4]: its button moved to s3 in its place, s4's was appended.
    EXPECT_EQ(Frontier(mgr), (std::vector<std::string>{"s3", "s2", "s4"}));
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s3:0", "s2:1", "s4:2"}));
    EXPECT_EQ(mgr->openBuys[0].Get(), button) << "the bought step's button is reused";
    EXPECT_EQ(button->GetNode()->WorldPosition(), Item(mgr, "s3")->GetNode()->WorldPosition());
    RunSeconds(0.5);
    for (auto& b : mgr->openBuys) {
        EXPECT_TRUE(b->GetNode()->ActiveSelf());
        EXPECT_FLOAT_EQ(b->GetNode()->LocalScale().x, 1);
    }
    EXPECT_EQ(*mgr->roomData()->steps.Find("s1"), (StepData{true, 1, false, "s1", 0}));
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warn]"), std::string::npos) << line;
    }
}

TEST_F(RoomTest, BuyingALeafRenumbersAndBuyingThreeChildrenAppendsTwo) {
    SetBought(0, 0, {{"s1", 0}, {"s3", 0}});
    StepMgr* mgr = OpenRoom(0, 0);
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s5:0", "s4:1", "s2:2"}));
    Purchase(mgr, "s4");
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s5:0", "s2:1"}));
    Purchase(mgr, "s2");
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s5:0", "s6:1", "s7:2", "s8:3"}));
    // A bubble made before a purchase names its step's new index when it buys.
    ButtonFor(mgr, "s8")->OnOpenBuyClick();
    Bubble()->OnPointerClick({});
    RunSeconds(0.2);
    Purchase(mgr, "s6");
    ButtonFor(mgr, "s8")->OnOpenBuyClick();
    ASSERT_NE(Bubble(), nullptr);
    EXPECT_TRUE(Bubble()->GetNode()->ActiveSelf()) << "the kept bubble comes back";
    EXPECT_EQ(Bubble()->index, 2);
}

TEST_F(RoomTest, NotEnoughGoldNeverTakesGold) {
    struct Case {
        int gold;
        bool buys;
    };
    for (const Case c : {Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.gold);
        Progress().levelDatas.clear();
        SaveManager::Instance().GetWalletData().gold = c.gold;
        StepMgr* mgr = OpenRoom(0, 0);
        ButtonFor(mgr, "s1")->OnOpenBuyClick();
        Bubble()->OnBuyClick();
        app.RunFrames(1);
        EXPECT_EQ(SaveManager::Instance().GetWalletData().gold, c.buys ? 0 : 99);
        EXPECT_EQ(mgr->roomData()->steps.Find("s1")->isUnlock, c.buys);
        EXPECT_EQ(std::filesystem::exists(SaveManager::SaveFilePath()), c.buys);
        EXPECT_EQ(Screen()->FindChild("MoreGold") != nullptr, !c.buys);
        if (!c.buys) {
            EXPECT_EQ(Bubble(), nullptr) << "the bubble closes";
            EXPECT_FALSE(ButtonFor(mgr, "s1")->buyPanel) << "the next tap makes a new one";
            RunSeconds(0.7);
            EXPECT_TRUE(events.notes.empty());
        }
        RunSeconds(2.2);
        eng::Destroy(mgr->GetNode());
        if (SelectPanel* chooser = Chooser()) eng::Destroy(chooser->GetNode());
        app.RunFrames(1);
        events.notes.clear();
    }
}

TEST_F(RoomTest, TheBubbleStaysInsideTheScreenAtEveryEdge) {
    // Panel 1280 x 720, bubble 300 x 150, margin 20.
    struct Case {
        float x, y;
        float placedX, placedY;
        bool below;
    };
    const Case cases[] = {
        {0, 0, 0, 95, false},        // centre: above the button
        {600, 0, 470, 95, false},    // past the right edge: exactly the margin inside
        {500, 0, 470, 95, false},    // just past the right edge
        {480, 0, 480, 95, false},    // inside but nearer than the margin on the right: kept
        {-480, 0, -470, 95, false},  // nearer than the margin on the left: moved to the margin
        {-700, 0, -470, 95, false},  // past the left edge
        {0, 250, 0, 155, true},      // near the top: below the button
        {0, 170, 0, 265, false},     // its top exactly the margin below the top: stays above
        {0, -340, 0, -245, false},   // at the bottom: above it, inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        const BubblePlace place = PlaceBubble({c.x, c.y}, {300, 150}, {1280, 720}, 20);
        EXPECT_FLOAT_EQ(place.x, c.placedX);
        EXPECT_FLOAT_EQ(place.y, c.placedY);
        EXPECT_EQ(place.below, c.below);
        EXPECT_LE(place.x + 150, 640.0f);
        EXPECT_GE(place.x - 150, -640.0f);
    }
    // The real bubble, from a button near the top right corner.
    auto* panel = eng::InstantiatePrefab<BuyPanel>(BuyPanel::kPrefab, Screen());
    ASSERT_NE(panel, nullptr);
    Step step;
    step.stepName = "s1";
    step.cost = 100;
    step.rewards = {"a", "b"};
    eng::Node* probe = eng::Node::CreateRect("probe", panel->GetNode());
    probe->SetAnchoredPosition({620, 300});
    panel->Init(probe->WorldPosition(), 100, 80, step, 3);
    EXPECT_NEAR(panel->rect->AnchoredPosition().x, 470, 1e-3);
    EXPECT_NEAR(panel->rect->AnchoredPosition().y, 300 - 95, 1e-3);
    EXPECT_FALSE(panel->jiangtouObj1->ActiveSelf());
    EXPECT_TRUE(panel->jiangtouObj2->ActiveSelf());
    EXPECT_EQ(panel->count, 2);
}

TEST_F(RoomTest, ReDecoratingKeepsTheBoughtState) {
    SetBought(0, 0, {{"s1", 0}});
    StepMgr* mgr = OpenRoom(0, 0);
    StepObj* sofa = Item(mgr, "s1");
    sofa->OnButtonClick();
    ASSERT_NE(Chooser(), nullptr);
    EXPECT_FALSE(Chooser()->isFromBuyPanel);
    Preview(1);
    Chooser()->OnOKClick();
    app.RunFrames(1);
    EXPECT_EQ(*mgr->roomData()->steps.Find("s1"), (StepData{true, 1, false, "s1", 0}));
    EXPECT_EQ(Frontier(mgr), (std::vector<std::string>{"s3", "s4", "s2"})) << "nothing else in the room changes";
    EXPECT_EQ(sofa->otherImg->Sprite(), "rooms/s1_part1") << "the second part follows the variant";

    // The tap lock: a second tap within 0.4 s is ignored.
    sofa->OnButtonClick();
    EXPECT_EQ(Chooser(), nullptr);
    RunSeconds(0.4);
    // Decorate mode: items take no taps; the bought step's choose button opens the chooser.
    mgr->SetOpenBuysActive(false);
    mgr->SetSelectBtnsActive(true);
    EXPECT_TRUE(mgr->lookStatus);
    sofa->OnButtonClick();
    EXPECT_EQ(Chooser(), nullptr);
    EventMgr::Instance().TriggerEvent(EventType::HIDE_MAIN_BTN);
    EXPECT_FALSE(mgr->selectBtnGrid->ActiveSelf()) << "in decorate mode the choose buttons make way";
    EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
    EXPECT_TRUE(mgr->selectBtnGrid->ActiveSelf());
    for (auto& b : mgr->openBuys) EXPECT_FALSE(b->GetNode()->ActiveSelf()) << "buy buttons stay out";
    mgr->stepButtons[1]->OnOpenBuyClick();  // s3: not bought
    EXPECT_EQ(Chooser(), nullptr);
    mgr->stepButtons[0]->OnOpenBuyClick();
    ASSERT_NE(Chooser(), nullptr);
    Chooser()->OnOKClick();
    app.RunFrames(1);

    // A new load of the room shows the chosen variant, still bought.
    eng::Destroy(mgr->GetNode());
    app.RunFrames(1);
    mgr = OpenRoom(0, 0);
    EXPECT_TRUE(Item(mgr, "s1")->GetNode()->ActiveSelf());
    EXPECT_EQ(Item(mgr, "s1")->image->Sprite(), "rooms/s1_1");

    // A room scene that goes leaves no listener behind.
    eng::Destroy(mgr->GetNode());
    app.RunFrames(1);
    for (EventType tag : {EventType::ON_STEP_SELECTION_OPEN, EventType::ON_STEP_SELECTION_CLOSE, EventType::ON_BUY_STEP,
                          EventType::HIDE_MAIN_BTN, EventType::REWARD_GIFTBOX}) {
        EXPECT_EQ(EventMgr::Instance().ListenerCount(tag), tag == EventType::ON_BUY_STEP ? 1u : 0u)
            << static_cast<int>(tag);
    }
}

TEST_F(RoomTest, APendingPurchaseKeepsItsButtonsHiddenAndItemsInert) {
    SetBought(0, 0, {{"s2", 0}});
    StepMgr* mgr = OpenRoom(0, 0);
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s1:0", "s6:1", "s7:2", "s8:3"}));
    ButtonFor(mgr, "s6")->OnOpenBuyClick();
    Bubble()->OnBuyClick();
    RunSeconds(0.61);
    Chooser()->OnOKClick();
    // Before the bar ends: another chooser's close brings buttons back for everyone else.
    EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
    for (auto& b : mgr->openBuys) EXPECT_FALSE(b->GetNode()->ActiveSelf());
    Item(mgr, "s2")->OnButtonClick();
    EXPECT_EQ(Chooser(), nullptr) << "no re-decorating while the purchase is pending";
    // A stale index with the right name still finds the right step.
    RunSeconds(1.51);
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"s1:0", "s7:1", "s8:2"}));
    ButtonFor(mgr, "s8")->OnOpenBuyClick();
    Bubble()->index = 1;  // as a bubble kept from before a purchase would
    Bubble()->OnBuyClick();
    RunSeconds(0.61);
    EXPECT_EQ(Frontier(mgr), (std::vector<std::string>{"s1", "s7"}));
    EXPECT_TRUE(Item(mgr, "s8")->GetNode()->ActiveSelf());
    EXPECT_FALSE(Item(mgr, "s7")->GetNode()->ActiveSelf());
}

TEST_F(RoomTest, TheLastStepRevealsTheRoomAndMovesOnToTheNextRoomAndHouse) {
    SetBought(0, 0, {{"s1", 0}, {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0}, {"s7", 0}, {"s8", 0}});
    eng::Destroy(OpenRoom(0, 0)->GetNode());
    StepMgr* mgr = OpenRoom(0, 1);
    Purchase(mgr, "t1");
    EXPECT_TRUE(log.Contains("通关"));
    EXPECT_TRUE(mgr->openBuys.empty());
    events.notes.clear();
    StepObj* item = Item(mgr, "t1");
    RunSeconds(1.99);  // Purchase waited 0.01 s past the action
    EXPECT_FLOAT_EQ(item->image->Alpha(), 0) << "the reveal starts 2 s after the action";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(item->image->Alpha(), 1);
    RunSeconds(0.99);
    EXPECT_TRUE(events.notes.empty());
    RunSeconds(0.02);
    ASSERT_EQ(events.notes.size(), 1u) << "ON_NEXT_ROOM 1 + 0.3 x 1 s after the reveal";
    EXPECT_EQ(events.notes[0].substr(0, 12), "ON_NEXT_ROOM");

    // The main screen then builds the next room: the first room of the next house.
    eng::Destroy(mgr->GetNode());
    app.RunFrames(1);
    mgr = OpenRoom(1, 0);
    ASSERT_EQ(Progress().levelDatas.size(), 2u);
    EXPECT_EQ(Buttons(mgr), (std::vector<std::string>{"u1:0"}));
}

}  // namespace
