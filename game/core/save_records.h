#pragma once
// The player's saved records. Every member is written to the save file under
// its own name, in this order. Lists are deques so that references to their
// records stay valid as houses, rooms and steps are added.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ordered_dictionary.h"

struct WalletData {
    int gold = 0;
    int diamond = 0;
    int energy = 0;             // lives
    int gameLevel = 0;          // the match-3 level to play next, from 1
    std::vector<int> toolNums;  // booster and tool counts by tool index 0 to 6
    bool removeAds = false;

    static constexpr size_t kToolCount = 7;
    bool operator==(const WalletData&) const = default;
};

struct SingleData {
    int storySection = 0;
    int m3gGuide = 0;
    int64_t lastTime = 0;  // time stamp from which the next life regenerates
    bool unlimitOpen = false;
    int64_t unlimitTime = 0;  // start of the running unlimited-lives period
    int unlimitNum = 0;       // its length in seconds
    int videoNum = 0;
    int videoDay = 0;
    int packId = 0;
    int packCountTime = 0;
    int64_t packTime = 0;
    int winCount = -1;  // -1 while the win streak has never been opened
    bool winStreakOpen = false;
    int dailyDay = -1;
    int dailyNum = 0;
    int dailyTotal = 0;
    int passLv = 0;
    int passExp = 0;
    int passPlayCount = 0;
    bool buyGoldPass = false;
    std::vector<int> passFreeClaimList;
    std::vector<int> passGoldClaimList;
    int languageId = 0;
    int warnParkBuyCount = 0;
    int luckyParkBuyCount = 0;
    int isNewUser = 0;
    int NewUserRewardNumber = 0;
    int NewUserOneLogin = 0;

    bool operator==(const SingleData&) const = default;
};

struct StepData {
    bool isUnlock = false;  // bought
    int selectIndex = 0;    // furniture variant chosen
    bool watchVideo = false;
    std::string stepName;  // equal to its key in RoomData::steps
    int64_t lastTime = 0;

    bool operator==(const StepData&) const = default;
};

struct RoomData {
    bool isUnlock = false;
    OrderedDictionary<std::string, StepData> steps;
    std::optional<std::deque<StepData>> stepList;  // nothing fills it: stays unset (null in the file)

    bool operator==(const RoomData&) const = default;
};

struct Level {
    bool isUnlock = false;
    std::deque<RoomData> roomDatas;

    bool operator==(const Level&) const = default;
};

struct GameProgress {
    int currentLevel = 0;
    int currentRoom = 0;
    int selectLevel = 0;
    int selectRoom = 0;
    std::deque<Level> levelDatas;

    bool operator==(const GameProgress&) const = default;
};

struct SaveData {
    WalletData walletData;
    SingleData singleData;
    GameProgress gameProgress;

    bool operator==(const SaveData&) const = default;
};

// The record of a player starting for the first time; `now` is the current time stamp.
SaveData NewPlayerSaveData(int64_t now);
