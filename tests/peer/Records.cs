// The save records as plain serializable classes, compiled into the library
// "GameRecords" (version 1.0.0.0), the library name our save files carry, so
// BinaryFormatter resolves them with no binder.
using System;
using System.Collections.Generic;
using System.Reflection;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable] public class SaveData {
    public WalletData walletData;
    public SingleData singleData;
    public GameProgress gameProgress;
}

[Serializable] public class WalletData {
    public int gold;
    public int diamond;
    public int energy;
    public int gameLevel;
    public int[] toolNums;
    public bool removeAds;
}

[Serializable] public class SingleData {
    public int storySection;
    public int m3gGuide;
    public long lastTime;
    public bool unlimitOpen;
    public long unlimitTime;
    public int unlimitNum;
    public int videoNum;
    public int videoDay;
    public int packId;
    public int packCountTime;
    public long packTime;
    public int winCount;
    public bool winStreakOpen;
    public int dailyDay;
    public int dailyNum;
    public int dailyTotal;
    public int passLv;
    public int passExp;
    public int passPlayCount;
    public bool buyGoldPass;
    public List<int> passFreeClaimList;
    public List<int> passGoldClaimList;
    public int languageId;
    public int warnParkBuyCount;
    public int luckyParkBuyCount;
    public int isNewUser;
    public int NewUserRewardNumber;
    public int NewUserOneLogin;

    public SingleData() {
        dailyDay = -1;
        winCount = -1;
        passFreeClaimList = new List<int>();
        passGoldClaimList = new List<int>();
    }
}

[Serializable] public class GameProgress {
    public int currentLevel;
    public int currentRoom;
    public int selectLevel;
    public int selectRoom;
    public List<Level> levelDatas;
}

[Serializable] public class Level {
    public bool isUnlock;
    public List<RoomData> roomDatas;
}

[Serializable] public class RoomData {
    public bool isUnlock;
    public Dictionary<string, StepData> steps;
    public List<StepData> stepList;
}

[Serializable] public class StepData {
    public bool isUnlock;
    public int selectIndex;
    public bool watchVideo;
    public string stepName;
    public long lastTime;
}
