#pragma once
// The shop and the packs. A tap on an item or a pack grants it: the reward
// popup grants and saves the goods, and the shop or the pack panel closes, so
// one screen grants once.
//
// ShopLayer ("Prefabs/ShopLayer"): two pages of items; item n grants entry
// n - 1 of "reward/ShopConfig". Closing it
// offers the free-diamond video while fewer than five were watched today.
// PackLayer ("PackSell/*Pack"): one pack each, entry `packIndex` of
// "PackSell/PackConfig"; a bought pack also removes the interstitials.
// PackTimer: the timed pack icon, which counts an offer down and opens its
// pack panel.
#include <cstdint>
#include <string>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Node;
class Text;
}  // namespace eng
struct RewardConfig;

class ShopLayer : public eng::PrefabComponent<ShopLayer> {
public:
    static constexpr const char* kPrefab = "Prefabs/ShopLayer";

    eng::Handle<eng::Text> text_Coin;
    eng::Handle<eng::Text> text_Diamond;
    eng::Handle<eng::Node> m_panel1;  // the second page, a scroll view
    eng::Handle<eng::Node> m_panel2;  // the first page
    int m_index = 0;                  // the item being bought (from 1); 0 for none

    // Opens the shop under `parent`; null (logged) when it cannot be made.
    static ShopLayer* Open(eng::Node* parent);

    void OnMoreClick();
    void OnCloseClick();
    // Item n's button: grants it.
    void OnItemClick(int n);
    // Opens the reward popup with item `m_index` and closes the shop.
    void GetRewards();

    void InitAdapt();
    // Pops `node` in after `tt` to `scale`, fading its group in.
    static void PopScale(eng::Node* node, float tt, float scale);

    static void Register();

protected:
    void Start() override;
};

class PackLayer : public eng::PrefabComponent<PackLayer> {
public:
    int packIndex = 0;  // the pack's entry in "PackSell/PackConfig"

    // The offer button: grants the pack.
    void OnBuyClick();
    void OnCloseClick();

    static void Register();

protected:
    void Start() override;

private:
    void GrantPack();
    bool granted_ = false;
};

class PackTimer : public eng::PrefabComponent<PackTimer> {
public:
    static constexpr int EPIC_PACK = 0;
    static constexpr int LUCKY_PACK = 1;
    static constexpr int VALUE_PACK = 2;
    static constexpr int WARM_PACK = 3;
    static constexpr int MERRY_PACK = 4;

    eng::Handle<eng::Text> timeTxt;
    int totalTime = 3600;
    int curSecond = 0;  // not used
    int COUNT_TIME = 100;
    bool isIcon = true;
    int packId = 0;

    // The pack template of a pack id; null for an unknown id.
    static const char* PackPrefab(int id);
    // The countdown text of `left` seconds.
    static std::string FormatLeft(int64_t left);

    void Timer();
    void OnClick();
    void SetCountTime(int countTime);
    void refresh() {}

    static void Register();

protected:
    void Start() override;

private:
    void EndOffer();
};
