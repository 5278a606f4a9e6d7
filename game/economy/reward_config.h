#pragma once
// Rewards in one form: the reward dictionary (reward key -> amount, in the
// order the entries were added), the key table every grant follows, and the
// configuration assets of shop items, daily gift boxes and packs.
//
// Key table (amounts are truncated toward zero before they are added):
//   1..7  WalletData.toolNums[key - 1]
//   8     unlimited lives for `amount` hours (SaveManager::SetUnlimit)
//   9     diamonds
//   10    nothing (the lives popup uses it to make lives fly)
//   11    gold
//   other nothing
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ordered_dictionary.h"

// The payload of EventType::ON_GET_REWARD.
using RewardDict = OrderedDictionary<int, float>;

enum class RewardType : int {
    BringBomb = 1,
    BringRocket = 2,
    BringColor = 3,
    Hammer = 4,
    Bomb = 5,
    Cross = 6,
    Pinwheel = 7,
    Life = 8,
    Diamond = 9,
    Gold = 10,
};

// The key of gold in a grant: RewardType::Gold (10) grants nothing.
inline constexpr int kGoldRewardKey = 11;

struct RewardStep {
    int type = 0;   // a reward key; assets give gold as 11
    float num = 0;  // a count, or hours for key 8
};

struct RewardConfig {
    std::string ids;  // not read by the game
    int index = 0;    // not read by the game
    std::vector<RewardStep> dict;
};

// One of the three assets "reward/ShopConfig", "reward/DailyPack" and
// "PackSell/PackConfig": JSON {"shopList": [{"ids", "index", "dict": [{"type", "num"}]}]}.
struct ShopConfig {
    std::vector<RewardConfig> shopList;

    static constexpr const char* kShop = "reward/ShopConfig";
    static constexpr const char* kDailyPack = "reward/DailyPack";
    static constexpr const char* kPackConfig = "PackSell/PackConfig";

    // Reads an asset's text; none, with the reason in `error`, when the text is
    // not of that shape or an item names a key twice.
    static std::optional<ShopConfig> FromJson(std::string_view text, std::string* error);
    // The asset at `resourcePath` (".json" under the resource root), read once
    // and kept for the run. A missing or broken asset logs one line and reads
    // as an empty list.
    static const ShopConfig& Load(const std::string& resourcePath);
    // Forgets the kept assets (tests).
    static void ClearCache();
};

// The dictionary of a list of steps, in list order. A key given twice (a
// broken asset) adds up into one entry, with a log line, so nothing is lost.
RewardDict RewardDictFromSteps(const std::vector<RewardStep>& steps);

// Grants one entry by the key table; does not save. Keys outside the table,
// and amounts that are not finite, grant nothing (logged for keys 0 and below
// and for bad amounts). Counters saturate instead of overflowing.
void GrantReward(int key, float amount);

// The label of a reward: for key 8 "30min" below one hour, else "2h"; every
// other key "x50". Amounts in their shortest decimal form (30, 1.5, 50).
std::string RewardLabel(int key, float amount);
// Shortest decimal text of a 32-bit float (1.5, 30, 0.2).
std::string ShortestDecimal(float value);
