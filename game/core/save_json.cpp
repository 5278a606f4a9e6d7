/*
 * Converts the save record to JSON and back by walking each record type's kFields table, so one
 * member list drives both directions. On the way out, RecordToJson and MemberToJson call each
 * other down the tree of records, lists and maps. On the way in, RecordFromJson and MemberFromJson
 * do the same, carrying a path that grows at each level so an error can name the exact member. Any
 * mismatch throws JsonError, which unwinds the whole descent and is turned into a false result at
 * the entry point.
 */
#include "game/core/save_json.h"

#include <limits>
#include <set>
#include <stdexcept>

#include "game/core/save_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// ---- writing ----

template <class T>
Json RecordToJson(const T& record);

template <class M>
Json MemberToJson(const M& v) {
    if constexpr (SaveRecordType<M>) {
        return RecordToJson(v);
    } else if constexpr (std::is_same_v<M, std::vector<int>>) {
        Json a = Json::array();
        for (int x : v) a.push_back(x);
        return a;
    } else if constexpr (SaveListOf<M>::value) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(RecordToJson(item));
        return a;
    } else if constexpr (SaveOptionalListOf<M>::value) {
        // An unset list is written as null and an empty one as [], so reading can tell the two
        // apart.
        return v ? MemberToJson(*v) : Json(nullptr);
    } else if constexpr (SaveMapOf<M>::value) {
        Json o = Json::object();
        for (const auto& [key, item] : v) o[key] = RecordToJson(item);
        return o;
    } else {
        // Plain values end here: the integers, flags and strings that the nlohmann constructor
        // takes directly.
        return Json(v);
    }
}

template <class T>
Json RecordToJson(const T& record) {
    Json j = Json::object();
    // ordered_json keeps insertion order, so the members come out in the order ForEach visits
    // them.
    SaveRecord<T>::kFields.ForEach([&](const auto& f) { j[f.name] = MemberToJson(record.*f.member); });
    return j;
}

// ---- reading ----

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one JSON object and remembers which names were asked for. It keeps a reference to the
// object, which must outlive it.
class Fields {
public:
    Fields(const Json& j, std::string path) : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) throw JsonError(path_ + ": expected an object");
    }

    const Json& Get(const char* name) {
        seen_.insert(name);
        auto it = j_.find(name);
        if (it == j_.end()) throw JsonError(Path(name) + ": missing");
        return *it;
    }
    std::string Path(const std::string& name) const { return path_ + "." + name; }

    // Every member of the object must have been read.
    void Done() const {
        // Call this only after the last Get: a member not yet asked for is reported as foreign.
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (!seen_.count(it.key())) throw JsonError(Path(it.key()) + ": not a member of this record");
        }
    }

private:
    const Json& j_;
    std::string path_;
    std::set<std::string> seen_;
};

int64_t IntegerFromJson(const Json& v, const std::string& path, int64_t lo, int64_t hi) {
    // This test comes before the conversion to int64_t because a larger unsigned value would wrap:
    // 18446744073709551615 would turn into -1 and pass the range test below. It relies on hi not
    // being negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi))
        throw JsonError(path + ": out of range");
    // A number stored as floating point is refused even when whole, so 2.0 is not accepted for 2.
    if (!v.is_number_integer()) throw JsonError(path + ": expected an integer");
    const int64_t x = v.get<int64_t>();
    if (x < lo || x > hi) throw JsonError(path + ": out of range");
    return x;
}

template <class T>
void RecordFromJson(const Json& j, const std::string& path, T& out);

template <class M>
void MemberFromJson(const Json& v, const std::string& path, M& out) {
    if constexpr (std::is_same_v<M, int>) {
        out = static_cast<int>(
            IntegerFromJson(v, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else if constexpr (std::is_same_v<M, int64_t>) {
        out = IntegerFromJson(v, path, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    } else if constexpr (std::is_same_v<M, bool>) {
        if (!v.is_boolean()) throw JsonError(path + ": expected true or false");
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!v.is_string()) throw JsonError(path + ": expected a string");
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<M, std::vector<int>>) {
        if (!v.is_array()) throw JsonError(path + ": expected an array of integers");
        out.clear();
        // Each element is appended first and then filled in place, and its index joins the path,
        // as in "toolNums[2]".
        for (size_t i = 0; i < v.size(); ++i)
            MemberFromJson(v[i], path + "[" + std::to_string(i) + "]", out.emplace_back());
    } else if constexpr (SaveRecordType<M>) {
        RecordFromJson(v, path, out);
    } else if constexpr (SaveListOf<M>::value) {
        if (!v.is_array()) throw JsonError(path + ": expected an array");
        out.clear();
        for (size_t i = 0; i < v.size(); ++i)
            RecordFromJson(v[i], path + "[" + std::to_string(i) + "]", out.emplace_back());
    } else if constexpr (SaveOptionalListOf<M>::value) {
        out.reset();
        if (v.is_null()) return;
        if (!v.is_array()) throw JsonError(path + ": expected null or an array");
        MemberFromJson(v, path, out.emplace());
    } else {
        // A new kind of member stops the build here instead of being skipped when read.
        static_assert(SaveMapOf<M>::value, "a save member of a type the JSON codec does not know");
        if (!v.is_object()) throw JsonError(path + ": expected an object");
        // Entries are added in the order of the JSON object. The map is not cleared first, unlike
        // the lists above, so it must arrive empty.
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename SaveMapOf<M>::Item item;
            RecordFromJson(it.value(), path + "." + it.key(), item);
            if (!out.TryAdd(it.key(), std::move(item))) {
                throw JsonError(path + ": the step \"" + it.key() + "\" appears twice");
            }
        }
    }
}

template <class T>
void RecordFromJson(const Json& j, const std::string& path, T& out) {
    Fields f(j, path);
    SaveRecord<T>::kFields.ForEach(
        [&](const auto& field) { MemberFromJson(f.Get(field.name), f.Path(field.name), out.*field.member); });
    f.Done();
}

}  // namespace

Json SaveDataToJson(const SaveData& d) {
    return RecordToJson(d);
}

bool SaveDataFromJson(const Json& json, SaveData& out, std::string& error) {
    try {
        // Reading fills a local record that is moved out only on success, so a failure halfway
        // leaves the caller's record untouched. Exceptions other than JsonError pass through to
        // the caller.
        SaveData d;
        RecordFromJson(json, SaveRecord<SaveData>::kFields.ClassName(), d);
        out = std::move(d);
        return true;
    } catch (const JsonError& e) {
        error = e.what();
        return false;
    }
}
