/*
 * Runs the in-level tools, the gifts and boosters placed when play starts, and the panel and
 * animation that go with a chosen tool. A button press goes to GameControl::OnToolClick, which
 * either records the choice in m_toolIndex and opens the panel, or opens the shop when the count
 * is zero. GameControl::UseTool then spends the tool, starts its effect on the given cell and
 * clears the choice. Counts live in the wallet and are mirrored in toolNums, so both have to
 * change together. Effects run as delayed calls, and the ones that outlast a call mostly hold
 * handles and test them before acting.
 */
#include "game/match3/game_tool.h"

#include <algorithm>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/prefab/prefab.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/economy/prop_layer.h"
#include "game/match3/base_box.h"
#include "game/match3/board_cell.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_guide.h"
#include "game/match3/level_badges.h"

namespace {

// Wallet slot `slot`, or null when the wallet is shorter (an old save).
int* WalletSlot(int slot) {
    // The result points straight into the wallet's vector, so it is meant to be used at once:
    // growing the vector could leave it dangling.
    std::vector<int>& nums = SaveManager::Instance().GetWalletData().toolNums;
    return slot >= 0 && static_cast<size_t>(slot) < nums.size() ? &nums[static_cast<size_t>(slot)] : nullptr;
}

// A slot that does not exist reads as 0, so callers treat a short wallet just like an empty slot.
int WalletCount(int slot) {
    const int* n = WalletSlot(slot);
    return n ? *n : 0;
}

// Lowers a wallet count by one, never below 0.
void SpendSlot(int slot) {
    if (int* n = WalletSlot(slot); n && *n > 0) --*n;
}

// A null node, a missing child and a missing component all come out as null, which is why the
// users of these results test them first.
template <class T>
T* ChildComponent(eng::Node* node, const char* name) {
    eng::Node* child = node ? node->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

// The tool animation object under the board effects' root at `at`, playing
// `clip` once (the template's own looped clip when null); null without a root
// or a template, and the tool works on without it.
eng::Node* MakeToolAnimation(GameControl& gc, eng::Vec3 at, float scale, const char* clip) {
    if (!gc.m_actionRoot) return nullptr;
    eng::Node* node = eng::InstantiatePrefab(GameTool::kToolAnimation, gc.m_actionRoot.Get());
    if (!node) return nullptr;
    // The position is local to the effects' root, so the points from GetPoint are used here as
    // coordinates under that root.
    node->SetLocalPosition(at);
    node->SetLocalScale({scale, scale, 1});
    if (clip) {
        if (auto* skeleton = node->GetComponent<eng::SkeletonAnimationComponent>()) {
            // Track 0 is the one ToolAnimation::Update reads to decide which child to show, so the
            // clip has to be set there.
            skeleton->Player().SetAnimation(0, clip, false);
        }
    }
    return node;
}

// Taking a handle lets delayed callbacks call this without a check of their own, even if the node
// was never made or is already gone.
void DestroyNode(const eng::Handle<eng::Node>& node) {
    if (node) eng::Destroy(node.Get());
}

}  // namespace

// The level is read once and must be set before InitTool, which compares it with kToolLevel; a
// later change of Global::curLevel does not reach this object.
GameTool::GameTool(GameControl* control) : gameControl(control), toolBtns(control->toolBtns) {
    gameLevel = Global::curLevel;
    InitTool();
}

// --- buttons ------------------------------------------------------------------------------------

void GameTool::InitTool() {
    // The counts are loaded before the buttons are set up because ShowCount reads toolNums. Tool 0
    // takes slot 3 and tool 3 takes slot 6.
    for (int i = 0; i < 4; ++i) toolNums[static_cast<size_t>(i)] = WalletCount(i + 3);
    GameControl& gc = *gameControl;
    for (size_t i = 0; i < 4 && i < toolBtns.size(); ++i) {
        eng::Image* button = toolBtns[i].Get();
        if (!button) continue;
        eng::Node* node = button->GetNode();
        toolIcon[i] = ChildComponent<eng::Image>(node, "icon");
        toolAdd[i] = ChildComponent<eng::Image>(node, "numBg");
        toolText[i] = ChildComponent<eng::Text>(node, "Text");
        // At level 24 tools 0 and 1 (from levels 12 and 24) are open, while tools 2 and 3 (27 and
        // 32) are locked. A locked button stops taking presses and hides its children, so
        // ShowCount is skipped for it.
        if (gameLevel < kToolLevel[i]) {
            if (gc.toolBgSp.size() > 1) button->SetSprite(gc.toolBgSp[1]);
            button->raycastTarget = false;
            for (eng::Node* child : {node->FindChild("icon"), node->FindChild("numBg"), node->FindChild("Text")}) {
                if (child) child->SetActive(false);
            }
            continue;
        }
        ShowCount(static_cast<int>(i));
    }
    if (gameLevel <= 7 && gc.m_targetBg) {
        if (eng::Node* lock = gc.m_targetBg->FindChild("lock")) lock->SetActive(true);
        if (eng::Node* meter = gc.m_targetBg->FindChild("juduBg")) meter->SetActive(false);
    }
}

void GameTool::ShowCount(int i) {
    const size_t k = static_cast<size_t>(i);
    const std::vector<std::string>& addSp = gameControl->addSp;
    // The sprite at index 0 is for an empty tool and the one at index 1 for a stocked tool. If
    // addSp is too short the old sprite stays, but the text is still updated.
    if (toolNums[k] < 1) {
        if (toolAdd[k] && !addSp.empty()) toolAdd[k]->SetSprite(addSp[0]);
        if (toolText[k]) toolText[k]->SetText("");
    } else {
        if (toolAdd[k] && addSp.size() > 1) toolAdd[k]->SetSprite(addSp[1]);
        if (toolText[k]) toolText[k]->SetText(std::to_string(toolNums[k]));
    }
}

void GameTool::UseTool(int i) {
    // While GuideSwitch is set nothing is spent. GameControl::UseTool therefore calls this before
    // it clears the switch at its end; the other order would charge the player for the tutorial's
    // tool.
    if (gameControl->GuideSwitch || i < 0 || i > 3) return;
    SpendSlot(i + 3);
    // The copy is lowered along with the wallet so that the button and the stock test in
    // OnToolClick agree with it. From 1 it drops to 0, and ShowCount then switches the button to
    // its empty look.
    toolNums[static_cast<size_t>(i)] = std::max(0, toolNums[static_cast<size_t>(i)] - 1);
    ShowCount(i);
}

void GameTool::BuyCallBack() {
    eng::LogDebug("tool counts reloaded");
    for (int i = 0; i < 4; ++i) {
        toolNums[static_cast<size_t>(i)] = WalletCount(i + 3);
        // Tools still locked at this level are left alone even when the wallet holds some, since
        // InitTool has hidden their labels.
        if (toolNums[static_cast<size_t>(i)] > 0 && gameLevel >= kToolLevel[static_cast<size_t>(i)]) ShowCount(i);
    }
}

// --- plain pieces -----------------------------------------------------------------------------------

std::vector<BaseBox*> GameTool::InitBoxList() const {
    GameControl& gc = *gameControl;
    std::vector<BaseBox*> list;
    // Row_InMap bounds the first index of the board arrays and Col_InMap the second; both are
    // capped at kBoardMax in case the map gives a larger size.
    for (int y = 0; y < std::min(gc.Col_InMap, kBoardMax); ++y) {
        for (int x = 0; x < std::min(gc.Row_InMap, kBoardMax); ++x) {
            if (!gc.gameFinish->CheckNormalBox(x, y) || gc.Status_Arr[x][y] != GameControl::_Available_) continue;
            // These are raw pointers, good only while the pieces live. Callers draw from the list
            // straight away and wrap the chosen piece in a handle before any wait.
            list.push_back(gc.Box_Arr[x][y].Get());
        }
    }
    return list;
}

std::vector<BaseBox*> GameTool::InitNotBubbleBoxList() const {
    std::vector<BaseBox*> list = InitBoxList();
    std::erase_if(list, [](const BaseBox* box) { return box->m_isBubble; });
    return list;
}

BaseBox* GameTool::GetBoxByList(std::vector<BaseBox*>& boxList) {
    if (boxList.empty()) return nullptr;
    // The draw relies on Range leaving out its upper bound, since size() itself is not a valid
    // index.
    const size_t i = static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(boxList.size())));
    BaseBox* box = boxList[i];
    // Taking the piece out of the list is what keeps two gifts drawn from the same list off one
    // piece.
    boxList.erase(boxList.begin() + static_cast<std::ptrdiff_t>(i));
    return box;
}

// --- gifts at the start of play -----------------------------------------------------------------------

void GameTool::GiftAfter(BaseBox* box, SpecialType type, float delay) {
    if (!box) {
        // Fewer plain pieces than gifts: the gift is skipped rather than placed on nothing.
        eng::LogWarning("start gift skipped: no plain piece left on the board");
        return;
    }
    GameControl* gc = gameControl;
    eng::Tweens::DelayedCall(delay, [gc, piece = eng::Handle<BaseBox>(box), type] {
        // The piece is checked again when the delay ends: if it has gained a special in the
        // meantime, the gift is dropped rather than replacing it. Its row and column are also read
        // only now, so the action starts where the piece lies at that moment.
        if (!piece || piece->m_specialType != SpecialType::No_Clear) return;
        piece->SetSpecial(type);
        gc->gameAction->BringAction(piece->m_row, piece->m_col);
    }).SetTarget(box->GetNode());
}

void GameTool::InitBringBoost() {
    GameControl& gc = *gameControl;
    // One list serves all the gifts below, so each draw leaves fewer pieces for the next. Nothing
    // here waits: every gift is scheduled now, with its delay counted from this call.
    std::vector<BaseBox*> boxList = InitBoxList();
    // Counts the rhythm steps already taken; slot() turns it into the delay of the next gift.
    int n = 0;

    const SingleData& single = SaveManager::Instance().GetSingleData();
    if (single.winStreakOpen && single.winCount > 0) {
        PlayEffect("ui_streak_reward");
        eng::Node* root = gc.m_actionRoot.Get();
        eng::Node* sockets = root ? eng::InstantiatePrefab("Prefabs/lizi/sockets", root) : nullptr;
        eng::Node* tip = root ? eng::InstantiatePrefab("Prefabs/LianshengTip", root) : nullptr;
        const eng::Handle<eng::Node> tipH(tip), socketsH(sockets);
        // The shrink takes 0.2 s from 2.0 s on, so it has just finished when the call at 2.2 s
        // removes the tip and grants the moves.
        gc.Invoke("StreakTipShrink", 2.0f, [tipH] {
            if (tipH) eng::Tweens::ScaleTo(tipH.Get(), 0.0f, 0.2f);
        });
        gc.Invoke("StreakMoves", 2.2f, [this, tipH, socketsH] {
            if (tipH) eng::Destroy(tipH.Get());
            if (socketsH) eng::Destroy(socketsH.Get());
            Add2Step();
        });
        // Fifteen steps of 0.2 s make 3.0 s, so boosters start at 3.1 s, after the tip is gone and
        // the streak gifts at 2.4 s and 2.6 s have been placed.
        n = 15;
        if (single.winCount >= 2) {
            GiftAfter(GetBoxByList(boxList), SpecialType::Fly_Clear, 2.4f);
            n = 16;
        }
        if (single.winCount >= 3) {
            GiftAfter(GetBoxByList(boxList), SpecialType::Col_Clear, 2.6f);
            n = 17;
        }
    }

    // n is captured by reference, so each call uses its latest value. Without a streak, booster 0
    // lands at 0.1 s and 0.3 s; n is then 2, which puts booster 1 at 0.5 s and 0.7 s; n is then 4,
    // which puts booster 2 at 0.9 s.
    auto slot = [&n](float offset) { return kGiftRhythm * static_cast<float>(n) + offset; };
    // A booster is placed only when the wallet holds it or the level gives it
    // for free: a flag left over from an earlier start never costs a missing one.
    auto takeBooster = [this](int i) {
        // Booster 0 is free up to and including level 14; from level 15 on it needs one in slot 0
        // and takes it. A refusal leaves n as it was, so later gifts move up and no gap appears.
        const bool charged = gameLevel > kBoosterFreeUpTo[static_cast<size_t>(i)];
        if (charged && WalletCount(i) < 1) {
            eng::LogWarning("booster " + std::to_string(i) + " chosen without stock: not placed");
            return false;
        }
        if (charged) SpendSlot(i);
        return true;
    };
    if (Global::bringBoosts[0]) {
        // The flag is cleared before the stock is checked, so a refused booster is not tried again
        // at the next start.
        Global::bringBoosts[0] = false;
        if (takeBooster(0)) {
            GiftAfter(GetBoxByList(boxList), SpecialType::Area_Clear, slot(0.1f));
            GiftAfter(GetBoxByList(boxList), SpecialType::Area_Clear, slot(0.3f));
            n += 2;
        }
    }
    if (Global::bringBoosts[1]) {
        Global::bringBoosts[1] = false;
        if (takeBooster(1)) {
            GiftAfter(GetBoxByList(boxList), SpecialType::Col_Clear, slot(0.1f));
            GiftAfter(GetBoxByList(boxList), SpecialType::Row_Clear, slot(0.3f));
            n += 2;
        }
    }
    if (Global::bringBoosts[2]) {
        Global::bringBoosts[2] = false;
        if (takeBooster(2)) {
            GiftAfter(GetBoxByList(boxList), SpecialType::Color_Clear, slot(0.1f));
            n += 1;
        }
    }
    if (Global::freeBoosts) {
        Global::freeBoosts = false;
        // This gift needs no stock. It does not raise n, because only the opening of the input
        // follows, 0.2 s later.
        GiftAfter(GetBoxByList(boxList), SpecialType::Color_Clear, slot(0.1f));
    }
    GameControl* control = gameControl;
    // Input opens after the last scheduled gift: with all three boosters and no streak n is 5,
    // which gives 1.3 s. With no gifts at all it opens after 0.3 s.
    control->Invoke("OpenTouch", slot(0.3f), [control] { control->ControlTouch = true; });
}

void GameTool::Add2Step() {
    PlayEffect("m_step");
    GameControl* gc = gameControl;
    // Shared by both paths below, so the moves are granted in the same way with or without the
    // badge.
    auto grant = [gc] {
        gc->m_moveNum += 2;
        gc->SetMove();
    };
    eng::Node* badge = eng::InstantiatePrefab("Prefabs/Add5Step", gc->GetNode()->Parent());
    if (!badge) {
        // Without the badge the moves still arrive when it would have landed.
        gc->Invoke("Add2Step", 1.2f, grant);
        return;
    }
    if (auto* add = badge->GetComponent<AddStep>()) add->Init2Step();
    badge->SetLocalScale({0, 0, 1});
    const eng::Handle<eng::Node> h(badge);
    // Without a move counter the target stays the badge's own position, so it hops on the spot.
    eng::Vec3 target = badge->WorldPosition();
    if (gc->m_moveText) target = gc->m_moveText->GetNode()->WorldPosition();
    // The steps of 0.3, 0.2 and 0.5 s bring the badge to the counter at 1.0 s, with the joined
    // shrink running during the jump. The pause of 0.2 s then leads up to 1.2 s, when the separate
    // call below grants the moves.
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::ScaleTo(badge, 1.0f, 0.3f))
        .Append(eng::Tweens::ScaleTo(badge, 0.8f, 0.2f))
        .Append(eng::Tweens::JumpWorld(badge, target, 2, 1, 0.5f))
        .Join(eng::Tweens::ScaleTo(badge, 0.4f, 0.5f))
        .AppendInterval(0.2f)
        .AppendCallback([h] {
            if (h) {
                if (auto* image = h->GetComponent<eng::Image>()) eng::UiTweens::Fade(image, 0, 0.2f);
            }
        })
        .SetTarget(badge);
    // The moves do not depend on the badge living to the end of its flight.
    gc->Invoke("Add2Step", 1.2f, [grant, h] {
        grant();
        if (h) eng::Destroy(h.Get());
    });
}

void GameTool::VideoGetColor() {
    eng::LogDebug("video reward: a fly special");
    std::vector<BaseBox*> list = InitBoxList();
    BaseBox* box = GetBoxByList(list);
    if (!box) {
        eng::LogWarning("video reward skipped: no plain piece on the board");
        return;
    }
    GameControl* gc = gameControl;
    eng::Node* node = box->GetNode();
    eng::Tweens::ScaleTo(node, 1.3f, 0.2f).OnComplete([gc, piece = eng::Handle<BaseBox>(box)] {
        if (!piece) return;
        // The piece may have become a special during the 0.2 s of swelling; it then keeps that
        // special, and its action is started all the same.
        if (piece->m_specialType == SpecialType::No_Clear) piece->SetSpecial(SpecialType::Fly_Clear);
        eng::Tweens::ScaleTo(piece->GetNode(), 1.0f, 0.3f);
        gc->gameAction->BringAction(piece->m_row, piece->m_col);
    });
}

// --- the level controller's tool methods ------------------------------------------------------------

void GameControl::OnToolClick(int index) {
    // The index test comes before any array access, as toolNums has exactly four entries. While
    // ControlTouch is closed, presses are ignored, so no tool can be chosen during an effect that
    // closed it.
    if (!ControlTouch || index < 0 || index > 3 || !gameTool) return;
    eng::Node* button = static_cast<size_t>(index) < toolBtns.size() && toolBtns[static_cast<size_t>(index)]
        ? toolBtns[static_cast<size_t>(index)]->GetNode()
        : nullptr;
    if (gameTool->toolNums[static_cast<size_t>(index)] > 0) {
        AudioManger::getInstance().PlayButtonSound();
        if (m_toolIndex == -1) {
            if (GuideSwitch) {
                GuideSwitch = false;
                gameGuide->HideGuide();
                gameGuide->ShowGuide();
            }
            m_toolIndex = index;
            if (m_toolPanel) m_toolPanel->ShowPanel(index, button);
        } else {
            // A second press, on this tool or another, only clears the choice.
            m_toolIndex = -1;
            if (m_toolPanel) m_toolPanel->HidePanel();
        }
        return;
    }
    PlayEffect("ui_prop_show");
    // BuyCallBack takes no argument, so the tool being bought is remembered here for it to choose
    // afterwards.
    m_clickToolIndex = index;
    const eng::Handle<GameControl> self(this);
    PropLayer::Open(GetNode()->Parent(), index + 3, [self] {
        // The shop may outlive the level controller, so the callback goes through a handle.
        if (self) self->BuyCallBack();
    });
}

void GameControl::BuyCallBack() {
    if (!gameTool) return;
    // The counts are reloaded first, so the button shows its new number before it is lifted into
    // the panel. The tool then becomes the chosen one without a second press.
    gameTool->BuyCallBack();
    m_toolIndex = m_clickToolIndex;
    const size_t i = static_cast<size_t>(m_toolIndex);
    eng::Node* button = i < toolBtns.size() && toolBtns[i] ? toolBtns[i]->GetNode() : nullptr;
    if (m_toolPanel) m_toolPanel->ShowPanel(m_toolIndex, button);
}

// Does nothing, but Register binds it by name, so removing it means removing that entry as well.
void GameControl::OnSettingClick() {}

void GameControl::UseTool(int r, int c) {
    // Each return in this method leaves the choice and the panel as they were, while a break leads
    // to the shared end that clears them. A new tool has to pick between the two in the same way.
    if (!InBoard(r, c) || !gameTool) return;
    if (GuideSwitch && Guide_Arr[r][c] == 0) return;  // a tool tutorial takes the tool only on its cell
    const eng::Handle<GameControl> self(this);
    switch (m_toolIndex) {
        case 0:
            // The input stays closed until the clear cycle has settled, so
            // that no swap or tool runs into the cleared cells.
            ControlTouch = false;
            gameTool->UseTool(0);
            // The cell is marked now but cleared only by the call 0.4 s later, which leaves time
            // for the hammer's 0.3 s of growth.
            gameClear->MarkAvail(r, c, 0);
            {
                // The hammer swings in above and to the right of the cell.
                eng::Node* ani = MakeToolAnimation(*this, GetPoint(r, c) + eng::Vec3{30, 30, 0}, 0.5f, nullptr);
                if (ani) eng::Tweens::ScaleTo(ani, 1.0f, 0.3f);
                Invoke("HammerClear", 0.4f, [self, r, c, aniH = eng::Handle<eng::Node>(ani)] {
                    // The animation object is removed before the test of self, so it goes away
                    // even if the controller no longer exists.
                    DestroyNode(aniH);
                    if (!self) return;
                    PlayEffect("m_tool1");
                    self->DoClear();
                    self->gameAction->ToolAction(r, c, 0);
                });
            }
            break;
        case 1: {
            ControlTouch = false;
            PlayEffect("m_tool2");
            gameTool->UseTool(1);
            eng::Node* ani = MakeToolAnimation(*this, GetPoint(r, c), 1.0f, "cross");
            gameAction->ToolAction(r, c, 1);
            // The row and column are marked after the blast delay of MatchColRowBag itself.
            gameClear->MatchColRowBag(r, c);
            // DoClear has to come after the marking that MatchColRowBag delays; run too early, it
            // could miss the row and column.
            Invoke("CrossClear", 1.0f, [self, aniH = eng::Handle<eng::Node>(ani)] {
                DestroyNode(aniH);
                if (self) self->DoClear();
            });
            break;
        }
        case 2: {
            // Only a plain colour piece takes the bomb; otherwise the tool stays chosen.
            if (!gameFinish->CheckNormalBox(r, c)) return;
            // The piece is used without a null test, relying on CheckNormalBox having accepted the
            // cell just above.
            BaseBox* box = Box_Arr[r][c].Get();
            PlayEffect("m_tool3");
            gameTool->UseTool(2);
            box->SetSpecial(SpecialType::Area_Clear);
            eng::Node* node = box->GetNode();
            // Starting from zero makes the new bomb pop in: up to 1.2 in 0.2 s, then back to 1.0
            // in another 0.2 s. BringAction below does not wait for this.
            node->SetLocalScale({0, 0, 1});
            eng::Tweens::NewSequence()
                .Append(eng::Tweens::ScaleTo(node, 1.2f, 0.2f))
                .Append(eng::Tweens::ScaleTo(node, 1.0f, 0.2f))
                .SetTarget(node);
            gameAction->BringAction(r, c);
            break;
        }
        case 3: {
            PlayEffect("m_tool4");
            gameTool->UseTool(3);
            ControlTouch = false;
            // The cell matters here only for the checks at the top and for this call; ExchangeBox
            // takes no cell, and the windmill sits at the root's origin.
            gameAction->ToolAction(r, c, 3);
            // The windmill grows at the board's centre while it turns, then the board is shuffled.
            eng::Node* ani = MakeToolAnimation(*this, {0, 0, 0}, 0.3f, "windmill");
            if (ani) eng::Tweens::ScaleTo(ani, 1.0f, 0.3f);
            // The shuffle's refill opens the input again at the end of the turn.
            Invoke("WindmillShuffle", 0.3f, [self] {
                if (self) self->gameFinish->ExchangeBox();
            });
            // Removal comes 1.0 s after the shuffle's start at 0.3 s. It captures just the
            // animation, as nothing of the controller is needed.
            Invoke("WindmillDone", 1.3f, [aniH = eng::Handle<eng::Node>(ani)] { DestroyNode(aniH); });
            break;
        }
        // Covers -1, the value for no chosen tool, so such a call changes nothing.
        default: return;
    }
    // HidePanel resets this too, but there may be no panel, so the choice is cleared here in any
    // case.
    m_toolIndex = -1;
    if (m_toolPanel) m_toolPanel->HidePanel();
    // The tutorial ends only after the tool has acted, because GameTool::UseTool reads GuideSwitch
    // to decide whether to charge.
    if (GuideSwitch) {
        GuideSwitch = false;
        gameGuide->HideGuide();
    }
}

// --- the tool panel ------------------------------------------------------------------------------------

void ToolPanelCtrl::ShowPanel(int i, eng::Node* obj) {
    // A button still lifted from an earlier choice goes back to the tool bar first.
    if (toolBg && toolBg.Get() != obj) ReturnButton();
    toolBg = eng::Handle<eng::Node>(obj);
    GetNode()->SetActive(true);
    const size_t k = static_cast<size_t>(i);
    // An index beyond a list leaves the earlier picture or text in place instead of reading past
    // the end.
    if (toolImage && k < toolSps.size()) toolImage->SetSprite(toolSps[k]);
    if (nameText && k < nameStr.size()) nameText->SetText(nameStr[k]);
    if (detailText && k < detailStr.size()) detailText->SetText(detailStr[k]);
    if (obj) obj->SetParent(GetNode(), true);
    if (auto* dim = GetComponent<eng::Image>()) eng::UiTweens::Fade(dim, 0.5f, 0.1f);
    if (frame) {
        // Stops a slide-out still running from HidePanel, whose completion would switch off the
        // panel that has just been opened.
        eng::Tweens::Kill(frame.Get());
        eng::Tweens::MoveAnchoredX(frame.Get(), 110, 0.3f).SetEase(eng::Ease::InSine);
    }
    GameControl* gc = GameControl::gameControl;
    // The target display stays hidden while the panel is open; HidePanel turns it back on, so the
    // two calls belong together.
    if (gc && gc->m_targetBg) gc->m_targetBg->SetActive(false);
}

void ToolPanelCtrl::HidePanel() {
    // The button has to leave the panel first: as a child of the panel it would disappear when the
    // panel is switched off.
    ReturnButton();
    GameControl* gc = GameControl::gameControl;
    if (gc) gc->m_toolIndex = -1;
    if (auto* dim = GetComponent<eng::Image>()) eng::UiTweens::Fade(dim, 0, 0.1f);
    const eng::Handle<eng::Node> self(GetNode());
    if (frame) {
        eng::Tweens::Kill(frame.Get());
        // The panel is switched off only when the slide ends, so that the movement and the shorter
        // fade can be seen. Without a frame there is no slide to wait for, and it is switched off
        // at once.
        eng::Tweens::MoveAnchoredX(frame.Get(), -125, 0.3f).SetEase(eng::Ease::OutSine).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        GetNode()->SetActive(false);
    }
    if (gc && gc->m_targetBg) gc->m_targetBg->SetActive(true);
}

void ToolPanelCtrl::ReturnButton() {
    GameControl* gc = GameControl::gameControl;
    // Here toolBg is the lifted button, while the controller's m_toolBg is the bar it returns to.
    // Without a bar the button stays where it is.
    if (toolBg && gc && gc->m_toolBg) toolBg->SetParent(gc->m_toolBg.Get(), true);
    // Cleared in every case, so a second call finds nothing to move.
    toolBg = {};
}

void ToolPanelCtrl::Register() {
    // The quoted names are separate from the C++ members, so renaming a member does not rename its
    // registered entry.
    eng::RegisterComponent<ToolPanelCtrl>("ToolPanelCtrl")
        .Field("toolImage", &ToolPanelCtrl::toolImage)
        .Field("frame", &ToolPanelCtrl::frame)
        .Field("toolSps", &ToolPanelCtrl::toolSps)
        .Field("toolBg", &ToolPanelCtrl::toolBg)
        .Field("nameText", &ToolPanelCtrl::nameText)
        .Field("detailText", &ToolPanelCtrl::detailText)
        .Field("nameStr", &ToolPanelCtrl::nameStr)
        .Field("detailStr", &ToolPanelCtrl::detailStr);
    // The level controller's side of the tool bar: its panel, and the handler
    // the four tool buttons call with their index.
    eng::RegisterComponent<GameControl>("GameControl")
        .Field("m_toolPanel", &GameControl::m_toolPanel)
        .Method("OnToolClick", &GameControl::OnToolClick)
        .Method("OnSettingClick", &GameControl::OnSettingClick);
}

// --- the tool animation object -------------------------------------------------------------------------

void ToolAnimation::Update() {
    auto* skeleton = GetComponent<eng::SkeletonAnimationComponent>();
    if (!skeleton) return;
    const std::string_view clip = skeleton->Player().CurrentName(0);
    // Poses are computed from the clip's time rather than added up from frame to frame, so they do
    // not depend on the frame rate.
    const float t = static_cast<float>(skeleton->Player().TrackTime(0));
    eng::Node* node = GetNode();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
        eng::Node* child = node->Child(i);
        const bool shown = child->Name() == clip;
        // The state is set only when it differs, which avoids switching the children again on each
        // update.
        if (child->ActiveSelf() != shown) child->SetActive(shown);
        if (!shown) continue;
        // The angle runs from 40 degrees at the start through 0 at 0.15 s to -40 at 0.3 s, where
        // min() holds it. UseTool removes the hammer at 0.4 s, so the end pose stays visible for a
        // moment.
        if (clip == "hammer") {
            // Raised back, then struck down onto the cell within 0.3 s.
            child->SetLocalRotation(40.0f - 80.0f * std::min(1.0f, t / 0.3f));
        } else if (clip == "cross") {
            // The target ring opens out and holds.
            const float s = 0.6f + 0.6f * std::min(1.0f, t / 0.3f);
            // The scale grows from 0.6 to 1.2 over 0.3 s and then stays there, as min() caps the
            // progress at 1.
            child->SetLocalScale({s, s, 1});
        } else if (clip == "windmill") {
            // One full turn per second with no cap: at 0.25 s the child stands at -90 degrees.
            child->SetLocalRotation(-360.0f * t);
        }
    }
}

// No fields are registered, because Update finds the skeleton and the children on its own node.
void ToolAnimation::Register() {
    eng::RegisterComponent<ToolAnimation>("ToolAnimation");
}
