/*
 * Supplies the lookups and constructors behind the NRBF object graph. Objects live in the
 * document's map under integer ids, and values refer to each other by id rather than by pointer.
 * The Make functions fill just the fields their kind uses; Add then files the finished object and
 * returns the id to put in a reference.
 */
#include "engine/io/nrbf_document.h"

namespace eng::nrbf {

const char* PrimitiveName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::None: break;
    }
    return "?";
}

// Callers must tell 0 from -1: 0 is a valid type without a fixed size, -1 is no type at all.
int PrimitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal: return 0;
        case PrimitiveType::None: break;
    }
    return -1;
}

// Meant for a raw byte before it is cast to PrimitiveType. The enum has a gap at 4, and 0 is None,
// so both are refused.
bool IsValidPrimitive(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// Compares names exactly, in member order; with duplicates the first one wins. The index also
// serves for the values of an object of this class.
int ClassInfo::MemberIndex(const std::string& member) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) return static_cast<int>(i);
    }
    return -1;
}

// The caller passes one value per member, in the order of `c->members`, since values are matched
// to members by position.
Object Object::MakeClass(std::shared_ptr<const ClassInfo> c, std::vector<Value> v) {
    Object o;
    o.kind = Kind::Class;
    o.cls = std::move(c);
    o.values = std::move(v);
    return o;
}

Object Object::MakeString(std::string s) {
    Object o;
    o.kind = Kind::String;
    o.text = std::move(s);
    return o;
}

// `element` describes one item, so its type is Primitive, not PrimitiveArray.
Object Object::MakePrimitiveArray(PrimitiveType p, std::vector<Value> items) {
    Object o;
    o.kind = Kind::PrimitiveArray;
    o.element = TypeSpec::Primitive(p);
    o.values = std::move(items);
    return o;
}

Object Object::MakeArray(TypeSpec element, std::vector<Value> items) {
    Object o;
    o.kind = Kind::Array;
    o.element = std::move(element);
    o.values = std::move(items);
    return o;
}

// The pointer leads into the map and stays valid while other objects are added, until this one is
// erased.
const Object* Document::Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

// Skips ids already put straight into `objects`: with 1, 2 and 5 present, successive calls return
// 3, 4 and 6.
int32_t Document::Add(Object o) {
    while (objects.count(nextId_) != 0) ++nextId_;
    const int32_t id = nextId_++;
    objects.emplace(id, std::move(o));
    return id;
}

}  // namespace eng::nrbf
