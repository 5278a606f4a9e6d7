#pragma once
// Components by class name, and the fields a prefab may set on them.
//
// A component declares its prefab fields next to its class, in a
// registration function the game (or the engine) calls at start-up:
//
//   eng::RegisterComponent<WinLayer>("WinLayer")
//       .Field("m_coinText", &WinLayer::m_coinText)   // Handle<Text>: {"ref": "bg/coin"}
//       .Field("videoBtn", &WinLayer::videoBtn)       // Handle<Button>
//       .Field("coinPrefab", &WinLayer::coinPrefab)   // PrefabRef: "Prefabs/Image"
//       .Field("volume", &WinLayer::SetVolume)        // a setter taking the value
//       .Method("OnVideoClick", &WinLayer::OnVideoClick);  // callable from a BoundCall
//
// Field types: int, float, bool, std::string, enums (as integers), Vec2,
// Vec3, Color, PrefabRef, std::vector of any of those, Handle<Node>,
// Handle<SomeComponent>, BoundCall, and std::vector of those references.
// How each is written in JSON: field_values.h and field_refs.h.
//
// Fields are set after the whole tree is built and every component is on
// its node, before any Awake. References held in member fields are
// re-pointed at the copy when a live node is cloned, for components derived
// from PrefabComponent (prefab_component.h); references set through a setter
// are the component's own business.
//
// Registering a class again under the same name adds to (or replaces)
// its fields; registering another class under a taken name replaces the
// entry, with a warning. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/prefab/bound_call.h"
#include "engine/prefab/field_refs.h"
#include "engine/prefab/field_values.h"
#include "engine/prefab/prefab_ref.h"
#include "engine/scene/component.h"

namespace eng {

class CloneMap;

// A field value read from a prefab, waiting to be set: `refs` are resolved
// once the tree exists, then `apply` sets the value on the component.
struct ParsedField {
    std::vector<RefRequest> refs;
    std::function<void(Component&, std::span<const ResolvedRef>)> apply;
};

struct FieldInfo {
    std::string name;
    // Reads the field's value; false, with `error` set, when it does not fit.
    std::function<bool(const PrefabJson&, ParsedField&, ValueError&)> parse;
    // Re-points the field's references into a copied subtree (empty for plain values).
    std::function<void(Component&, const CloneMap&)> remap;
};

bool ReadValue(const PrefabJson& json, PrefabRef& out, ValueError& error);

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    // Abstract classes register fields for their subclasses but make nothing.
    bool CanCreate() const { return static_cast<bool>(factory_); }
    std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }
    bool IsInstance(const Component& c) const { return isInstance_(&c); }

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<FieldInfo>& Fields() const { return fields_; }

    // Re-points every reference field held in a member at the copies in `map`.
    void RemapReferences(Component& c, const CloneMap& map) const;

    void AddField(FieldInfo field);
    // Adds or replaces a method; a MethodInfo, once made, stays at its address.
    void AddMethod(MethodInfo method);
    // Takes over the fields and methods of `base` (a registered base class).
    void Inherit(const ComponentType& base);

private:
    friend class ComponentRegistry;
    ComponentType(std::string name, std::type_index type, Factory factory, bool (*isInstance)(const Component*))
        : name_(std::move(name)), type_(type), factory_(std::move(factory)), isInstance_(isInstance) {}

    std::string name_;
    std::type_index type_;
    Factory factory_;
    bool (*isInstance_)(const Component*);
    std::vector<FieldInfo> fields_;
    std::map<std::string, std::unique_ptr<MethodInfo>, std::less<>> methods_;
};

class ComponentRegistry {
public:
    // The entry for T under `name`, made when missing.
    template <class T>
    ComponentType& Entry(std::string name, ComponentType::Factory factory) {
        return Add(std::move(name), typeid(T), std::move(factory),
                   [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    template <class T>
    const ComponentType* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<std::string> Names() const;

private:
    friend ComponentRegistry& Components();
    ComponentRegistry();
    ComponentType& Add(std::string name, std::type_index type, ComponentType::Factory factory,
                       bool (*isInstance)(const Component*));

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
    std::vector<std::unique_ptr<ComponentType>> replaced_;  // kept: bound calls may still point at their methods
};

// The registry the game shares. The engine's own components are in it from the start.
ComponentRegistry& Components();

template <class T>
class ComponentRegistration {
public:
    explicit ComponentRegistration(ComponentType& type) : type_(type) {}

    // A member field, set by assignment (and remapped on clone when it holds references).
    template <class V, class C>
    ComponentRegistration& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        static_assert(!std::is_function_v<V>, "use a setter of the form void Set(V)");
        FieldInfo field = MakeField<V>(std::move(name), [member](Component& c, V&& v) {
            static_cast<C&>(static_cast<T&>(c)).*member = std::move(v);
        });
        if constexpr (RefTraits<V>::kIsRef) {
            field.remap = [member](Component& c, const CloneMap& map) {
                RefTraits<V>::Remap(static_cast<C&>(static_cast<T&>(c)).*member, map);
            };
        }
        type_.AddField(std::move(field));
        return *this;
    }

    // A setter taking the value (by value or const reference).
    template <class A, class C>
    ComponentRegistration& Field(std::string name, void (C::*setter)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
        using V = std::remove_cvref_t<A>;
        type_.AddField(MakeField<V>(std::move(name), [setter](Component& c, V&& v) {
            (static_cast<C&>(static_cast<T&>(c)).*setter)(std::move(v));
        }));
        return *this;
    }

    // Any callable `void(T&, V)`.
    template <class V, class F>
    ComponentRegistration& Property(std::string name, F setter) {
        type_.AddField(
            MakeField<V>(std::move(name), [setter](Component& c, V&& v) { setter(static_cast<T&>(c), std::move(v)); }));
        return *this;
    }

    // A method a BoundCall may name: no argument, or one int, float, bool or string.
    template <class C>
    ComponentRegistration& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        MethodInfo info;
        info.name = std::move(name);
        info.call = [method](Component& c, const CallArg&) {
            if (auto* t = dynamic_cast<C*>(&c)) (t->*method)();
        };
        type_.AddMethod(std::move(info));
        return *this;
    }
    template <class C, class A>
    ComponentRegistration& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
        using V = std::remove_cvref_t<A>;
        MethodInfo info;
        info.name = std::move(name);
        info.arg = ArgKindOf<V>();
        info.call = [method](Component& c, const CallArg& arg) {
            auto* t = dynamic_cast<C*>(&c);
            const V* v = std::get_if<V>(&arg);
            if (t && v) (t->*method)(*v);
        };
        type_.AddMethod(std::move(info));
        return *this;
    }

    // Takes over the fields and methods already registered for base class B.
    template <class B>
    ComponentRegistration& Inherit() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Inherit names a base class");
        InheritFrom(Components().Find<B>(), type_);
        return *this;
    }

    ComponentType& Type() { return type_; }

private:
    template <class V>
    static constexpr CallArgKind ArgKindOf() {
        if constexpr (std::is_same_v<V, int>)
            return CallArgKind::Int;
        else if constexpr (std::is_same_v<V, float>)
            return CallArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>)
            return CallArgKind::Bool;
        else {
            static_assert(std::is_same_v<V, std::string>, "a method argument is an int, float, bool or std::string");
            return CallArgKind::String;
        }
    }

    template <class V, class Store>
    static FieldInfo MakeField(std::string name, Store store) {
        FieldInfo field;
        field.name = std::move(name);
        if constexpr (RefTraits<V>::kIsRef) {
            field.parse = [store](const PrefabJson& json, ParsedField& out, ValueError& error) {
                if (!RefTraits<V>::Requests(json, out.refs, error)) return false;
                out.apply = [store](Component& c, std::span<const ResolvedRef> refs) {
                    store(c, RefTraits<V>::Build(refs));
                };
                return true;
            };
        } else {
            field.parse = [store](const PrefabJson& json, ParsedField& out, ValueError& error) {
                V value{};
                if (!ReadValue(json, value, error)) return false;
                out.apply = [store, value = std::move(value)](Component& c, std::span<const ResolvedRef>) {
                    V copy = value;
                    store(c, std::move(copy));
                };
                return true;
            };
        }
        return field;
    }

    static void InheritFrom(const ComponentType* base, ComponentType& into);

    ComponentType& type_;
};

// Registers T under its class name. T needs a default constructor unless a
// factory is given; an abstract T only lends its fields to subclasses (Inherit).
template <class T>
ComponentRegistration<T> RegisterComponent(std::string name, ComponentType::Factory factory = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent takes a Component type");
    if (!factory) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
    }
    return ComponentRegistration<T>(Components().Entry<T>(std::move(name), std::move(factory)));
}

void LogMissingBase(const ComponentType& into);

template <class T>
void ComponentRegistration<T>::InheritFrom(const ComponentType* base, ComponentType& into) {
    if (base) {
        into.Inherit(*base);
    } else {
        LogMissingBase(into);
    }
}

}  // namespace eng
