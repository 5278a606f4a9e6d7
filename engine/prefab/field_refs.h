#pragma once
// Reference fields: a node or a component of the same prefab named by its
// path from the prefab root, lists of those, and bound calls.
//
//   node         {"ref": "bg/title"}           ("" or "." is the root)
//   component    {"ref": "bg/title", "component": "Text"}
//                ("component" may be left out: the first component on the
//                node that fits the field's type is taken)
//   call         {"ref": "", "component": "StartLayer", "method": "OnToolClick", "arg": 2}
//   none         null
//   lists        [{"ref": "a"}, {"ref": "b"}, null]
//
// References are held as `Handle<T>`: nodes die at the end of the frame in
// which they are destroyed and the scene owns them, so a field that outlives
// its target must read as null rather than dangle.
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/prefab/bound_call.h"
#include "engine/prefab/field_values.h"
#include "engine/scene/clone.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace eng {

// One reference read from a prefab, waiting for the whole tree to exist.
struct RefRequest {
    enum class Want { Node, Component, Call };
    Want want = Want::Node;
    std::string key;        // within the field: "" or "[2]"
    bool isNull = false;    // null: no target
    std::string path;       // from the prefab root
    std::string component;  // the class asked for; "" takes the first that fits
    // For components: whether a component fits the field's type.
    bool (*accepts)(const Component*) = nullptr;
    std::string acceptsName;  // that type, for messages
    // For calls.
    std::string method;
    PrefabJson arg;
    bool hasArg = false;
};

// What a request resolved to once the tree is built.
struct ResolvedRef {
    Object* object = nullptr;  // the node or component; null for a null reference
    const MethodInfo* method = nullptr;
    CallArg arg;
};

// Reads one reference object (or null) into `out`, on the pattern of `proto`.
bool ReadRefRequest(const PrefabJson& json, const RefRequest& proto, std::vector<RefRequest>& out, ValueError& error);
// The class name a type is registered under, or "" (defined with the registry).
std::string RegisteredNameOf(const std::type_info& type);

template <class V>
struct RefTraits {
    static constexpr bool kIsRef = false;
};

template <>
struct RefTraits<Handle<Node>> {
    static constexpr bool kIsRef = true;
    static bool Requests(const PrefabJson& json, std::vector<RefRequest>& out, ValueError& error) {
        return ReadRefRequest(json, RefRequest{}, out, error);
    }
    static Handle<Node> Build(std::span<const ResolvedRef> refs) { return dynamic_cast<Node*>(refs[0].object); }
    static void Remap(Handle<Node>& h, const CloneMap& map) { h = map.Map(h); }
};

template <class C>
struct RefTraits<Handle<C>> {
    static_assert(std::is_base_of_v<Component, C>, "a reference field holds Handle<Node> or Handle<SomeComponent>");
    static constexpr bool kIsRef = true;
    static bool Requests(const PrefabJson& json, std::vector<RefRequest>& out, ValueError& error) {
        RefRequest proto;
        proto.want = RefRequest::Want::Component;
        proto.accepts = [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; };
        proto.acceptsName = RegisteredNameOf(typeid(C));
        return ReadRefRequest(json, proto, out, error);
    }
    static Handle<C> Build(std::span<const ResolvedRef> refs) { return dynamic_cast<C*>(refs[0].object); }
    static void Remap(Handle<C>& h, const CloneMap& map) { h = map.Map(h); }
};

template <>
struct RefTraits<BoundCall> {
    static constexpr bool kIsRef = true;
    static bool Requests(const PrefabJson& json, std::vector<RefRequest>& out, ValueError& error) {
        RefRequest proto;
        proto.want = RefRequest::Want::Call;
        return ReadRefRequest(json, proto, out, error);
    }
    static BoundCall Build(std::span<const ResolvedRef> refs) {
        return BoundCall(dynamic_cast<Component*>(refs[0].object), refs[0].method, refs[0].arg);
    }
    static void Remap(BoundCall& call, const CloneMap& map) { call.Remap(map); }
};

template <class V>
struct IsStdVector : std::false_type {};
template <class V>
struct IsStdVector<std::vector<V>> : std::true_type {};

template <class H>
requires(RefTraits<H>::kIsRef) struct RefTraits<std::vector<H>> {
    static_assert(!IsStdVector<H>::value, "lists of lists of references are not supported");
    static constexpr bool kIsRef = true;
    static bool Requests(const PrefabJson& json, std::vector<RefRequest>& out, ValueError& error) {
        if (!json.is_array()) {
            error.message = "expected a list of references, not " + DescribeJson(json);
            return false;
        }
        for (size_t i = 0; i < json.size(); ++i) {
            const size_t first = out.size();
            ValueError inner;
            if (!RefTraits<H>::Requests(json[i], out, inner)) {
                error.key = "[" + std::to_string(i) + "]" + inner.key;
                error.message = std::move(inner.message);
                return false;
            }
            for (size_t r = first; r < out.size(); ++r) out[r].key = "[" + std::to_string(i) + "]" + out[r].key;
        }
        return true;
    }
    static std::vector<H> Build(std::span<const ResolvedRef> refs) {
        std::vector<H> out;
        out.reserve(refs.size());
        for (size_t i = 0; i < refs.size(); ++i) out.push_back(RefTraits<H>::Build(refs.subspan(i, 1)));
        return out;
    }
    static void Remap(std::vector<H>& list, const CloneMap& map) {
        for (H& h : list) RefTraits<H>::Remap(h, map);
    }
};

}  // namespace eng
