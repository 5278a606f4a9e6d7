// A level that runs out of moves, through the real level end and the game's
// own revive offer and lose popup: a paid revive charges once and plays on,
// and a level given up takes exactly one life, however often it is given up.
#include "engine/ui/button.h"
#include "game/core/global.h"
#include "game/economy/fuhuo_layer.h"
#include "game/economy/lose_layer.h"
#include "game/match3/game_finish.h"
#include "tests/game/match3/refill_scene.h"

namespace refill {
namespace {

const std::vector<std::string> kBoard = {
    "4 5 6 4 2 1 3", "3 4 5 6 1 2 4", "1 1 2 3 4 5 6", "2 6 3 5 6 4 1", "5 3 4 1 2 6 3", "6 2 1 4 3 5 2",
};

class LoseLevelTest : public RefillScene {
protected:
    eng::Node* Popups() const { return gc->GetNode()->Parent(); }
    size_t CountOf(const char* name) const {
        size_t n = 0;
        for (size_t i = 0; i < Popups()->ChildCount(); ++i) {
            const eng::Node* child = Popups()->Child(i);
            n += child->Name() == name && !child->IsDestroying();
        }
        return n;
    }
    // Presses the offer's button `path` `times` times in one frame.
    void Press(const char* path, int times = 1) {
        eng::Node* offer = Popups()->FindChild("FuhuoLayer");
        ASSERT_NE(offer, nullptr);
        ASSERT_NE(offer->Find(path), nullptr) << path;
        auto* button = offer->Find(path)->GetComponent<eng::Button>();
        for (int i = 0; i < times; ++i) button->Press();
    }
    void OutOfMoves() {
        gc->m_moveNum = 0;
        gc->gameFinish->ShowFuhuoLayer();
        RunSeconds(0.6);
    }
};

TEST_F(LoseLevelTest, APaidReviveChargesOnceAndTheLevelPlaysOn) {
    ASSERT_TRUE(Play(kBoard));
    SaveManager::Instance().GetWalletData().diamond = 100;
    OutOfMoves();
    ASSERT_EQ(CountOf("FuhuoLayer"), 1u);
    Press("bg/Btn_Play", 2);
    RunSeconds(1.5);
    EXPECT_EQ(SaveManager::Instance().GetWalletData().diamond, 40);
    EXPECT_EQ(gc->m_moveNum, 5);
    EXPECT_EQ(gc->gameFinish->m_funhuoNum, 1);
    EXPECT_EQ(CountOf("FuhuoLayer"), 0u);
}

TEST_F(LoseLevelTest, ALevelGivenUpTakesExactlyOneLife) {
    ASSERT_TRUE(Play(kBoard));
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    wallet.energy = 5;
    OutOfMoves();
    Press("bg/Btn_Close");
    // A second give-up (a stray answer) must not book a second loss.
    gc->gameFinish->OnShowLose();
    RunSeconds(1.5);
    EXPECT_EQ(CountOf("LoseLayer"), 1u);
    EXPECT_EQ(wallet.energy, 4);
    RunSeconds(1);
    EXPECT_EQ(wallet.energy, 4);
}

}  // namespace
}  // namespace refill
