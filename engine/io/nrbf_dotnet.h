#pragma once
// The .NET runtime's conventions on top of the NRBF object model: how its
// generic List<T> and Dictionary<string, V> are serialized (member names,
// type names, the comparer, the hash size), a builder that lays a graph out
// that way, and a read-side view that maps class objects by member name with
// checks and messages that name the path of the value.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/nrbf_document.h"

namespace eng::nrbf {

// The core library as .NET names it inside generic argument lists.
inline constexpr const char* kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A type as written inside a generic argument list: "[FullName, Assembly]".
struct TypeRef {
    std::string fullName;
    std::string assembly;

    static TypeRef Int32() { return {"System.Int32", kCoreLibrary}; }
    static TypeRef String() { return {"System.String", kCoreLibrary}; }
    static TypeRef User(std::string name, std::string library) { return {std::move(name), std::move(library)}; }
    std::string Argument() const { return "[" + fullName + ", " + assembly + "]"; }
};

std::string ListTypeName(const TypeRef& element);
std::string DictionaryTypeName(const TypeRef& key, const TypeRef& value);
std::string KeyValuePairTypeName(const TypeRef& key, const TypeRef& value);
std::string EqualityComparerTypeName(const TypeRef& t);
// The bucket count a .NET Dictionary has after `count` insertions (0 when empty).
int32_t DictionaryHashSize(size_t count);

// Member types of the containers, for class declarations.
TypeSpec Int32ListType();
TypeSpec ClassListType(const TypeRef& element);
TypeSpec StringDictionaryType(const TypeRef& value);

// Adds containers to a document the way .NET writes them. Lists get a
// capacity equal to their size; empty lists of one element type share one
// empty array and all string dictionaries share one comparer, as in .NET.
// Strings cannot change, so each distinct text is one string object.
class GraphBuilder {
public:
    explicit GraphBuilder(Document& doc) : doc_(doc) {}

    Value String(const std::string& text);
    Value Int32Array(const std::vector<int32_t>& items);
    Value Int32List(const std::vector<int32_t>& items);
    // `items` are references to objects of the user class `element` (or nulls).
    Value ClassList(const TypeRef& element, const std::vector<Value>& items);
    // Keys in enumeration order; values are references to `value` objects (or nulls).
    Value StringDictionary(const TypeRef& value, const std::vector<std::pair<std::string, Value>>& pairs);

    Document& doc() { return doc_; }

private:
    std::shared_ptr<const ClassInfo> SystemClass(const std::string& name, std::vector<MemberInfo> members,
                                                 bool valueType = false);
    int32_t SharedEmptyArray(const std::string& key, Object array);

    Document& doc_;
    std::map<std::string, std::shared_ptr<const ClassInfo>> classes_;
    std::map<std::string, int32_t> emptyArrays_;
    std::map<std::string, int32_t> strings_;
    std::optional<int32_t> comparer_;
};

// A class object of a read document, seen through its member names.
// Accessors throw FormatError naming "<path>.<member>" and the fault; names
// and texts that came from the file are escaped for the log.
class ClassView {
public:
    ClassView(const Document& doc, const Object& object, std::string path);

    const std::string& ClassName() const { return object_->cls->name; }
    const std::string& Path() const { return path_; }
    bool Has(const std::string& member) const;

    int32_t Int32(const std::string& member) const;
    int64_t Int64(const std::string& member) const;
    bool Bool(const std::string& member) const;
    // Null gives nullopt.
    std::optional<std::string> String(const std::string& member) const;
    // The same without a copy; valid while the document lives.
    std::optional<std::string_view> StringView(const std::string& member) const;
    std::optional<ClassView> Class(const std::string& member, const std::string& className) const;
    std::optional<std::vector<int32_t>> Int32Array(const std::string& member) const;
    std::optional<std::vector<int32_t>> Int32List(const std::string& member) const;
    std::optional<std::vector<std::optional<ClassView>>> ClassList(const std::string& member,
                                                                   const std::string& className) const;
    std::optional<std::vector<std::pair<std::string, std::optional<ClassView>>>> StringDictionary(
        const std::string& member, const std::string& valueClassName) const;

    [[noreturn]] void Fail(const std::string& member, const std::string& what) const;

    // The root of a document, required to be a class object named `className`.
    static ClassView Root(const Document& doc, const std::string& className);

private:
    const Value& Get(const std::string& member) const;
    const Object* Ref(const std::string& member, const Value& v) const;
    std::optional<ClassView> AsClass(const Value& v, const std::string& className, const std::string& path) const;
    std::vector<int32_t> Ints(const std::string& member, const Object& array, size_t count) const;
    // A generic list's item array (null for an empty list without one) and its size.
    std::optional<std::pair<const Object*, size_t>> AsListOrNull(const std::string& member) const;

    const Document* doc_;
    const Object* object_;
    std::string path_;
};

}  // namespace eng::nrbf
