#pragma once
// The season pass: its table (the text asset "data/skiseason") and the pass
// rule every screen around a level applies.
//
// The table's JSON is [[row, row, ...]]: only the first element of the top
// array is read, and row r (from 0) is [any, need, gold, free]: the experience
// needed to rise from pass level r to r + 1, and the gold-track and free-track
// rewards of level r + 1. A reward is [giftPicture, [[key, amount], ...]]:
// giftPicture 0 shows the first entry's icon, any other number the picture
// "reward/lihe<n>"; the entries follow the reward keys (8 is hours of
// unlimited lives and may have a fraction).
//
// The rule: the pass runs only above match-3 level OpenPassLv, on days 9 to
// passOverDay of the year. When the season is over (a later day) and the
// record still holds pass levels or the gold pass, the record is reset once
// and saved; claims are only ever appended, so a clock set back inside the
// season finds every claim it made and grants nothing twice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/economy/reward_config.h"

namespace eng {
class Node;
}

struct SeasonReward {
    int giftPicture = 0;              // 0: none; else "reward/lihe<n>"
    std::vector<RewardStep> entries;  // granted in this order
};

struct SeasonRow {
    int need = 0;  // experience from this row's level to the next
    SeasonReward gold;
    SeasonReward free;
};

struct SeasonTable {
    static constexpr const char* kPath = "data/skiseason";
    static constexpr int kMaxLevel = 30;

    std::vector<SeasonRow> rows;

    // Reads a table; none, with the reason in `error`, unless it holds at
    // least kMaxLevel rows of positive needs and well-formed rewards.
    static std::optional<SeasonTable> FromJson(std::string_view text, std::string* error);
    // The asset, read once per run. A missing or broken table logs one line
    // and reads as empty: the pass then never opens.
    static const SeasonTable& Load();
    static void ClearCache();

    bool Usable() const { return rows.size() >= static_cast<size_t>(kMaxLevel); }
    // The need of pass level `lv` (0 to 29); 0 outside the track.
    int NeedOf(int lv) const;
};

class SeasonPass {
public:
    static constexpr const char* kScreenPrefab = "Season/Season";

    // Opens the season screen under `parent`; the one entry point for the
    // screens that show the pass. Null (logged) when the screen cannot be made.
    static eng::Node* Open(eng::Node* parent);

    // The window part of the rule, for the main-screen bars when they start:
    // sets Global::OpenPassSwitch from the day (Utils::GetNetDateTime) when
    // the player is above level OpenPassLv, and resets and saves an ended
    // season. Returns the switch.
    static bool UpdateSwitch();
    // Whether `day` of the year lies in the season's window.
    static bool InWindow(int day);
    // Days left as the banner shows them: passOverDay - day.
    static int DaysLeft(int day);
    // Experience a win brings after `playCount` failed attempts: 3, 2, then 1.
    static int WinPoints(int playCount);
    // The medal a level shows for the same points: 0 for 3, 1 for 2, 2 for 1.
    static int MedalIndex(int playCount);
    // A level-up is waiting for the next opening of the season screen.
    static bool LevelUpPending();
    // The record's pass level, kept inside the track.
    static int CurrentLevel();
};
