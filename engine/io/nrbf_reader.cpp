/*
 * Parses an NRBF byte stream into a Document, or gives an error text if the stream is malformed.
 * Read runs one Parser, which takes the header and then loops over top-level records until the end
 * record. A class or array reads its values, and a value may itself be an object record, so the
 * readers call each other recursively under a depth limit. Values store object ids, so references
 * may point forward; Finish checks them against the declared types once all objects are
 * registered. Counts from the data are checked against the bytes left or the slot limit before
 * memory is reserved for them.
 */
#include "engine/io/nrbf_reader.h"

#include <cstring>
#include <unordered_map>

#include "engine/base/log.h"

namespace eng::nrbf {
namespace {

// Records that define an object (class, string or array) and may stand at
// the top level or in place of a value.
bool IsObjectRecord(uint8_t rt) {
    // The byte may hold no listed value at all; the default case covers that.
    switch (static_cast<RecordType>(rt)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
}

std::string Hex(uint8_t b) {
    static const char* digits = "0123456789abcdef";
    // The high half comes first, so 31 gives "0x1f".
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Reads one stream from front to back. Run moves the document out at the end, so a parser serves
// for a single run.
class Parser {
public:
    Parser(std::span<const uint8_t> data, const ReadLimits& limits) : data_(data), limits_(limits) {}

    Document Run() {
        ReadHeader();
        for (;;) {
            // Taken before the type byte, so that errors point at the start of the record.
            const size_t start = pos_;
            const uint8_t rt = U8();
            switch (static_cast<RecordType>(rt)) {
                // The graph is checked before the document is handed out. Bytes after the end
                // record are not read.
                case RecordType::MessageEnd: Finish(); return std::move(doc_);
                case RecordType::BinaryLibrary: ReadLibrary(); break;
                default:
                    if (IsObjectRecord(rt)) {
                        // The returned id is not needed here, since the object has already been
                        // registered in the document.
                        ReadObjectRecord(static_cast<RecordType>(rt), start);
                        break;
                    }
                    FailAt(start, "record type " + Hex(rt) + " is not valid at the top level");
            }
        }
    }

private:
    // ---- failure and raw reads ----
    [[noreturn]] void FailAt(size_t offset, const std::string& what) const {
        throw FormatError(what + " (at byte " + std::to_string(offset) + ")");
    }
    [[noreturn]] void Fail(const std::string& what) const { FailAt(pos_, what); }

    // pos_ never passes the size, because each read checks first, so this subtraction cannot wrap.
    size_t Remaining() const { return data_.size() - pos_; }

    void Need(size_t n) const {
        // Compares against what is left instead of adding n to pos_, a sum that could overflow for
        // a large n.
        if (n > Remaining()) {
            Fail("unexpected end of data: " + std::to_string(n) + " more bytes needed, " + std::to_string(Remaining()) +
                 " left");
        }
    }

    uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }

    // Reads n bytes with the lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513. n must be at
    // most 8, or the shift would leave the 64 bits.
    uint64_t Raw(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }

    // Reads a length or count as a signed number and refuses negative ones, so callers can cast
    // the result to size_t. The error points at the number, not after it.
    int32_t Count(const char* what) {
        const size_t at = pos_;
        const int32_t n = I32();
        if (n < 0) FailAt(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
        return n;
    }

    // Reads a string with its length in front, in groups of 7 bits, lowest first; a set top bit
    // means another byte follows. AC 02 gives 44 + (2 << 7) = 300.
    std::string Lps() {
        const size_t at = pos_;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8();
            // Four bytes supply 28 bits, so the fifth may add only 3. The test also refuses a
            // fifth byte with its top bit set, which ends the loop here at the latest.
            if (i == 4 && b > 0x07) FailAt(at, "string length does not fit in 31 bits");
            length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation.
        if (length > Remaining()) {
            FailAt(at, "string of " + std::to_string(length) + " bytes runs past the end of the data");
        }
        std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // Charges n values against one budget for the whole stream. Callers charge before they reserve
    // memory.
    void UseSlots(size_t n) {
        // slots_ never exceeds the limit, so the subtraction cannot wrap, while slots_ + n might.
        if (n > limits_.maxSlots - slots_) {
            Fail("the object graph holds more than " + std::to_string(limits_.maxSlots) + " values");
        }
        slots_ += n;
    }

    PrimitiveType PrimitiveCode() {
        const size_t at = pos_;
        const uint8_t code = U8();
        // The code is checked before the cast, so later switches see only accepted types.
        if (!IsValidPrimitive(code)) FailAt(at, "primitive type " + std::to_string(code) + " is not valid here");
        return static_cast<PrimitiveType>(code);
    }

    // Packs each type into the 64-bit `bits`: signed types are sign-extended and unsigned ones
    // zero-extended, so byte FF is -1 as SByte and 255 as Byte.
    Value ReadPrimitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = t;
        switch (t) {
            // Any nonzero byte becomes 1, so equal Booleans have equal bits.
            case PrimitiveType::Boolean: v.bits = U8() != 0 ? 1 : 0; break;
            case PrimitiveType::Byte: v.bits = U8(); break;
            case PrimitiveType::SByte: v.bits = static_cast<int8_t>(U8()); break;
            case PrimitiveType::Int16: v.bits = static_cast<int16_t>(Raw(2)); break;
            case PrimitiveType::UInt16: v.bits = static_cast<uint16_t>(Raw(2)); break;
            case PrimitiveType::Int32: v.bits = static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); break;
            case PrimitiveType::UInt32:
            // A Single keeps its raw bit pattern in the low 32 bits; it is not converted to a
            // number here. Double does the same with all 64.
            case PrimitiveType::Single: v.bits = static_cast<int64_t>(Raw(4)); break;
            case PrimitiveType::Int64:
            case PrimitiveType::UInt64:
            case PrimitiveType::Double:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: v.bits = static_cast<int64_t>(Raw(8)); break;
            case PrimitiveType::Char: v.bits = ReadUtf8Char(); break;
            case PrimitiveType::Decimal:
                // A Decimal arrives as text and does not fit in 64 bits, so the text goes into a
                // side list and `bits` holds its index, 0 for the first.
                doc_.decimals.push_back(Lps());
                v.bits = static_cast<int64_t>(doc_.decimals.size() - 1);
                break;
            case PrimitiveType::None: Fail("missing primitive type");
        }
        return v;
    }

    // Decodes one UTF-8 sequence into its code point. E2 82 AC starts with 2, becomes 2 * 64 + 2 =
    // 130, then 130 * 64 + 44 = 8364, which is U+20AC.
    int64_t ReadUtf8Char() {
        const size_t at = pos_;
        const uint8_t lead = U8();
        int extra = 0;
        uint32_t cp = 0;
        // Plain ASCII is a single byte and is its own code point.
        if (lead < 0x80) return lead;
        if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            cp = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            cp = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            cp = lead & 0x07;
        } else
            FailAt(at, "invalid UTF-8 in a Char value");
        for (int i = 0; i < extra; ++i) {
            const uint8_t b = U8();
            // A following byte must have the form 10xxxxxx. The error points at the lead byte,
            // where the value starts.
            if ((b & 0xc0) != 0x80) FailAt(at, "invalid UTF-8 in a Char value");
            cp = (cp << 6) | (b & 0x3f);
        }
        return cp;
    }

    // ---- records ----
    void ReadHeader() {
        // Gives an empty input its own message instead of "unexpected end of data".
        if (data_.empty()) Fail("the data is empty");
        const uint8_t rt = U8();
        if (rt != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            FailAt(0, "not an NRBF stream: the first record is " + Hex(rt) + ", not the stream header");
        }
        // Only stored here, as the root object comes later in the stream; Finish checks that it
        // arrived.
        doc_.rootId = I32();
        // Must still be read to move on to the version numbers.
        I32();  // header id: not used
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    void ReadLibrary() {
        const size_t at = pos_;
        const int32_t id = I32();
        std::string name = Lps();
        // emplace leaves an existing entry alone and reports false, so a second definition is an
        // error and never replaces the first.
        if (!libraries_.emplace(id, std::move(name)).second) {
            FailAt(at, "library id " + std::to_string(id) + " is defined twice");
        }
    }

    // A library must be defined earlier in the stream than the class that names it. `at` is the
    // offset of the id, for the message.
    const std::string& LibraryName(int32_t id, size_t at) const {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) FailAt(at, "library id " + std::to_string(id) + " is not defined");
        return it->second;
    }

    // Reserves the id of an object whose contents are still to be read; Register must follow when
    // they are complete. Negative ids are accepted, and only 0 is refused.
    int32_t NewObjectId() {
        const size_t at = pos_;
        const int32_t id = I32();
        if (id == 0) FailAt(at, "object id 0 is not valid");
        // An outer object is not in the document while its members are read, so the pending ids
        // are checked too. Otherwise a nested object could take its parent's id.
        if (doc_.objects.count(id) != 0 || pending_.count(id) != 0) {
            FailAt(at, "object id " + std::to_string(id) + " is used twice");
        }
        pending_[id] = true;
        return id;
    }

    void Register(int32_t id, Object o) {
        // The id moves from pending to the document, so it stays taken throughout.
        pending_.erase(id);
        doc_.objects.emplace(id, std::move(o));
    }

    // Reads the extra data that follows a type code. Only the primitive, primitive array and two
    // class types have any; the others consume no bytes.
    TypeSpec ReadTypeInfo(BinaryType bt) {
        TypeSpec spec;
        spec.type = bt;
        switch (bt) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: spec.primitive = PrimitiveCode(); break;
            case BinaryType::SystemClass: spec.className = Lps(); break;
            case BinaryType::Class: {
                spec.className = Lps();
                const size_t at = pos_;
                spec.library = LibraryName(I32(), at);
                break;
            }
            default: break;
        }
        return spec;
    }

    BinaryType ReadBinaryType() {
        const size_t at = pos_;
        const uint8_t b = U8();
        // Checked before the cast, so only codes 0 to 7 become a BinaryType.
        if (b > 7) FailAt(at, "binary type " + std::to_string(b) + " is not valid");
        return static_cast<BinaryType>(b);
    }

    int32_t ReadObjectRecord(RecordType rt, size_t start) {
        // Nested records recurse through ReadValueRecord back to here, so this limit bounds the
        // use of the call stack. The count is not restored on a throw, which ends the parse
        // anyway.
        if (++depth_ > limits_.maxDepth)
            FailAt(start, "records are nested more than " + std::to_string(limits_.maxDepth) + " deep");
        int32_t id = 0;
        switch (rt) {
            case RecordType::ClassWithId: id = ReadClassWithId(); break;
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: id = ReadClass(rt); break;
            case RecordType::BinaryObjectString: {
                id = NewObjectId();
                // The id precedes the text in the stream, so it is read in a statement of its own
                // first.
                Register(id, Object::MakeString(Lps()));
                break;
            }
            case RecordType::ArraySinglePrimitive: id = ReadArraySinglePrimitive(); break;
            // The record carries no element type, so the items are declared as plain objects and
            // Finish lets any value stand in them.
            case RecordType::ArraySingleObject: id = ReadArraySingle(TypeSpec{BinaryType::Object, {}, {}, {}}); break;
            case RecordType::ArraySingleString: id = ReadArraySingle(TypeSpec::String()); break;
            case RecordType::BinaryArray: id = ReadBinaryArray(); break;
            default: FailAt(start, "record type " + Hex(static_cast<uint8_t>(rt)) + " is not an object");
        }
        --depth_;
        return id;
    }

    // Reads a class record that brings its own description, strictly in stream order: id, name,
    // member count, member names, types if present, library id if not a system class, then the
    // values.
    int32_t ReadClass(RecordType rt) {
        const bool withTypes =
            rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::ClassWithMembersAndTypes;
        const bool system =
            rt == RecordType::SystemClassWithMembersAndTypes || rt == RecordType::SystemClassWithMembers;
        const int32_t id = NewObjectId();
        auto info = std::make_shared<ClassInfo>();
        info->name = Lps();
        // The sign of the object id is what marks a value type here.
        info->valueType = id < 0;
        const int32_t count = Count("member count");
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be met. Testing this first keeps the resize below small.
        if (static_cast<size_t>(count) > Remaining())
            Fail("member count " + std::to_string(count) + " runs past the end of the data");
        info->members.resize(static_cast<size_t>(count));
        for (auto& m : info->members) m.name = Lps();
        if (withTypes) {
            // All type codes come before all of their extra data, so two passes are needed. The
            // first parks the code in the spec and the second replaces the spec with a full one.
            for (auto& m : info->members) m.type.type = ReadBinaryType();
            for (auto& m : info->members) m.type = ReadTypeInfo(m.type.type);
        }
        if (!system) {
            const size_t at = pos_;
            info->library = LibraryName(I32(), at);
        }
        // Stored before the values are read, because a member may hold another object of the same
        // class that names this id as its description.
        metadata_[id] = info;
        return ReadClassValues(id, info);
    }

    // Reads an object that reuses the description of an earlier one, so the stream holds just two
    // ids and the values.
    int32_t ReadClassWithId() {
        const int32_t id = NewObjectId();
        const size_t at = pos_;
        const int32_t metadataId = I32();
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) FailAt(at, "class metadata " + std::to_string(metadataId) + " has not been read");
        std::shared_ptr<const ClassInfo> info = it->second;
        // This object's id now leads to the same shared description, so a later record may name
        // either id.
        metadata_[id] = info;
        return ReadClassValues(id, info);
    }

    // Reads one value per member, in order, which keeps values and members parallel for Finish and
    // ClassView. The object is registered only when complete; members may refer back to it, since
    // a reference is just an id.
    int32_t ReadClassValues(int32_t id, const std::shared_ptr<const ClassInfo>& info) {
        UseSlots(info->members.size());
        std::vector<Value> values;
        values.reserve(info->members.size());
        for (const auto& m : info->members) {
            // Primitive members stand bare in the stream, without a record type byte in front.
            if (m.type.type == BinaryType::Primitive) {
                values.push_back(ReadPrimitive(m.type.primitive));
            } else {
                int64_t nulls = 1;
                values.push_back(ReadValueRecord(false, &nulls));
            }
        }
        Register(id, Object::MakeClass(info, std::move(values)));
        return id;
    }

    // A record that stands for one value (a member or an array item). Null
    // runs are allowed only inside arrays; *nulls receives the run length.
    Value ReadValueRecord(bool inArray, int64_t* nulls) {
        for (;;) {
            const size_t start = pos_;
            const uint8_t rt = U8();
            switch (static_cast<RecordType>(rt)) {
                // A library may be defined just before the object that needs it. It is no value
                // itself, so the loop goes on to the next record.
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: *nulls = 1; return Value::Null();
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!inArray) FailAt(start, "a run of nulls outside an array");
                    // The short form has a one-byte count, up to 255; the long form has a 32-bit
                    // one.
                    const int64_t n = rt == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)
                        ? static_cast<int64_t>(U8())
                        : static_cast<int64_t>(Count("null count"));
                    // Each run must fill at least one array item.
                    if (n < 1) FailAt(start, "a run of zero nulls");
                    *nulls = n;
                    return Value::Null();
                }
                case RecordType::MemberReference: {
                    // The target may not have been read yet, so its existence is left to Finish.
                    const int32_t ref = I32();
                    if (ref == 0) FailAt(start, "reference to object id 0");
                    return Value::Ref(ref);
                }
                // A primitive with its own type byte, as needed where the declared type does not
                // fix one.
                case RecordType::MemberPrimitiveTyped: return ReadPrimitive(PrimitiveCode());
                default:
                    // An object written in place is registered like any other and leaves only a
                    // reference in the slot.
                    if (IsObjectRecord(rt)) return Value::Ref(ReadObjectRecord(static_cast<RecordType>(rt), start));
                    FailAt(start, "record type " + Hex(rt) + " is not valid as a value");
            }
        }
    }

    std::vector<Value> ReadPrimitiveItems(PrimitiveType p, int32_t length) {
        const int size = PrimitiveSize(p);
        // The least number of bytes the items can take; types without a fixed size count as one
        // byte each. 1000 Int32 items need 4000 bytes, so a false length fails before anything is
        // reserved.
        const size_t minBytes = static_cast<size_t>(length) * static_cast<size_t>(size > 0 ? size : 1);
        if (minBytes > Remaining()) Fail("array of " + std::to_string(length) + " items runs past the end of the data");
        UseSlots(static_cast<size_t>(length));
        std::vector<Value> items;
        items.reserve(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i) items.push_back(ReadPrimitive(p));
        return items;
    }

    std::vector<Value> ReadRecordItems(int32_t length) {
        // A few bytes can stand for many nulls, so the length cannot be judged by the bytes left;
        // the slot limit bounds it instead.
        UseSlots(static_cast<size_t>(length));
        std::vector<Value> items;
        // The length is still unproven, so the reservation is capped by the bytes left. A longer
        // array made of null runs grows as it is filled.
        items.reserve(std::min(static_cast<size_t>(length), Remaining()));
        while (items.size() < static_cast<size_t>(length)) {
            const size_t at = pos_;
            int64_t nulls = 1;
            Value v = ReadValueRecord(true, &nulls);
            const size_t left = static_cast<size_t>(length) - items.size();
            // With 5 items declared and 3 read, 2 are left, so a run of 3 is refused. Without this
            // the array would end up longer than declared.
            if (static_cast<uint64_t>(nulls) > left) {
                FailAt(
                    at,
                    "a run of " + std::to_string(nulls) + " nulls where " + std::to_string(left) + " items are left");
            }
            if (v.IsNull()) {
                // One record may add several items, which is why the loop counts items and not
                // records.
                items.insert(items.end(), static_cast<size_t>(nulls), Value::Null());
            } else {
                items.push_back(v);
            }
        }
        return items;
    }

    int32_t ReadArraySinglePrimitive() {
        const int32_t id = NewObjectId();
        const int32_t length = Count("array length");
        const PrimitiveType p = PrimitiveCode();
        // The items are stored bare, without record bytes. The id stays pending until they are all
        // read.
        Register(id, Object::MakePrimitiveArray(p, ReadPrimitiveItems(p, length)));
        return id;
    }

    int32_t ReadArraySingle(TypeSpec element) {
        const int32_t id = NewObjectId();
        const int32_t length = Count("array length");
        Register(id, Object::MakeArray(std::move(element), ReadRecordItems(length)));
        return id;
    }

    int32_t ReadBinaryArray() {
        const int32_t id = NewObjectId();
        const size_t kindAt = pos_;
        const uint8_t kind = U8();
        if (kind > 5) FailAt(kindAt, "array kind " + std::to_string(kind) + " is not valid");
        const size_t rankAt = pos_;
        const int32_t rank = I32();
        // Only one length and one lower bound are read below, which fits a single dimension.
        if (rank != 1) FailAt(rankAt, "arrays of rank " + std::to_string(rank) + " are not supported");
        const int32_t length = Count("array length");
        int32_t lowerBound = 0;
        // Kinds 3 to 5 have a lower bound after the length. For the others nothing is read and it
        // stays 0.
        if (kind >= 3) lowerBound = I32();
        const TypeSpec element = ReadTypeInfo(ReadBinaryType());
        Object o;
        // Primitive items stand bare in the stream; for all other element types each item is a
        // record or part of a null run.
        if (element.type == BinaryType::Primitive) {
            o = Object::MakePrimitiveArray(element.primitive, ReadPrimitiveItems(element.primitive, length));
        } else {
            o = Object::MakeArray(element, ReadRecordItems(length));
        }
        // Set before Register moves the object into the document.
        o.lowerBound = lowerBound;
        Register(id, std::move(o));
        return id;
    }

    // ---- whole-graph checks ----
    void Finish() {
        // Runs only after the end record, when forward references can be resolved.
        if (doc_.Find(doc_.rootId) == nullptr) {
            throw FormatError("the root object " + std::to_string(doc_.rootId) + " is not in the data");
        }
        for (const auto& entry : doc_.objects) {
            const int32_t id = entry.first;
            const Object& o = entry.second;
            // Strings hold no values to check, and the items of a primitive array were read with
            // the array's own type, so only class objects and record arrays are visited.
            if (o.kind == Object::Kind::Class) {
                for (size_t i = 0; i < o.values.size(); ++i) {
                    // The text is built by a callback that runs only on failure, so a large graph
                    // does not pay for a message per value.
                    Check(o.values[i], o.cls->members[i].type, [&] {
                        return "member " + EscapeForLog(o.cls->name) + "." + EscapeForLog(o.cls->members[i].name) +
                            " of object " + std::to_string(id);
                    });
                }
            } else if (o.kind == Object::Kind::Array) {
                for (size_t i = 0; i < o.values.size(); ++i) {
                    Check(o.values[i], o.element,
                          [&] { return "item " + std::to_string(i) + " of array " + std::to_string(id); });
                }
            }
        }
    }

    // Checks one value against its declared type, in the order primitive, null, reference. Each
    // test relies on the earlier ones: RefId is reached only for a value that is neither primitive
    // nor null.
    template <class Where>
    void Check(const Value& v, const TypeSpec& type, Where where) const {
        if (v.kind == Value::Kind::Primitive) {
            // A primitive fits a slot of exactly its type, or an Object slot, which can hold
            // anything.
            if (type.type == BinaryType::Object ||
                (type.type == BinaryType::Primitive && type.primitive == v.primitive))
                return;
            throw FormatError(where() + " holds a " + PrimitiveName(v.primitive) + " where its type says otherwise");
        }
        // Only null or a reference is left at this point, and neither fits a primitive slot.
        if (type.type == BinaryType::Primitive) throw FormatError(where() + " must be a primitive value");
        if (v.kind == Value::Kind::Null) return;
        const Object* target = doc_.Find(v.RefId());
        if (!target)
            throw FormatError(where() + " refers to object " + std::to_string(v.RefId()) +
                              ", which is not in the data");
        bool ok = true;
        switch (type.type) {
            case BinaryType::String: ok = target->kind == Object::Kind::String; break;
            case BinaryType::PrimitiveArray:
                ok = target->kind == Object::Kind::PrimitiveArray && target->element.primitive == type.primitive;
                break;
            case BinaryType::StringArray:
                ok = target->kind == Object::Kind::Array && target->element.type == BinaryType::String;
                break;
            case BinaryType::ObjectArray:
                ok = target->kind == Object::Kind::Array && target->element.type == BinaryType::Object;
                break;
            case BinaryType::SystemClass:
            // Only a string is ruled out. Class names are not compared here, and arrays must pass
            // because a field such as a list's _items is declared as a class named with "[]".
            // ClassView checks names later.
            case BinaryType::Class: ok = target->kind != Object::Kind::String; break;
            default: break;
        }
        if (!ok) throw FormatError(where() + " refers to object " + std::to_string(v.RefId()) + " of the wrong kind");
    }

    std::span<const uint8_t> data_;
    ReadLimits limits_;
    // The next byte to read; never beyond the size of the data.
    size_t pos_ = 0;
    size_t depth_ = 0;
    // Values charged so far by UseSlots, over all objects together.
    size_t slots_ = 0;
    Document doc_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Class descriptions by the id of each object that uses them, not only the one that brought
    // the description.
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
    // Ids of objects begun but not yet registered. Only the presence of the key matters.
    std::unordered_map<int32_t, bool> pending_;
};

}  // namespace

// Turns parse failures into a result: on success `document` is filled, on a caught failure `error`
// is.
ReadResult Read(std::span<const uint8_t> data, const ReadLimits& limits) {
    ReadResult result;
    try {
        Parser parser(data, limits);
        // Run throws before the assignment takes place, so a half-read graph never reaches the
        // caller.
        result.document = parser.Run();
    } catch (const FormatError& e) {
        result.error = e.what();
    } catch (const std::bad_alloc&) {
        // A graph within the limits can still be too big for the memory at hand, so this is
        // reported like a format error.
        result.error = "out of memory while reading the object graph";
    }
    return result;
}

}  // namespace eng::nrbf
