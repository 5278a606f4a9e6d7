/*
 * Turns a Document into bytes by appending to a single buffer that is never patched afterwards.
 * Run writes the header and then drains a queue of document ids. Writing one object can append
 * further ids to that queue, while strings and structs are written on the spot through recursion.
 * Two number spaces are in play: document ids, used to look objects up, and wire ids, which IdFor
 * and LibraryId draw from a shared counter. Because that counter moves with nearly every
 * reference, the order of the calls decides the numbers in the output.
 */
#include "engine/io/nrbf_writer.h"

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace eng::nrbf {
namespace {

// Holds the state of a single write. The document is kept by reference and class layouts by
// pointer into it, so it must outlive the emitter and stay unchanged meanwhile.
class Emitter {
public:
    explicit Emitter(const Document& doc) : doc_(doc) {}

    // Good for one call per Emitter: it moves the buffer out and leaves the counter and id maps
    // advanced.
    std::vector<uint8_t> Run() {
        if (!doc_.Find(doc_.rootId))
            throw FormatError("the root object " + std::to_string(doc_.rootId) + " is missing");
        bool isNew = false;
        // Drawn before anything else, so the root gets wire id 1. This also enters it in wireIds_,
        // so a reference back to the root is not queued a second time.
        const int32_t rootWire = IdFor(doc_.rootId, false, &isNew);
        U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootWire);
        // After the root id come the header id, then the major and minor format version.
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(doc_.rootId);
        while (!queue_.empty()) {
            const int32_t docId = queue_.front();
            queue_.pop_front();
            // The at() lookup finds its entry because ids are queued only after IdFor has stored
            // them in wireIds_.
            WriteObject(*doc_.Find(docId), wireIds_.at(docId));
        }
        U8(static_cast<uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    // ---- ids, as the .NET writer draws them ----
    int32_t IdFor(int32_t docId, bool valueType, bool* isNew) {
        // Naming the same object twice in a row reuses its id without touching the counter. Any
        // other repeat still uses up a number. With the counter at 5, the references A, A, B, A
        // yield 5, 5, 6, 5, and the last one discards 7, so the next new object gets 8.
        if (!valueType && previous_ && *previous_ == docId) {
            *isNew = false;
            return previousWire_;
        }
        int32_t id = 0;
        if (valueType) {
            // Struct ids are negative and not stored in wireIds_, so a struct referenced twice is
            // written twice, each time under its own id.
            id = -(counter_++);
            *isNew = true;
        } else {
            const int32_t candidate = counter_++;
            // emplace leaves an existing entry alone, so a known object keeps its first id and the
            // candidate is dropped.
            auto [it, inserted] = wireIds_.emplace(docId, candidate);
            *isNew = inserted;
            id = it->second;
        }
        previous_ = docId;
        previousWire_ = id;
        return id;
    }

    // Looking up a new library also writes its record to the stream, so the first call for a name
    // must come between records. An empty name means no library and gives 0.
    int32_t LibraryId(const std::string& library) {
        if (library.empty()) return 0;
        auto it = libraries_.find(library);
        if (it != libraries_.end()) return it->second;
        const int32_t id = counter_++;
        // A library draw ends the run of repeats: the next reference to the same object takes a
        // number from the counter again.
        previous_.reset();
        libraries_.emplace(library, id);
        U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        I32(id);
        Lps(library);
        return id;
    }

    // ---- bytes ----
    void U8(uint8_t b) { out_.push_back(b); }
    // Writes the low n bytes of v, least significant first.
    void Raw(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    // The prefix is the length in bytes, not characters, in groups of seven bits, low group first,
    // with the high bit set while more follow. A length of 300 becomes 0xAC 0x02. An empty string
    // still writes one zero byte, hence the do loop.
    void Lps(const std::string& s) {
        if (s.size() > 0x7fffffffu) throw FormatError("a string is too long for the format");
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            U8(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Encodes one code point as one to four bytes; U+20AC gives E2 82 AC.
    void Utf8(uint32_t cp) {
        if (cp < 0x80) {
            U8(static_cast<uint8_t>(cp));
        } else if (cp < 0x800) {
            U8(static_cast<uint8_t>(0xc0 | (cp >> 6)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            U8(static_cast<uint8_t>(0xe0 | (cp >> 12)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
        } else {
            U8(static_cast<uint8_t>(0xf0 | ((cp >> 18) & 0x07)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3f)));
            U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
            U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
        }
    }

    void Primitive(const Value& v) {
        switch (v.primitive) {
            case PrimitiveType::Char: Utf8(static_cast<uint32_t>(v.bits)); return;
            case PrimitiveType::Decimal:
                // For a Decimal, bits is an index into the document's table of decimal texts, not
                // the number itself.
                if (v.bits < 0 || static_cast<size_t>(v.bits) >= doc_.decimals.size()) {
                    throw FormatError("a Decimal value has no text");
                }
                Lps(doc_.decimals[static_cast<size_t>(v.bits)]);
                return;
            default: break;
        }
        const int size = PrimitiveSize(v.primitive);
        if (size <= 0) throw FormatError("a value has no valid primitive type");
        Raw(static_cast<uint64_t>(v.bits), size);
    }

    // Writes the extra data that follows a type byte; types not listed have none. It runs in the
    // middle of a record, so callers must have announced a Class type's library already, leaving
    // LibraryId here with a plain lookup.
    void TypeInfo(const TypeSpec& t) {
        switch (t.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: Lps(t.className); break;
            case BinaryType::Class:
                Lps(t.className);
                I32(LibraryId(t.library));
                break;
            default: break;
        }
    }

    // ---- objects ----
    const Object& Target(const Value& v) const {
        const Object* o = doc_.Find(v.RefId());
        if (!o) throw FormatError("reference to object " + std::to_string(v.RefId()) + ", which is missing");
        return *o;
    }

    void WriteObject(const Object& o, int32_t wireId) {
        switch (o.kind) {
            case Object::Kind::Class: WriteClass(o, wireId); break;
            case Object::Kind::String:
                U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
                I32(wireId);
                Lps(o.text);
                break;
            case Object::Kind::PrimitiveArray: WritePrimitiveArray(o, wireId); break;
            case Object::Kind::Array: WriteArray(o, wireId); break;
        }
    }

    void WriteClass(const Object& o, int32_t wireId) {
        if (!o.cls) throw FormatError("a class object has no class");
        const ClassInfo& c = *o.cls;
        if (o.values.size() != c.members.size()) {
            throw FormatError("object of class " + c.name + " has " + std::to_string(o.values.size()) + " values for " +
                              std::to_string(c.members.size()) + " members");
        }
        // Queued objects start from depth zero, so only structs inside structs add to this. The
        // limit also stops a struct that reaches itself through other structs, which would
        // otherwise recurse without end.
        if (++depth_ > 64) throw FormatError("value types are nested too deep");
        // The class's own library and those of its members go out now, because no library record
        // may land inside the class record begun below.
        LibraryId(c.library);
        for (const auto& m : c.members) {
            if (m.type.type == BinaryType::Class) LibraryId(m.type.library);
        }
        std::optional<int32_t> metadata;
        // Entries are compared with SameLayout and not by pointer, and the first match wins. The
        // id found is that of the object which carried the full record, and it is negative if that
        // object was a struct.
        for (const auto& [info, id] : written_) {
            if (info->SameLayout(c)) {
                metadata = id;
                break;
            }
        }
        if (metadata) {
            U8(static_cast<uint8_t>(RecordType::ClassWithId));
            I32(wireId);
            I32(*metadata);
        } else {
            const bool system = c.library.empty();
            U8(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                           : RecordType::ClassWithMembersAndTypes));
            I32(wireId);
            Lps(c.name);
            I32(static_cast<int32_t>(c.members.size()));
            // Names, type bytes and extra type data are three separate lists in the format, so the
            // loops can't be merged.
            for (const auto& m : c.members) Lps(m.name);
            for (const auto& m : c.members) U8(static_cast<uint8_t>(m.type.type));
            for (const auto& m : c.members) TypeInfo(m.type);
            if (!system) I32(LibraryId(c.library));
            // Registered before the values are written, so a struct nested in them with the same
            // layout can already refer to this record.
            written_.emplace_back(&c, wireId);
        }
        for (size_t i = 0; i < c.members.size(); ++i) {
            WriteMemberValue(c.members[i], o.values[i], c.name);
        }
        --depth_;
    }

    void WriteMemberValue(const MemberInfo& m, const Value& v, const std::string& className) {
        // A member declared primitive is written as bare bytes, since the class record already
        // gives its type. Other members need a record of their own.
        if (m.type.type == BinaryType::Primitive) {
            if (!v.IsPrimitive(m.type.primitive)) {
                throw FormatError(className + "." + m.name + " must hold a " + PrimitiveName(m.type.primitive));
            }
            Primitive(v);
            return;
        }
        WriteValueRecord(v, m.type.type == BinaryType::Object, className + "." + m.name);
    }

    // A value written as a record: null, a boxed primitive, a string, an inline
    // struct, or a reference to an object written later.
    void WriteValueRecord(const Value& v, bool boxedAllowed, const std::string& where) {
        switch (v.kind) {
            case Value::Kind::Null: U8(static_cast<uint8_t>(RecordType::ObjectNull)); return;
            case Value::Kind::Primitive:
                if (!boxedAllowed) throw FormatError(where + " holds a primitive where an object is expected");
                U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
                U8(static_cast<uint8_t>(v.primitive));
                Primitive(v);
                return;
            case Value::Kind::Reference: break;
        }
        const Object& target = Target(v);
        bool isNew = false;
        // The first use writes the string in place and later uses refer back to it, so strings
        // don't enter the queue from here.
        if (target.kind == Object::Kind::String) {
            const int32_t id = IdFor(v.RefId(), false, &isNew);
            if (isNew) {
                WriteObject(target, id);
            } else {
                U8(static_cast<uint8_t>(RecordType::MemberReference));
                I32(id);
            }
            return;
        }
        if (target.kind == Object::Kind::Class && target.cls && target.cls->valueType) {
            // The struct's id is drawn as the argument, before WriteClass can draw ids for newly
            // announced libraries.
            WriteClass(target, IdFor(v.RefId(), true, &isNew));
            return;
        }
        const int32_t id = IdFor(v.RefId(), false, &isNew);
        // Queued on first sight only, so shared objects and cycles are written once. The reference
        // written next may point forward to an object still waiting in the queue.
        if (isNew) queue_.push_back(v.RefId());
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(id);
    }

    void WritePrimitiveArray(const Object& o, int32_t wireId) {
        const PrimitiveType p = o.element.primitive;
        for (const auto& item : o.values) {
            if (!item.IsPrimitive(p)) throw FormatError("a primitive array holds an item of another type");
        }
        // The short array record has no field for a lower bound, so any other start index needs
        // the general form with rank 1.
        if (o.lowerBound == 0) {
            U8(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
            I32(wireId);
            I32(static_cast<int32_t>(o.values.size()));
            U8(static_cast<uint8_t>(p));
        } else {
            U8(static_cast<uint8_t>(RecordType::BinaryArray));
            I32(wireId);
            U8(3);  // SingleOffset
            I32(1);
            I32(static_cast<int32_t>(o.values.size()));
            I32(o.lowerBound);
            U8(static_cast<uint8_t>(BinaryType::Primitive));
            U8(static_cast<uint8_t>(p));
        }
        for (const auto& item : o.values) Primitive(item);
    }

    void WriteArray(const Object& o, int32_t wireId) {
        const TypeSpec& e = o.element;
        if (e.type == BinaryType::Primitive) throw FormatError("an array of primitives must be a primitive array");
        // Announced ahead of the array record, because TypeInfo looks the library up in the middle
        // of it.
        if (e.type == BinaryType::Class) LibraryId(e.library);
        const int32_t length = static_cast<int32_t>(o.values.size());
        if (o.lowerBound == 0 && e.type == BinaryType::String) {
            U8(static_cast<uint8_t>(RecordType::ArraySingleString));
            I32(wireId);
            I32(length);
        } else if (o.lowerBound == 0 && e.type == BinaryType::Object) {
            U8(static_cast<uint8_t>(RecordType::ArraySingleObject));
            I32(wireId);
            I32(length);
        } else {
            U8(static_cast<uint8_t>(RecordType::BinaryArray));
            I32(wireId);
            U8(o.lowerBound == 0 ? 0 : 3);  // Single or SingleOffset
            I32(1);
            I32(length);
            if (o.lowerBound != 0) I32(o.lowerBound);
            U8(static_cast<uint8_t>(e.type));
            TypeInfo(e);
        }
        // Nulls are only counted until a real item or the end of the array flushes them. The items
        // null, null, "a", null become a run record of 2, the string, and a single null record.
        int64_t nulls = 0;
        const std::string where = "item of array " + std::to_string(wireId);
        for (const auto& item : o.values) {
            if (item.IsNull()) {
                ++nulls;
                continue;
            }
            FlushNulls(&nulls);
            WriteValueRecord(item, e.type == BinaryType::Object, where);
        }
        FlushNulls(&nulls);
    }

    // Picks the shortest record for the run: one byte for a single null, two bytes for 2 to 255,
    // five bytes from 256 on. A count of zero writes nothing, so it can be called before every
    // item.
    void FlushNulls(int64_t* nulls) {
        if (*nulls == 1) {
            U8(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (*nulls >= 2 && *nulls <= 255) {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<uint8_t>(*nulls));
        } else if (*nulls > 255) {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<int32_t>(*nulls));
        }
        *nulls = 0;
    }

    const Document& doc_;
    std::vector<uint8_t> out_;
    int32_t counter_ = 1;
    std::optional<int32_t> previous_;
    int32_t previousWire_ = 0;
    int depth_ = 0;
    std::unordered_map<int32_t, int32_t> wireIds_;
    std::unordered_map<std::string, int32_t> libraries_;
    // Classes whose full record is in the stream, each with the wire id of the object that carried
    // it.
    std::vector<std::pair<const ClassInfo*, int32_t>> written_;
    std::deque<int32_t> queue_;
};

}  // namespace

std::vector<uint8_t> Write(const Document& doc) {
    return Emitter(doc).Run();
}

}  // namespace eng::nrbf
