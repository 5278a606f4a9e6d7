// Reading a prefab or scene document into a checked TreeSpec.
#include <string_view>

#include "engine/prefab/prefab_spec.h"

namespace eng::prefab_detail {
namespace {

// Bounds the recursion of ReadNode. A prefab root is at depth 0, so 64 levels may lie below it;
// scene roots start at depth 1, which leaves 63 below them.
constexpr int kMaxDepth = 64;
constexpr const char* kRootKey = "(root)";

// Thrown inside the reader only, caught at its door.
struct ReadFailure {
    std::string key;
    std::string message;
};

// Leaves the reader from any depth of the recursion; ReadWith turns the exception into a
// PrefabError.
[[noreturn]] void Fail(std::string key, std::string message) {
    throw ReadFailure{std::move(key), std::move(message)};
}

// Builds the key of something inside a node: "bg" and ".name" give "bg.name", while the root's
// empty key gives "(root).name".
std::string Join(const std::string& key, std::string_view sub) {
    return (key.empty() ? std::string(kRootKey) : key) + std::string(sub);
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Converts one JSON value or fails. The key in ValueError is a place inside the value, so it is
// appended to the key of the value itself.
template <class V>
V Read(const PrefabJson& json, const std::string& key) {
    V value{};
    ValueError error;
    if (!ReadValue(json, value, error)) Fail(key + error.key, error.message);
    return value;
}

// Words the end of "needs ..." in the message for a call whose argument is missing.
const char* ArgKindName(CallArgKind kind) {
    switch (kind) {
        case CallArgKind::Int: return "an int";
        case CallArgKind::Float: return "a float";
        case CallArgKind::Bool: return "a bool";
        case CallArgKind::String: return "a string";
        case CallArgKind::None: break;
    }
    return "nothing";
}

}  // namespace

// Fills a TreeSpec in two passes. ReadNode walks the document, making components and parsing
// fields, whose references are only collected; ResolveAll then looks them up, since a path may
// name a node that had not been read yet. Any problem throws ReadFailure and leaves the tree half
// filled, so the tree must then be dropped. The class stands outside the unnamed namespace because
// TreeSpec names it as a friend.
class Reader {
public:
    Reader(TreeSpec& tree, std::string source) : tree_(tree), source_(std::move(source)) {}

    void ReadRoot(const PrefabJson& json) {
        if (!json.is_object()) Fail("", "a prefab is one node object, not " + DescribeJson(json));
        // The root's key is empty, so the keys of its children begin with their own names, just as
        // reference paths do.
        ReadNode(json, tree_.top_, "", 0);
        ResolveAll();
    }

    void ReadScene(const PrefabJson& json) {
        // Set before anything is read, because ReadChildren and FindNode behave differently for a
        // scene.
        tree_.isScene_ = true;
        if (!json.is_object()) Fail("", "a scene is an object {\"roots\": [...]}, not " + DescribeJson(json));
        for (const auto& [key, value] : json.items()) {
            if (key != "roots") Fail(key, "unknown key in a scene (a scene has \"roots\")");
        }
        auto it = json.find("roots");
        if (it == json.end() || !it->is_array()) Fail("roots", "expected a list of root nodes");
        // top_ is only a holder here: it gets no name or components, and its children are the
        // scene's roots.
        ReadChildren(*it, tree_.top_, "", 0);
        ResolveAll();
    }

private:
    // A child's key: its name, with its index when a sibling shares the name.
    static std::string ChildKey(const PrefabJson& siblings, size_t index, const std::string& parentKey) {
        // The index counts all siblings, not just those sharing the name: "btn", "icon", "btn"
        // under "bg" give "bg/btn[0]", "bg/icon" and "bg/btn[2]". The child has not been checked
        // yet at this point, so one that is no object, or has no usable name, gets "children[1]"
        // instead of an error. These keys serve messages; FindNode matches plain names.
        const PrefabJson& child = siblings[index];
        std::string segment;
        const PrefabJson* name = child.is_object() && child.contains("name") ? &child["name"] : nullptr;
        if (name && name->is_string() && !name->get<std::string>().empty()) {
            segment = name->get<std::string>();
            size_t same = 0;
            for (const PrefabJson& s : siblings) {
                if (s.is_object() && s.contains("name") && s["name"] == *name) ++same;
            }
            if (same > 1) segment += "[" + std::to_string(index) + "]";
        } else {
            segment = "children[" + std::to_string(index) + "]";
        }
        return parentKey.empty() ? segment : parentKey + "/" + segment;
    }

    void ReadChildren(const PrefabJson& list, NodeSpec& parent, const std::string& parentKey, int depth) {
        for (size_t i = 0; i < list.size(); ++i) {
            auto child = std::make_unique<NodeSpec>();
            const std::string key = ChildKey(list, i, tree_.isScene_ && depth == 0 ? std::string() : parentKey);
            ReadNode(list[i], *child, key, depth + 1);
            // Children are held by pointer, so a NodeSpec keeps its address as the list grows.
            // FieldSpec::nodeTargets relies on that.
            parent.children.push_back(std::move(child));
        }
    }

    // Checks one node object and reads it with everything below it. The depth test comes before
    // any other work, so a document nested too deeply stops here.
    void ReadNode(const PrefabJson& json, NodeSpec& node, const std::string& key, int depth) {
        node.key = key;
        const std::string shown = key.empty() ? kRootKey : key;
        if (depth > kMaxDepth) Fail(shown, "nodes nest deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!json.is_object()) Fail(shown, "expected a node object, not " + DescribeJson(json));

        auto name = json.find("name");
        // The name is read ahead of the other keys, wherever it stands in the object, so a node
        // without one fails before its components are made.
        if (name == json.end()) Fail(Join(key, ".name"), "every node needs a name");
        node.name = Read<std::string>(*name, Join(key, ".name"));
        // The slash separates the steps of a reference path, so a name containing one could not be
        // reached by FindNode.
        if (node.name.find('/') != std::string::npos) Fail(Join(key, ".name"), "a name cannot contain '/'");

        for (const auto& [k, value] : json.items()) {
            const std::string at = Join(key, "." + k);
            // Already read above; the empty branch keeps it from being reported as an unknown key.
            if (k == "name") {
            } else if (k == "active") {
                node.active = Read<bool>(value, at);
            } else if (k == "position") {
                node.position = Read<Vec3>(value, at);
            } else if (k == "scale") {
                node.scale = ReadScale(value, at);
            } else if (k == "rotation") {
                node.rotation = Read<float>(value, at);
            } else if (k == "rect") {
                ReadRect(value, node, at);
            } else if (k == "components") {
                if (!value.is_array()) Fail(at, "expected a list of components, not " + DescribeJson(value));
                for (size_t i = 0; i < value.size(); ++i) {
                    ReadComponent(value[i], node, Join(key, ".components[" + std::to_string(i) + "]"));
                }
            } else if (k == "children") {
                if (!value.is_array()) Fail(at, "expected a list of nodes, not " + DescribeJson(value));
                ReadChildren(value, node, key, depth);
            } else {
                Fail(at,
                     "unknown node key (a node has name, active, position, scale, rotation, rect, components, "
                     "children)");
            }
        }
        // Tested after the loop because "rect" and "position" may come in either order.
        if (node.hasRect && node.position) {
            Fail(Join(key, ".position"), "a rect node is placed by rect.anchoredPosition, not position");
        }
    }

    // A number (uniform), [x, y] (z stays 1) or [x, y, z].
    static Vec3 ReadScale(const PrefabJson& value, const std::string& at) {
        // A plain 2 gives (2, 2, 2), and [2, 3] gives (2, 3, 1).
        if (value.is_number()) {
            const float s = Read<float>(value, at);
            return {s, s, s};
        }
        if (value.is_array() && value.size() == 2) {
            const Vec2 s = Read<Vec2>(value, at);
            return {s.x, s.y, 1};
        }
        ValueError error;
        Vec3 s;
        // Calls ReadValue directly rather than Read, so that the message can name the accepted
        // forms instead of describing a failed vector.
        if (!ReadValue(value, s, error)) Fail(at, "expected a number or [x, y, z], not " + DescribeJson(value));
        return s;
    }

    static void ReadRect(const PrefabJson& json, NodeSpec& node, const std::string& at) {
        if (!json.is_object()) Fail(at, "expected a rect object, not " + DescribeJson(json));
        // The key alone makes this a rect node: an empty object keeps the defaults, with both
        // anchors and the pivot at 0.5.
        node.hasRect = true;
        for (const auto& [k, value] : json.items()) {
            const std::string sub = at + "." + k;
            if (k == "anchorMin")
                node.anchorMin = Read<Vec2>(value, sub);
            else if (k == "anchorMax")
                node.anchorMax = Read<Vec2>(value, sub);
            else if (k == "pivot")
                node.pivot = Read<Vec2>(value, sub);
            else if (k == "anchoredPosition")
                node.anchoredPosition = Read<Vec2>(value, sub);
            else if (k == "sizeDelta")
                node.sizeDelta = Read<Vec2>(value, sub);
            else
                Fail(sub, "unknown rect key (a rect has anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)");
        }
    }

    // Makes the component at once but only parses its fields; the parsed values are applied in
    // TreeSpec::Build. Having the real object already lets ResolveAll test its type and store its
    // address.
    void ReadComponent(const PrefabJson& json, NodeSpec& node, const std::string& key) {
        if (!json.is_object()) Fail(key, "expected a component {\"type\": ...}, not " + DescribeJson(json));
        auto typeIt = json.find("type");
        if (typeIt == json.end()) Fail(key + ".type", "every component needs a type");
        const std::string typeName = Read<std::string>(*typeIt, key + ".type");
        const ComponentType* type = Components().Find(typeName);
        if (!type) Fail(key + ".type", "unknown component type " + Quote(typeName));
        if (!type->CanCreate()) Fail(key + ".type", typeName + " cannot be made from a prefab (no factory)");

        auto spec = std::make_unique<ComponentSpec>();
        spec->type = type;
        spec->instance = type->Create();
        // Kept apart from `instance` because building moves the ownership away, while fields and
        // references still need the address.
        spec->component = spec->instance.get();
        if (!spec->component) Fail(key + ".type", "the factory of " + typeName + " made nothing");
        Component& component = *spec->component;
        // Moving the spec does not move the component it points to, so `component` stays valid
        // below.
        node.components.push_back(std::move(spec));

        for (const auto& [k, value] : json.items()) {
            const std::string at = key + "." + k;
            if (k == "type") continue;
            if (k == "enabled") {
                // Takes effect right away, before the component is attached to a node, unlike the
                // registered fields, which wait for the build.
                component.SetEnabled(Read<bool>(value, at));
                continue;
            }
            const FieldInfo* field = type->FindField(k);
            if (!field) Fail(at, typeName + " has no field " + Quote(k));
            FieldSpec fs;
            fs.component = &component;
            ValueError error;
            // A field's error key is relative to its value, so it is appended to the field's own
            // key.
            if (!field->parse(value, fs.parsed, error)) Fail(at + error.key, error.message);
            // Request keys also start out relative to the value. They are made complete here
            // because ResolveAll no longer knows which field's key they belong to.
            for (RefRequest& r : fs.parsed.refs) r.key = at + r.key;
            tree_.fields_.push_back(std::move(fs));
        }
    }

    // --- references ---------------------------------------------------------

    NodeSpec* FindNode(const std::string& path) {
        // An empty path or "." means the prefab root. A scene has no single root, so there the
        // same path finds nothing.
        if (path.empty() || path == ".") return tree_.isScene_ ? nullptr : &tree_.top_;
        NodeSpec* n = &tree_.top_;
        size_t start = 0;
        // Follows one name per turn: for "bg/title" the first part is "bg", with the slash at 2,
        // and the second starts at 3 and is "title". The prefab root's own name is not part of a
        // path, while a scene path starts with a root's name. With "bg/" the start equals the
        // size, which still allows one last, empty part.
        while (n && start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string_view part =
                std::string_view(path).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            NodeSpec* next = nullptr;
            for (const auto& c : n->children) {
                // An empty part matches nothing, so "a//b" and "bg/" lead nowhere. When siblings
                // share a name, the first one is taken.
                if (!part.empty() && c->name == part) {
                    next = c.get();
                    break;
                }
            }
            n = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return n;
    }

    // Gives each request one entry in `resolved` and one in `nodeTargets`, null references
    // included. Build uses the same index for both, so the two lists must stay equally long and in
    // request order.
    void ResolveAll() {
        for (FieldSpec& field : tree_.fields_) {
            for (const RefRequest& request : field.parsed.refs) {
                ResolvedRef resolved;
                NodeSpec* target = nullptr;
                if (!request.isNull) {
                    target = FindNode(request.path);
                    if (!target) {
                        Fail(request.key,
                             "no node " + Quote(request.path) + " in the " + (tree_.isScene_ ? "scene" : "prefab"));
                    }
                    if (request.want == RefRequest::Want::Component) {
                        // Components already exist, so their address can be stored now.
                        resolved.object = FindComponent(*target, request);
                    } else if (request.want == RefRequest::Want::Call) {
                        ResolveCall(*target, request, resolved);
                    }
                }
                field.resolved.push_back(std::move(resolved));
                // A node does not exist until the build, so its description is remembered in its
                // place.
                field.nodeTargets.push_back(request.want == RefRequest::Want::Node ? target : nullptr);
            }
        }
    }

    // Null means the request names no component type, and callers then consider every component on
    // the node.
    static const ComponentType* NamedType(const RefRequest& request) {
        if (request.component.empty()) return nullptr;
        const ComponentType* type = Components().Find(request.component);
        if (!type) Fail(request.key + ".component", "unknown component type " + Quote(request.component));
        return type;
    }

    static std::string Where(const NodeSpec& node) { return node.key.empty() ? "the root" : Quote(node.key); }

    // Takes the first component that is of the named type, if one is given, and that the field
    // accepts. With two matching components on a node, the earlier one in the list wins.
    static Component* FindComponent(NodeSpec& node, const RefRequest& request) {
        const ComponentType* named = NamedType(request);
        bool sawNamed = false;
        for (const auto& c : node.components) {
            if (named && !named->IsInstance(*c->component)) continue;
            sawNamed = true;
            if (request.accepts(c->component)) return c->component;
        }
        const std::string wanted =
            request.acceptsName.empty() ? "a component of the field's type" : request.acceptsName;
        // `sawNamed` separates two failures: the named component is there but does not fit the
        // field, or the node has no such component.
        if (named && sawNamed)
            Fail(request.key, "a " + request.component + " is not a " + wanted + " (the field's type)");
        Fail(request.key, Where(node) + " has no " + (named ? request.component : wanted));
    }

    // With a named type, the first instance of it decides, and a missing method is an error at
    // once. Without one, components lacking the method are passed over until one has it.
    static void ResolveCall(NodeSpec& node, const RefRequest& request, ResolvedRef& out) {
        const ComponentType* named = NamedType(request);
        for (const auto& c : node.components) {
            if (named && !named->IsInstance(*c->component)) continue;
            // Looked up on the component's own registered type, which may be more derived than the
            // named one.
            const MethodInfo* method = c->type->FindMethod(request.method);
            if (!method) {
                if (named) Fail(request.key + ".method", request.component + " has no method " + Quote(request.method));
                continue;
            }
            out.object = c->component;
            out.method = method;
            out.arg = ReadArg(request, *method);
            return;
        }
        if (named) Fail(request.key, Where(node) + " has no " + request.component);
        Fail(request.key + ".method", "no component on " + Where(node) + " has a method " + Quote(request.method));
    }

    // The method's declared kind decides how the JSON is read. An argument must be present exactly
    // when the method takes one, so both a surplus and a missing one fail at load rather than when
    // the call is made.
    static CallArg ReadArg(const RefRequest& request, const MethodInfo& method) {
        const std::string at = request.key + ".arg";
        if (method.arg == CallArgKind::None) {
            if (request.hasArg) Fail(at, method.name + " takes no argument");
            return {};
        }
        if (!request.hasArg) Fail(at, method.name + " needs " + ArgKindName(method.arg));
        switch (method.arg) {
            case CallArgKind::Int: return Read<int>(request.arg, at);
            case CallArgKind::Float: return Read<float>(request.arg, at);
            case CallArgKind::Bool: return Read<bool>(request.arg, at);
            case CallArgKind::String: return Read<std::string>(request.arg, at);
            case CallArgKind::None: break;
        }
        return {};
    }

    // Borrowed from ReadWith, which owns the tree and outlives the reader.
    TreeSpec& tree_;
    std::string source_;
};

namespace {

// The single place where ReadFailure is caught; other exceptions pass through. On failure the
// unfinished tree is destroyed, along with the components already made for it.
template <class ReadFn>
std::unique_ptr<TreeSpec> ReadWith(std::string source, PrefabError& error, ReadFn read) {
    auto tree = std::make_unique<TreeSpec>();
    try {
        // The reader gets a copy of `source`, because the original is still needed for the error
        // below.
        Reader reader(*tree, source);
        read(reader);
    } catch (const ReadFailure& failure) {
        error = PrefabError{std::move(source), failure.key, failure.message};
        return nullptr;
    }
    return tree;
}

}  // namespace

std::unique_ptr<TreeSpec> TreeSpec::ReadPrefab(const PrefabJson& document, std::string source, PrefabError& error) {
    return ReadWith(std::move(source), error, [&](Reader& r) { r.ReadRoot(document); });
}

std::unique_ptr<TreeSpec> TreeSpec::ReadScene(const PrefabJson& document, std::string source, PrefabError& error) {
    return ReadWith(std::move(source), error, [&](Reader& r) { r.ReadScene(document); });
}

}  // namespace eng::prefab_detail
