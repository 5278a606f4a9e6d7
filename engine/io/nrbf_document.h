#pragma once
// A small generic model of an NRBF (.NET binary serialization) object graph:
// class objects with named, typed members, strings, primitive arrays and
// arrays of records, linked by object ids. The reader produces it, the writer
// consumes it; what the classes mean is up to the caller.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::nrbf {

// A malformed stream (reader) or an inconsistent document (writer).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

const char* PrimitiveName(PrimitiveType t);
// Bytes on the wire for the fixed-size kinds; 0 for Char and Decimal, -1 if invalid.
int PrimitiveSize(PrimitiveType t);
bool IsValidPrimitive(uint8_t code);

// The type of a member or of an array's elements, as the metadata states it.
struct TypeSpec {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive, PrimitiveArray
    std::string className;                          // SystemClass, Class
    std::string library;                            // Class: the library's name

    static TypeSpec Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeSpec String() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeSpec PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static TypeSpec SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeSpec Class(std::string name, std::string lib) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(lib)};
    }
    bool operator==(const TypeSpec&) const = default;
};

struct MemberInfo {
    std::string name;
    TypeSpec type;
    bool operator==(const MemberInfo&) const = default;
};

struct ClassInfo {
    std::string name;
    std::string library;  // empty for system (core library) classes
    std::vector<MemberInfo> members;
    bool valueType = false;  // written inline where referenced (a struct)

    // Index of the member, or -1.
    int MemberIndex(const std::string& member) const;
    bool SameLayout(const ClassInfo& o) const { return name == o.name && library == o.library && members == o.members; }
};

// A member value or array item: null, a primitive held inline, or a reference
// to an object of the document (strings and inline structs included).
struct Value {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    // Primitive: the value's bits (integers sign-extended, floats as IEEE bits,
    // Boolean 0/1, Char its code point, Decimal an index into Document::decimals).
    // Reference: the object id.
    int64_t bits = 0;

    static Value Null() { return {}; }
    static Value Ref(int32_t id) { return {Kind::Reference, PrimitiveType::None, id}; }
    static Value Int32(int32_t v) { return {Kind::Primitive, PrimitiveType::Int32, v}; }
    static Value Int64(int64_t v) { return {Kind::Primitive, PrimitiveType::Int64, v}; }
    static Value Boolean(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1 : 0}; }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsRef() const { return kind == Kind::Reference; }
    bool IsPrimitive(PrimitiveType p) const { return kind == Kind::Primitive && primitive == p; }
    int32_t RefId() const { return static_cast<int32_t>(bits); }
    bool operator==(const Value&) const = default;
};

struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray, Array };
    Kind kind = Kind::Class;
    std::shared_ptr<const ClassInfo> cls;  // Class
    std::vector<Value> values;             // Class: one per member; arrays: the items
    std::string text;                      // String (UTF-8 bytes as stored)
    TypeSpec element;                      // PrimitiveArray (its primitive) and Array
    int32_t lowerBound = 0;                // Array

    static Object MakeClass(std::shared_ptr<const ClassInfo> c, std::vector<Value> v);
    static Object MakeString(std::string s);
    static Object MakePrimitiveArray(PrimitiveType p, std::vector<Value> items);
    static Object MakeArray(TypeSpec element, std::vector<Value> items);
};

class Document {
public:
    int32_t rootId = 0;
    std::map<int32_t, Object> objects;
    std::vector<std::string> decimals;  // texts of Decimal primitives

    const Object* Find(int32_t id) const;
    const Object* Resolve(const Value& v) const { return v.IsRef() ? Find(v.RefId()) : nullptr; }

    // Adds an object under the next free positive id and returns the id.
    int32_t Add(Object o);
    int32_t AddString(std::string s) { return Add(Object::MakeString(std::move(s))); }

private:
    int32_t nextId_ = 1;
};

}  // namespace eng::nrbf
