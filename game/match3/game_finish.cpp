// The end of a level: the end check after each settled turn, the win with its
// banner and harvest, the revive offer and its answers, giving up.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/bezier.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/global.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/match3/base_box.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_match.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_badges.h"
#include "game/match3/level_end_popups.h"
#include "game/match3/map_ground.h"

namespace {

// Row_InMap bounds x, the first index of Box_Arr and the m_row of a piece; Col_InMap bounds y and
// m_col. The clamp keeps every board loop below within kBoardMax even if the map claims more.
int Width(const GameControl& gc) {
    return std::min(gc.Row_InMap, kBoardMax);
}
int Height(const GameControl& gc) {
    return std::min(gc.Col_InMap, kBoardMax);
}
// The smaller of the declared goal number and the stored counters. CheckGame also indexes
// m_targetCounts2 with this bound, so that list needs at least as many entries.
int Goals(const GameControl& gc) {
    return std::min<int>(gc.m_targetNum, static_cast<int>(gc.m_targetCounts.size()));
}

// A delayed step of the level end; it dies with the controller.
void After(GameControl& gc, float delay, std::function<void()> fn) {
    eng::Tweens::DelayedCall(delay, std::move(fn)).SetTarget(&gc);
}

// Popups and banners go under the controller's parent.
eng::Node* PopupParent(const GameControl& gc) {
    // Without a parent the controller's own node is used; the result is null only when the
    // controller has no node.
    eng::Node* node = gc.GetNode();
    return node && node->Parent() ? node->Parent() : node;
}

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

void FadeLayer(eng::Node* node, float seconds) {
    if (!node) return;
    // The fade acts through a CanvasGroup, which covers the whole subtree, so a layer without one
    // gets it here. A missing layer is skipped, which lets HideBoard pass optional layers straight
    // in.
    auto* group = node->GetComponent<eng::CanvasGroup>();
    if (!group) group = node->AddComponent<eng::CanvasGroup>();
    eng::UiTweens::Fade(group, 0, seconds);
}

// The special a free revive grant gives, by the paid revives taken before.
std::vector<std::pair<SpecialType, float>> FuhuoGrants(int paidBefore) {
    // The floats are delays in seconds from the answer. The earliest, 1.3 s, falls just after the
    // 1.2 s badge flight that reopens the input. OnFuhuo passes the count before raising it, so
    // the first paid revive gives nothing and the second one Col_Clear. The count stops at
    // kMaxFuhuo, so default serves the fifth revive and every later one.
    switch (paidBefore) {
        case 0: return {};
        case 1: return {{SpecialType::Col_Clear, 1.3f}};
        case 2: return {{SpecialType::Col_Clear, 1.3f}, {SpecialType::Fly_Clear, 1.5f}};
        case 3: return {{SpecialType::Color_Clear, 1.3f}, {SpecialType::Fly_Clear, 1.5f}};
        default:
            return {{SpecialType::Color_Clear, 1.3f}, {SpecialType::Col_Clear, 1.5f}, {SpecialType::Fly_Clear, 1.7f}};
    }
}

}  // namespace

// --- the end check ------------------------------------------------------------------------------

bool GameFinish::CheckGame() {
    GameControl& gc = *gameControl;
    // One poll at a time: this check schedules the next one when it needs it.
    eng::Tweens::KillById(kPollId);
    // Something in the air can still change the goals, so neither a loss nor a win is decided
    // while this is true.
    const bool flying = gc.m_flyCount > 0 || gc.m_energyFull2;

    // Once the win is decided no goal can reopen, so a won level never
    // reaches the revive offer.
    if (!isComplete) {
        // The first open goal settles the matter. With moves left the result is false and play
        // goes on; with none left the result is true, so the input stays closed whether the offer
        // opens now or a fly is awaited.
        for (int i = 0; i < Goals(gc); ++i) {
            if (gc.m_targetCounts[static_cast<size_t>(i)] <= 0) continue;
            if (gc.m_moveNum > 0) return false;
            // A fly still in the air may yet claim the goal; its landing settles again.
            if (!flying) {
                eng::LogDebug("You Lose!");
                ShowFuhuoLayer();
            }
            return true;
        }
    }
    if (flying) return true;
    if (isSkip) return true;  // the harvest is over; the win popup is on its way

    // A negative count marks the end of the move conversion in HarvestTime: with 3 moves and
    // enough plain pieces the three steps bring it to 0 and the closing step to -1. Remaining
    // specials then get another DoHarvest pass, and a board without any ends the level as a tap on
    // the skip panel would.
    if (gc.m_moveNum < 0) {
        if (HasSpecial()) {
            DoHarvest();
        } else if (!isShow) {
            OnSkipPanelClick();
        }
        return true;
    }
    // m_targetCounts has run out by this point, but the win also waits for m_targetCounts2, which
    // stays above zero while goal icons are under way. Setting isComplete ensures that
    // LevelComplete starts once.
    if (!isComplete) {
        bool landed = true;
        for (int i = 0; i < Goals(gc); ++i) landed = landed && gc.m_targetCounts2[static_cast<size_t>(i)] <= 0;
        if (landed) {
            isComplete = true;
            isWin = true;
            LevelComplete();
            return true;
        }
    }
    // Goal icons still flying, or the harvest still converting moves: look
    // again. The poll never sets off specials itself (the settles of the
    // harvest do), so that no two harvests run at once.
    const eng::Handle<GameControl> control(&gc);
    // Both timers carry kPollId, so the next CheckGame or the skip cancels whichever is pending.
    // They also target the controller, and the handle is tested again when they fire.
    eng::Tweens::DelayedCall(kPollSeconds,
                             [control] {
                                 if (!control) return;
                                 GameFinish& finish = *control->gameFinish;
                                 if (finish.isSkip) return;
                                 // With the conversion over and specials still on the board, the
                                 // check is put off by one further interval instead of running at
                                 // once.
                                 if (control->m_moveNum < 0 && finish.HasSpecial()) {
                                     eng::Tweens::DelayedCall(kPollSeconds,
                                                              [control] {
                                                                  if (control) control->gameFinish->CheckGame();
                                                              })
                                         .SetId(kPollId)
                                         .SetTarget(control.Get());
                                     return;
                                 }
                                 finish.CheckGame();
                             })
        .SetId(kPollId)
        .SetTarget(&gc);
    return true;
}

// --- the win ---------------------------------------------------------------------------------------

void GameFinish::LevelComplete() {
    GameControl& gc = *gameControl;
    PlaySound("ui_win");
    const eng::Handle<GameControl> control(&gc);
    // The common continuation of both paths below. HarvestTime only schedules its steps, so the
    // skip panel appears before the first special is made.
    auto next = [control] {
        if (!control) return;
        if (Global::curLevel >= SDKApiToolClass::Instance().getLevelWin()) {
            SDKApiToolClass::Instance().showInterstitial("levelWin");
        }
        control->gameFinish->HarvestTime();
        control->gameFinish->ShowSkip();
    };
    eng::Node* banner = eng::InstantiatePrefab(kBannerPath, PopupParent(gc));
    if (!banner) {
        // Without the banner the harvest starts at the same moment: the sequence below lasts 1.0 +
        // 0.2 + 0.1 + 1.3 + 0.2 + 0.3 = 3.1 s. A change to one must be made in the other.
        After(gc, 3.1f, next);
        return;
    }
    banner->SetLocalPosition({0, 500, 0});
    // Only the height of the banner is scaled, so it keeps its full width. The child "zi" gets the
    // same factor in x, which together with the inherited y scale makes it uniform and
    // undistorted.
    banner->SetLocalScale({1, gc.m_winScale, 1});
    if (eng::Node* zi = banner->FindChild("zi")) zi->SetLocalScale({gc.m_winScale, 1, 1});
    banner->SetActive(false);
    const eng::Handle<eng::Node> h(banner);
    // The banner waits one second hidden, drops in slightly past its place, rests, then lifts a
    // little and falls away. The sequence targets the controller, so the harvest does not begin on
    // a level that has gone.
    eng::Tweens::NewSequence()
        .AppendInterval(1.0f)
        .AppendCallback([h] {
            if (h) h->SetActive(true);
        })
        .Append(eng::Tweens::MoveLocalY(banner, -20, 0.2f))
        .Append(eng::Tweens::MoveLocalY(banner, 0, 0.1f))
        .AppendInterval(1.3f)
        .Append(eng::Tweens::MoveLocalY(banner, 10, 0.2f))
        .Append(eng::Tweens::MoveLocalY(banner, -500, 0.3f))
        .AppendCallback([h, next] {
            if (h) eng::Destroy(h.Get());
            next();
        })
        .SetTarget(&gc);
}

void GameFinish::HarvestTime() {
    GameControl& gc = *gameControl;
    gc.ChangeCoinTarget();
    // Copied because the delayed steps lower m_moveNum while they run; the loop and the closing
    // delay need the starting value.
    const int moves = gc.m_moveNum;

    // The candidates for conversion: uncovered by any special and of a colour type up to 6.
    // Handles are kept, since a piece may be destroyed before its step comes.
    std::vector<eng::Handle<BaseBox>> plain;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (box && box->m_specialType == SpecialType::No_Clear && box->m_kind == BaseBox::kColour &&
                box->m_type <= 6) {
                plain.emplace_back(box);
            }
        }
    }
    const eng::Handle<GameControl> control(&gc);
    // Each move takes one random piece and removes it from the list, so no piece is chosen twice.
    // Once the list is empty, no further conversion steps are scheduled.
    for (int k = 0; k < moves; ++k) {
        if (plain.empty()) continue;
        const int pick = eng::Random::Shared().Range(0, static_cast<int>(plain.size()));
        const eng::Handle<BaseBox> piece = plain[static_cast<size_t>(pick)];
        plain.erase(plain.begin() + pick);
        // Range leaves out its upper end, as the pick above relies on, hence the + 1 to include
        // __Create_Area_Clear_.
        const int code =
            eng::Random::Shared().Range(GameControl::__Create_Row_Clear_, GameControl::__Create_Area_Clear_ + 1);
        After(gc, 0.2f * static_cast<float>(k), [control, piece, code] {
            // After a skip the moves not yet converted stay in m_moveNum, and ShowWinLayer pays
            // them as coins instead. If only the piece has gone, its move is still used up.
            if (!control || control->gameFinish->isSkip) return;
            // The piece may have left its cell since the list was made.
            if (BaseBox* box = piece.Get()) control->gameMatch->MakeCombine(box->m_row, box->m_col, code);
            control->m_moveNum -= 1;
            control->SetMove();
        });
    }
    // The closing step comes 0.8 s after the last conversion: with 5 moves that one runs at 0.8 s
    // and this at 1.6 s. The extra decrement takes a fully spent counter from 0 to -1, the value
    // CheckGame looks for.
    After(gc, 0.6f + 0.2f * static_cast<float>(moves), [control] {
        if (!control || control->gameFinish->isSkip) return;
        control->m_moveNum -= 1;
        control->gameFinish->DoHarvest();
    });
}

// Schedules one clear per special, 0.1 s apart, from the highest y downwards. The step remembers
// the cell and not the piece, so it marks whatever the cell holds when its turn comes. An empty or
// plain cell takes no time slot, and a board without specials schedules nothing.
void GameFinish::DoHarvest() {
    GameControl& gc = *gameControl;
    const eng::Handle<GameControl> control(&gc);
    int k = 0;
    for (int y = Height(gc) - 1; y >= 0; --y) {
        for (int x = 0; x < Width(gc); ++x) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || box->m_specialType == SpecialType::No_Clear) continue;
            ++k;
            After(gc, 0.1f * static_cast<float>(k), [control, x, y] {
                if (!control || control->gameFinish->isSkip) return;
                control->Status_Arr[x][y] = GameControl::_Prepare_To_Clear_;
                control->DoClear();
            });
        }
    }
}

bool GameFinish::HasSpecial() const {
    return GetSpecialNum() > 0;
}

// Counts the board afresh at each call, so the result fits the moment: CheckGame uses it to see
// whether the harvest has work left, and ShowWinLayer to pay for specials not set off.
int GameFinish::GetSpecialNum() const {
    const GameControl& gc = *gameControl;
    int n = 0;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (box && box->m_specialType != SpecialType::No_Clear) ++n;
        }
    }
    return n;
}

void GameFinish::ShowSkip() {
    GameControl& gc = *gameControl;
    if (eng::Node* panel = gc.m_skipPanel.Get()) {
        panel->SetActive(true);
        if (auto* button = panel->GetComponent<eng::Button>()) {
            const eng::Handle<GameControl> control(&gc);
            // Each call adds another listener, so this should run once per win. The listener is
            // registered with the controller as its owner.
            button->onClick.AddListener(
                [control] {
                    if (control) control->gameFinish->OnSkipPanelClick();
                },
                &gc);
        }
    }
    if (eng::Node* text = eng::InstantiatePrefab(kSkipTextPath, PopupParent(gc))) {
        text->SetLocalPosition({0, -330 * gc.m_winScale, 0});
        text->SetLocalScale({gc.m_winScale, gc.m_winScale, gc.m_winScale});
        skipNode = text;
    }
}

void GameFinish::OnSkipPanelClick() {
    // Both the tap and the automatic end in CheckGame arrive here; isShow lets only the first
    // through, so the popup and its coins come once.
    if (isShow) return;
    GameControl& gc = *gameControl;
    isShow = true;
    // From here the pending conversion and harvest steps return without effect, which freezes the
    // specials and moves that ShowWinLayer will count. Killing the poll stops a late CheckGame.
    isSkip = true;
    eng::Tweens::KillById(kPollId);
    if (eng::Node* text = skipNode.Get()) {
        eng::Tweens::ScaleTo(text, eng::Vec3{1, 0.2f, 0}, 0.2f).OnComplete([h = skipNode] {
            if (h) eng::Destroy(h.Get());
        });
    }
    const eng::Handle<GameControl> control(&gc);
    // The board begins to fade at 0.3 s and is gone by 0.6 s, the sound follows at 0.7 s and the
    // popup at 1.0 s, after the panels have finished sliding at 0.8 s.
    After(gc, 0.3f, [control] {
        if (control) control->gameFinish->HideBoard();
    });
    After(gc, 0.7f, [] { PlaySound("ui_win_show"); });
    After(gc, 1.0f, [control] {
        if (control) control->gameFinish->ShowWinLayer();
    });
}

void GameFinish::HideBoard() {
    GameControl& gc = *gameControl;
    FadeLayer(gc.GetNode(), 0.3f);
    FadeLayer(GameControl::GroundLayerNode(gc.mapGround), 0.3f);
    FadeLayer(gc.objLayer.Get(), 0.3f);
    FadeLayer(GameControl::GroundLayerNode(gc.m_grassLayer), 0.3f);
    // Running effects are switched off at once, while the four layers above need 0.3 s to fade.
    if (eng::Node* root = gc.m_actionRoot.Get()) root->SetActive(false);
    if (eng::Node* goals = gc.m_targetBg.Get()) eng::Tweens::MoveAnchoredX(goals, -233, 0.5f);
    if (eng::Node* tools = gc.m_toolBg.Get()) eng::Tweens::MoveAnchoredX(tools, 200, 0.5f);
}

void GameFinish::ShowWinLayer() {
    GameControl& gc = *gameControl;
    // The harvest leaves -1 behind when it runs to its end, which would otherwise take two coins
    // off the total.
    if (gc.m_moveNum < 0) gc.m_moveNum = 0;
    // Pays what a skip left unused: with 3 specials on the board and 4 moves, 2 * 3 + 2 * 4 = 14
    // coins. After a full harvest both terms are zero.
    gc.m_coinNum += kWinCoin * GetSpecialNum() + kWinCoin * gc.m_moveNum;
    // Set before the total goes to the popup, so that coins still in flight cannot change
    // m_coinNum afterwards.
    m_winShown = true;
    eng::Node* parent = PopupParent(gc);
    if (eng::Node* art = eng::InstantiatePrefab(kGoodJobPath, parent)) {
        const float s = 9 * gc.m_winScale;
        art->SetLocalScale({s, s, s});
        art->SetLocalPosition({0, Global::curLevel <= 4 ? 7.0f : 57.0f, 0});
    }
    LevelEndPopups::Current().OpenWin(parent, gc.m_coinNum);
}

// --- the win coin ----------------------------------------------------------------------------------

void GameAction::CoinAtion(int r, int c) {
    GameControl& gc = *gameControl;
    // Before the win is decided a cleared cell earns no coin, so callers need not test for it.
    if (!gc.gameFinish || !gc.gameFinish->isWin) return;
    eng::Node* root = m_actionRoot.Get();
    eng::Image* slotImage = gc.m_targetBox.empty() ? nullptr : gc.m_targetBox[0].Get();
    const eng::Handle<GameControl> control(&gc);
    // The coins the win popup received are final: a coin landing later adds nothing.
    auto land = [control] {
        if (!control || control->gameFinish->m_winShown) return;
        control->m_coinNum += GameFinish::kWinCoin;
        // The total grows even when the first goal slot has no text to show it.
        if (!control->m_targeText.empty() && control->m_targeText[0]) {
            control->m_targeText[0]->SetText(std::to_string(control->m_coinNum));
        }
    };
    eng::Node* coin = root ? eng::InstantiatePrefab(GameFinish::kCoinPath, root) : nullptr;
    // The random part spreads the landings of coins that start together; the row adds a little
    // more, for example 0.12 s for r = 8.
    const float flight = eng::Random::Shared().Range(0.75f, 1.0f) + 0.015f * static_cast<float>(r);
    // The picture is optional but the payment is not: without a coin or a target slot the same
    // amount is added after the same flight time.
    if (!coin || !slotImage) {
        if (coin) eng::Destroy(coin);
        After(gc, flight, land);
        return;
    }
    coin->SetLocalPosition(gc.GetPoint(r, c));
    const eng::Vec3 start = coin->WorldPosition();
    const eng::Vec3 end = slotImage->GetNode()->WorldPosition();
    const eng::Handle<eng::Node> h(coin);
    // The two control points lie 3 units above start and end, so the coin leaves upwards and comes
    // down onto the slot. This tween has no target set, so land tests the controller itself.
    eng::Tweens::PathWorld(coin, eng::BezierPath::Cubic(start + eng::Vec3{0, 3, 0}, end + eng::Vec3{0, 3, 0}, end),
                           flight)
        .OnComplete([h, land] {
            land();
            if (h) eng::Destroy(h.Get());
        });
}

// --- out of moves: the revive offer and its answers --------------------------------------------------

void GameFinish::ShowFuhuoLayer() {
    if (isShow || isWin) return;
    GameControl& gc = *gameControl;
    // Set before the delay, so that another end check within the half second cannot open a second
    // offer. OnFuhuo clears it at once, OnFuhuoVideo when the moves arrive, and OnShowLose leaves
    // it set.
    isShow = true;
    PlaySound("ui_noStep");
    const eng::Handle<GameControl> control(&gc);
    After(gc, 0.5f, [control] {
        if (!control) return;
        GameFinish* finish = control->gameFinish.get();
        ReviveChoices choices{
            [control] {
                if (control) control->gameFinish->OnFuhuo();
            },
            [control] {
                if (control) control->gameFinish->OnFuhuoVideo();
            },
            [control] {
                if (control) control->gameFinish->OnShowLose();
            },
        };
        LevelEndPopups::Current().OpenRevive(PopupParent(*control), std::move(choices), finish->m_funhuoNum,
                                             finish->m_videoNum);
    });
}

void GameFinish::FlyMovesBadge(bool video, std::function<void()> closing) {
    GameControl& gc = *gameControl;
    PlaySound("m_step");
    eng::Node* badge = eng::InstantiatePrefab(kAddStepPath, PopupParent(gc));
    // On either path closing runs once, 1.2 s after the call. The sequence adds up to
    // kMovesBadgeFlight (0.3 + 0.2 + 0.5 + 0.2), so the constant has to follow any change of its
    // steps.
    if (!badge) {
        // Without the badge the moves still arrive when it would have landed.
        eng::Tweens::DelayedCall(kMovesBadgeFlight, std::move(closing)).SetTarget(&gc);
        return;
    }
    // The template shows five moves; the video revive gives three.
    if (video) {
        if (auto* add = badge->GetComponent<AddStep>()) add->Init3Step();
    }
    badge->SetLocalScale({0, 0, 0});
    // Without a move counter the badge jumps on the spot, which keeps the timing.
    const eng::Vec3 target = gc.m_moveText ? gc.m_moveText->GetNode()->WorldPosition() : badge->WorldPosition();
    const eng::Handle<eng::Node> h(badge);
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::Tweens::ScaleTo(badge, 1.0f, 0.3f))
        .Append(eng::Tweens::ScaleTo(badge, 0.8f, 0.2f))
        .Append(eng::Tweens::JumpWorld(badge, target, 2, 1, 0.5f))
        .Join(eng::Tweens::ScaleTo(badge, 0.4f, 0.5f));
    // A badge without an Image cannot fade; the interval of equal length keeps closing on time.
    if (auto* image = badge->GetComponent<eng::Image>()) {
        s.Append(eng::UiTweens::Fade(image, 0, 0.2f));
    } else {
        s.AppendInterval(0.2f);
    }
    // Runs after the fade, 0.2 s after the badge has reached the counter. Since both callers open
    // the input in closing, it must be reached for play to go on.
    s.AppendCallback([h, closing = std::move(closing)] {
         closing();
         if (h) eng::Destroy(h.Get());
     }).SetTarget(&gc);
}

void GameFinish::OnFuhuo() {
    GameControl& gc = *gameControl;
    isShow = false;
    gc.m_combo = 1;  // the turn that ran out of moves never ended its combo
    // The moves are there at once, so a settle during the badge flight finds them and isShow can
    // already be cleared. Only the counter text and the input wait for the badge.
    gc.m_moveNum = kFuhuoMoves;
    const eng::Handle<GameControl> control(&gc);
    FlyMovesBadge(false, [control] {
        if (!control) return;
        control->SetMove();
        control->ControlTouch = true;
    });

    std::vector<BaseBox*> pieces = gc.gameTool->InitBoxList();
    for (const auto& grant : FuhuoGrants(m_funhuoNum)) {
        const auto special = grant.first;  // named copies: a lambda cannot capture a structured binding in clang 14
        const float delay = grant.second;
        BaseBox* box = gc.gameTool->GetBoxByList(pieces);
        if (!box) break;  // fewer plain pieces than grants: the rest are not given
        const eng::Handle<BaseBox> piece(box);
        eng::Tweens::DelayedCall(delay, [control, piece, special] {
            BaseBox* b = piece.Get();
            if (!control || !b) return;
            // Input is open by now: a move may have drawn the piece into a
            // forming special or made it one. The grant never overwrites.
            const int x = b->m_row;
            const int y = b->m_col;
            // The piece must still be plain, at rest in an available cell, and be the one the
            // board holds at its own coordinates. If any of this fails the grant is dropped, not
            // moved to another piece.
            if (b->m_specialType != SpecialType::No_Clear || b->m_bContract || b->m_kind != BaseBox::kColour ||
                b->m_type < 1 || b->m_type > 6 || !control->InBoard(x, y) || control->Box_Arr[x][y].Get() != b ||
                control->Status_Arr[x][y] != GameControl::_Available_) {
                return;
            }
            b->SetSpecial(special);
            control->gameAction->BringAction(x, y);
        }).SetTarget(box);
    }
    // Raised after FuhuoGrants has read it, since the grants depend on the revives taken before
    // this one.
    if (m_funhuoNum < kMaxFuhuo) m_funhuoNum += 1;
}

void GameFinish::OnFuhuoVideo() {
    GameControl& gc = *gameControl;
    // The offer stays blocked until the moves arrive with the badge, so that
    // a settle in between cannot open a second offer.
    m_videoNum += 1;
    gc.m_combo = 1;
    const eng::Handle<GameControl> control(&gc);
    FlyMovesBadge(true, [control] {
        if (!control) return;
        // The offer is unblocked in the same callback that sets the moves, so no end check can see
        // isShow cleared while m_moveNum is still spent.
        control->gameFinish->isShow = false;
        control->m_moveNum = kVideoMoves;
        control->SetMove();
        control->ControlTouch = true;
    });
}

void GameFinish::OnShowLose() {
    GameControl& gc = *gameControl;
    HideBoard();
    const eng::Handle<GameControl> control(&gc);
    // Waits until HideBoard is done; its longest movement takes 0.5 s.
    After(gc, 0.8f, [control] {
        if (control) LevelEndPopups::Current().OpenLose(PopupParent(*control));
    });
}
