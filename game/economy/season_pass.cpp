/*
 * Reads and checks the season table and answers the questions about the pass: whether it runs,
 * which level the player has and whether a level-up waits. The table is parsed once into a shared
 * cache, and a table with any bad row is rejected whole, so the rest of the code sees either at
 * least 30 checked rows or none. UpdateSwitch combines that with the day of the year and clears
 * the record of an ended season. Levels pass through CurrentLevel, which keeps a stored value
 * inside the track.
 */
#include "game/economy/season_pass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "engine/prefab/prefab.h"
#include "game/core/asset_text.h"
#include "game/core/global.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"

namespace {

using json = nlohmann::json;

constexpr int kFirstDay = Global::passOverDay - 30;  // the window opens on this day (9)

// An empty pointer means "not read yet", while a table without rows means "read and failed". Load
// depends on this difference to avoid reading a broken asset again.
std::unique_ptr<SeasonTable>& Cached() {
    static std::unique_ptr<SeasonTable> table;
    return table;
}

// Appends to `out`, so it has to be given an empty reward. On false `out` may be half filled and
// `why` holds the reason; the caller then drops the whole table.
bool ReadReward(const json& value, SeasonReward& out, std::string& why, const std::string& where) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number_integer() || !value[1].is_array()) {
        why = where + " is not [picture, [[key, amount], ...]]";
        return false;
    }
    // Read as 64 bits and checked before narrowing, so a large number is refused instead of
    // wrapping into a valid picture. The key below is treated the same way.
    const int64_t picture = value[0].get<int64_t>();
    if (picture < 0 || picture > 99) {
        why = where + " has a gift picture out of range";
        return false;
    }
    out.giftPicture = static_cast<int>(picture);
    for (const json& entry : value[1]) {
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_number_integer() || !entry[1].is_number()) {
            why = where + " has an entry that is not [key, amount]";
            return false;
        }
        const int64_t key = entry[0].get<int64_t>();
        const double amount = entry[1].get<double>();
        if (key < 1 || key > kGoldRewardKey || key == static_cast<int>(RewardType::Gold)) {
            why = where + " names reward key " + std::to_string(key) + ", which grants nothing";
            return false;
        }
        // Fractions are allowed, as 0.2 hours of Life needs them; zero, negative and huge amounts
        // are refused.
        if (!std::isfinite(amount) || amount <= 0 || amount > 1e6) {
            why = where + " has an amount out of range";
            return false;
        }
        const bool twice =
            std::any_of(out.entries.begin(), out.entries.end(), [key](const RewardStep& s) { return s.type == key; });
        if (twice) {
            why = where + " names key " + std::to_string(key) + " twice";
            return false;
        }
        out.entries.push_back({static_cast<int>(key), static_cast<float>(amount)});
    }
    // A cell without a gift picture shows its first entry.
    if (out.entries.empty()) {
        why = where + " grants nothing";
        return false;
    }
    return true;
}

}  // namespace

std::optional<SeasonTable> SeasonTable::FromJson(std::string_view text, std::string* error) {
    std::string why;
    // Lets each check leave with one return statement, and accepts a null `error` from callers who
    // do not want the reason.
    auto fail = [&](std::string message) -> std::optional<SeasonTable> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::optional<json> doc = eng::ParseJsonText<json>(text, eng::kSmallJsonLimits, &why);
    if (!doc) return fail(why);
    if (!doc->is_array() || doc->empty() || !(*doc)[0].is_array()) return fail("the root is not [[row, ...]]");
    SeasonTable table;
    const json& rows = (*doc)[0];
    for (size_t r = 0; r < rows.size(); ++r) {
        const json& row = rows[r];
        // Messages count rows from 1, so "row 5" is rows[4], which leads from level 4 to level 5.
        const std::string where = "row " + std::to_string(r + 1);
        if (!row.is_array() || row.size() < 4) return fail(where + " has fewer than four elements");
        // The upper limit keeps the value inside int for the cast below, and the lower one keeps
        // needs positive, which the progress bar divides by.
        if (!row[1].is_number_integer() || row[1].get<int64_t>() <= 0 || row[1].get<int64_t>() > 1'000'000)
            return fail(where + " needs no positive experience");
        SeasonRow out;
        out.need = static_cast<int>(row[1].get<int64_t>());
        // Gold is read first and the test stops at the first failure, so `why` describes that one
        // and is not overwritten by the free reward.
        if (!ReadReward(row[2], out.gold, why, where + " gold") || !ReadReward(row[3], out.free, why, where + " free"))
            return fail(why);
        table.rows.push_back(std::move(out));
    }
    if (!table.Usable()) return fail("fewer than " + std::to_string(kMaxLevel) + " rows");
    return table;
}

const SeasonTable& SeasonTable::Load() {
    std::unique_ptr<SeasonTable>& cached = Cached();
    if (cached) return *cached;
    // The empty table is stored before reading, so a failure is remembered and logged once rather
    // than at each call.
    cached = std::make_unique<SeasonTable>();
    AssetTextResult asset = AssetText::Read(kPath, ".json");
    std::string error;
    if (!asset.ok) {
        eng::LogError(std::string("season table ") + kPath + " not loaded: " + asset.error);
    } else if (std::optional<SeasonTable> read = FromJson(asset.text, &error)) {
        *cached = std::move(*read);
    } else {
        eng::LogError(std::string("season table ") + kPath + " not loaded: " + error + "; the pass stays closed");
    }
    return *cached;
}

void SeasonTable::ClearCache() {
    // Ends the life of the table that Load returned by reference, so no such reference may be used
    // after this call.
    Cached().reset();
}

int SeasonTable::NeedOf(int lv) const {
    // Limits the level by the track as well as by the rows: with 35 rows, NeedOf(30) is still 0.
    if (lv < 0 || lv >= kMaxLevel || lv >= static_cast<int>(rows.size())) return 0;
    return rows[static_cast<size_t>(lv)].need;
}

eng::Node* SeasonPass::Open(eng::Node* parent) {
    eng::Node* screen = eng::InstantiatePrefab(kScreenPrefab, parent);
    if (!screen) eng::LogWarning(std::string("season pass: no screen (\"") + kScreenPrefab + "\")");
    return screen;
}

bool SeasonPass::InWindow(int day) {
    // Both ends belong to the window, so days 9 to 39 are 31 days.
    return day >= kFirstDay && day <= Global::passOverDay;
}

int SeasonPass::DaysLeft(int day) {
    // The last day gives 0, and later days go negative, because nothing is clamped here.
    return Global::passOverDay - day;
}

bool SeasonPass::UpdateSwitch() {
    // At or below OpenPassLv the switch keeps its present value and the record is not looked at.
    if (Global::curLevel <= Global::OpenPassLv) return Global::OpenPassSwitch;
    const int day = Utils::GetNetDateTime();
    // A broken table cannot show a track: the pass stays closed, and the
    // record is left as it is for a later version to pick up.
    Global::OpenPassSwitch = InWindow(day) && SeasonTable::Load().Usable();
    // Day 40 is the first on which this runs. A day before the window closes the switch but leaves
    // the record alone.
    if (day > Global::passOverDay) {
        SaveManager& save = SaveManager::Instance();
        const SingleData& single = save.GetSingleData();
        if (single.passLv > 0 || single.buyGoldPass) {
            eng::Log("season pass: the season is over; pass levels, gold pass and claims start afresh");
            save.ResetPassStatus();
            save.SaveGameData();
        }
    }
    return Global::OpenPassSwitch;
}

int SeasonPass::WinPoints(int playCount) {
    // Three points minus the failures, with a floor of 1, so two failures and ten failures both
    // bring 1. MedalIndex stops at 2 from the same count on, which keeps medal and points in step.
    return std::max(3 - playCount, 1);
}

int SeasonPass::MedalIndex(int playCount) {
    return std::clamp(playCount, 0, 2);
}

int SeasonPass::CurrentLevel() {
    return std::clamp(SaveManager::Instance().GetSingleData().passLv, 0, SeasonTable::kMaxLevel);
}

bool SeasonPass::LevelUpPending() {
    const int lv = CurrentLevel();
    const SeasonTable& table = SeasonTable::Load();
    // Has to come before the comparison: outside the track NeedOf returns 0, and any experience
    // from 0 up would then look like a waiting level-up.
    if (lv >= SeasonTable::kMaxLevel || !table.Usable()) return false;
    return SaveManager::Instance().GetSingleData().passExp >= table.NeedOf(lv);
}
