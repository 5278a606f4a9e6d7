/*
 * Builds the season pass track and pays out its rewards. On start the screen copies level,
 * experience and gold pass state from the save record, clones one column per table row, and then
 * either shows the progress or schedules a level-up. The level-up is a timed chain that works on
 * the copies and writes the record in its last step, so until then the record keeps the old level.
 * The cells act apart from the screen: a tap checks the claim list in the record, adds the cell's
 * level and opens the reward popup.
 */
#include "game/economy/season_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_animation_component.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/core/event_mgr.h"
#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/economy/buy_gold_pass.h"
#include "game/economy/reward_layer.h"

namespace {

constexpr float kColumnWidth = 145;
constexpr float kContentHead = 300;  // the head of the track (first free cell) before column 1

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

// A passing effect under `parent`, removed after `seconds`.
void Effect(const char* prefab, eng::Node* parent, float seconds) {
    // A missing parent or prefab means no effect and no error, so callers pass nodes such as
    // suoLine.Get() without checking them first.
    if (!parent) return;
    if (eng::Node* fx = eng::InstantiatePrefab(prefab, parent)) fx->AddComponent<AutoDestroy>()->time = seconds;
}

// Start adds and OnDestroy removes the listener through this one helper, so both calls describe
// the same layer and method. Changing one side alone would leave a listener pointing at a
// destroyed screen.
EventHandler GoldPassListener(SeasonLayer* layer) {
    return EventHandler(layer, &SeasonLayer::OnBuyGoldSuccess);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Rounds to two decimals first, which hides float noise: 0.2f * 60 is not exactly 12 but still
// prints "12". Whole numbers leave through the integer branch.
std::string Amount(float value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == std::floor(rounded)) return std::to_string(static_cast<long long>(rounded));
    // std::to_string gives six decimals, so 0.5 becomes "0.500000" and is cut back to "0.5". A
    // nonzero decimal is certain here, because whole values have already returned, so the loop
    // stops before it reaches the point.
    std::string text = std::to_string(rounded);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

// Along the track a level's column sits at this x of the content.
float ColumnX(int index) {
    // Levels count from 1 and the result is the middle of the column: level 1 sits at 300 + 0.5 *
    // 145 = 372.5 and level 2 at 517.5. Adding half a width gives the column's right edge, which
    // is where suoLine is placed.
    return kContentHead + (static_cast<float>(index) - 0.5f) * kColumnWidth;
}

}  // namespace

// --- one reward cell --------------------------------------------------------------------

std::string PassItem::IconOf(const SeasonReward& reward) {
    // A gift picture wins over the entries, so a reward of several entries can show one picture
    // while all its entries are still granted.
    if (reward.giftPicture != 0) return "reward/lihe" + std::to_string(reward.giftPicture);
    if (reward.entries.empty()) return "";
    return "reward/tool" + std::to_string(reward.entries.front().type);
}

std::string PassItem::LabelOf(const SeasonReward& reward) {
    if (reward.giftPicture != 0 || reward.entries.empty()) return "";
    const RewardStep& e = reward.entries.front();
    // Life amounts are hours and are shown in minutes; other amounts lose their fraction, so 2.7
    // reads "x2". The label does not change what is granted, since the claim uses the entries
    // themselves.
    if (e.type == static_cast<int>(RewardType::Life)) return Amount(e.num * 60.0f) + "min";
    return "x" + Amount(std::trunc(e.num));
}

void PassItem::Init(const SeasonReward& config, int index, bool gold) {
    m_index = index;
    // The cell keeps its own copy of the reward, and a later claim pays from this copy rather than
    // from the table.
    m_rewordConfig = config;
    if (imgIcon) imgIcon->SetSprite(IconOf(config));
    if (config.giftPicture == 0 && textNum) textNum->SetText(LabelOf(config));
    if (btnClaim) {
        // Clears earlier listeners so that a repeated Init leaves one claim call per tap instead
        // of several.
        btnClaim->onClick.RemoveAllListeners();
        btnClaim->onClick.AddListener(
            [cell = eng::Handle<PassItem>(this), gold] {
                if (!cell) return;
                if (gold) {
                    cell->OnClaimGold();
                } else {
                    cell->OnClaimFree();
                }
            },
            this);
    }
}

void PassItem::InitFree(const SeasonReward& config, int index) {
    Init(config, index, false);
}

void PassItem::InitGold(const SeasonReward& config, int index) {
    Init(config, index, true);
}

// With false this brings the button back but leaves spGou as it is; the tick is turned on here and
// in Claim and is not turned off by either.
void PassItem::SetClaim(bool isClaim) {
    if (btnClaim) btnClaim->GetNode()->SetActive(!isClaim);
    if (isClaim && spGou) spGou->SetActive(true);
}

void PassItem::SetUnLock() {
    if (objLock) objLock->SetActive(false);
}

// `list` is the claim list inside the save record itself, not a copy, so the append below changes
// the record directly.
void PassItem::Claim(std::vector<int>& list, const RewardDict& dict) {
    PlaySound("ui_booster");
    // The cell takes on its claimed look before the list is checked, so a button that was still
    // showing for a claimed level is corrected by the tap as well.
    if (btnClaim) btnClaim->GetNode()->SetActive(false);
    if (spGou) spGou->SetActive(true);
    // A second tap in the same frame, or a stale button, must not pay twice.
    if (Contains(list, m_index)) {
        eng::LogWarning("season pass: level " + std::to_string(m_index) + " was already claimed");
        return;
    }
    // The append comes before the popup opens, because the popup's save has to find the level in
    // the list together with the goods. The other way round, a reward could be stored without its
    // claim.
    list.push_back(m_index);
    // The popup hangs under the global Canvas node rather than under the cell, so it does not
    // depend on the season screen staying open.
    RewardLayer::Open(eng::Node::FindGlobal("Canvas"), dict);
}

void PassItem::OnClaimFree() {
    Claim(SaveManager::Instance().GetSingleData().passFreeClaimList, RewardDictFromSteps(m_rewordConfig.entries));
}

void PassItem::OnClaimGold() {
    SingleData& single = SaveManager::Instance().GetSingleData();
    // Reads the record at the moment of the tap, not the screen's buyGoldPass copy, so the gold
    // track pays by the current state. The refusal comes before Claim and leaves button and list
    // untouched.
    if (!single.buyGoldPass) {
        eng::LogWarning("season pass: a gold reward needs the gold pass");
        return;
    }
    Claim(single.passGoldClaimList, RewardDictFromSteps(m_rewordConfig.entries));
}

// Pays the free cell at the head of the track, which has no table row: a fixed 0.2 hours of Life,
// that is 12 minutes. It shares the free claim list with the columns under level 0, which cannot
// clash with them because columns count from 1.
void PassItem::OnClainFirst() {
    m_index = 0;
    RewardDict dict;
    dict.Set(static_cast<int>(RewardType::Life), 0.2f);
    Claim(SaveManager::Instance().GetSingleData().passFreeClaimList, dict);
}

// The strings are the registered names and do not follow a rename of the C++ member, so odd
// spellings such as "OnClainFirst" have to be kept in step with whatever refers to them.
void PassItem::Register() {
    eng::RegisterComponent<PassItem>("PassItem")
        .Field("imgIcon", &PassItem::imgIcon)
        .Field("btnClaim", &PassItem::btnClaim)
        .Field("textNum", &PassItem::textNum)
        .Field("objLock", &PassItem::objLock)
        .Field("spGou", &PassItem::spGou)
        .Field("m_index", &PassItem::m_index)
        .Method("OnClaimFree", &PassItem::OnClaimFree)
        .Method("OnClaimGold", &PassItem::OnClaimGold)
        .Method("OnClainFirst", &PassItem::OnClainFirst);
}

// --- the season screen ------------------------------------------------------------------

void SeasonLayer::Start() {
    InitAdapt();
    InitData();
    InitUi();
    InitDay();
    // The sibling places are counted from passLv, so both markers move along the track with the
    // level. The level-up chain uses the same offsets, 5 and 3, and has to change together with
    // these lines.
    if (suoKong) suoKong->SetSiblingIndex(passLv + 5);
    if (suoLine) suoLine->SetSiblingIndex(passLv + 3);
    EventMgr::Instance().AddEventListener(EventType::ON_BUY_GOLDPASS, GoldPassListener(this));
}

void SeasonLayer::OnDestroy() {
    EventMgr::Instance().RemoveEventListener(EventType::ON_BUY_GOLDPASS, GoldPassListener(this));
    // The tweens and the level-up chain capture or target this layer, so they are stopped here; a
    // callback running later would use a destroyed object.
    eng::Tweens::Kill(this);
}

void SeasonLayer::InitAdapt() {
    Utils::popScale(GetNode()->FindChild("bg"), 0, Utils::WideScreenFit());
}

// Takes a snapshot of the record. The level comes through CurrentLevel and therefore lies between
// 0 and 30, which the indexing further down relies on.
void SeasonLayer::InitData() {
    freePassItems.clear();
    goldPassItems.clear();
    const SingleData& single = SaveManager::Instance().GetSingleData();
    passLv = SeasonPass::CurrentLevel();
    passExp = single.passExp;
    buyGoldPass = single.buyGoldPass;
}

void SeasonLayer::InitUi() {
    const SeasonTable& table = SeasonTable::Load();
    passList = table.rows;
    eng::Node* content = scrollRect ? scrollRect->content.Get() : nullptr;
    if (content) {
        // Makes the content wide enough for all columns plus 600 for the rest: 30 rows give 30 *
        // 145 + 600 = 4950. The height stays as the prefab set it.
        content->SetSizeDelta({static_cast<float>(passList.size()) * kColumnWidth + 600, content->SizeDelta().y});
    }
    // Row 0 holds the rewards of level 1, hence the + 1. CreateItem and the claim lists use this
    // level number, while the cell vectors are indexed by level - 1.
    for (size_t i = 0; i < passList.size(); ++i) CreateItem(passList[i], static_cast<int>(i) + 1);
    if (item) item->SetActive(false);

    eng::Node* lvPicture =
        textLv && textLv->GetNode()->Parent() ? textLv->GetNode()->Parent()->FindChild("Image") : nullptr;
    // Below the last level and with a usable table NeedOf is positive, so the division for the bar
    // cannot be by zero. An empty table or a finished track takes the "0/0" branch.
    if (passLv < SeasonTable::kMaxLevel && table.Usable()) {
        curExp = table.NeedOf(passLv);
        if (textExp) textExp->SetText(std::to_string(passExp) + "/" + std::to_string(curExp));
        if (textLv) textLv->SetText(std::to_string(passLv + 1));
        if (imgExpBar) imgExpBar->SetFillAmount(static_cast<float>(passExp) / static_cast<float>(curExp));
        // Reaching the need exactly already counts: 10 of 10 starts the level-up and 9 of 10 does
        // not. SeasonPass::LevelUpPending makes the same comparison, and the two must agree.
        if (passExp < curExp) {
            if (auto* image = lvPicture ? lvPicture->GetComponent<eng::Image>() : nullptr) image->SetSprite(spIcon2);
        } else {
            // From here until SaveNextLv the flag blocks closing and opening pages. The chain
            // starts after kLevelUpDelay, and this is the one place that schedules it, so surplus
            // experience for a further level waits for the next opening.
            levelUp_ = true;
            if (panel) panel->SetActive(true);
            Invoke("DoExpLv", kLevelUpDelay, &SeasonLayer::DoExpLv);
        }
    } else {
        if (imgExpBar) imgExpBar->SetFillAmount(0);
        if (textExp) textExp->SetText("0/0");
        if (textLv) textLv->SetText(std::to_string(passLv + 1));
    }
    InitScroll();
    if (buyGoldPass) {
        if (btnUpgrade) btnUpgrade->SetActive(false);
        if (btnGoldPass) btnGoldPass->SetInteractable(false);
        if (firstGoldLock) firstGoldLock->SetActive(false);
    }
    // The first free cell is not built by CreateItem, so its claimed state is set here, under
    // level 0.
    if (firstFreeItem) firstFreeItem->SetClaim(Contains(SaveManager::Instance().GetSingleData().passFreeClaimList, 0));
    // Places the line at the right edge of the last reached column: level 3 gives 662.5 + 72.5 =
    // 735, and level 0 gives 300, the start of column 1.
    if (suoLine) suoLine->SetAnchoredPosition({ColumnX(passLv) + kColumnWidth / 2, suoLine->AnchoredPosition().y});
}

void SeasonLayer::CreateItem(const SeasonRow& config, int index) {
    if (!item || !scrollRect || !scrollRect->content) return;
    eng::Node* column = eng::Instantiate(item.Get(), scrollRect->content.Get());
    column->SetActive(true);
    column->SetAnchoredPosition({ColumnX(index), item->AnchoredPosition().y});
    // The gold cell has to come before the free cell in the template, because the cells are told
    // apart by their position alone. Swapping them there would swap the rewards and the claim
    // lists.
    std::vector<PassItem*> cells = column->GetComponentsInChildren<PassItem>(true);
    if (cells.size() < 2) {
        eng::LogError("season pass: the column template needs a gold and a free cell");
        // Leaves both vectors without this column. All columns are clones of one template, so this
        // hits all of them or none, and index = level - 1 stays true for those that are stored.
        return;
    }
    PassItem* gold = cells[0];
    PassItem* free = cells[1];
    gold->InitGold(config.gold, index);
    free->InitFree(config.free, index);
    goldPassItems.emplace_back(gold);
    freePassItems.emplace_back(free);
    if (eng::Node* level = column->FindChild("level")) {
        if (auto* text = level->GetComponent<eng::Text>()) text->SetText(std::to_string(index));
    }
    // The gold pass removes the lock on columns not reached yet too, which is why this stands
    // before the level check.
    if (buyGoldPass) gold->SetUnLock();
    // Unreached columns get their picture and skip the claim state. At level 3, column 3 goes on
    // to the claim lists and column 4 stops here.
    if (passLv < index) {
        SetColumnPicture(free, spIcon2);
        return;
    }
    const SingleData& single = SaveManager::Instance().GetSingleData();
    // Without the gold pass the gold cell's button stays as the template has it; its claim state
    // is applied once the pass is owned.
    if (buyGoldPass) gold->SetClaim(Contains(single.passGoldClaimList, index));
    free->SetClaim(Contains(single.passFreeClaimList, index));
}

// Climbs from the cell to its column, so the cell must be a direct child of the column and "Image"
// must be found from there. A missing link changes nothing.
void SeasonLayer::SetColumnPicture(PassItem* cell, const std::string& sprite) {
    eng::Node* column = cell ? cell->GetNode()->Parent() : nullptr;
    eng::Node* picture = column ? column->FindChild("Image") : nullptr;
    if (auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr) image->SetSprite(sprite);
}

void SeasonLayer::InitDay() {
    if (text_day) text_day->SetText(std::to_string(SeasonPass::DaysLeft(Utils::GetNetDateTime())) + "day");
}

float SeasonLayer::ScrollTarget(float* duration) const {
    *duration = passLv == 0 ? 0.1f : 0.02f;
    // Levels from 29 up are pinned to the right end, since 29 / 28.1 would already be above 1.
    // Level 14 gives about 0.5 and level 28 about 0.996.
    if (passLv >= 29) return 1;
    return static_cast<float>(passLv) / 28.1f;
}

void SeasonLayer::InitScroll() {
    if (!scrollRect) return;
    float duration = 0;
    const float x = ScrollTarget(&duration);
    // The tween is targeted at the layer so that OnDestroy can stop it along with the others.
    eng::UiTweens::ScrollX(scrollRect.Get(), x, duration).SetTarget(this);
}

// Plays the level-up as one sequence of 0.4 + 0.4 + 1.5 + 1.8 + 1.2 + 0.3 = 5.6 seconds, after the
// 0.6 second delay set in InitUi. Callbacks fetch their nodes when they run, and a missing node
// skips its effect without stopping the chain, so the save at the end is still reached.
void SeasonLayer::DoExpLv() {
    eng::Node* lvNode = textLv ? textLv->GetNode() : nullptr;
    Effect("lizi/unlock", lvNode, 1);
    PlaySound("ui_goldPassUnlock1");
    // The trail flies on its own: the chain must not die with it.
    if (lvNode && suoLine) {
        if (eng::Node* trail = eng::InstantiatePrefab("lizi/Trail 1", lvNode)) {
            trail->AddComponent<AutoDestroy>()->time = 1;
            eng::Tweens::MoveWorld(trail, suoLine->WorldPosition(), 0.4f);
        }
    }
    eng::Sequence chain = eng::Tweens::NewSequence();
    // Equals the flight time of the trail, so the next steps begin after it has arrived at
    // suoLine.
    chain.AppendInterval(0.4f);
    chain.AppendInterval(0.4f).AppendCallback([this] {
        // Raises the copy alone; the record follows in SaveNextLv. The callbacks below count on
        // the new value, both for the markers and for finding the column just reached.
        passLv += 1;
        for (auto [node, clip] : {std::pair{suoLine.Get(), "unlock"}, std::pair{suoKong.Get(), "kongAni1"}}) {
            if (auto* anim = node ? node->GetComponent<eng::ClipAnimationComponent>() : nullptr) anim->Play(clip);
        }
        Effect("lizi/unlock_3", suoLine.Get(), 1);
    });
    chain.AppendInterval(1.5f).AppendCallback([this] {
        Effect("lizi/bigLock", GetNode(), 1.8f);
        Effect("Season/unlock", GetNode(), 2);
        PlaySound("ui_goldPassUnlock2");
    });
    chain.AppendInterval(1.8f).AppendCallback([this] {
        if (suoLine) {
            // The marker moves while the larger effect plays, using the same formulas as Start and
            // InitUi, so reopening the screen shows it in the same place.
            suoLine->SetSiblingIndex(passLv + 3);
            suoLine->SetAnchoredPosition({ColumnX(passLv) + kColumnWidth / 2, suoLine->AnchoredPosition().y});
        }
        if (suoKong) suoKong->SetSiblingIndex(passLv + 5);
        for (auto [node, clip] : {std::pair{suoLine.Get(), "unlock2"}, std::pair{suoKong.Get(), "kongAni2"}}) {
            if (auto* anim = node ? node->GetComponent<eng::ClipAnimationComponent>() : nullptr) anim->Play(clip);
        }
        Effect("lizi/unlock_3", suoLine.Get(), 1);
    });
    chain.AppendInterval(1.2f).AppendCallback([this] {
        if (passLv >= 1 && passLv <= static_cast<int>(freePassItems.size())) {
            if (PassItem* cell = freePassItems[static_cast<size_t>(passLv - 1)].Get())
                Effect("Season/saoguang", cell->GetNode(), 1);
        }
    });
    chain.AppendInterval(0.3f).AppendCallback([this] {
        const size_t at = static_cast<size_t>(passLv - 1);
        // If passLv were 0, the cast would wrap to a huge number and fail this test too, so one
        // comparison covers both ends.
        if (at < freePassItems.size()) {
            if (PassItem* cell = freePassItems[at].Get()) {
                if (cell->btnClaim) Utils::popScale(cell->btnClaim->GetNode(), 0, 1);
                SetColumnPicture(cell, spIcon1);
            }
            PassItem* gold = at < goldPassItems.size() ? goldPassItems[at].Get() : nullptr;
            if (buyGoldPass && gold && gold->btnClaim) Utils::popScale(gold->btnClaim->GetNode(), 0, 1);
        }
        // Saving stands outside the cell checks: a column that could not be built must not keep
        // the level from being stored.
        SaveNextLv();
    });
    // Ties the chain to the layer for Kill in OnDestroy, without which its callbacks could run on
    // a destroyed screen.
    chain.SetTarget(this);
}

void SeasonLayer::SaveNextLv() {
    AnalyticsSdk::Event("season_pass_level", "level", passLv);
    if (panel) panel->SetActive(false);
    // Must come before curExp is replaced, because it pays the need of the level just left: 12
    // points against a need of 10 leave 2. passLv has already been raised by the chain.
    passExp -= curExp;
    const SeasonTable& table = SeasonTable::Load();
    if (passLv < SeasonTable::kMaxLevel) {
        curExp = table.NeedOf(passLv);
        // Guards the division, since NeedOf returns 0 when the table has no such row.
        const float fill = curExp > 0 ? static_cast<float>(passExp) / static_cast<float>(curExp) : 0;
        if (imgExpBar) eng::UiTweens::Fill(imgExpBar.Get(), fill, 0.5f).SetTarget(this);
        if (textExp) textExp->SetText(std::to_string(passExp) + "/" + std::to_string(curExp));
    } else {
        if (imgExpBar) eng::UiTweens::Fill(imgExpBar.Get(), 0, 0.5f).SetTarget(this);
        if (textExp) textExp->SetText("0/0");
    }
    if (textLv) {
        textLv->SetText(std::to_string(passLv + 1));
        eng::Node* parent = textLv->GetNode()->Parent();
        eng::Node* picture = parent ? parent->FindChild("Image") : nullptr;
        if (auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr) image->SetSprite(spIcon2);
    }
    SaveManager& save = SaveManager::Instance();
    // Level and remaining experience go into the record together before the one save. Storing the
    // level without the reduced experience would let the same points buy another level.
    save.GetSingleData().passLv = passLv;
    save.GetSingleData().passExp = passExp;
    save.SaveGameData();
    // Cleared last, after the save, so closing and page buttons start working once the new level
    // is stored.
    levelUp_ = false;
}

void SeasonLayer::OpenPage(const char* prefab) {
    PlaySound("button");
    if (levelUp_) return;
    // The page is made before this screen is hidden, so a missing prefab leaves the player on the
    // season screen instead of on nothing.
    eng::Node* page = eng::InstantiatePrefab(prefab, GetNode()->Parent());
    if (!page) {
        eng::LogWarning(std::string("season pass: no page \"") + prefab + "\"");
        return;
    }
    // One helper serves pages with different components, so each possible one is looked up. The
    // page receives this node, which is hidden rather than destroyed and keeps its listener for
    // the gold pass event.
    if (auto* buy = page->GetComponent<BuyGoldPass>()) buy->SetPreObj(GetNode());
    if (auto* guide = page->GetComponent<GoldPassGuide>()) guide->SetPreObj(GetNode());
    GetNode()->SetActive(false);
}

void SeasonLayer::OnUpgradeClick() {
    OpenPage(BuyGoldPass::kPrefab);
}

void SeasonLayer::OnHowToClick() {
    OpenPage(BuyGoldPass::kHowToPrefab);
}

void SeasonLayer::OnGuideClick() {
    OpenPage(GoldPassGuide::kPrefab);
}

void SeasonLayer::OnCloseClick() {
    PlaySound("button3");
    // The level-up must finish first: panel covers the buttons, and a close
    // that gets through anyway waits for the save.
    if (levelUp_) return;
    eng::Destroy(GetNode());
}

// Closes the screen even when it is hidden behind a page or in the middle of a level-up, since its
// snapshot still says the pass is not owned. The next opening reads the record afresh.
void SeasonLayer::OnBuyGoldSuccess(const std::any& /*obj*/) {
    eng::Destroy(GetNode());
}

// Lists the members that are set from outside. passList, the cell vectors and the level values are
// left out because InitData and InitUi fill them on each start.
void SeasonLayer::Register() {
    eng::RegisterComponent<SeasonLayer>("SeasonLayer")
        .Field("scrollRect", &SeasonLayer::scrollRect)
        .Field("item", &SeasonLayer::item)
        .Field("suoLine", &SeasonLayer::suoLine)
        .Field("suoKong", &SeasonLayer::suoKong)
        .Field("panel", &SeasonLayer::panel)
        .Field("textLv", &SeasonLayer::textLv)
        .Field("textExp", &SeasonLayer::textExp)
        .Field("imgExpBar", &SeasonLayer::imgExpBar)
        .Field("btnUpgrade", &SeasonLayer::btnUpgrade)
        .Field("btnGoldPass", &SeasonLayer::btnGoldPass)
        .Field("spIcon2", &SeasonLayer::spIcon2)
        .Field("spIcon1", &SeasonLayer::spIcon1)
        .Field("firstFreeItem", &SeasonLayer::firstFreeItem)
        .Field("firstGoldLock", &SeasonLayer::firstGoldLock)
        .Field("text_day", &SeasonLayer::text_day)
        .Method("DoExpLv", &SeasonLayer::DoExpLv)
        .Method("OnUpgradeClick", &SeasonLayer::OnUpgradeClick)
        .Method("OnHowToClick", &SeasonLayer::OnHowToClick)
        .Method("OnGuideClick", &SeasonLayer::OnGuideClick)
        .Method("OnCloseClick", &SeasonLayer::OnCloseClick);
}
