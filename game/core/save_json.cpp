#include "game/core/save_json.h"

#include <limits>
#include <set>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

Json IntsToJson(const std::vector<int>& v) {
    Json a = Json::array();
    for (int x : v) a.push_back(x);
    return a;
}

Json StepToJson(const StepData& s) {
    Json j;
    j["isUnlock"] = s.isUnlock;
    j["selectIndex"] = s.selectIndex;
    j["watchVideo"] = s.watchVideo;
    j["stepName"] = s.stepName;
    j["lastTime"] = s.lastTime;
    return j;
}

// ---- reading ----

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    Fields(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw JsonError(path_ + ": expected an object");
    }
    ~Fields() = default;

    const Json& Get(const char* name) {
        seen_.insert(name);
        auto it = j_.find(name);
        if (it == j_.end()) throw JsonError(Path(name) + ": missing");
        return *it;
    }
    std::string Path(const std::string& name) const { return path_ + "." + name; }

    int Int(const char* name) {
        return static_cast<int>(Integer(name, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    int64_t Long(const char* name) {
        return Integer(name, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    }
    bool Bool(const char* name) {
        const Json& v = Get(name);
        if (!v.is_boolean()) throw JsonError(Path(name) + ": expected true or false");
        return v.get<bool>();
    }
    std::string String(const char* name) {
        const Json& v = Get(name);
        if (!v.is_string()) throw JsonError(Path(name) + ": expected a string");
        return v.get<std::string>();
    }
    std::vector<int> Ints(const char* name) {
        const Json& v = Get(name);
        if (!v.is_array()) throw JsonError(Path(name) + ": expected an array of integers");
        std::vector<int> out;
        for (size_t i = 0; i < v.size(); ++i) {
            out.push_back(
                static_cast<int>(IntegerValue(v[i], Path(name) + "[" + std::to_string(i) + "]",
                                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        }
        return out;
    }

    // Every member of the object must have been read.
    void Done() const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (!seen_.count(it.key())) throw JsonError(Path(it.key()) + ": not a member of this record");
        }
    }

private:
    int64_t Integer(const char* name, int64_t lo, int64_t hi) { return IntegerValue(Get(name), Path(name), lo, hi); }
    static int64_t IntegerValue(const Json& v, const std::string& path, int64_t lo, int64_t hi) {
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi))
            throw JsonError(path + ": out of range");
        if (!v.is_number_integer()) throw JsonError(path + ": expected an integer");
        const int64_t x = v.get<int64_t>();
        if (x < lo || x > hi) throw JsonError(path + ": out of range");
        return x;
    }

    const Json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

StepData StepFromJson(const Json& j, const std::string& path) {
    Fields f(j, path);
    StepData s;
    s.isUnlock = f.Bool("isUnlock");
    s.selectIndex = f.Int("selectIndex");
    s.watchVideo = f.Bool("watchVideo");
    s.stepName = f.String("stepName");
    s.lastTime = f.Long("lastTime");
    f.Done();
    return s;
}

}  // namespace

Json SaveDataToJson(const SaveData& d) {
    Json root;
    const WalletData& w = d.walletData;
    Json& wallet = root["walletData"];
    wallet["gold"] = w.gold;
    wallet["diamond"] = w.diamond;
    wallet["energy"] = w.energy;
    wallet["gameLevel"] = w.gameLevel;
    wallet["toolNums"] = IntsToJson(w.toolNums);
    wallet["removeAds"] = w.removeAds;

    const SingleData& s = d.singleData;
    Json& single = root["singleData"];
    single["storySection"] = s.storySection;
    single["m3gGuide"] = s.m3gGuide;
    single["lastTime"] = s.lastTime;
    single["unlimitOpen"] = s.unlimitOpen;
    single["unlimitTime"] = s.unlimitTime;
    single["unlimitNum"] = s.unlimitNum;
    single["videoNum"] = s.videoNum;
    single["videoDay"] = s.videoDay;
    single["packId"] = s.packId;
    single["packCountTime"] = s.packCountTime;
    single["packTime"] = s.packTime;
    single["winCount"] = s.winCount;
    single["winStreakOpen"] = s.winStreakOpen;
    single["dailyDay"] = s.dailyDay;
    single["dailyNum"] = s.dailyNum;
    single["dailyTotal"] = s.dailyTotal;
    single["passLv"] = s.passLv;
    single["passExp"] = s.passExp;
    single["passPlayCount"] = s.passPlayCount;
    single["buyGoldPass"] = s.buyGoldPass;
    single["passFreeClaimList"] = IntsToJson(s.passFreeClaimList);
    single["passGoldClaimList"] = IntsToJson(s.passGoldClaimList);
    single["languageId"] = s.languageId;
    single["warnParkBuyCount"] = s.warnParkBuyCount;
    single["luckyParkBuyCount"] = s.luckyParkBuyCount;
    single["isNewUser"] = s.isNewUser;
    single["NewUserRewardNumber"] = s.NewUserRewardNumber;
    single["NewUserOneLogin"] = s.NewUserOneLogin;

    const GameProgress& g = d.gameProgress;
    Json& progress = root["gameProgress"];
    progress["currentLevel"] = g.currentLevel;
    progress["currentRoom"] = g.currentRoom;
    progress["selectLevel"] = g.selectLevel;
    progress["selectRoom"] = g.selectRoom;
    Json houses = Json::array();
    for (const Level& l : g.levelDatas) {
        Json house;
        house["isUnlock"] = l.isUnlock;
        Json rooms = Json::array();
        for (const RoomData& r : l.roomDatas) {
            Json room;
            room["isUnlock"] = r.isUnlock;
            Json steps = Json::object();
            for (const auto& [name, step] : r.steps) steps[name] = StepToJson(step);
            room["steps"] = steps;
            if (r.stepList) {
                Json list = Json::array();
                for (const StepData& step : *r.stepList) list.push_back(StepToJson(step));
                room["stepList"] = list;
            } else {
                room["stepList"] = nullptr;
            }
            rooms.push_back(room);
        }
        house["roomDatas"] = rooms;
        houses.push_back(house);
    }
    progress["levelDatas"] = houses;
    return root;
}

bool SaveDataFromJson(const Json& json, SaveData& out, std::string& error) {
    try {
        SaveData d;
        Fields root(json, "SaveData");
        {
            Fields f(root.Get("walletData"), root.Path("walletData"));
            WalletData& w = d.walletData;
            w.gold = f.Int("gold");
            w.diamond = f.Int("diamond");
            w.energy = f.Int("energy");
            w.gameLevel = f.Int("gameLevel");
            w.toolNums = f.Ints("toolNums");
            w.removeAds = f.Bool("removeAds");
            f.Done();
        }
        {
            Fields f(root.Get("singleData"), root.Path("singleData"));
            SingleData& s = d.singleData;
            s.storySection = f.Int("storySection");
            s.m3gGuide = f.Int("m3gGuide");
            s.lastTime = f.Long("lastTime");
            s.unlimitOpen = f.Bool("unlimitOpen");
            s.unlimitTime = f.Long("unlimitTime");
            s.unlimitNum = f.Int("unlimitNum");
            s.videoNum = f.Int("videoNum");
            s.videoDay = f.Int("videoDay");
            s.packId = f.Int("packId");
            s.packCountTime = f.Int("packCountTime");
            s.packTime = f.Long("packTime");
            s.winCount = f.Int("winCount");
            s.winStreakOpen = f.Bool("winStreakOpen");
            s.dailyDay = f.Int("dailyDay");
            s.dailyNum = f.Int("dailyNum");
            s.dailyTotal = f.Int("dailyTotal");
            s.passLv = f.Int("passLv");
            s.passExp = f.Int("passExp");
            s.passPlayCount = f.Int("passPlayCount");
            s.buyGoldPass = f.Bool("buyGoldPass");
            s.passFreeClaimList = f.Ints("passFreeClaimList");
            s.passGoldClaimList = f.Ints("passGoldClaimList");
            s.languageId = f.Int("languageId");
            s.warnParkBuyCount = f.Int("warnParkBuyCount");
            s.luckyParkBuyCount = f.Int("luckyParkBuyCount");
            s.isNewUser = f.Int("isNewUser");
            s.NewUserRewardNumber = f.Int("NewUserRewardNumber");
            s.NewUserOneLogin = f.Int("NewUserOneLogin");
            f.Done();
        }
        {
            Fields f(root.Get("gameProgress"), root.Path("gameProgress"));
            GameProgress& g = d.gameProgress;
            g.currentLevel = f.Int("currentLevel");
            g.currentRoom = f.Int("currentRoom");
            g.selectLevel = f.Int("selectLevel");
            g.selectRoom = f.Int("selectRoom");
            const Json& houses = f.Get("levelDatas");
            if (!houses.is_array()) throw JsonError(f.Path("levelDatas") + ": expected an array");
            for (size_t i = 0; i < houses.size(); ++i) {
                const std::string hp = f.Path("levelDatas") + "[" + std::to_string(i) + "]";
                Fields h(houses[i], hp);
                Level& l = g.levelDatas.emplace_back();
                l.isUnlock = h.Bool("isUnlock");
                const Json& rooms = h.Get("roomDatas");
                if (!rooms.is_array()) throw JsonError(h.Path("roomDatas") + ": expected an array");
                for (size_t k = 0; k < rooms.size(); ++k) {
                    const std::string rp = h.Path("roomDatas") + "[" + std::to_string(k) + "]";
                    Fields r(rooms[k], rp);
                    RoomData& room = l.roomDatas.emplace_back();
                    room.isUnlock = r.Bool("isUnlock");
                    const Json& steps = r.Get("steps");
                    if (!steps.is_object()) throw JsonError(r.Path("steps") + ": expected an object");
                    for (auto it = steps.begin(); it != steps.end(); ++it) {
                        if (!room.steps.TryAdd(it.key(), StepFromJson(it.value(), r.Path("steps") + "." + it.key()))) {
                            throw JsonError(r.Path("steps") + ": the step \"" + it.key() + "\" appears twice");
                        }
                    }
                    const Json& list = r.Get("stepList");
                    if (!list.is_null()) {
                        if (!list.is_array()) throw JsonError(r.Path("stepList") + ": expected null or an array");
                        room.stepList.emplace();
                        for (size_t s = 0; s < list.size(); ++s) {
                            room.stepList->push_back(
                                StepFromJson(list[s], r.Path("stepList") + "[" + std::to_string(s) + "]"));
                        }
                    }
                    r.Done();
                }
                h.Done();
            }
            f.Done();
        }
        root.Done();
        out = std::move(d);
        return true;
    } catch (const JsonError& e) {
        error = e.what();
        return false;
    }
}
