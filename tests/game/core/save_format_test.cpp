/*
 * Holds the binary save codec and its JSON form against files written by .NET. The plain tests
 * decode bytes to a SaveData record and compare it whole or as JSON. The EditedSave tests take a
 * longer path: the fixture is read into a generic object graph, changed there, written back to
 * bytes and only then decoded, which gives files the encoder would not produce. A decode ends in
 * data, perhaps with warnings, or in an error text, and the tests check that the text names the
 * fault.
 */
#include <gtest/gtest.h>

#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"
#include "game/core/save_format.h"
#include "game/core/save_json.h"
#include "save_test_support.h"

#include <cstdlib>
#include <fstream>

namespace {

// A key that counts how often it is compared. The count is static, so it covers the copies the
// dictionary keeps as well as the keys passed in.
struct CountedKey {
    std::string text;
    static inline size_t comparisons = 0;
    bool operator==(const CountedKey& o) const {
        ++comparisons;
        return text == o.text;
    }
};

}  // namespace

// std::hash cannot be specialised inside the unnamed namespace, which is why that one is closed
// here and opened again below.
template <>
struct std::hash<CountedKey> {
    size_t operator()(const CountedKey& k) const { return std::hash<std::string>()(k.text); }
};

namespace {

using eng::nrbf::ClassInfo;
using eng::nrbf::Document;
using eng::nrbf::Object;

TEST(SaveFormat, OurNewPlayerFileIsTheOneDotNetWrites) {
    const auto dotnet = SaveFixture("dotnet_new.save");
    const SaveData fresh = NewPlayerSaveData(63'900'000'000);
    // Encoding and decoding are each held against the .NET bytes. A round trip through our own
    // code alone would miss a mistake made the same way in both.
    EXPECT_EQ(EncodeSaveData(fresh), dotnet);
    const SaveDecodeResult r = DecodeSaveData(dotnet);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(*r.data, fresh);
    EXPECT_TRUE(r.warnings.empty());
}

TEST(SaveFormat, DotNetFilesDecodeToTheirExpectedJson) {
    // The files .NET wrote for the peer cases (the peer test checks them
    // against a fresh .NET run when mono is installed), and every value they
    // hold, written out by hand-checked JSON.
    for (const char* name : {"new", "filled"}) {
        const std::string base = std::string("dotnet_") + name;
        const SaveDecodeResult r = DecodeSaveData(SaveFixture(base + ".save"));
        ASSERT_TRUE(r.data) << name << ": " << r.error;
        EXPECT_TRUE(r.warnings.empty()) << name;
        const auto text = SaveFixture(base + ".json");
        // An ordered parse keeps the order of members, so the dumps differ even when members are
        // merely swapped; parsing first takes the fixture's own spacing out of the comparison.
        const auto want = nlohmann::ordered_json::parse(text.begin(), text.end());
        EXPECT_EQ(SaveDataToJson(*r.data).dump(1), want.dump(1)) << name;
    }
}

TEST(SaveFormat, ASharedTextCannotMultiplyTheBytesDecoded) {
    // One name shared by the steps of a room: cheap when short, refused when
    // its copies would take far more memory than the file's size justifies.
    const auto normal = SharedStepNameSave(2000, 12);
    // 2000 steps of 12 bytes make 24 KB of copies: sharing as such is allowed.
    SaveDecodeResult r = DecodeSaveData(normal);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->gameProgress.levelDatas[0].roomDatas[0].steps.size(), 2000u);

    const auto hostile = SharedStepNameSave(2000, 40'000);  // 80 MB of copies from 150 KB
    ASSERT_LT(hostile.size(), 200'000u);
    r = DecodeSaveData(hostile);
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("bytes of memory"), std::string::npos) << r.error;

    // The same through one step referenced many times, as the fuzz seed has it.
    r = DecodeSaveData(SharedStepSave(400, 3000));
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("bytes of memory"), std::string::npos) << r.error;
}

TEST(SaveFormat, TheFuzzSeedForSharedTextsIsItsGenerator) {
    const std::string path = std::string(M3_FIXTURES) + "/fuzz/save_reader_fuzz/shared_step_name.save";
    const auto bytes = SharedStepSave(400, 3000);
    // Only a run with the variable set rewrites the seed; it still goes through the comparison
    // below.
    if (std::getenv("M3_WRITE_FIXTURES")) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is opened for reading.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(seed, bytes) << "run with M3_WRITE_FIXTURES=1 to regenerate " << path;
}

TEST(SaveFormat, RoomStepsAreFoundWithoutAScan) {
    // Key comparisons while a room's steps are added one by one: a scan per
    // insert makes loading quadratic, minutes for a large save.
    OrderedDictionary<CountedKey, int> steps;
    CountedKey::comparisons = 0;
    // A scan per insert would need 0 + 1 + ... + 4999 = 12,497,500 comparisons; the bound of
    // 20,000 allows about four per step.
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(steps.TryAdd({"step" + std::to_string(i)}, i));
    // A repeated key is refused and keeps its old value; the loop at the end still expects 17
    // there.
    EXPECT_FALSE(steps.TryAdd({"step17"}, 0));
    steps[{"step4999"}] = -1;
    EXPECT_LT(CountedKey::comparisons, 20'000u);
    EXPECT_EQ(*steps.Find({"step1234"}), 1234);
    int n = 0;
    for (const auto& [key, value] : steps) {  // insertion order
        EXPECT_EQ(key.text, "step" + std::to_string(n));
        EXPECT_EQ(value, n == 4999 ? -1 : n);
        ++n;
    }
}

TEST(SaveFormat, EveryTruncationOfASaveFailsCleanly) {
    const auto bytes = SaveFixture("dotnet_filled.save");
    for (size_t n = 0; n < bytes.size(); ++n) {
        const SaveDecodeResult r = DecodeSaveData(std::span(bytes.data(), n));
        EXPECT_FALSE(r.data) << n;
        EXPECT_FALSE(r.error.empty()) << n;
    }
}

// Reads the .NET new-player file as a generic graph and lets a test change it.
class EditedSave : public ::testing::Test {
protected:
    // Also called by hand in the middle of a test to get back an unedited graph.
    void SetUp() override {
        auto r = eng::nrbf::Read(SaveFixture("dotnet_new.save"));
        ASSERT_TRUE(r.document) << r.error;
        doc_ = std::move(*r.document);
    }
    Object& OfClass(const std::string& name) {
        for (auto& [id, o] : doc_.objects) {
            if (o.kind == Object::Kind::Class && o.cls->name == name) return o;
        }
        throw std::runtime_error("no " + name);
    }
    // Replaces member `member` of the class's object (erasing it when `keep` is false).
    void Edit(const std::string& cls, const std::string& member, bool keep, eng::nrbf::TypeSpec type = {},
              eng::nrbf::Value value = {}) {
        Object& o = OfClass(cls);
        // The class description is held by a shared pointer, so the change is made on a copy;
        // other objects that use the same description keep theirs.
        auto info = std::make_shared<ClassInfo>(*o.cls);
        const int i = info->MemberIndex(member);
        if (keep) {
            info->members[i].type = type;
            o.values[i] = value;
        } else {
            info->members.erase(info->members.begin() + i);
            o.values.erase(o.values.begin() + i);
        }
        o.cls = info;
    }
    SaveDecodeResult Decode() { return DecodeSaveData(eng::nrbf::Write(doc_)); }
    Document doc_;
};

TEST_F(EditedSave, MissingMembersKeepTheirDefaultsAndShortToolCountsArePadded) {
    Edit("SingleData", "winCount", false);
    Edit("WalletData", "toolNums", true, eng::nrbf::TypeSpec::PrimitiveArray(eng::nrbf::PrimitiveType::Int32),
         eng::nrbf::Value::Ref(
             doc_.Add(Object::MakePrimitiveArray(eng::nrbf::PrimitiveType::Int32, {eng::nrbf::Value::Int32(9)}))));
    const SaveDecodeResult r = Decode();
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->singleData.winCount, -1);
    EXPECT_EQ(r.data->walletData.toolNums, (std::vector<int>{9, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(r.warnings.size(), 2u);
    // Warnings do not follow the order of the edits: toolNums was changed second and is reported
    // first.
    EXPECT_NE(r.warnings[0].find("toolNums"), std::string::npos);
    EXPECT_NE(r.warnings[1].find("SaveData.singleData.winCount is missing"), std::string::npos);
}

TEST_F(EditedSave, WrongTypesAndNullRecordsAreRejectedNamingTheMember) {
    // 500 would fit an Int32, but the type written in the file counts, not the size of the number.
    Edit("WalletData", "gold", true, eng::nrbf::TypeSpec::Primitive(eng::nrbf::PrimitiveType::Int64),
         eng::nrbf::Value::Int64(500));
    SaveDecodeResult r = Decode();
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, "SaveData.walletData.gold: expected an Int32, found an Int64");

    // Starts from a fresh graph, so the wrong gold type cannot be what the second decode reports.
    SetUp();
    Edit("SaveData", "gameProgress", true, eng::nrbf::TypeSpec::Class("GameProgress", kSaveLibrary),
         eng::nrbf::Value::Null());
    r = Decode();
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, "SaveData.gameProgress: is null");
}

TEST_F(EditedSave, SharedReferencesCannotMultiplyRecords) {
    // 1000 references to one house that holds 1000 references to one room:
    // a million rooms from a few kilobytes.
    using eng::nrbf::Value;
    // Returns a copy, so `roomList` can be taken apart without touching the list of houses in
    // `doc_`.
    const auto emptyList = [&](const char* elem) {
        for (auto& [id, o] : doc_.objects) {
            if (o.kind == Object::Kind::Class && o.cls->name.find(elem) != std::string::npos) return o;
        }
        throw std::runtime_error("no list");
    };
    Object roomList = emptyList("[[Level,");
    auto roomListClass = std::make_shared<ClassInfo>(*roomList.cls);
    roomListClass->name = "System.Collections.Generic.List`1[[RoomData, X]]";
    const auto roomClass = std::make_shared<ClassInfo>(ClassInfo{
        "RoomData", "X", {{"isUnlock", eng::nrbf::TypeSpec::Primitive(eng::nrbf::PrimitiveType::Boolean)}}, false});
    const auto houseClass = std::make_shared<ClassInfo>(
        ClassInfo{"Level",
                  "X",
                  {{"isUnlock", eng::nrbf::TypeSpec::Primitive(eng::nrbf::PrimitiveType::Boolean)},
                   {"roomDatas", eng::nrbf::TypeSpec::SystemClass(roomListClass->name)}},
                  false});
    // Built from the inside out, because each reference needs the id that Add gives its target:
    // room, room array, room list, house, house array.
    const int32_t room = doc_.Add(Object::MakeClass(roomClass, {Value::Boolean(true)}));
    const int32_t rooms = doc_.Add(
        Object::MakeArray(eng::nrbf::TypeSpec::Class("RoomData", "X"), std::vector<Value>(1000, Value::Ref(room))));
    // A .NET List is stored as its item array, its size and a version number, in that order.
    const int32_t roomsList =
        doc_.Add(Object::MakeClass(roomListClass, {Value::Ref(rooms), Value::Int32(1000), Value::Int32(0)}));
    const int32_t house = doc_.Add(Object::MakeClass(houseClass, {Value::Boolean(true), Value::Ref(roomsList)}));
    Object& houseList = OfClass(emptyList("[[Level,").cls->name);
    houseList.values[0] = Value::Ref(doc_.Add(
        Object::MakeArray(eng::nrbf::TypeSpec::Class("Level", "X"), std::vector<Value>(1000, Value::Ref(house)))));
    // The size is a value of its own and has to match the new array. 1000 houses of 1000 rooms
    // each would make 1,000,000 records.
    houseList.values[1] = Value::Int32(1000);
    const SaveDecodeResult r = Decode();
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("referenced too many times"), std::string::npos) << r.error;
}

TEST_F(EditedSave, NamesFromTheFileReachMessagesEscaped) {
    // A root of another class, and a step whose key would write to the terminal.
    auto root = std::make_shared<ClassInfo>(*doc_.Find(doc_.rootId)->cls);
    // Printed raw, these control characters would set a terminal's title; the message must show
    // them as the plain text \x1b and \x07.
    root->name = "Evil\x1b]0;pwned\x07";
    doc_.objects[doc_.rootId].cls = root;
    SaveDecodeResult r = Decode();
    ASSERT_FALSE(r.data);
    EXPECT_NE(r.error.find("class Evil\\x1b]0;pwned\\x07, not SaveData"), std::string::npos) << r.error;

    SaveData d = NewPlayerSaveData(0);
    RoomData& room = d.gameProgress.levelDatas.emplace_back().roomDatas.emplace_back();
    room.steps.Set("\x1b[2Jkey", StepData{});
    // A StepData in the record is a value and cannot be null, so the null is put into the graph,
    // between encoding and decoding.
    auto read = eng::nrbf::Read(EncodeSaveData(d));
    for (auto& [id, o] : read.document->objects) {
        // The class name goes on with its type arguments, hence the prefix; of the two values, 0
        // is the key and 1 the step.
        if (o.kind == Object::Kind::Class && o.cls->name.starts_with("System.Collections.Generic.KeyValuePair")) {
            o.values[1] = eng::nrbf::Value::Null();  // the step of that key is null
        }
    }
    r = DecodeSaveData(eng::nrbf::Write(*read.document));
    ASSERT_FALSE(r.data);
    EXPECT_NE(r.error.find("the step \"\\x1b[2Jkey\" is null"), std::string::npos) << r.error;
}

TEST(SaveJson, MembersInOrderAndAStrictRoundTrip) {
    SaveDecodeResult filled = DecodeSaveData(SaveFixture("dotnet_filled.save"));
    ASSERT_TRUE(filled.data);
    const nlohmann::ordered_json j = SaveDataToJson(*filled.data);
    std::vector<std::string> keys;
    for (auto it = j["singleData"].begin(); it != j["singleData"].end(); ++it) keys.push_back(it.key());
    ASSERT_EQ(keys.size(), 28u);
    EXPECT_EQ(keys.front(), "storySection");
    EXPECT_EQ(keys[20], "passFreeClaimList");
    EXPECT_EQ(keys.back(), "NewUserOneLogin");
    EXPECT_TRUE(j["gameProgress"]["levelDatas"][0]["roomDatas"][0]["stepList"].is_null());

    SaveData back;
    std::string error;
    ASSERT_TRUE(SaveDataFromJson(j, back, error)) << error;
    EXPECT_EQ(back, *filled.data);

    struct Case {
        const char* pointer;
        nlohmann::ordered_json value;
        const char* message;
    };
    // Each fault is put into an otherwise good tree. 3000000000 is above 2147483647, the largest
    // Int32, and the number 1 does not pass for true.
    const Case cases[] = {
        {"/walletData/gold", "lots", "SaveData.walletData.gold: expected an integer"},
        {"/walletData/gold", 3000000000LL, "SaveData.walletData.gold: out of range"},
        {"/singleData/extra", 1, "SaveData.singleData.extra: not a member"},
        {"/gameProgress/levelDatas/0/roomDatas/0/stepList", 5, "stepList: expected null or an array"},
        {"/gameProgress/levelDatas/0/roomDatas/0/steps/lamp/isUnlock", 1,
         "SaveData.gameProgress.levelDatas[0].roomDatas[0].steps.lamp.isUnlock: expected true or false"},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json bad = j;
        // Through the pointer, operator[] creates a member that is not there, which is how `extra`
        // gets in.
        bad[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
        EXPECT_FALSE(SaveDataFromJson(bad, back, error)) << c.pointer;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    nlohmann::ordered_json missing = j;
    missing["walletData"].erase("removeAds");
    // JSON is stricter than the binary file, where a missing member keeps its default and gives a
    // warning.
    EXPECT_FALSE(SaveDataFromJson(missing, back, error));
    EXPECT_EQ(error, "SaveData.walletData.removeAds: missing");
}

}  // namespace
