/*
 * Builds the save records that the peer test writes and compares, each looked up by name. The test
 * program walks the name list and asks BuildPeerCase for each entry, so a name added to the list
 * needs a branch there as well. Each call builds a new record from fixed values, which keeps
 * repeated runs identical. A value changed here has to change in Cases.cs too.
 */
#include "peer_cases.h"

#include <stdexcept>

namespace {

StepData Step(bool unlock, int index, bool video, const std::string& name, int64_t last) {
    StepData s;
    s.isUnlock = unlock;
    s.selectIndex = index;
    s.watchVideo = video;
    s.stepName = name;
    s.lastTime = last;
    return s;
}

SaveData Filled() {
    SaveData d;
    WalletData& w = d.walletData;
    w.gold = 123456;
    w.diamond = -7;
    w.energy = -1;
    w.gameLevel = 250;
    // Holds both ends of the int range. The lowest is written as a subtraction because 2147483648
    // does not fit in an int.
    w.toolNums = {0, 1, -2, 3, 2147483647, -2147483647 - 1, 6};
    w.removeAds = true;

    SingleData& s = d.singleData;
    s.storySection = 12;
    s.m3gGuide = -3;
    // Too large for 32 bits, so a reader or writer that cut it to an int would be noticed.
    s.lastTime = 63900000123LL;
    s.unlimitOpen = true;
    s.unlimitTime = -5;
    s.unlimitNum = 3600;
    s.videoNum = 2;
    s.videoDay = 366;
    s.packId = 4;
    s.packCountTime = -600;
    s.packTime = 9000000000000LL;
    s.winCount = -1;
    s.winStreakOpen = true;
    s.dailyDay = 39;
    s.dailyNum = 6;
    s.dailyTotal = 45;
    s.passLv = 30;
    s.passExp = 2;
    s.passPlayCount = 7;
    s.buyGoldPass = true;
    s.passFreeClaimList = {1, 5, 30};
    s.languageId = 7;
    s.warnParkBuyCount = 1;
    s.luckyParkBuyCount = 2;
    s.isNewUser = 200;
    s.NewUserRewardNumber = 9;
    s.NewUserOneLogin = 2;

    GameProgress& g = d.gameProgress;
    g.currentLevel = 1;
    g.currentRoom = 2;
    g.selectLevel = 0;
    g.selectRoom = 3;

    Level& house0 = g.levelDatas.emplace_back();
    house0.isUnlock = true;
    RoomData& room0 = house0.roomDatas.emplace_back();
    room0.isUnlock = true;
    room0.steps.Set("沙发", Step(true, 2, true, "沙发", 0));
    room0.steps.Set("été", Step(false, 0, false, "été", 0));
    room0.steps.Set("lamp", Step(true, -1, false, "lamp", 63900000999LL));
    room0.steps.Set("桌子-1", Step(true, 1, true, "桌子-1", 0));
    // An empty step name is a key like the others and must survive the round trip.
    room0.steps.Set("", Step(false, 3, false, "", -9));
    RoomData& room1 = house0.roomDatas.emplace_back();  // its dictionary lost its only step on the .NET side
    room1.isUnlock = false;
    RoomData& room2 = house0.roomDatas.emplace_back();
    room2.isUnlock = true;
    room2.steps.Set("地毯", Step(true, 0, false, "地毯", 0));
    // Makes a list that is present but empty, unlike the first two rooms, where none is made.
    room2.stepList.emplace();

    Level& house1 = g.levelDatas.emplace_back();
    house1.isUnlock = true;
    RoomData& room3 = house1.roomDatas.emplace_back();
    room3.isUnlock = true;
    room3.steps.Set("a", Step(true, 4, true, "a", 1));
    room3.stepList.emplace();
    room3.stepList->push_back(Step(true, 1, false, "x", 2));
    room3.stepList->push_back(Step(false, 2, true, "y", 3));

    g.levelDatas.emplace_back().isUnlock = false;
    return d;
}

}  // namespace

const std::vector<std::string>& PeerCaseNames() {
    static const std::vector<std::string> names = {"new", "filled"};
    return names;
}

SaveData BuildPeerCase(const std::string& name) {
    // A fixed time instead of the clock, because the new-player files of both sides are compared
    // byte for byte.
    if (name == "new") return NewPlayerSaveData(63900000000LL);
    if (name == "filled") return Filled();
    throw std::invalid_argument("unknown case " + name);
}
