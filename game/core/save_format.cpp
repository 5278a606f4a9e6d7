#include "game/core/save_format.h"

#include "engine/io/nrbf_dotnet.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"

namespace {

using eng::nrbf::ClassInfo;
using eng::nrbf::ClassView;
using eng::nrbf::Document;
using eng::nrbf::GraphBuilder;
using eng::nrbf::Object;
using eng::nrbf::PrimitiveType;
using eng::nrbf::TypeRef;
using eng::nrbf::TypeSpec;
using eng::nrbf::Value;

TypeRef Record(const char* name) {
    return TypeRef::User(name, kSaveLibrary);
}
TypeSpec Int() {
    return TypeSpec::Primitive(PrimitiveType::Int32);
}
TypeSpec Long() {
    return TypeSpec::Primitive(PrimitiveType::Int64);
}
TypeSpec Bool() {
    return TypeSpec::Primitive(PrimitiveType::Boolean);
}
TypeSpec ClassOf(const char* name) {
    return TypeSpec::Class(name, kSaveLibrary);
}

std::shared_ptr<const ClassInfo> Declare(const char* name, std::vector<eng::nrbf::MemberInfo> members) {
    return std::make_shared<const ClassInfo>(ClassInfo{name, kSaveLibrary, std::move(members), false});
}

struct Classes {
    std::shared_ptr<const ClassInfo> saveData = Declare("SaveData",
                                                        {{"walletData", ClassOf("WalletData")},
                                                         {"singleData", ClassOf("SingleData")},
                                                         {"gameProgress", ClassOf("GameProgress")}});
    std::shared_ptr<const ClassInfo> walletData = Declare("WalletData",
                                                          {{"gold", Int()},
                                                           {"diamond", Int()},
                                                           {"energy", Int()},
                                                           {"gameLevel", Int()},
                                                           {"toolNums", TypeSpec::PrimitiveArray(PrimitiveType::Int32)},
                                                           {"removeAds", Bool()}});
    std::shared_ptr<const ClassInfo> singleData = Declare("SingleData",
                                                          {{"storySection", Int()},
                                                           {"m3gGuide", Int()},
                                                           {"lastTime", Long()},
                                                           {"unlimitOpen", Bool()},
                                                           {"unlimitTime", Long()},
                                                           {"unlimitNum", Int()},
                                                           {"videoNum", Int()},
                                                           {"videoDay", Int()},
                                                           {"packId", Int()},
                                                           {"packCountTime", Int()},
                                                           {"packTime", Long()},
                                                           {"winCount", Int()},
                                                           {"winStreakOpen", Bool()},
                                                           {"dailyDay", Int()},
                                                           {"dailyNum", Int()},
                                                           {"dailyTotal", Int()},
                                                           {"passLv", Int()},
                                                           {"passExp", Int()},
                                                           {"passPlayCount", Int()},
                                                           {"buyGoldPass", Bool()},
                                                           {"passFreeClaimList", eng::nrbf::Int32ListType()},
                                                           {"passGoldClaimList", eng::nrbf::Int32ListType()},
                                                           {"languageId", Int()},
                                                           {"warnParkBuyCount", Int()},
                                                           {"luckyParkBuyCount", Int()},
                                                           {"isNewUser", Int()},
                                                           {"NewUserRewardNumber", Int()},
                                                           {"NewUserOneLogin", Int()}});
    std::shared_ptr<const ClassInfo> gameProgress =
        Declare("GameProgress",
                {{"currentLevel", Int()},
                 {"currentRoom", Int()},
                 {"selectLevel", Int()},
                 {"selectRoom", Int()},
                 {"levelDatas", eng::nrbf::ClassListType(Record("Level"))}});
    std::shared_ptr<const ClassInfo> level =
        Declare("Level", {{"isUnlock", Bool()}, {"roomDatas", eng::nrbf::ClassListType(Record("RoomData"))}});
    std::shared_ptr<const ClassInfo> roomData = Declare("RoomData",
                                                        {{"isUnlock", Bool()},
                                                         {"steps", eng::nrbf::StringDictionaryType(Record("StepData"))},
                                                         {"stepList", eng::nrbf::ClassListType(Record("StepData"))}});
    std::shared_ptr<const ClassInfo> stepData = Declare("StepData",
                                                        {{"isUnlock", Bool()},
                                                         {"selectIndex", Int()},
                                                         {"watchVideo", Bool()},
                                                         {"stepName", TypeSpec::String()},
                                                         {"lastTime", Long()}});
};

const Classes& Schema() {
    static const Classes classes;
    return classes;
}

// ---- writing ----

class Encoder {
public:
    Encoder() : b_(doc_) {}

    std::vector<uint8_t> Run(const SaveData& d) {
        const Classes& c = Schema();
        doc_.rootId = Add(c.saveData, {Wallet(d.walletData), Single(d.singleData), Progress(d.gameProgress)});
        return eng::nrbf::Write(doc_);
    }

private:
    int32_t Add(const std::shared_ptr<const ClassInfo>& cls, std::vector<Value> values) {
        return doc_.Add(Object::MakeClass(cls, std::move(values)));
    }
    Value Ref(const std::shared_ptr<const ClassInfo>& cls, std::vector<Value> values) {
        return Value::Ref(Add(cls, std::move(values)));
    }
    static Value I(int v) { return Value::Int32(v); }
    static Value L(int64_t v) { return Value::Int64(v); }
    static Value B(bool v) { return Value::Boolean(v); }

    Value Wallet(const WalletData& w) {
        return Ref(Schema().walletData,
                   {I(w.gold), I(w.diamond), I(w.energy), I(w.gameLevel), b_.Int32Array(w.toolNums), B(w.removeAds)});
    }

    Value Single(const SingleData& s) {
        return Ref(Schema().singleData,
                   {I(s.storySection),
                    I(s.m3gGuide),
                    L(s.lastTime),
                    B(s.unlimitOpen),
                    L(s.unlimitTime),
                    I(s.unlimitNum),
                    I(s.videoNum),
                    I(s.videoDay),
                    I(s.packId),
                    I(s.packCountTime),
                    L(s.packTime),
                    I(s.winCount),
                    B(s.winStreakOpen),
                    I(s.dailyDay),
                    I(s.dailyNum),
                    I(s.dailyTotal),
                    I(s.passLv),
                    I(s.passExp),
                    I(s.passPlayCount),
                    B(s.buyGoldPass),
                    b_.Int32List(s.passFreeClaimList),
                    b_.Int32List(s.passGoldClaimList),
                    I(s.languageId),
                    I(s.warnParkBuyCount),
                    I(s.luckyParkBuyCount),
                    I(s.isNewUser),
                    I(s.NewUserRewardNumber),
                    I(s.NewUserOneLogin)});
    }

    Value Step(const StepData& s) {
        return Ref(Schema().stepData,
                   {B(s.isUnlock), I(s.selectIndex), B(s.watchVideo), b_.String(s.stepName), L(s.lastTime)});
    }

    Value Room(const RoomData& r) {
        std::vector<std::pair<std::string, Value>> steps;
        for (const auto& [name, step] : r.steps) steps.emplace_back(name, Step(step));
        Value list = Value::Null();
        if (r.stepList) {
            std::vector<Value> items;
            for (const auto& s : *r.stepList) items.push_back(Step(s));
            list = b_.ClassList(Record("StepData"), items);
        }
        return Ref(Schema().roomData, {B(r.isUnlock), b_.StringDictionary(Record("StepData"), steps), list});
    }

    Value House(const Level& l) {
        std::vector<Value> rooms;
        for (const auto& r : l.roomDatas) rooms.push_back(Room(r));
        return Ref(Schema().level, {B(l.isUnlock), b_.ClassList(Record("RoomData"), rooms)});
    }

    Value Progress(const GameProgress& g) {
        std::vector<Value> houses;
        for (const auto& l : g.levelDatas) houses.push_back(House(l));
        return Ref(Schema().gameProgress,
                   {I(g.currentLevel), I(g.currentRoom), I(g.selectLevel), I(g.selectRoom),
                    b_.ClassList(Record("Level"), houses)});
    }

    Document doc_;
    GraphBuilder b_;
};

// ---- reading ----

class Decoder {
public:
    explicit Decoder(std::vector<std::string>& warnings) : warnings_(warnings) {}

    std::unique_ptr<SaveData> Run(const Document& doc) {
        // Records and list items mapped may not outnumber the values the graph
        // holds: only objects referenced from many places could make them, and
        // a few bytes of such references would otherwise build millions of records.
        budget_ = 64;
        for (const auto& entry : doc.objects) budget_ += entry.second.values.size();
        const ClassView root = ClassView::Root(doc, "SaveData");
        auto d = std::make_unique<SaveData>();
        Wallet(Required(root, "walletData", "WalletData"), d->walletData);
        Single(Required(root, "singleData", "SingleData"), d->singleData);
        Progress(Required(root, "gameProgress", "GameProgress"), d->gameProgress);
        return d;
    }

private:
    void Spend(const ClassView& v, size_t n) {
        if (n > budget_) v.Fail("", "the same records are referenced too many times");
        budget_ -= n;
    }

    bool Present(const ClassView& v, const char* member) {
        if (v.Has(member)) return true;
        warnings_.push_back(v.Path() + "." + member + " is missing; using its default");
        return false;
    }
    void Int(const ClassView& v, const char* m, int& out) {
        if (Present(v, m)) out = v.Int32(m);
    }
    void Long(const ClassView& v, const char* m, int64_t& out) {
        if (Present(v, m)) out = v.Int64(m);
    }
    void Bool(const ClassView& v, const char* m, bool& out) {
        if (Present(v, m)) out = v.Bool(m);
    }
    void IntList(const ClassView& v, const char* m, std::vector<int>& out) {
        if (!Present(v, m)) return;
        auto list = v.Int32List(m);
        if (list) Spend(v, list->size());
        if (list) {
            out.assign(list->begin(), list->end());
        } else {
            out.clear();
            warnings_.push_back(v.Path() + "." + m + " is null; read as empty");
        }
    }

    static ClassView Required(const ClassView& v, const char* member, const char* className) {
        auto c = v.Class(member, className);
        if (!c) v.Fail(member, "is null");
        return *c;
    }

    template <class T, class F>
    void Records(const ClassView& v, const char* member, const char* className, std::deque<T>& out, F read) {
        out.clear();
        if (!Present(v, member)) return;
        auto items = v.ClassList(member, className);
        if (!items) {
            warnings_.push_back(v.Path() + "." + member + " is null; read as empty");
            return;
        }
        Spend(v, items->size());
        for (size_t i = 0; i < items->size(); ++i) {
            if (!(*items)[i]) v.Fail(std::string(member) + "[" + std::to_string(i) + "]", "is null");
            read(*(*items)[i], out.emplace_back());
        }
    }

    void Wallet(const ClassView& v, WalletData& w) {
        Int(v, "gold", w.gold);
        Int(v, "diamond", w.diamond);
        Int(v, "energy", w.energy);
        Int(v, "gameLevel", w.gameLevel);
        if (Present(v, "toolNums")) {
            auto tools = v.Int32Array("toolNums");
            w.toolNums = tools ? std::vector<int>(tools->begin(), tools->end()) : std::vector<int>{};
        }
        if (w.toolNums.size() < WalletData::kToolCount) {
            warnings_.push_back(v.Path() + ".toolNums holds " + std::to_string(w.toolNums.size()) +
                                " counts; the missing ones read as 0");
            w.toolNums.resize(WalletData::kToolCount, 0);
        }
        Bool(v, "removeAds", w.removeAds);
    }

    void Single(const ClassView& v, SingleData& s) {
        Int(v, "storySection", s.storySection);
        Int(v, "m3gGuide", s.m3gGuide);
        Long(v, "lastTime", s.lastTime);
        Bool(v, "unlimitOpen", s.unlimitOpen);
        Long(v, "unlimitTime", s.unlimitTime);
        Int(v, "unlimitNum", s.unlimitNum);
        Int(v, "videoNum", s.videoNum);
        Int(v, "videoDay", s.videoDay);
        Int(v, "packId", s.packId);
        Int(v, "packCountTime", s.packCountTime);
        Long(v, "packTime", s.packTime);
        Int(v, "winCount", s.winCount);
        Bool(v, "winStreakOpen", s.winStreakOpen);
        Int(v, "dailyDay", s.dailyDay);
        Int(v, "dailyNum", s.dailyNum);
        Int(v, "dailyTotal", s.dailyTotal);
        Int(v, "passLv", s.passLv);
        Int(v, "passExp", s.passExp);
        Int(v, "passPlayCount", s.passPlayCount);
        Bool(v, "buyGoldPass", s.buyGoldPass);
        IntList(v, "passFreeClaimList", s.passFreeClaimList);
        IntList(v, "passGoldClaimList", s.passGoldClaimList);
        Int(v, "languageId", s.languageId);
        Int(v, "warnParkBuyCount", s.warnParkBuyCount);
        Int(v, "luckyParkBuyCount", s.luckyParkBuyCount);
        Int(v, "isNewUser", s.isNewUser);
        Int(v, "NewUserRewardNumber", s.NewUserRewardNumber);
        Int(v, "NewUserOneLogin", s.NewUserOneLogin);
    }

    void Step(const ClassView& v, StepData& s) {
        Bool(v, "isUnlock", s.isUnlock);
        Int(v, "selectIndex", s.selectIndex);
        Bool(v, "watchVideo", s.watchVideo);
        if (Present(v, "stepName")) s.stepName = v.String("stepName").value_or("");
        Long(v, "lastTime", s.lastTime);
    }

    void Room(const ClassView& v, RoomData& r) {
        Bool(v, "isUnlock", r.isUnlock);
        if (Present(v, "steps")) {
            auto steps = v.StringDictionary("steps", "StepData");
            if (!steps) {
                warnings_.push_back(v.Path() + ".steps is null; read as empty");
            } else {
                Spend(v, steps->size());
                for (const auto& [key, step] : *steps) {
                    if (!step) v.Fail("steps", "the step \"" + key + "\" is null");
                    Step(*step, r.steps[key]);
                }
            }
        }
        r.stepList.reset();
        if (v.Has("stepList") && v.ClassList("stepList", "StepData")) {
            r.stepList.emplace();
            Records(v, "stepList", "StepData", *r.stepList,
                    [this](const ClassView& s, StepData& out) { Step(s, out); });
        }
    }

    void House(const ClassView& v, Level& l) {
        Bool(v, "isUnlock", l.isUnlock);
        Records(v, "roomDatas", "RoomData", l.roomDatas, [this](const ClassView& r, RoomData& out) { Room(r, out); });
    }

    void Progress(const ClassView& v, GameProgress& g) {
        Int(v, "currentLevel", g.currentLevel);
        Int(v, "currentRoom", g.currentRoom);
        Int(v, "selectLevel", g.selectLevel);
        Int(v, "selectRoom", g.selectRoom);
        Records(v, "levelDatas", "Level", g.levelDatas, [this](const ClassView& l, Level& out) { House(l, out); });
    }

    std::vector<std::string>& warnings_;
    size_t budget_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodeSaveData(const SaveData& data) {
    return Encoder().Run(data);
}

SaveDecodeResult DecodeSaveData(std::span<const uint8_t> bytes) {
    SaveDecodeResult result;
    eng::nrbf::ReadResult read = eng::nrbf::Read(bytes);
    if (!read.document) {
        result.error = read.error;
        return result;
    }
    try {
        result.data = Decoder(result.warnings).Run(*read.document);
    } catch (const eng::nrbf::FormatError& e) {
        result.error = e.what();
        result.warnings.clear();
    }
    return result;
}
