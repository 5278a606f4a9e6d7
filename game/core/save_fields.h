/*
 * Describes the save records at compile time as typed tables that generic code can walk. Each
 * Field or Array call returns a new table whose type has grown by one member, and ForEach hands
 * the entries to a visitor with their exact C++ types. The visitor can then choose its handling
 * with `if constexpr`, using the SaveRecordType concept and the type tests at the end. Nested
 * records are not listed inside their parent's table; they are found through the member's type,
 * which leads to a SaveRecord of its own.
 */
#pragma once
// The save records' member lists, written once. Each record names its class
// and lists its members in file order with `.Field("name", &T::member)`; the
// binary codec (save_format.cpp) and the JSON codec (save_json.cpp) both walk
// these tables, so a member added here is written, read and shown everywhere.
//
// The member's C++ type says how it is stored: int, int64_t, bool and
// std::string are primitives and text; a record type is a nested record; a
// deque of records is a list; an OrderedDictionary from text to a record is a
// map; an optional deque is a list that may be unset. A std::vector<int> is a
// list of int, or with `.Array` a fixed array of int.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "game/core/ordered_dictionary.h"
#include "game/core/save_records.h"

// Needed because the C++ type alone cannot tell the two stored forms of std::vector<int> apart.
// The encoder and the decoder both look at it only for that type.
enum class SaveShape : uint8_t { Natural, Array };

// One table entry. M stays part of the type, so `record.*field.member` gives a reference of the
// member's real type with no casts. `name` is kept as a pointer, not a copy, so it must outlive
// the table; string literals do.
template <class T, class M>
struct SaveField {
    const char* name;
    M T::*member;
    SaveShape shape;
};

// An immutable table for record T, with one type in Ms per listed member. Because the type changes
// with each added member, tables are declared with `auto` and built in a single chained
// expression.
template <class T, class... Ms>
class SaveFields {
public:
    // Starts a chain. It is usable only while Ms is empty or its entries can be default-made; the
    // chains below call it with no members.
    constexpr explicit SaveFields(const char* className) : className_(className) {}
    constexpr SaveFields(const char* className, std::tuple<SaveField<T, Ms>...> fields)
        : className_(className), fields_(fields) {}

    // M is deduced from the member pointer, so a change of a member's type in the record changes
    // how it is stored without an edit here.
    template <class M>
    constexpr SaveFields<T, Ms..., M> Field(const char* name, M T::*member) const {
        return Add(SaveField<T, M>{name, member, SaveShape::Natural});
    }
    // Accepts only std::vector<int>; naming a member of another type does not compile.
    constexpr SaveFields<T, Ms..., std::vector<int>> Array(const char* name, std::vector<int> T::*member) const {
        return Add(SaveField<T, std::vector<int>>{name, member, SaveShape::Array});
    }

    constexpr const char* ClassName() const { return className_; }

    // Calls f(field) for every field, in file order.
    template <class F>
    constexpr void ForEach(F&& f) const {
        // A fold over the comma operator runs strictly left to right, which is what makes the
        // visiting order equal to the listing order. The encoder depends on this to line up values
        // with member names.
        std::apply([&](const auto&... field) { (f(field), ...); }, fields_);
    }

private:
    template <class M>
    constexpr SaveFields<T, Ms..., M> Add(SaveField<T, M> field) const {
        // Appends at the end, so the order of the calls is the order in the file.
        return SaveFields<T, Ms..., M>(className_, std::tuple_cat(fields_, std::make_tuple(field)));
    }

    const char* className_;
    std::tuple<SaveField<T, Ms>...> fields_;
};

// SaveRecord<T>::kFields is the table of record T.
template <class T>
struct SaveRecord;

// SaveRecord is declared but not defined for the general case, so a type without a table, such as
// int, makes this false instead of an error. A new record's specialization must come before the
// first place that tests the type.
template <class T>
concept SaveRecordType = requires {
    SaveRecord<T>::kFields;
};

// The quoted text is the name in the file, and the compiler does not compare it with the member
// beside it. Renaming the C++ member alone leaves the format as it was; changing the text makes
// the decoder miss that member in existing saves.
template <>
struct SaveRecord<StepData> {
    static constexpr auto kFields = SaveFields<StepData>("StepData")
                                        .Field("isUnlock", &StepData::isUnlock)
                                        .Field("selectIndex", &StepData::selectIndex)
                                        .Field("watchVideo", &StepData::watchVideo)
                                        .Field("stepName", &StepData::stepName)
                                        .Field("lastTime", &StepData::lastTime);
};

template <>
struct SaveRecord<RoomData> {
    static constexpr auto kFields = SaveFields<RoomData>("RoomData")
                                        .Field("isUnlock", &RoomData::isUnlock)
                                        .Field("steps", &RoomData::steps)
                                        .Field("stepList", &RoomData::stepList);
};

template <>
struct SaveRecord<Level> {
    static constexpr auto kFields =
        SaveFields<Level>("Level").Field("isUnlock", &Level::isUnlock).Field("roomDatas", &Level::roomDatas);
};

template <>
struct SaveRecord<GameProgress> {
    static constexpr auto kFields = SaveFields<GameProgress>("GameProgress")
                                        .Field("currentLevel", &GameProgress::currentLevel)
                                        .Field("currentRoom", &GameProgress::currentRoom)
                                        .Field("selectLevel", &GameProgress::selectLevel)
                                        .Field("selectRoom", &GameProgress::selectRoom)
                                        .Field("levelDatas", &GameProgress::levelDatas);
};

// toolNums is listed with Array, so it is stored as a plain int array. The decoder pads an array
// that is too short after reading this record.
template <>
struct SaveRecord<WalletData> {
    static constexpr auto kFields = SaveFields<WalletData>("WalletData")
                                        .Field("gold", &WalletData::gold)
                                        .Field("diamond", &WalletData::diamond)
                                        .Field("energy", &WalletData::energy)
                                        .Field("gameLevel", &WalletData::gameLevel)
                                        .Array("toolNums", &WalletData::toolNums)
                                        .Field("removeAds", &WalletData::removeAds);
};

// Names need to be unique only within one record: lastTime also occurs in StepData. Case counts
// too, as in NewUserRewardNumber.
template <>
struct SaveRecord<SingleData> {
    static constexpr auto kFields = SaveFields<SingleData>("SingleData")
                                        .Field("storySection", &SingleData::storySection)
                                        .Field("m3gGuide", &SingleData::m3gGuide)
                                        .Field("lastTime", &SingleData::lastTime)
                                        .Field("unlimitOpen", &SingleData::unlimitOpen)
                                        .Field("unlimitTime", &SingleData::unlimitTime)
                                        .Field("unlimitNum", &SingleData::unlimitNum)
                                        .Field("videoNum", &SingleData::videoNum)
                                        .Field("videoDay", &SingleData::videoDay)
                                        .Field("packId", &SingleData::packId)
                                        .Field("packCountTime", &SingleData::packCountTime)
                                        .Field("packTime", &SingleData::packTime)
                                        .Field("winCount", &SingleData::winCount)
                                        .Field("winStreakOpen", &SingleData::winStreakOpen)
                                        .Field("dailyDay", &SingleData::dailyDay)
                                        .Field("dailyNum", &SingleData::dailyNum)
                                        .Field("dailyTotal", &SingleData::dailyTotal)
                                        .Field("passLv", &SingleData::passLv)
                                        .Field("passExp", &SingleData::passExp)
                                        .Field("passPlayCount", &SingleData::passPlayCount)
                                        .Field("buyGoldPass", &SingleData::buyGoldPass)
                                        .Field("passFreeClaimList", &SingleData::passFreeClaimList)
                                        .Field("passGoldClaimList", &SingleData::passGoldClaimList)
                                        .Field("languageId", &SingleData::languageId)
                                        .Field("warnParkBuyCount", &SingleData::warnParkBuyCount)
                                        .Field("luckyParkBuyCount", &SingleData::luckyParkBuyCount)
                                        .Field("isNewUser", &SingleData::isNewUser)
                                        .Field("NewUserRewardNumber", &SingleData::NewUserRewardNumber)
                                        .Field("NewUserOneLogin", &SingleData::NewUserOneLogin);
};

// The root of the tree: encoding starts from this record, and decoding asks for the root object
// under this class name.
template <>
struct SaveRecord<SaveData> {
    static constexpr auto kFields = SaveFields<SaveData>("SaveData")
                                        .Field("walletData", &SaveData::walletData)
                                        .Field("singleData", &SaveData::singleData)
                                        .Field("gameProgress", &SaveData::gameProgress);
};

// Type tests for the codecs' dispatch on a member's type.
template <class M>
struct SaveListOf : std::false_type {};
// Matches std::deque exactly, so a std::vector<int> or an optional deque is not taken for a list
// of records. Item is the element type whose table the codecs look up.
template <class R>
struct SaveListOf<std::deque<R>> : std::true_type {
    using Item = R;
};

template <class M>
struct SaveMapOf : std::false_type {};
// Only text keys match; a dictionary with another key type fails the binary codec's static_assert
// at compile time.
template <class R>
struct SaveMapOf<OrderedDictionary<std::string, R>> : std::true_type {
    using Item = R;
};

template <class M>
struct SaveOptionalListOf : std::false_type {};
// Kept apart from SaveListOf so the codecs can preserve the difference between an unset list and
// an empty one.
template <class R>
struct SaveOptionalListOf<std::optional<std::deque<R>>> : std::true_type {
    using Item = R;
};
