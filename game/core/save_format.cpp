/*
 * Converts SaveData to and from the binary record format by walking the field tables. Encoding
 * builds an object graph in a Document, one object per record, and serializes it. Decoding first
 * parses the bytes into such a graph and then copies it into a fresh SaveData, charging a budget
 * before each list, map or text is copied. The two directions and the class descriptions choose by
 * member type in separate `if constexpr` chains, so a new member type needs a branch in
 * MemberType, Encoder::Member and Decoder::Member.
 */
#include "game/core/save_format.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "engine/base/log.h"
#include "engine/io/nrbf_dotnet.h"
#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"
#include "game/core/save_fields.h"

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

// Names a record class as the element type of a list or map; the record's own members are
// described by ClassOf.
template <class R>
TypeRef RecordRef() {
    return TypeRef::User(SaveRecord<R>::kFields.ClassName(), kSaveLibrary);
}

// ---- the class records, from the field tables ----

template <class T, class M>
TypeSpec MemberType(const SaveField<T, M>& field) {
    if constexpr (std::is_same_v<M, int>) {
        return TypeSpec::Primitive(PrimitiveType::Int32);
    } else if constexpr (std::is_same_v<M, int64_t>) {
        return TypeSpec::Primitive(PrimitiveType::Int64);
    } else if constexpr (std::is_same_v<M, bool>) {
        return TypeSpec::Primitive(PrimitiveType::Boolean);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return TypeSpec::String();
    } else if constexpr (std::is_same_v<M, std::vector<int>>) {
        // The shape is an ordinary value, not part of the type, hence a run-time choice inside the
        // compile-time branch.
        return field.shape == SaveShape::Array ? TypeSpec::PrimitiveArray(PrimitiveType::Int32)
                                               : eng::nrbf::Int32ListType();
    } else if constexpr (SaveRecordType<M>) {
        return TypeSpec::Class(SaveRecord<M>::kFields.ClassName(), kSaveLibrary);
    } else if constexpr (SaveListOf<M>::value) {
        return eng::nrbf::ClassListType(RecordRef<typename SaveListOf<M>::Item>());
    } else if constexpr (SaveOptionalListOf<M>::value) {
        return eng::nrbf::ClassListType(RecordRef<typename SaveOptionalListOf<M>::Item>());
    } else {
        // Stops the build when a table lists a member of an unsupported type.
        static_assert(SaveMapOf<M>::value, "a save member of a type the codec does not know");
        return eng::nrbf::StringDictionaryType(RecordRef<typename SaveMapOf<M>::Item>());
    }
}

template <class T>
const std::shared_ptr<const ClassInfo>& ClassOf() {
    // Built on first use and then shared by every object of class T, so a list of 100 records
    // refers to one description.
    static const std::shared_ptr<const ClassInfo> info = [] {
        std::vector<eng::nrbf::MemberInfo> members;
        // Members are gathered in ForEach order, the same order in which Encoder::Record gathers
        // values; the two are matched by position.
        SaveRecord<T>::kFields.ForEach([&](const auto& f) { members.push_back({f.name, MemberType(f)}); });
        return std::make_shared<const ClassInfo>(
            ClassInfo{SaveRecord<T>::kFields.ClassName(), kSaveLibrary, std::move(members), false});
    }();
    return info;
}

// ---- writing ----

class Encoder {
public:
    Encoder() : b_(doc_) {}

    std::vector<uint8_t> Run(const SaveData& d) {
        // Record adds nested objects before the object that holds them, so the root is added last
        // and its id is known only now.
        doc_.rootId = Record(d).RefId();
        return eng::nrbf::Write(doc_);
    }

private:
    // Members are encoded first, which may add further objects to the document; only then is this
    // record added, and the reference to it returned.
    template <class T>
    Value Record(const T& record) {
        std::vector<Value> values;
        SaveRecord<T>::kFields.ForEach([&](const auto& f) { values.push_back(Member(f, record.*f.member)); });
        return Value::Ref(doc_.Add(Object::MakeClass(ClassOf<T>(), std::move(values))));
    }

    template <class T, class M>
    Value Member(const SaveField<T, M>& field, const M& v) {
        if constexpr (std::is_same_v<M, int>) {
            return Value::Int32(v);
        } else if constexpr (std::is_same_v<M, int64_t>) {
            return Value::Int64(v);
        } else if constexpr (std::is_same_v<M, bool>) {
            return Value::Boolean(v);
        } else if constexpr (std::is_same_v<M, std::string>) {
            return b_.String(v);
        } else if constexpr (std::is_same_v<M, std::vector<int>>) {
            return field.shape == SaveShape::Array ? b_.Int32Array(v) : b_.Int32List(v);
        } else if constexpr (SaveRecordType<M>) {
            return Record(v);
        } else if constexpr (SaveListOf<M>::value) {
            return List(v);
        } else if constexpr (SaveOptionalListOf<M>::value) {
            // An unset list is written as null and an empty one as a list of no items, so the
            // difference survives a round trip.
            return v ? List(*v) : Value::Null();
        } else {
            using R = typename SaveMapOf<M>::Item;
            std::vector<std::pair<std::string, Value>> pairs;
            pairs.reserve(v.size());
            // The dictionary iterates in insertion order, so the pairs are handed over in that
            // order too.
            for (const auto& [key, item] : v) pairs.emplace_back(key, Record(item));
            return b_.StringDictionary(RecordRef<R>(), pairs);
        }
    }

    template <class R>
    Value List(const std::deque<R>& items) {
        std::vector<Value> refs;
        refs.reserve(items.size());
        for (const R& item : items) refs.push_back(Record(item));
        return b_.ClassList(RecordRef<R>(), refs);
    }

    // Must be declared before b_, which is constructed from it.
    Document doc_;
    GraphBuilder b_;
};

// ---- reading ----

// What decoding may build, in records and in bytes. A graph can reference
// one object from many places, so a few bytes of references could otherwise
// make millions of records, or copy one long text thousands of times.
struct DecodeBudget {
    // What is still left of each allowance; Spend lowers both.
    size_t records = 0;
    size_t bytes = 0;
    // The starting value of `bytes`, kept for the error message.
    size_t bytesLimit = 0;
};

DecodeBudget BudgetFor(const Document& doc, size_t fileBytes) {
    // Records and list items mapped may not outnumber the values the graph holds.
    DecodeBudget b;
    // A fixed allowance plus one for each value in the graph: objects with 5, 4 and 3 values allow
    // 64 + 12 = 76 records.
    b.records = 64;
    for (const auto& entry : doc.objects) b.records += entry.second.values.size();
    // Grows with the file up to a fixed ceiling. A file under 1024 bytes counts as 1024, so a tiny
    // save still gets a workable allowance.
    b.bytesLimit = std::min(kMaxDecodedSaveBytes, std::max<size_t>(fileBytes, 1024) * kDecodedBytesPerFileByte);
    b.bytes = b.bytesLimit;
    return b;
}

// Works for one document: the budget is a copy that is used up, while warnings go straight into
// the caller's list as they arise.
class Decoder {
public:
    Decoder(std::vector<std::string>& warnings, DecodeBudget budget) : warnings_(warnings), budget_(budget) {}

    std::unique_ptr<SaveData> Run(const Document& doc) {
        const ClassView root = ClassView::Root(doc, SaveRecord<SaveData>::kFields.ClassName());
        auto d = std::make_unique<SaveData>();
        Record(root, *d);
        return d;
    }

private:
    // Called before the memory is taken. Both checks precede the subtractions because the counters
    // are unsigned and would wrap round to huge values; this relies on Fail throwing and not
    // returning.
    void Spend(const ClassView& v, size_t records, size_t bytes) {
        if (records > budget_.records) v.Fail("", "the same records are referenced too many times");
        if (bytes > budget_.bytes) {
            v.Fail("",
                   "the record would take more than " + std::to_string(budget_.bytesLimit) +
                       " bytes of memory (the same text or records referenced too many times)");
        }
        budget_.records -= records;
        budget_.bytes -= bytes;
    }

    // A member absent from the file is not an error; the caller keeps the default and a warning
    // records it.
    bool Present(const ClassView& v, const char* member) {
        if (v.Has(member)) return true;
        warnings_.push_back(v.Path() + "." + member + " is missing; using its default");
        return false;
    }

    template <class T>
    void Record(const ClassView& v, T& out) {
        SaveRecord<T>::kFields.ForEach([&](const auto& f) { Member(v, f, out.*f.member); });
        // Comes after all members are read, since it corrects the finished record.
        Repair(v, out);
    }

    // The general case does nothing. For WalletData, overload resolution prefers the plain
    // function below to this template.
    template <class T>
    void Repair(const ClassView&, T&) {}
    void Repair(const ClassView& v, WalletData& w) {
        // Other code may then index every tool up to kToolCount. A longer array is kept whole. The
        // warning comes before the resize because it reports the size found.
        if (w.toolNums.size() < WalletData::kToolCount) {
            warnings_.push_back(v.Path() + ".toolNums holds " + std::to_string(w.toolNums.size()) +
                                " counts; the missing ones read as 0");
            w.toolNums.resize(WalletData::kToolCount, 0);
        }
    }

    template <class T, class M>
    void Member(const ClassView& v, const SaveField<T, M>& field, M& out) {
        const char* m = field.name;
        if constexpr (SaveOptionalListOf<M>::value) {
            // Normally unset: a missing or null list reads as unset, with no warning.
            out.reset();
            // Null is tested here so that List, which warns about a null list, is not reached for
            // one.
            if (v.Has(m) && v.ClassList(m, SaveRecord<typename SaveOptionalListOf<M>::Item>::kFields.ClassName())) {
                out.emplace();
                List(v, m, *out);
            }
        } else if constexpr (SaveRecordType<M>) {
            auto c = v.Class(m, SaveRecord<M>::kFields.ClassName());
            // Unlike a null list, a null nested record has no fallback and ends the whole
            // decoding.
            if (!c) v.Fail(m, "is null");
            Record(*c, out);
        } else if constexpr (SaveListOf<M>::value) {
            // Cleared even when the member is missing, so a list never keeps items it held by
            // default.
            out.clear();
            if (Present(v, m)) List(v, m, out);
        } else {
            // A missing member leaves `out` with the value its record was constructed with.
            if (!Present(v, m)) return;
            if constexpr (std::is_same_v<M, int>) {
                out = v.Int32(m);
            } else if constexpr (std::is_same_v<M, int64_t>) {
                out = v.Int64(m);
            } else if constexpr (std::is_same_v<M, bool>) {
                out = v.Bool(m);
            } else if constexpr (std::is_same_v<M, std::string>) {
                const std::optional<std::string_view> text = v.StringView(m);
                const size_t size = text ? text->size() : 0;
                // The view has copied nothing yet, so the text is charged before assign takes
                // memory. A null text counts as 0 bytes and reads as empty, without a warning.
                Spend(v, 0, size);
                out.assign(text ? *text : std::string_view());
            } else if constexpr (std::is_same_v<M, std::vector<int>>) {
                IntList(v, field, out);
            } else {
                Map(v, m, out);
            }
        }
    }

    template <class T>
    void IntList(const ClassView& v, const SaveField<T, std::vector<int>>& field, std::vector<int>& out) {
        const char* m = field.name;
        auto items = field.shape == SaveShape::Array ? v.Int32Array(m) : v.Int32List(m);
        if (!items) {
            out.clear();
            // A null array is not reported here; for toolNums, Repair then warns about the missing
            // counts.
            if (field.shape != SaveShape::Array) warnings_.push_back(v.Path() + "." + m + " is null; read as empty");
            return;
        }
        // List items count as records, array items only as bytes. With a 4-byte int, a list of 10
        // costs 10 records and 40 bytes, an array of 10 only the 40 bytes.
        Spend(v, field.shape == SaveShape::Array ? 0 : items->size(), items->size() * sizeof(int));
        out.assign(items->begin(), items->end());
    }

    template <class R>
    void List(const ClassView& v, const char* member, std::deque<R>& out) {
        auto items = v.ClassList(member, SaveRecord<R>::kFields.ClassName());
        if (!items) {
            warnings_.push_back(v.Path() + "." + member + " is null; read as empty");
            return;
        }
        // The whole list is charged before its first item is built. sizeof(R) covers only the
        // record itself; its texts and inner lists are charged when they are read.
        Spend(v, items->size(), items->size() * sizeof(R));
        for (size_t i = 0; i < items->size(); ++i) {
            if (!(*items)[i]) v.Fail(std::string(member) + "[" + std::to_string(i) + "]", "is null");
            // Decodes into the new element in place, so no finished record is copied.
            Record(*(*items)[i], out.emplace_back());
        }
    }

    template <class R>
    void Map(const ClassView& v, const char* member, OrderedDictionary<std::string, R>& out) {
        auto entries = v.StringDictionary(member, SaveRecord<R>::kFields.ClassName());
        if (!entries) {
            warnings_.push_back(v.Path() + "." + member + " is null; read as empty");
            return;
        }
        size_t bytes = 0;
        // Each entry costs its pair plus the characters of its key; what the record holds is
        // charged later by Record.
        for (const auto& entry : *entries) bytes += sizeof(std::pair<std::string, R>) + entry.first.size();
        Spend(v, entries->size(), bytes);
        for (const auto& [key, item] : *entries) {
            if (!item) v.Fail(member, "the step \"" + eng::EscapeForLog(key) + "\" is null");
            // operator[] adds a default record under the key and Record fills it, so the entries
            // keep the order of the file.
            Record(*item, out[key]);
        }
    }

    std::vector<std::string>& warnings_;
    DecodeBudget budget_;
};

}  // namespace

std::vector<uint8_t> EncodeSaveData(const SaveData& data) {
    return Encoder().Run(data);
}

// Failure shows as empty `data` with `error` set and no warnings. On success the warnings may
// still list members that fell back to defaults.
SaveDecodeResult DecodeSaveData(std::span<const uint8_t> bytes) {
    SaveDecodeResult result;
    try {
        eng::nrbf::ReadResult read = eng::nrbf::Read(bytes);
        // Bytes that do not parse are reported through the result; faults found while mapping the
        // graph arrive as FormatError below.
        if (!read.document) {
            result.error = read.error;
            return result;
        }
        result.data = Decoder(result.warnings, BudgetFor(*read.document, bytes.size())).Run(*read.document);
    } catch (const eng::nrbf::FormatError& e) {
        result.data.reset();
        result.error = e.what();
        // The decoder may have added warnings before it failed; they describe a record the caller
        // will not get.
        result.warnings.clear();
    } catch (const std::bad_alloc&) {
        result.data.reset();
        result.error = "out of memory while decoding the record";
        result.warnings.clear();
    }
    return result;
}
