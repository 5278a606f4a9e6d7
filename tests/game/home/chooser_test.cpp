// The variant chooser and the room progress bar over the fixture rooms
// (tests/fixtures/rooms, every step costs 100) on the simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/host/scripted_host.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_inter_face_tool.h"
#include "game/economy/reward_layer.h"
#include "game/economy/video_coin.h"
#include "game/game_registration.h"
#include "game/home/buy_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/progress_bar.h"
#include "game/home/room_config.h"
#include "game/home/select_panel.h"
#include "game/home/step_mgr.h"
#include "game/home/step_obj.h"
#include "support/game_test.h"
#include "support/screen_shot.h"

namespace {

// M3_FIXTURES comes from the build as a path, so the fixture rooms are found whatever the working
// directory is.
const std::filesystem::path kRooms = std::filesystem::path(M3_FIXTURES) / "rooms";

// Listens on the event bus and keeps each event as its name and the milliseconds since t0. Order,
// number and time of events can then be checked by comparing strings.
struct Notes {
    std::vector<std::string> notes;
    double t0 = 0;
    void Note(const std::string& what) {
        // Adding 0.5 rounds to the nearest millisecond, so an event 1.5 s after t0 reads "@1500"
        // despite small floating-point errors.
        notes.push_back(what + "@" + std::to_string(static_cast<int>((eng::Time::time() - t0) * 1000 + 0.5)));
    }
    void Progress(const std::any&) { Note("SET_PROGRESS"); }
    void Gift(const std::any& info) {
        // The pointer form of any_cast gives null for another payload type, which is noted as -1
        // and does not throw.
        const int* kind = std::any_cast<int>(&info);
        Note("REWARD_GIFTBOX:" + std::to_string(kind ? *kind : -1));
    }
    void Show(const std::any&) { Note("SHOW_MAIN_BTN"); }
};

// Builds a small "Main" scene, puts a room into it and plays buying and redecorating through the
// panels' own handlers. The save record of house 0, room 0 is the shared state: tests prepare it,
// the panels change it, and Record reads it back. Waits go through RunSeconds so that the scripted
// host keeps pace with the frames.
class ChooserTest : public test::GameTest {
protected:
    void SetUp() override {
        app.SetFixedDelta(0.01);
        RegisterGameComponents();
        // The fixture rooms must be the asset source before any room prefab is created.
        UseAssetsFrom(kRooms);
        eng::Scenes::Register("Main", [](eng::Scene&) {
            eng::Node* canvas = eng::Node::CreateRect("Canvas");
            // The positions in the bar placement test are computed for this canvas of 1280 x 720.
            canvas->SetSizeDelta({1280, 720});
            eng::Node* screen = eng::Node::CreateRect("MainPanel", canvas);
            screen->SetAnchors({0, 0}, {1, 1});
            eng::Node::CreateRect("sceneGrid", screen)->SetAnchors({0, 0}, {1, 1});
        });
        ASSERT_TRUE(eng::Scenes::Load("Main"));
        // This is a static flag, so a value left by an earlier test would carry over if it were
        // not set here.
        StepObj::isTouch = true;
        // Enough for 100 steps at 100 gold, so no purchase here fails for lack of gold.
        SaveManager::Instance().GetWalletData().gold = 10000;
        EventMgr& bus = EventMgr::Instance();
        // The handlers are given the address of events, so the recorder has to stay in place for
        // as long as events are sent.
        bus.AddEventListener(EventType::SET_PROGRESS, EventHandler(&events, &Notes::Progress));
        bus.AddEventListener(EventType::REWARD_GIFTBOX, EventHandler(&events, &Notes::Gift));
        bus.AddEventListener(EventType::SHOW_MAIN_BTN, EventHandler(&events, &Notes::Show));
    }

    void UseVideos(bool on, const char* answer = nullptr) {
        eng::HostScript script;
        script.answers["isIncludeAd"] = on ? 1 : 0;
        script.answersByArgument["getSwitchState"]["incentive_ad_2"] = on ? 1 : 0;
        // With an answer given, the host replies to a video request 0.5 s later by sending that
        // callback name to "SDKInterFaceTool". Without one the request stays unanswered.
        if (answer)
            script.replies["showRewardVideoAd"] = eng::HostReply{eng::HostMessage{"SDKInterFaceTool", answer, ""}, 0.5};
        host = std::make_shared<eng::ScriptedHost>(script);
        eng::SetHost(host);
        // Initialised again after the host is swapped, so that the tool works with the new host's
        // answers.
        SDKInterFaceTool::Initialize();
    }
    // Advances the host and the app by the same step, frame by frame. A reply due after 0.5 s is
    // therefore delivered in the matching frame; running frames alone would never bring it.
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / app.FixedDelta() + 0.5); ++i) {
            if (host) {
                eng::TheHost().Update(app.FixedDelta());
                // Messages are handed out before the frame runs, so their effects are seen in the
                // same frame.
                eng::TheHost().Messages().Drain();
            }
            app.RunFrames(1);
        }
    }

    static eng::Node* Screen() { return eng::Node::FindGlobal("Canvas/MainPanel"); }
    static GameProgress& Progress() { return SaveManager::Instance().GetGameProgress(); }
    static SelectPanel* Chooser() {
        eng::Node* node = eng::Node::FindGlobal("SelectPanel");
        // A panel that is already on its way out counts as closed, so a null result means that no
        // chooser is in use.
        return node && !node->IsDestroying() ? node->GetComponent<SelectPanel>() : nullptr;
    }
    static VideoFixture* Offer() {
        eng::Node* node = eng::Node::FindGlobal("VideoFixture");
        return node && !node->IsDestroying() ? node->GetComponent<VideoFixture>() : nullptr;
    }
    StepMgr* OpenRoom(int h, int r) {
        // The selected house and room are set first, so the record and the prefab opened here name
        // the same room.
        Progress().selectLevel = h;
        Progress().selectRoom = r;
        auto* mgr = eng::InstantiatePrefab<StepMgr>(Room::ScenePath(h, r), Screen()->Find("sceneGrid"));
        // The room is filled from the record before its first frame. The pointer is null if the
        // prefab could not be created.
        if (mgr) mgr->InitMapData(h, r);
        app.RunFrames(1);
        return mgr;
    }
    static StepObj* Item(StepMgr* mgr, const std::string& name) {
        for (auto& item : mgr->steps) {
            if (item->selfStepName == name) return item.Get();
        }
        return nullptr;
    }
    // Returns a copy, so a value taken earlier does not follow later changes. The result of Find
    // is dereferenced unchecked: house 0, room 0 and the named step must exist.
    static StepData Record(const std::string& name) { return *Progress().levelDatas[0].roomDatas[0].steps.Find(name); }
    static std::string OkPicture() { return Chooser()->btn_OK->GetComponent<eng::Image>()->Sprite(); }
    // Opens the chooser of a bought item as a tap on it does, past the tap lock.
    SelectPanel* Redecorate(StepObj* item) {
        RunSeconds(0.41);
        // Taps during the lock have no effect, so without the wait above the chooser would not
        // open.
        item->OnButtonClick();
        return Chooser();
    }
    // The first buy button on the frontier bought up to the chooser's OK and the bar's end.
    void BuyFirst(StepMgr* mgr) {
        mgr->openBuys[0]->OnOpenBuyClick();
        for (size_t i = 0; i < Screen()->ChildCount(); ++i) {
            eng::Node* node = Screen()->Child(i);
            // Several BuyPanel nodes can be under the screen, some of them hidden, so the active
            // one is confirmed rather than the first found by name.
            if (node->Name() == "BuyPanel" && node->ActiveSelf()) node->GetComponent<BuyPanel>()->OnBuyClick();
        }
        // The purchase needs about 0.6 s before its chooser appears.
        RunSeconds(0.61);
        ASSERT_NE(Chooser(), nullptr);
        Chooser()->OnOKClick();
        // The progress bar ends at 1.5 s, so at 1.51 s it is known whether a gift box has opened.
        RunSeconds(1.51);
        // Most purchases pay no box and end here. After a box, the reward is given 3 s to play and
        // is then closed by a tap, so the next purchase starts with a clear screen.
        if (!eng::Node::FindGlobal("GiftReward")) return;
        RunSeconds(3);
        eng::Node::FindGlobal("RewardLayer")->GetComponent<RewardLayer>()->OnPointerClick({});
        RunSeconds(0.5);
    }
    // A record of `total` steps of which `bought` are bought, for house 0, room 0.
    static void SetRoom(int total, int bought) {
        Progress().levelDatas.clear();
        Progress().levelDatas.push_back(Level{true, {}});
        RoomData room{true, {}, {}};
        for (int i = 0; i < total; ++i) {
            const std::string name = "k" + std::to_string(i);
            // The first `bought` steps are marked as bought: a total of 10 with 4 bought marks k0
            // to k3.
            room.steps.Set(name, StepData{i < bought, 0, false, name, 0});
        }
        Progress().levelDatas[0].roomDatas.push_back(room);
        Progress().selectLevel = 0;
        Progress().selectRoom = 0;
    }

    eng::LogCapture log{true};
    Notes events;
    eng::App app;
    std::shared_ptr<eng::ScriptedHost> host;
};

TEST_F(ChooserTest, ConfirmingRecordsTheVariantACancelRestoresItAndPurchasesCanOnlyConfirm) {
    Progress().levelDatas.clear();
    StepMgr* mgr = OpenRoom(0, 0);
    // From a purchase: variant 0 shown and selected; taps outside do nothing.
    BuyFirst(mgr);  // s1, confirmed with variant 0
    // Belongs to the room opened above and is valid until that room is destroyed near the end of
    // the test.
    StepObj* sofa = Item(mgr, "s1");
    EXPECT_EQ(Record("s1"), (StepData{true, 0, false, "s1", 0}));
    // The second purchase is stopped at its chooser, whose behaviour differs from that of one
    // opened on an item already bought.
    mgr->openBuys[0]->OnOpenBuyClick();
    Screen()->FindChild("BuyPanel")->GetComponent<BuyPanel>()->OnBuyClick();
    RunSeconds(0.61);
    SelectPanel* fromBuy = Chooser();
    ASSERT_NE(fromBuy, nullptr);
    ASSERT_EQ(fromBuy->selects.size(), 2u);
    EXPECT_EQ(fromBuy->selects[0]->graphic->Sprite(), "ui/home/select_cell_1");
    EXPECT_EQ(fromBuy->selects[1]->graphic->Sprite(), "ui/home/select_cell_0");
    EXPECT_EQ(fromBuy->selects[1]->index, 1) << "every copy names its own variant";
    fromBuy->OnPointerClick({});
    RunSeconds(0.5);
    ASSERT_EQ(Chooser(), fromBuy) << "after a purchase only OK closes";
    fromBuy->OnOKClick();
    // Lets the bar of this purchase finish, so that its events are not counted among those of the
    // redecorating below.
    RunSeconds(1.6);

    // Re-decorating: a preview changes the picture only; a tap outside restores it.
    SelectPanel* chooser = Redecorate(sofa);
    ASSERT_NE(chooser, nullptr);
    chooser->selects[1]->OnPointerClick({});
    EXPECT_EQ(sofa->image->Sprite(), "rooms/s1_1");
    EXPECT_EQ(chooser->selects[1]->graphic->Sprite(), "ui/home/select_cell_1");
    // The preview has changed the picture, but the record still names variant 0 until OK.
    EXPECT_EQ(Record("s1").selectIndex, 0);
    // Clearing here makes the count below cover just this cancel.
    events.notes.clear();
    chooser->OnPointerClick({});
    EXPECT_EQ(Chooser(), chooser) << "the tap that opened it cannot also cancel it";
    RunSeconds(0.41);
    chooser->OnPointerClick({});
    app.RunFrames(1);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(sofa->image->Sprite(), "rooms/s1_0");
    EXPECT_EQ(Record("s1"), (StepData{true, 0, false, "s1", 0}));
    EXPECT_EQ(events.notes.size(), 1u) << "SHOW_MAIN_BTN once";

    // OK keeps the previewed variant; the flash removes the highlight after 0.6 s.
    chooser = Redecorate(sofa);
    chooser->selects[1]->OnPointerClick({});
    chooser->OnOKClick();
    app.RunFrames(1);
    EXPECT_EQ(Chooser(), nullptr);
    // The second value is the chosen variant, now 1. The third, the paid flag, stays false because
    // this variant was not locked.
    EXPECT_EQ(Record("s1"), (StepData{true, 1, false, "s1", 0}));
    EXPECT_NE(sofa->GetNode()->FindChild("Light"), nullptr);
    RunSeconds(0.61);
    EXPECT_EQ(sofa->GetNode()->FindChild("Light"), nullptr);

    // A new load of the room shows the choice, still bought.
    eng::Destroy(mgr->GetNode());
    app.RunFrames(1);
    mgr = OpenRoom(0, 0);
    EXPECT_TRUE(Item(mgr, "s1")->GetNode()->ActiveSelf());
    EXPECT_EQ(Item(mgr, "s1")->image->Sprite(), "rooms/s1_1");
}

TEST_F(ChooserTest, TheLockedVariantIsGrantedOnlyForItsVideoOrDiamondsAndOnlyOnce) {
    UseVideos(true, "onCompleteCallBack");
    Progress().levelDatas.clear();
    Progress().levelDatas.push_back(Level{true, {}});
    Progress().levelDatas[0].roomDatas.push_back(RoomData{true, {}, {}});
    // The bought step is written straight into the record, so the chooser can be opened without a
    // purchase and its bar.
    Progress().levelDatas[0].roomDatas[0].steps.Set("s1", StepData{true, 0, false, "s1", 0});
    StepMgr* mgr = OpenRoom(0, 0);
    // Three variants, the second one locked.
    Step locked = *Item(mgr, "s1")->selfStep;
    locked.rewards = {"rooms/s1_0", "rooms/s1_1", "rooms/s1_2"};
    locked.smalls = {};
    // The locked variant is counted from 1, so 2 means selects[1]. That is why the badge is
    // expected there and not on selects[2].
    locked.videoIndex = 2;
    StepObj* sofa = Item(mgr, "s1");
    sofa->selfStep = &locked;
    // Points into the current SaveManager and is void once DestroyInstance runs below. Later
    // checks fetch the wallet anew.
    WalletData* wallet = &SaveManager::Instance().GetWalletData();

    SelectPanel* chooser = Redecorate(sofa);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(OkPicture(), "ui/home/select_ok");
    EXPECT_TRUE(chooser->selects[1]->obj_watch->ActiveSelf());
    EXPECT_FALSE(chooser->selects[2]->obj_watch->ActiveSelf());
    chooser->selects[1]->OnPointerClick({});
    EXPECT_EQ(OkPicture(), "ui/home/select_ok_video");

    // Closed without paying, or too few diamonds: nothing is granted and the chooser stays.
    wallet->diamond = 19;
    for (bool buy : {false, true}) {
        chooser->OnOKClick();
        ASSERT_NE(Offer(), nullptr);
        if (buy) {
            Offer()->OnBuyClick();
        } else {
            Offer()->OnCloseClick();
        }
        app.RunFrames(1);
        EXPECT_EQ(Offer(), nullptr);
        EXPECT_EQ(Chooser(), chooser);
        EXPECT_EQ(Record("s1"), (StepData{true, 0, false, "s1", 0}));
        EXPECT_EQ(wallet->diamond, 19);
    }
    // 20 diamonds pay it: the paid flag is saved with the diamonds.
    wallet->diamond = 20;
    chooser->OnOKClick();
    Offer()->OnBuyClick();
    app.RunFrames(1);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(wallet->diamond, 0);
    EXPECT_EQ(Record("s1"), (StepData{true, 1, true, "s1", 0}));
    {
        // Dropping the instance makes the next access build a new one from the file, so the record
        // checked below is the saved one.
        SaveManager::DestroyInstance();
        EXPECT_EQ(Record("s1"), (StepData{true, 1, true, "s1", 0})) << "on disk";
    }

    // Paid once: no badge, and OK applies it without an offer.
    chooser = Redecorate(sofa);
    EXPECT_FALSE(chooser->selects[1]->obj_watch->ActiveSelf());
    // Moving to another variant and back shows that the OK picture follows the current choice and
    // that the paid one no longer asks for a video.
    chooser->selects[2]->OnPointerClick({});
    chooser->selects[1]->OnPointerClick({});
    EXPECT_EQ(OkPicture(), "ui/home/select_ok");
    chooser->OnOKClick();
    app.RunFrames(1);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, 0);
    EXPECT_EQ(Record("s1").selectIndex, 1);

    // The video pays a locked variant of another step the same way; a late
    // second answer after the chooser is gone grants nothing more.
    Progress().levelDatas[0].roomDatas[0].steps.Set("s1", StepData{true, 0, false, "s1", 0});
    chooser = Redecorate(sofa);
    chooser->selects[1]->OnPointerClick({});
    chooser->OnOKClick();
    Offer()->OnVideoClick();
    // The scripted answer comes after 0.5 s, so 0.6 s is enough for the reward to be granted and
    // the chooser to close.
    RunSeconds(0.6);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(Record("s1"), (StepData{true, 1, true, "s1", 0}));
    chooser = nullptr;

    // With rewarded ads off nothing is locked and the flag stays false.
    UseVideos(false);
    Progress().levelDatas[0].roomDatas[0].steps.Set("s1", StepData{true, 0, false, "s1", 0});
    chooser = Redecorate(sofa);
    EXPECT_FALSE(chooser->selects[1]->obj_watch->ActiveSelf());
    chooser->selects[1]->OnPointerClick({});
    EXPECT_EQ(OkPicture(), "ui/home/select_ok");
    chooser->OnOKClick();
    app.RunFrames(1);
    EXPECT_EQ(Record("s1"), (StepData{true, 1, false, "s1", 0}));
}

TEST_F(ChooserTest, TheBarsRunEndsWithOneGiftBoxOrSetProgressAtOnePointFiveSeconds) {
    // Kind 2 is the half box, due when the bought count equals half the total rounded down: 7
    // steps pay it at 3. Kind 1 is the full box. With one step half is 0, so a count of 1 pays the
    // full box alone and a count of 0 pays nothing.
    struct Case {
        int total, bought;
        const char* end;
    };
    const Case cases[] = {
        {10, 4, "SET_PROGRESS@1500"},    {10, 5, "REWARD_GIFTBOX:2@1500"}, {10, 10, "REWARD_GIFTBOX:1@1500"},
        {7, 3, "REWARD_GIFTBOX:2@1500"}, {1, 1, "REWARD_GIFTBOX:1@1500"},  {2, 1, "REWARD_GIFTBOX:2@1500"},
        {2, 2, "REWARD_GIFTBOX:1@1500"}, {0, 0, "SET_PROGRESS@1500"},  // a room without steps
        {1, 0, "SET_PROGRESS@1500"},                                   // a broken record: nothing bought pays nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bought << "/" << c.total);
        SetRoom(c.total, c.bought);
        auto* bar = eng::InstantiatePrefab<ProgressBar>(ProgressBar::kTransientPrefab, Screen());
        ASSERT_NE(bar, nullptr);
        events.notes.clear();
        // The time base is taken right before the run starts, so "@1500" means 1.5 s after Next.
        events.t0 = eng::Time::time();
        bar->Next();
        // The handle turns false once the object is destroyed, so it can still be asked at the
        // end, when the raw pointer can no longer be used.
        eng::Handle<ProgressBar> alive(bar);
        // The run starts from the count before the purchase: 4 of 10 first reads "3/10" and later
        // "4/10". With nothing bought it stays at 0 and does not go negative.
        EXPECT_EQ(bar->text_Progress->GetText(),
                  std::to_string(std::max(c.bought - 1, 0)) + "/" + std::to_string(c.total));
        RunSeconds(0.71);
        EXPECT_EQ(bar->text_Progress->GetText(), std::to_string(c.bought) + "/" + std::to_string(c.total));
        // This brings the time to 1.49 s, one frame before the end. The next wait passes 1.5 s, so
        // the event can be neither early nor late.
        RunSeconds(0.78);
        EXPECT_TRUE(events.notes.empty());
        RunSeconds(0.02);
        EXPECT_EQ(events.notes, std::vector<std::string>{c.end});
        EXPECT_FALSE(alive) << "the copy is gone";
    }
    EXPECT_EQ(ProgressBar::ProgressText(3, 10), "3/10");
}

TEST_F(ChooserTest, TheMainBarShowsTheBoxesAheadAndTogglesTheirPreviews) {
    auto* bar = eng::InstantiatePrefab<ProgressBar>(ProgressBar::kTransientPrefab, Screen());
    struct Case {
        int total, bought;
        bool box1, box2;
    };
    // The first box shows while fewer than half the steps are bought: at 4 of 10 it is there, at 5
    // it is gone. The second goes when all are bought. With 0 of 1 the half is 0, so the first box
    // is already hidden.
    for (const Case c :
         {Case{10, 4, true, true}, Case{10, 5, false, true}, Case{10, 10, false, false}, Case{1, 0, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.bought << "/" << c.total);
        SetRoom(c.total, c.bought);
        bar->Init();
        EXPECT_EQ(bar->m_current, c.bought);
        EXPECT_EQ(bar->btn_box1->GetNode()->ActiveSelf(), c.box1);
        EXPECT_EQ(bar->btn_box2->GetNode()->ActiveSelf(), c.box2);
        EXPECT_FLOAT_EQ(bar->slider->FillAmount(), static_cast<float>(c.bought) / static_cast<float>(c.total));
    }
    // Bound once however often Init runs: one tap shows, the next hides, the other box hides both.
    bar->btn_box1->GetNode()->SetActive(true);
    bar->btn_box1->onClick.Invoke();
    EXPECT_TRUE(bar->img_reward1->ActiveSelf());
    bar->btn_box1->onClick.Invoke();
    EXPECT_FALSE(bar->img_reward1->ActiveSelf());
    bar->btn_box1->onClick.Invoke();
    bar->btn_box2->onClick.Invoke();
    EXPECT_FALSE(bar->img_reward1->ActiveSelf());
    EXPECT_FALSE(bar->img_reward2->ActiveSelf());
    EXPECT_FALSE(bar->isShowReward);
    // No record: the bar is left as it was.
    Progress().levelDatas.clear();
    bar->Init();
    // "0/1" is what the last case, nothing bought of one step, had written. With an empty record
    // Init returns without touching the text.
    EXPECT_EQ(bar->text_Progress->GetText(), "0/1");
}

TEST_F(ChooserTest, EachGiftBoxIsPaidOnceAcrossARestart) {
    // Room 0 has 8 steps: the 4th purchase pays the half box, the 8th the full one.
    Progress().levelDatas.clear();
    StepMgr* mgr = OpenRoom(0, 0);
    const auto colourBombs = [] { return SaveManager::Instance().GetWalletData().toolNums.at(2); };
    const int before = colourBombs();
    // Four of eight steps reach the half, so one of these purchases pays the half box with its
    // colour bomb.
    for (int i = 0; i < 4; ++i) BuyFirst(mgr);
    EXPECT_EQ(colourBombs(), before + 1);
    const int diamonds = SaveManager::Instance().GetWalletData().diamond;

    // The app ends and starts again from the file.
    SaveManager::Instance().SaveGameData();
    eng::Destroy(mgr->GetNode());
    app.RunFrames(1);
    // The new instance has to take its state from the file just saved, as after a real restart.
    SaveManager::DestroyInstance();
    mgr = OpenRoom(0, 0);
    // Four steps are still to be bought, which shows that the first four came back as bought.
    ASSERT_EQ(mgr->currentSteps.size() + 4, 8u);
    events.notes.clear();
    // Purchases five to seven lie past the half, so neither the colour bombs nor the diamonds may
    // change.
    for (int i = 0; i < 3; ++i) BuyFirst(mgr);
    EXPECT_EQ(colourBombs(), before + 1) << "the half box is not paid again";
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, diamonds);
    BuyFirst(mgr);
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, diamonds + 50) << "the full box, once";
    int boxes = 0;
    // Compares just the beginning of each note, so a box of either kind counts at any time.
    for (const std::string& note : events.notes) boxes += note.rfind("REWARD_GIFTBOX", 0) == 0 ? 1 : 0;
    EXPECT_EQ(boxes, 1);
}

}  // namespace

namespace {

TEST_F(ChooserTest, TheBarKeepsOffTheSidesAndOkStaysOnScreen) {
    SetRoom(0, 0);
    Progress().levelDatas.clear();
    StepMgr* mgr = OpenRoom(0, 0);
    SelectPanel* panel = eng::InstantiatePrefab<SelectPanel>(SelectPanel::kPrefab, Screen());
    ASSERT_NE(panel, nullptr);
    // Bar 260 x 120 (two variants), screen 1280 x 720, OK 110 wide.
    panel->Init(Item(mgr, "s1"), 2, false);
    struct Case {
        float x, y, barX, barY;
        bool below;
    };
    // The bar sits 160 above the item. At x = -600 it stops at -410, so its left edge is -410 -
    // 130 = -540, 100 inside the screen. At x = 600 it stops at 295, and its right edge of 425
    // leaves 215 for OK. At y = 250 a bar above would reach 250 + 160 + 60 = 470, past the top at
    // 360, so it goes below: 250 - 160 = 90.
    for (const Case c : {Case{0, 0, 0, 160, false}, Case{-600, 0, -410, 160, false}, Case{600, 0, 295, 160, false},
                         Case{0, 250, 0, 90, true}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        // An empty node stands in for the item. As a child of the panel it turns the case's
        // coordinates into the world position that InitPosition expects.
        eng::Node* probe = eng::Node::CreateRect("probe", panel->GetNode());
        probe->SetAnchoredPosition({c.x, c.y});
        panel->InitPosition(probe->WorldPosition());
        const eng::Vec2 bar = panel->selectBar->GetNode()->AnchoredPosition();
        EXPECT_NEAR(bar.x, c.barX, 1e-3);
        EXPECT_NEAR(bar.y, c.barY, 1e-3);
        const eng::Vec2 ok = panel->btn_OK->GetNode()->AnchoredPosition();
        // OK is 110 wide, so its right edge is 55 past its centre and may reach 640, half the
        // screen width, with a small allowance for rounding.
        EXPECT_LE(ok.x + 55, 640.0f + 1e-3f) << "OK on screen";
        EXPECT_NEAR(panel->jiantouObj->AnchoredPosition().x, c.x, 1e-3) << "the pointer stays over the item";
        // The pointer uses the upward picture exactly when the bar is below the item, so one
        // comparison covers both directions.
        EXPECT_EQ(panel->jiantouObj->GetComponent<eng::Image>()->Sprite() == "ui/home/select_pointer_up", c.below);
        eng::Destroy(probe);
    }
}

}  // namespace
