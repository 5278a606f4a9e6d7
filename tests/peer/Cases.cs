// The peer cases, built the way the game builds its records (lists grown by
// Add, dictionaries filled by assignment). peer_cases.cpp builds the same.
using System;
using System.Collections.Generic;

public static class Cases {
    public static readonly string[] Names = { "new", "filled" };

    public static SaveData Build(string name) {
        if (name == "new") return NewPlayer();
        if (name == "filled") return Filled();
        throw new ArgumentException("unknown case " + name);
    }

    static SaveData NewPlayer() {
        var d = new SaveData();
        d.gameProgress = new GameProgress { levelDatas = new List<Level>() };
        d.walletData = new WalletData { gold = 500, diamond = 0, energy = 5, gameLevel = 1,
                                        toolNums = new int[] { 3, 3, 3, 3, 3, 3, 3 }, removeAds = false };
        d.singleData = new SingleData { storySection = 0, m3gGuide = 0, unlimitTime = 0, lastTime = 63900000000L };
        return d;
    }

    static StepData Step(bool unlock, int index, bool video, string name, long last) {
        return new StepData { isUnlock = unlock, selectIndex = index, watchVideo = video, stepName = name, lastTime = last };
    }

    static SaveData Filled() {
        var d = new SaveData();
        d.walletData = new WalletData { gold = 123456, diamond = -7, energy = -1, gameLevel = 250,
                                        toolNums = new int[] { 0, 1, -2, 3, 2147483647, -2147483648, 6 }, removeAds = true };
        var s = new SingleData();
        s.storySection = 12; s.m3gGuide = -3; s.lastTime = 63900000123L; s.unlimitOpen = true;
        s.unlimitTime = -5L; s.unlimitNum = 3600; s.videoNum = 2; s.videoDay = 366; s.packId = 4;
        s.packCountTime = -600; s.packTime = 9000000000000L; s.winCount = -1; s.winStreakOpen = true;
        s.dailyDay = 39; s.dailyNum = 6; s.dailyTotal = 45; s.passLv = 30; s.passExp = 2;
        s.passPlayCount = 7; s.buyGoldPass = true;
        s.passFreeClaimList.Add(1); s.passFreeClaimList.Add(5); s.passFreeClaimList.Add(30);
        s.languageId = 7; s.warnParkBuyCount = 1; s.luckyParkBuyCount = 2; s.isNewUser = 200;
        s.NewUserRewardNumber = 9; s.NewUserOneLogin = 2;
        d.singleData = s;

        var g = new GameProgress { currentLevel = 1, currentRoom = 2, selectLevel = 0, selectRoom = 3, levelDatas = new List<Level>() };

        var house0 = new Level { isUnlock = true, roomDatas = new List<RoomData>() };
        var room0 = new RoomData { isUnlock = true, steps = new Dictionary<string, StepData>() };
        room0.steps["沙发"] = Step(true, 2, true, "沙发", 0);
        room0.steps["été"] = Step(false, 0, false, "été", 0);
        room0.steps["lamp"] = Step(true, -1, false, "lamp", 63900000999L);
        room0.steps["桌子-1"] = Step(true, 1, true, "桌子-1", 0);
        room0.steps[""] = Step(false, 3, false, "", -9L);
        house0.roomDatas.Add(room0);
        var room1 = new RoomData { isUnlock = false, steps = new Dictionary<string, StepData>() };
        room1.steps["gone"] = Step(false, 0, false, "gone", 0);
        room1.steps.Remove("gone");   // written with an empty pair array
        house0.roomDatas.Add(room1);
        var room2 = new RoomData { isUnlock = true, steps = new Dictionary<string, StepData>(), stepList = new List<StepData>() };
        room2.steps["地毯"] = Step(true, 0, false, "地毯", 0);
        house0.roomDatas.Add(room2);
        g.levelDatas.Add(house0);

        var house1 = new Level { isUnlock = true, roomDatas = new List<RoomData>() };
        var room3 = new RoomData { isUnlock = true, steps = new Dictionary<string, StepData>(), stepList = new List<StepData>() };
        room3.steps["a"] = Step(true, 4, true, "a", 1L);
        room3.stepList.Add(Step(true, 1, false, "x", 2L));
        room3.stepList.Add(Step(false, 2, true, "y", 3L));
        house1.roomDatas.Add(room3);
        g.levelDatas.Add(house1);

        g.levelDatas.Add(new Level { isUnlock = false, roomDatas = new List<RoomData>() });
        d.gameProgress = g;
        return d;
    }
}
