/*
 * Turns reward assets into typed lists, and reward entries into wallet changes and labels.
 * ShopConfig::Load reads an asset's text, FromJson checks it item by item through ReadItem, and
 * the result stays in a cache shared by later calls. Reading is all or nothing: one bad item
 * rejects the whole asset. RewardDictFromSteps makes a list ready for granting, and GrantReward
 * applies a single entry to SaveManager's wallet, leaving the save to its caller.
 */
#include "game/economy/reward_config.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "game/core/asset_text.h"
#include "game/core/save_manager.h"

namespace {

using nlohmann::json;

constexpr eng::JsonLimits kAssetLimits{};

// Whole units of `amount`, truncated toward zero; none when it does not fit an int.
std::optional<int> Whole(float amount) {
    // NaN and infinity must go first: NaN fails both range comparisons below and would reach the
    // cast, which is undefined for it.
    if (!std::isfinite(amount)) return std::nullopt;
    const float t = std::trunc(amount);
    // INT_MAX has no exact float and rounds up to 2147483648, so the upper test uses >= to keep
    // that value out of the cast. INT_MIN is exact and allowed.
    if (t < static_cast<float>(INT_MIN) || t >= static_cast<float>(INT_MAX)) return std::nullopt;
    return static_cast<int>(t);
}

// counter + add, held inside the int range.
void AddSaturating(int& counter, int add) {
    // The sum is made in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 + 5
    // stays 2147483647.
    const int64_t sum = static_cast<int64_t>(counter) + add;
    counter = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

// Fills `out` from one list item, or returns false with `error` naming the place, such as
// "shopList[2].dict[0]". "ids" and "index" may be absent and keep their defaults, while "dict" is
// required but may be empty. On failure `out` can be partly filled, so the caller must drop it.
bool ReadItem(const json& item, RewardConfig& out, std::string& error, const std::string& where) {
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (auto it = item.find("ids"); it != item.end()) {
        if (!it->is_string()) {
            error = where + ".ids is not a text";
            return false;
        }
        out.ids = it->get<std::string>();
    }
    if (auto it = item.find("index"); it != item.end()) {
        // The value is compared as 64 bits before the int is taken, so 3000000000 is refused
        // instead of being cut down. A number written as 2.0 is refused too, as JSON floats do not
        // count as integers here.
        if (!it->is_number_integer() || it->get<int64_t>() < INT_MIN || it->get<int64_t>() > INT_MAX) {
            error = where + ".index is not an integer";
            return false;
        }
        out.index = it->get<int>();
    }
    auto dict = item.find("dict");
    if (dict == item.end() || !dict->is_array()) {
        error = where + ".dict is missing or not a list";
        return false;
    }
    for (size_t k = 0; k < dict->size(); ++k) {
        const json& step = (*dict)[k];
        const std::string at = where + ".dict[" + std::to_string(k) + "]";
        auto type = step.is_object() ? step.find("type") : step.end();
        auto num = step.is_object() ? step.find("num") : step.end();
        // The order of these tests matters: the iterators may be dereferenced only after the step
        // is known to be an object holding both fields.
        if (!step.is_object() || type == step.end() || num == step.end() || !type->is_number_integer() ||
            !num->is_number() || type->get<int64_t>() < 1 || type->get<int64_t>() > INT_MAX) {
            error = at + " needs a reward key \"type\" (1 or above) and an amount \"num\"";
            return false;
        }
        const double amount = num->get<double>();
        // Written as !(amount > 0) so that NaN would fail as well. Fractions pass, since key 8
        // counts hours and 0.5 is a valid half hour.
        if (!(amount > 0) || amount > 1e6) {
            error = at + ".num must be above 0 and at most 1000000";
            return false;
        }
        RewardStep s{type->get<int>(), static_cast<float>(amount)};
        // Keys must be unique within one item only; another item of the same list may use the same
        // key again.
        for (const RewardStep& earlier : out.dict) {
            if (earlier.type == s.type) {
                error = at + ".type " + std::to_string(s.type) + " is given twice in one item";
                return false;
            }
        }
        out.dict.push_back(s);
    }
    return true;
}

// Built on first use and shared by Load and ClearCache.
std::map<std::string, std::unique_ptr<ShopConfig>>& Cache() {
    static std::map<std::string, std::unique_ptr<ShopConfig>> cache;
    return cache;
}

}  // namespace

// `error` may be null, in which case the reason is dropped. Root fields other than "shopList" are
// ignored.
std::optional<ShopConfig> ShopConfig::FromJson(std::string_view text, std::string* error) {
    std::string why;
    std::optional<json> doc = eng::ParseJsonText<json>(text, kAssetLimits, &why);
    auto fail = [&](std::string message) -> std::optional<ShopConfig> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (!doc) return fail(why);
    if (!doc->is_object()) return fail("the root is not an object");
    auto list = doc->find("shopList");
    if (list == doc->end() || !list->is_array()) return fail("shopList is missing or not a list");
    ShopConfig config;
    for (size_t i = 0; i < list->size(); ++i) {
        RewardConfig item;
        // Returns at the first bad item, so a caller never receives a shortened list that looks
        // complete.
        if (!ReadItem((*list)[i], item, why, "shopList[" + std::to_string(i) + "]")) return fail(why);
        config.shopList.push_back(std::move(item));
    }
    return config;
}

// A failed read is cached as an empty config too, so later calls neither try again nor log again
// until ClearCache.
const ShopConfig& ShopConfig::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return *it->second;
    auto config = std::make_unique<ShopConfig>();
    AssetTextResult asset = AssetText::Read(resourcePath, ".json");
    std::string error;
    if (!asset.ok) {
        eng::LogError("reward asset " + eng::EscapeForLog(resourcePath) + " not loaded: " + asset.error);
    } else if (std::optional<ShopConfig> read = FromJson(asset.text, &error)) {
        *config = std::move(*read);
    } else {
        eng::LogError("reward asset " + eng::EscapeForLog(resourcePath) + " not loaded: " + error);
    }
    // The reference points at the object owned by the cache entry; adding other assets does not
    // move it.
    return *cache.emplace(resourcePath, std::move(config)).first->second;
}

// References returned earlier by Load are invalid after this, so callers must load again.
void ShopConfig::ClearCache() {
    Cache().clear();
}

RewardDict RewardDictFromSteps(const std::vector<RewardStep>& steps) {
    RewardDict dict;
    for (const RewardStep& step : steps) {
        // Find points at the stored amount, so a repeated key adds to its first entry and keeps
        // that position: steps (9, 50), (11, 100), (9, 20) give 9 -> 70, then 11 -> 100.
        if (float* amount = dict.Find(step.type)) {
            eng::LogWarning("reward list names key " + std::to_string(step.type) + " twice; the amounts are added");
            *amount += step.num;
            continue;
        }
        dict.Set(step.type, step.num);
    }
    return dict;
}

// Refuses keys that grant nothing, turns the amount into whole units and adds them to the matching
// counter. For key 8, 0.5 hours becomes 1800 seconds before truncation; truncating first would
// give 0. For key 9, 1.5 adds 1 diamond.
void GrantReward(int key, float amount) {
    if (key <= 0) {
        eng::LogWarning("reward key " + std::to_string(key) + " is not a reward; nothing granted");
        return;
    }
    // These keys are skipped without a log line. Past this point only 1 to 9 and 11 remain, which
    // is why the last branch below can be gold without a test.
    if (key == static_cast<int>(RewardType::Gold) || key > kGoldRewardKey) return;
    // Hours of unlimited lives become seconds in float, as the amounts are floats.
    const std::optional<int> whole = Whole(key == static_cast<int>(RewardType::Life) ? amount * 3600.0f : amount);
    if (!whole) {
        eng::LogWarning("reward " + std::to_string(key) + ": amount out of range; nothing granted");
        return;
    }
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    // Keys start at 1 and the list at 0, so key 7 lands in toolNums[6]. A list that is too short
    // is padded with zeros first.
    if (key <= static_cast<int>(RewardType::Pinwheel)) {
        const size_t index = static_cast<size_t>(key - 1);
        if (wallet.toolNums.size() <= index) wallet.toolNums.resize(WalletData::kToolCount, 0);
        AddSaturating(wallet.toolNums[index], *whole);
    } else if (key == static_cast<int>(RewardType::Life)) {
        save.SetUnlimit(*whole);
    } else if (key == static_cast<int>(RewardType::Diamond)) {
        AddSaturating(wallet.diamond, *whole);
    } else {
        AddSaturating(wallet.gold, *whole);
    }
}

std::string ShortestDecimal(float value) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark is always a point. It writes no terminating
    // zero, so the text is built from the range up to `end`.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::string RewardLabel(int key, float amount) {
    if (key == static_cast<int>(RewardType::Life)) {
        // Exactly 1 already counts as hours and gives "1h"; 0.5 is shown as 0.5 * 60 = 30 minutes.
        if (amount < 1) return ShortestDecimal(amount * 60.0f) + "min";
        return ShortestDecimal(amount) + "h";
    }
    return "x" + ShortestDecimal(amount);
}
