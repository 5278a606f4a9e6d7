#pragma once
// The season screen (template "Season/Season", opened by SeasonPass::Open):
// the pass track with one column per table row, each with a gold cell and a
// free cell (PassItem). It builds itself when it starts and carries out at
// most one pending level-up per opening: `panel` covers the screen from the
// opening until the level is saved, about 6.2 s later, so nothing can close
// the screen half-way. If it goes anyway (a gold pass bought elsewhere), the
// chain dies with it and nothing was written: the level-up replays at the
// next opening.
//
// A claim appends the cell's level to its claim list and hands the reward to
// the reward popup, which grants it and saves both together. A level already
// in the list is never granted again, whatever the buttons show.
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/economy/season_pass.h"

namespace eng {
class Button;
class Image;
class Node;
class ScrollRect;
class Text;
}  // namespace eng

class PassItem : public eng::PrefabComponent<PassItem> {
public:
    eng::Handle<eng::Image> imgIcon;
    eng::Handle<eng::Button> btnClaim;
    eng::Handle<eng::Text> textNum;
    eng::Handle<eng::Node> objLock;  // gold cells only
    eng::Handle<eng::Node> spGou;    // the tick of a claimed cell
    int m_index = 0;                 // pass level 1 to 30; 0 for the first free cell
    SeasonReward m_rewordConfig;

    void InitFree(const SeasonReward& config, int index);
    void InitGold(const SeasonReward& config, int index);
    void SetClaim(bool isClaim);
    void SetUnLock();
    void OnClaimFree();
    void OnClaimGold();
    void OnClainFirst();

    // The picture and label of a reward as a cell shows it: "reward/lihe<n>"
    // alone, or the first entry's "reward/tool<key>" with "x<amount>" (minutes
    // for unlimited lives: 0.2 hours reads "12min").
    static std::string IconOf(const SeasonReward& reward);
    static std::string LabelOf(const SeasonReward& reward);

    static void Register();

private:
    void Init(const SeasonReward& config, int index, bool gold);
    // Appends m_index to `list` and opens the reward popup; nothing when the
    // level is already in the list.
    void Claim(std::vector<int>& list, const RewardDict& dict);
};

class SeasonLayer : public eng::PrefabComponent<SeasonLayer> {
public:
    static constexpr float kLevelUpDelay = 0.6f;

    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::Node> item;  // the column template: "level", "Image", gold PassItem, free PassItem
    eng::Handle<eng::Node> suoLine;
    eng::Handle<eng::Node> suoKong;
    eng::Handle<eng::Node> panel;
    eng::Handle<eng::Text> textLv;
    eng::Handle<eng::Text> textExp;
    eng::Handle<eng::Image> imgExpBar;
    eng::Handle<eng::Node> btnUpgrade;
    eng::Handle<eng::Button> btnGoldPass;
    std::string spIcon2;  // an unreached column (sprite path)
    std::string spIcon1;  // a column reached during a level-up
    std::vector<SeasonRow> passList;
    std::vector<eng::Handle<PassItem>> freePassItems;  // index = pass level - 1
    std::vector<eng::Handle<PassItem>> goldPassItems;
    eng::Handle<PassItem> firstFreeItem;
    eng::Handle<eng::Node> firstGoldLock;
    eng::Handle<eng::Text> text_day;
    int passLv = 0;
    int passExp = 0;
    int curExp = 0;
    bool buyGoldPass = false;

    void InitAdapt();
    void InitData();
    void InitUi();
    void CreateItem(const SeasonRow& config, int index);
    void InitDay();
    void InitScroll();
    void DoExpLv();
    void SaveNextLv();

    void OnUpgradeClick();
    void OnHowToClick();
    void OnGuideClick();
    void OnCloseClick();
    void OnBuyGoldSuccess(const std::any& obj);

    bool LevelUpRunning() const { return levelUp_; }

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OpenPage(const char* prefab);
    void SetColumnPicture(PassItem* cell, const std::string& sprite);
    float ScrollTarget(float* duration) const;
    bool levelUp_ = false;
};
