/*
 * Builds and reads back the object graphs that .NET's generic lists and string-keyed dictionaries
 * serialize to. On the write side, GraphBuilder turns C++ containers into objects added to a
 * Document and remembers class descriptions, strings, empty arrays and the comparer, so that
 * repeats share one object. On the read side, ClassView starts at Root and moves through members;
 * a step to another class object checks the target and gives a new view with a longer path. Views
 * point into the Document, so it must outlive them. Both sides use the same type name prefixes, so
 * lists and dictionaries from the builder pass the view's checks.
 */
#include "engine/io/nrbf_dotnet.h"

#include <unordered_set>

#include "engine/base/log.h"

namespace eng::nrbf {
namespace {

constexpr const char* kGeneric = "System.Collections.Generic.";
// Stops before the bracketed type arguments, so a prefix test accepts a list of any element type.
const std::string kListPrefix = std::string(kGeneric) + "List`1";
const std::string kDictionaryPrefix = std::string(kGeneric) + "Dictionary`2";

bool StartsWith(const std::string& s, const std::string& prefix) {
    // A string shorter than the prefix compares unequal, so no length check is needed first.
    return s.compare(0, prefix.size(), prefix) == 0;
}

std::string Describe(const Object& o) {
    switch (o.kind) {
        // The class name may come from the file, so it is escaped; the other texts are fixed
        // words.
        case Object::Kind::Class: return "an object of class " + EscapeForLog(o.cls->name);
        case Object::Kind::String: return "a string";
        case Object::Kind::PrimitiveArray: return std::string("an array of ") + PrimitiveName(o.element.primitive);
        case Object::Kind::Array: return "an array";
    }
    return "an object";
}

std::string Article(const std::string& word) {
    // "Int32" becomes "an Int32" and "Boolean" becomes "a Boolean". The test is on capital vowels
    // only, because type names start with a capital.
    return (std::string("AEIOU").find(word[0]) != std::string::npos ? "an " : "a ") + word;
}

std::string Describe(const Value& v) {
    if (v.kind == Value::Kind::Primitive) return Article(PrimitiveName(v.primitive));
    if (v.kind == Value::Kind::Null) return "null";
    return "a reference";
}

}  // namespace

std::string ListTypeName(const TypeRef& element) {
    // The outer brackets hold the argument list and Argument() adds an inner pair, so Int32 gives
    // "List`1[[System.Int32, mscorlib, ...]]" after the namespace.
    return kListPrefix + "[" + element.Argument() + "]";
}

std::string DictionaryTypeName(const TypeRef& key, const TypeRef& value) {
    return kDictionaryPrefix + "[" + key.Argument() + "," + value.Argument() + "]";
}

std::string KeyValuePairTypeName(const TypeRef& key, const TypeRef& value) {
    return std::string(kGeneric) + "KeyValuePair`2[" + key.Argument() + "," + value.Argument() + "]";
}

std::string EqualityComparerTypeName(const TypeRef& t) {
    return std::string(kGeneric) + "GenericEqualityComparer`1[" + t.Argument() + "]";
}

int32_t DictionaryHashSize(size_t count) {
    if (count == 0) return 0;
    // The sizes a .NET Dictionary grows through (each the first listed prime
    // above twice the last one).
    static const int32_t kSizes[] = {3,      7,       17,      37,      89,       197,      431,     919,
                                     1931,   4049,    8419,    17519,   36353,    75431,    156437,  324449,
                                     672827, 1395263, 2893249, 5999471, 11998949, 23997907, 47995853};
    // Picks the smallest listed size that holds all entries: 3 entries give 3, 4 give 7 and 18
    // give 37.
    for (int32_t s : kSizes) {
        if (count <= static_cast<size_t>(s)) return s;
    }
    return static_cast<int32_t>(count);
}

TypeSpec Int32ListType() {
    return TypeSpec::SystemClass(ListTypeName(TypeRef::Int32()));
}
TypeSpec ClassListType(const TypeRef& element) {
    return TypeSpec::SystemClass(ListTypeName(element));
}
TypeSpec StringDictionaryType(const TypeRef& value) {
    return TypeSpec::SystemClass(DictionaryTypeName(TypeRef::String(), value));
}

// ---- GraphBuilder ----

std::shared_ptr<const ClassInfo> GraphBuilder::SystemClass(const std::string& name, std::vector<MemberInfo> members,
                                                           bool valueType) {
    // The member count is part of the key because one dictionary type has two layouts: three
    // members when empty, four with KeyValuePairs. Under the name alone, the second layout would
    // get the first one's members.
    std::string key = name + "#" + std::to_string(members.size());
    auto it = classes_.find(key);
    // On a hit the passed members and valueType are dropped, so callers must describe the same
    // name and member count in the same way each time.
    if (it != classes_.end()) return it->second;
    auto info = std::make_shared<ClassInfo>();
    info->name = name;
    info->members = std::move(members);
    info->valueType = valueType;
    classes_.emplace(key, info);
    return info;
}

// Adds the array on the first use of a key and returns that id from then on; a later array passed
// under the same key is discarded. The key must therefore determine the element type.
int32_t GraphBuilder::SharedEmptyArray(const std::string& key, Object array) {
    auto it = emptyArrays_.find(key);
    if (it != emptyArrays_.end()) return it->second;
    const int32_t id = doc_.Add(std::move(array));
    emptyArrays_.emplace(key, id);
    return id;
}

Value GraphBuilder::String(const std::string& text) {
    auto it = strings_.find(text);
    // The text is added to the document only on a miss, so asking twice for "hp" gives two
    // references to one id.
    if (it == strings_.end()) it = strings_.emplace(text, doc_.AddString(text)).first;
    return Value::Ref(it->second);
}

Value GraphBuilder::Int32Array(const std::vector<int32_t>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (int32_t v : items) values.push_back(Value::Int32(v));
    // Each call adds a new array object, even for equal or empty input; only Int32List shares
    // empty arrays.
    return Value::Ref(doc_.Add(Object::MakePrimitiveArray(PrimitiveType::Int32, std::move(values))));
}

Value GraphBuilder::Int32List(const std::vector<int32_t>& items) {
    const auto cls = SystemClass(ListTypeName(TypeRef::Int32()),
                                 {{"_items", TypeSpec::PrimitiveArray(PrimitiveType::Int32)},
                                  {"_size", TypeSpec::Primitive(PrimitiveType::Int32)},
                                  {"_version", TypeSpec::Primitive(PrimitiveType::Int32)}});
    // The key has no brackets, while ClassList keys come from Argument() and start with "[", so
    // the two kinds of empty array cannot be mixed up.
    Value array = items.empty()
        ? Value::Ref(SharedEmptyArray("System.Int32", Object::MakePrimitiveArray(PrimitiveType::Int32, {})))
        : Int32Array(items);
    const int32_t size = static_cast<int32_t>(items.size());
    // Values are given in the order of the class members: _items, _size, _version. _size equals
    // the array length because no spare slots are written.
    return Value::Ref(doc_.Add(Object::MakeClass(cls, {array, Value::Int32(size), Value::Int32(0)})));
}

Value GraphBuilder::ClassList(const TypeRef& element, const std::vector<Value>& items) {
    // The item array is declared as a user class named with "[]" in the element's own library,
    // since it is not a system type.
    const auto cls = SystemClass(ListTypeName(element),
                                 {{"_items", TypeSpec::Class(element.fullName + "[]", element.assembly)},
                                  {"_size", TypeSpec::Primitive(PrimitiveType::Int32)},
                                  {"_version", TypeSpec::Primitive(PrimitiveType::Int32)}});
    const TypeSpec itemType = TypeSpec::Class(element.fullName, element.assembly);
    // The item references are stored as given, so their target objects must be in the document by
    // the time it is used.
    Value array = items.empty() ? Value::Ref(SharedEmptyArray(element.Argument(), Object::MakeArray(itemType, {})))
                                : Value::Ref(doc_.Add(Object::MakeArray(itemType, items)));
    const int32_t size = static_cast<int32_t>(items.size());
    return Value::Ref(doc_.Add(Object::MakeClass(cls, {array, Value::Int32(size), Value::Int32(0)})));
}

// Adds the comparer if needed, then each pair, then the pair array and last the dictionary object.
// Keys must be distinct, since ClassView::StringDictionary refuses a repeated one. With 4 pairs,
// Version is 4, HashSize is 7 and the array has 4 items.
Value GraphBuilder::StringDictionary(const TypeRef& value, const std::vector<std::pair<std::string, Value>>& pairs) {
    const TypeRef key = TypeRef::String();
    const std::string comparerName = EqualityComparerTypeName(key);
    // Created on the first dictionary, even an empty one, and reused by its id for the life of
    // this builder. Its class has no members.
    if (!comparer_) comparer_ = doc_.Add(Object::MakeClass(SystemClass(comparerName, {}), {}));
    std::vector<MemberInfo> members = {{"Version", TypeSpec::Primitive(PrimitiveType::Int32)},
                                       {"Comparer", TypeSpec::SystemClass(comparerName)},
                                       {"HashSize", TypeSpec::Primitive(PrimitiveType::Int32)}};
    const int32_t count = static_cast<int32_t>(pairs.size());
    // Must stay parallel to the members above; the fourth entry of both lists is appended inside
    // the block below.
    std::vector<Value> values = {Value::Int32(count), Value::Ref(*comparer_),
                                 Value::Int32(DictionaryHashSize(pairs.size()))};
    if (!pairs.empty()) {
        // A dictionary that never held an entry has no KeyValuePairs member, as in .NET.
        const std::string pairName = KeyValuePairTypeName(key, value);
        members.push_back({"KeyValuePairs", TypeSpec::SystemClass(pairName + "[]")});
        const auto pairClass = SystemClass(
            pairName, {{"key", TypeSpec::String()}, {"value", TypeSpec::Class(value.fullName, value.assembly)}}, true);
        std::vector<Value> items;
        items.reserve(pairs.size());
        for (const auto& [k, v] : pairs) {
            // String(k) runs before the pair is added, so a new key text enters the document ahead
            // of the pair that refers to it.
            items.push_back(Value::Ref(doc_.Add(Object::MakeClass(pairClass, {String(k), v}))));
        }
        values.push_back(Value::Ref(doc_.Add(Object::MakeArray(TypeSpec::SystemClass(pairName), std::move(items)))));
    }
    // Three members without pairs and four with them, which SystemClass caches as separate
    // classes.
    const auto cls = SystemClass(DictionaryTypeName(key, value), std::move(members));
    return Value::Ref(doc_.Add(Object::MakeClass(cls, std::move(values))));
}

// ---- ClassView ----

ClassView::ClassView(const Document& doc, const Object& object, std::string path)
    : doc_(&doc), object_(&object), path_(std::move(path)) {}

ClassView ClassView::Root(const Document& doc, const std::string& className) {
    // The root must exist, be a class object and have exactly this name. The path of the view
    // starts with the class name, so later messages read like "Name.member".
    const Object* root = doc.Find(doc.rootId);
    if (!root || root->kind != Object::Kind::Class) {
        throw FormatError("the root is " + (root ? Describe(*root) : std::string("missing")) + ", not " + className);
    }
    if (root->cls->name != className) {
        throw FormatError("the root is an object of class " + EscapeForLog(root->cls->name) + ", not " + className);
    }
    return ClassView(doc, *root, className);
}

void ClassView::Fail(const std::string& member, const std::string& what) const {
    // An empty member name blames the object or value at the path itself, which is how AsClass and
    // the dictionary reader report a bad item.
    throw FormatError(path_ + (member.empty() ? "" : "." + member) + ": " + what);
}

bool ClassView::Has(const std::string& member) const {
    // Tests only that the class declares the member; its value may still be null.
    return object_->cls->MemberIndex(member) >= 0;
}

const Value& ClassView::Get(const std::string& member) const {
    const int i = object_->cls->MemberIndex(member);
    if (i < 0) Fail(member, "missing");
    // The index found among the class members is used on the values, which relies on the two lists
    // being parallel.
    return object_->values[static_cast<size_t>(i)];
}

// Returns null only for a null value, so callers can treat null as "not set"; a dangling reference
// or a primitive throws instead. The member name serves the message alone.
const Object* ClassView::Ref(const std::string& member, const Value& v) const {
    if (v.IsNull()) return nullptr;
    if (!v.IsRef()) Fail(member, "expected an object, found " + Describe(v));
    const Object* o = doc_->Find(v.RefId());
    if (!o) Fail(member, "refers to a missing object");
    return o;
}

int32_t ClassView::Int32(const std::string& member) const {
    const Value& v = Get(member);
    // The type must match exactly: an Int16 or Int64 is refused, not converted.
    if (!v.IsPrimitive(PrimitiveType::Int32)) Fail(member, "expected an Int32, found " + Describe(v));
    return static_cast<int32_t>(v.bits);
}

int64_t ClassView::Int64(const std::string& member) const {
    const Value& v = Get(member);
    if (!v.IsPrimitive(PrimitiveType::Int64)) Fail(member, "expected an Int64, found " + Describe(v));
    return v.bits;
}

bool ClassView::Bool(const std::string& member) const {
    const Value& v = Get(member);
    if (!v.IsPrimitive(PrimitiveType::Boolean)) Fail(member, "expected a Boolean, found " + Describe(v));
    return v.bits != 0;
}

std::optional<std::string> ClassView::String(const std::string& member) const {
    auto text = StringView(member);
    // Goes through StringView for the checks, then copies, so the result does not depend on the
    // document's lifetime.
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::optional<std::string_view> ClassView::StringView(const std::string& member) const {
    const Object* o = Ref(member, Get(member));
    if (!o) return std::nullopt;
    if (o->kind != Object::Kind::String) Fail(member, "expected a string, found " + Describe(*o));
    // Points into the text stored in the object, not into a temporary.
    return std::string_view(o->text);
}

std::optional<ClassView> ClassView::AsClass(const Value& v, const std::string& className,
                                            const std::string& path) const {
    if (v.IsNull()) return std::nullopt;
    // Views the current object under the path of the value, only so that Fail names the value, for
    // example "Root.items[2]".
    const ClassView at(*doc_, *object_, path);
    if (!v.IsRef()) at.Fail("", "expected " + className + ", found " + Describe(v));
    const Object* o = doc_->Find(v.RefId());
    if (!o) at.Fail("", "refers to a missing object");
    // The full name must be equal, type arguments included; the library is not compared.
    if (o->kind != Object::Kind::Class || o->cls->name != className) {
        at.Fail("", "expected an object of class " + className + ", found " + Describe(*o));
    }
    return ClassView(*doc_, *o, path);
}

std::optional<ClassView> ClassView::Class(const std::string& member, const std::string& className) const {
    return AsClass(Get(member), className, path_ + "." + member);
}

// Copies the first `count` items. The caller must keep `count` within the array: Int32Array passes
// its full length and Int32List a size that AsListOrNull has checked.
std::vector<int32_t> ClassView::Ints(const std::string& member, const Object& array, size_t count) const {
    if (array.kind != Object::Kind::PrimitiveArray || array.element.primitive != PrimitiveType::Int32) {
        Fail(member, "expected an array of Int32, found " + Describe(array));
    }
    std::vector<int32_t> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) out.push_back(static_cast<int32_t>(array.values[i].bits));
    return out;
}

std::optional<std::vector<int32_t>> ClassView::Int32Array(const std::string& member) const {
    const Object* o = Ref(member, Get(member));
    if (!o) return std::nullopt;
    return Ints(member, *o, o->values.size());
}

std::optional<std::vector<int32_t>> ClassView::Int32List(const std::string& member) const {
    auto list = AsListOrNull(member);
    if (!list) return std::nullopt;
    const auto& [items, size] = *list;
    // A list without an item array has size 0, so it is an empty list and not a missing one.
    if (!items) return std::vector<int32_t>{};
    return Ints(member, *items, size);
}

std::optional<std::vector<std::optional<ClassView>>> ClassView::ClassList(const std::string& member,
                                                                          const std::string& className) const {
    auto list = AsListOrNull(member);
    if (!list) return std::nullopt;
    const auto& [items, size] = *list;
    std::vector<std::optional<ClassView>> out;
    if (!items) return out;
    // A list of Int32 passes AsListOrNull but holds a primitive array, so it is stopped here.
    if (items->kind != Object::Kind::Array)
        Fail(member, "expected an array of " + className + ", found " + Describe(*items));
    out.reserve(size);
    // Runs to the list's size, not the array's length, so spare slots are ignored. A null item
    // stays in place as an empty optional and the indices keep their meaning.
    for (size_t i = 0; i < size; ++i) {
        out.push_back(AsClass(items->values[i], className, path_ + "." + member + "[" + std::to_string(i) + "]"));
    }
    return out;
}

std::optional<std::pair<const Object*, size_t>> ClassView::AsListOrNull(const std::string& member) const {
    const Object* list = Ref(member, Get(member));
    if (!list) return std::nullopt;
    // Any element type passes here; the callers check the item array for theirs.
    if (list->kind != Object::Kind::Class || !StartsWith(list->cls->name, kListPrefix)) {
        Fail(member, "expected a generic list, found " + Describe(*list));
    }
    // The longer path makes faults in the list's own fields read "path.member._size".
    const ClassView view(*doc_, *list, path_ + "." + member);
    const int32_t size = view.Int32("_size");
    // Checked before the casts to size_t, where -1 would turn into a huge count.
    if (size < 0) view.Fail("_size", "is negative");
    const Object* items = view.Ref("_items", view.Get("_items"));
    if (!items) {
        if (size != 0) view.Fail("_items", "is null but the list holds " + std::to_string(size) + " items");
        return std::make_pair(nullptr, size_t{0});
    }
    if (items->kind != Object::Kind::PrimitiveArray && items->kind != Object::Kind::Array) {
        view.Fail("_items", "expected an array, found " + Describe(*items));
    }
    // Fewer items than slots is normal, such as 3 items in 4 slots. More would make the callers
    // read past the end of the values.
    if (static_cast<size_t>(size) > items->values.size()) {
        view.Fail(
            "_size",
            std::to_string(size) + " is more than the " + std::to_string(items->values.size()) + " slots of _items");
    }
    return std::make_pair(items, static_cast<size_t>(size));
}

std::optional<std::vector<std::pair<std::string, std::optional<ClassView>>>> ClassView::StringDictionary(
    const std::string& member, const std::string& valueClassName) const {
    const Object* dict = Ref(member, Get(member));
    if (!dict) return std::nullopt;
    if (dict->kind != Object::Kind::Class || !StartsWith(dict->cls->name, kDictionaryPrefix)) {
        // Only the generic dictionary name is checked here; the string keys and the value class
        // are checked pair by pair below.
        Fail(member, "expected a generic dictionary, found " + Describe(*dict));
    }
    const std::string path = path_ + "." + member;
    const ClassView view(*doc_, *dict, path);
    std::vector<std::pair<std::string, std::optional<ClassView>>> out;
    // A dictionary that never held an entry is written without its pairs.
    if (!view.Has("KeyValuePairs")) return out;
    const Object* pairs = view.Ref("KeyValuePairs", view.Get("KeyValuePairs"));
    // A null KeyValuePairs member counts as empty, the same as an absent one.
    if (!pairs) return out;
    if (pairs->kind != Object::Kind::Array) view.Fail("KeyValuePairs", "expected an array, found " + Describe(*pairs));
    std::unordered_set<std::string> seen;
    out.reserve(pairs->values.size());
    for (size_t i = 0; i < pairs->values.size(); ++i) {
        const std::string itemPath = path + "[" + std::to_string(i) + "]";
        // Still views the dictionary, but under the item's path, because there is no pair object
        // to view until the next check passes.
        const ClassView here(*doc_, *dict, itemPath);
        const Object* pair = doc_->Resolve(pairs->values[i]);
        if (!pair || pair->kind != Object::Kind::Class) here.Fail("", "expected a key-value pair");
        const ClassView pv(*doc_, *pair, itemPath);
        auto key = pv.String("key");
        if (!key) pv.Fail("key", "is null");
        // insert reports false for a key already present, so the result never holds the same key
        // twice.
        if (!seen.insert(*key).second) pv.Fail("key", "\"" + EscapeForLog(*key) + "\" appears twice");
        // Entries keep the order of the file. A null value is kept as an empty optional beside its
        // key.
        out.emplace_back(*key, pv.AsClass(pv.Get("value"), valueClassName, itemPath + ".value"));
    }
    return out;
}

}  // namespace eng::nrbf
