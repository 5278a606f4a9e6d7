// The end of a level: the end check after a settled turn, the win with its
// harvest (moves turned into specials, each special paying a coin), the skip
// panel, and the revive offer's answers. The popups are recorded here instead
// of opened.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/match3/game_action.h"
#include "game/match3/game_finish.h"
#include "game/match3/level_end_popups.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

struct PopupLog {
    int revives = 0;
    int wins = 0;
    int loses = 0;
    int coins = -1;
    ReviveChoices choices;
};

class RecordingPopups : public LevelEndPopups {
public:
    explicit RecordingPopups(PopupLog* log) : log_(log) {}
    void OpenRevive(eng::Node*, ReviveChoices choices, int, int) override {
        log_->revives += 1;
        log_->choices = std::move(choices);
    }
    void OpenWin(eng::Node*, int coins) override {
        log_->wins += 1;
        log_->coins = coins;
    }
    void OpenLose(eng::Node*) override { log_->loses += 1; }

private:
    PopupLog* log_;
};

// Plain pieces with a move (the 1 at the top right drops into the bottom run).
const std::vector<std::string> kBoard = {
    "4 5 6 4 2",
    "3 4 5 6 1",
    "1 1 2 3 4",
    "2 6 3 5 6",
};

class LevelEndTest : public RefillScene {
protected:
    void SetUp() override {
        RefillScene::SetUp();
        LevelEndPopups::Install(std::make_unique<RecordingPopups>(&popups));
    }
    void TearDown() override {
        LevelEndPopups::Install(nullptr);
        RefillScene::TearDown();
    }
    GameFinish& Finish() { return *gc->gameFinish; }
    // The state a settle leaves when the turn's goals are all claimed and shown.
    void GoalsDone() {
        gc->m_targetCounts = {0, 0};
        gc->m_targetCounts2 = {0, 0};
    }
    int Specials() const { return gc->gameFinish->GetSpecialNum(); }
    int Fired() const { return gc->m_simCounters.specialsFired; }
    // The coin counter right after a win at this test level.
    static constexpr int kBaseCoins = 400;

    PopupLog popups;
};

// One end check on a settled board with the input closed, for every case of
// goals, moves and flies in the air.
TEST_F(LevelEndTest, TheEndCheckDecidesByGoalsMovesAndFlies) {
    struct Case {
        const char* name;
        int open;   // units of the goal not yet claimed
        int shown;  // units whose icon has not landed
        int moves;
        int flies;
        bool energyFly;
        bool takesOver;  // CheckGame's answer
        bool offer;      // the revive offer opens
        bool win;
    };
    const Case cases[] = {
        {"goal open, moves left", 3, 3, 4, 0, false, false, false, false},
        {"goal open, moves spent", 3, 3, 0, 0, false, true, true, false},
        {"goal open, moves spent, a fly special in the air", 3, 3, 0, 1, false, true, false, false},
        {"goal open, moves spent, the energy fly pending", 3, 3, 0, 0, true, true, false, false},
        {"goal open, moves left, a fly in the air", 3, 3, 2, 1, false, false, false, false},
        {"goals claimed, an icon still flying", 0, 1, 2, 0, false, true, false, false},
        {"goals claimed and shown, a fly in the air", 0, 0, 2, 1, false, true, false, false},
        {"goals claimed and shown", 0, 0, 2, 0, false, true, false, true},
        {"goals claimed and shown on the last move", 0, 0, 0, 0, false, true, false, true},
    };
    ASSERT_TRUE(Play(kBoard));
    for (const Case& c : cases) {
        gc->gameFinish = std::make_unique<GameFinish>(gc);
        popups = {};
        gc->ControlTouch = false;
        gc->m_targetCounts = {c.open, 0};
        gc->m_targetCounts2 = {c.shown, 0};
        gc->m_moveNum = c.moves;
        gc->m_flyCount = c.flies;
        gc->m_energyFull2 = c.energyFly;
        EXPECT_EQ(Finish().CheckGame(), c.takesOver) << c.name;
        EXPECT_EQ(Finish().isWin, c.win) << c.name;
        EXPECT_EQ(Finish().isComplete, c.win) << c.name;
        // Stop before the win banner's harvest would start.
        RunSeconds(0.6);
        EXPECT_EQ(popups.revives, c.offer ? 1 : 0) << c.name;
        gc->m_flyCount = 0;
        gc->m_energyFull2 = false;
        eng::Tweens::KillAll();
    }
}

// The check runs again after each settle and each poll: an offer already up
// is not opened a second time, and the poll waiting for the icons is one
// chain however many settles start it.
TEST_F(LevelEndTest, OneOfferAndOnePollAtATime) {
    ASSERT_TRUE(Play(kBoard));
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    EXPECT_TRUE(Finish().CheckGame());
    EXPECT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    EXPECT_EQ(popups.revives, 1);

    gc->gameFinish = std::make_unique<GameFinish>(gc);
    gc->m_moveNum = 2;
    gc->m_targetCounts = {0, 0};
    gc->m_targetCounts2 = {1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Finish().CheckGame());
    RunSeconds(2);
    EXPECT_EQ(eng::Tweens::KillById(GameFinish::kPollId), 1) << "one poll left waiting for the icon";
}

// Three moves left at the win: the banner, then three plain pieces become
// specials, every special goes off and pays 2 coins on landing, and with no
// special left the level ends by itself into the win popup.
TEST_F(LevelEndTest, AWinWithThreeMovesLeftHarvestsThreeSpecials) {
    ASSERT_TRUE(Play(kBoard));
    gc->ControlTouch = false;
    GoalsDone();
    gc->m_moveNum = 3;
    const int firedBefore = Fired();
    ASSERT_TRUE(Finish().CheckGame());
    ASSERT_TRUE(Finish().isWin);

    RunSeconds(3.15);  // the banner
    EXPECT_EQ(Specials(), 0);
    EXPECT_EQ(gc->m_coinNum, kBaseCoins) << "the goal panel became the coin counter";
    RunSeconds(0.7);  // the three conversions, 0.2 s apart, each formed 0.2 s later
    EXPECT_EQ(Specials(), 3);
    EXPECT_EQ(gc->m_moveNum, 0);
    ASSERT_TRUE(app.RunUntil([&] { return popups.wins > 0; }, 60 * 60)) << "the harvest never ended";
    RunSeconds(3);

    const int fired = Fired() - firedBefore;
    EXPECT_GE(fired, 3) << "each converted special went off";
    EXPECT_EQ(popups.wins, 1);
    EXPECT_EQ(popups.revives, 0) << "a won level never offers a revive";
    EXPECT_EQ(popups.coins, kBaseCoins + 2 * fired) << "2 coins a special, none for moves spent";
    EXPECT_EQ(gc->m_coinNum, popups.coins);
    EXPECT_TRUE(Finish().isSkip);
    gc->gameAction->CoinAtion(1, 1);  // a coin still in the air
    RunSeconds(2);
    EXPECT_EQ(gc->m_coinNum, popups.coins) << "coins landing after the popup add nothing";
}

// The last move wins with no move left: nothing is converted, the specials
// on the board go off, and the level still ends in the win popup.
TEST_F(LevelEndTest, AWinOnTheLastMoveSetsOffTheBoardsSpecials) {
    ASSERT_TRUE(Play({
        "4 5 6 4 2",
        "3 4 5 6 1",
        "1 1 2 3 4",
        "2 6 R 5 6",
    }));
    gc->ControlTouch = false;
    GoalsDone();
    gc->m_moveNum = 0;
    const int firedBefore = Fired();
    ASSERT_TRUE(Finish().CheckGame());
    ASSERT_TRUE(app.RunUntil([&] { return popups.wins > 0; }, 60 * 60)) << "the harvest never ended";
    EXPECT_GE(Fired() - firedBefore, 1);
    EXPECT_EQ(popups.revives, 0);
    EXPECT_GE(popups.coins, kBaseCoins + 2);
}

// The skip tap during the conversions: the pending conversions and clears do
// nothing, and the win popup pays 2 coins for every special and move left. A
// second tap opens nothing more.
TEST_F(LevelEndTest, TheSkipCutsTheHarvestShort) {
    ASSERT_TRUE(Play(kBoard));
    gc->ControlTouch = false;
    GoalsDone();
    gc->m_moveNum = 3;
    const int firedBefore = Fired();
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(3.25);  // the banner and the first conversion
    EXPECT_EQ(gc->m_moveNum, 2);
    Finish().OnSkipPanelClick();
    Finish().OnSkipPanelClick();
    RunSeconds(5);
    EXPECT_EQ(gc->m_moveNum, 2) << "no conversion after the skip";
    EXPECT_EQ(Fired(), firedBefore) << "no special went off";
    EXPECT_EQ(popups.wins, 1);
    EXPECT_EQ(popups.coins, kBaseCoins + 2 * Specials() + 2 * 2);
}

// The paid revive: 5 moves at once and, by the revives taken before, free
// specials on plain pieces; none overwrites a special, also one that a move
// made on its piece before its grant came. The video revive sets 3 moves
// when its badge arrives, and the offer stays closed until then.
TEST_F(LevelEndTest, ARevivesAddsItsMovesAndSpecialsWithoutOverwritingOne) {
    ASSERT_TRUE(Play({
        "4 5 6 4 2",
        "3 4 5 6 1",
        "1 1 2 3 4",
        "2 6 R 5 6",
    }));
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    ASSERT_EQ(popups.revives, 1);

    // The fifth paid revive: a colour, a column and a fly special.
    Finish().m_funhuoNum = 4;
    popups.choices.onFuhuo();
    EXPECT_EQ(gc->m_moveNum, 5);
    EXPECT_FALSE(Finish().isShow);
    RunSeconds(2);
    EXPECT_TRUE(gc->ControlTouch);
    EXPECT_EQ(Box(2, 0)->m_specialType, SpecialType::Row_Clear) << "the special on the board stays";
    std::map<SpecialType, int> granted;
    for (int x = 0; x < W(); ++x) {
        for (int y = 0; y < H(); ++y) {
            if ((x != 2 || y != 0) && Box(x, y)->m_specialType != SpecialType::No_Clear) {
                granted[Box(x, y)->m_specialType] += 1;
            }
        }
    }
    const std::map<SpecialType, int> expected = {
        {SpecialType::Col_Clear, 1}, {SpecialType::Color_Clear, 1}, {SpecialType::Fly_Clear, 1}};
    EXPECT_EQ(granted, expected);
    EXPECT_EQ(Finish().m_funhuoNum, 4) << "the count stops at 4";

    // Again, but every plain piece becomes a special (as a player's move
    // would make one) before the grants come: they leave them as they are.
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    ASSERT_EQ(popups.revives, 2);
    popups.choices.onFuhuo();
    std::vector<BaseBox*> madeByMove;
    for (int x = 0; x < W(); ++x) {
        for (int y = 0; y < H(); ++y) {
            if (Box(x, y)->m_specialType == SpecialType::No_Clear) {
                Box(x, y)->SetSpecial(SpecialType::Area_Clear);
                madeByMove.push_back(Box(x, y));
            }
        }
    }
    RunSeconds(2);
    for (BaseBox* b : madeByMove) EXPECT_EQ(b->m_specialType, SpecialType::Area_Clear);

    // No plain piece left for the grants: the revive gives its moves and nothing else.
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    ASSERT_EQ(popups.revives, 3);
    popups.choices.onFuhuo();
    RunSeconds(2);
    EXPECT_EQ(gc->m_moveNum, 5);
    EXPECT_EQ(Box(2, 0)->m_specialType, SpecialType::Row_Clear);

    // The video revive.
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    ASSERT_EQ(popups.revives, 4);
    popups.choices.onFuhuoVideo();
    RunSeconds(0.5);
    EXPECT_EQ(gc->m_moveNum, 0);
    EXPECT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    EXPECT_EQ(popups.revives, 4) << "no second offer while the badge flies";
    RunSeconds(1);
    EXPECT_EQ(gc->m_moveNum, 3);
    EXPECT_EQ(Finish().m_videoNum, 1);
    EXPECT_TRUE(gc->ControlTouch);
}

// Giving up: the lose popup 0.8 s later, and no later check offers again.
TEST_F(LevelEndTest, GivingUpOpensTheLosePopupOnce) {
    ASSERT_TRUE(Play(kBoard));
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    popups.choices.onShowLose();
    RunSeconds(0.7);
    EXPECT_EQ(popups.loses, 0);
    RunSeconds(0.2);
    EXPECT_EQ(popups.loses, 1);
    EXPECT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    EXPECT_EQ(popups.revives, 1);
}

// The stand-in popups have the outcome buttons: the revive offer's "+5" answers
// the paid revive and closes the panel.
TEST_F(LevelEndTest, TheStandInReviveOfferAnswersWithItsButtons) {
    LevelEndPopups::Install(nullptr);
    ASSERT_TRUE(Play(kBoard));
    gc->ControlTouch = false;
    gc->m_moveNum = 0;
    ASSERT_TRUE(Finish().CheckGame());
    RunSeconds(1);
    eng::Node* panel = gc->GetNode()->Parent()->FindChild("FuhuoLayer");
    ASSERT_NE(panel, nullptr);
    eng::Node* paid = panel->FindChild("+5");
    ASSERT_NE(paid, nullptr);
    ASSERT_NE(panel->FindChild("give up"), nullptr);
    paid->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(gc->m_moveNum, 5);
    RunSeconds(0.1);
    EXPECT_EQ(gc->GetNode()->Parent()->FindChild("FuhuoLayer"), nullptr);
}

}  // namespace
}  // namespace refill
