/*
 * Keeps the table that turns a component's class name or C++ type into its fields, methods and
 * factory. Registration reaches Add through Components(), and AddField, AddMethod and Inherit then
 * fill the entry it returns. Entries and methods sit behind unique_ptr, so pointers to them
 * survive later additions, while fields sit in a plain vector. Prefab path values are read here
 * too.
 */
#include "engine/prefab/component_registry.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/prefab/engine_components.h"
#include "engine/res/resource_path.h"

namespace eng {

// The pointer goes into the vector, so a later AddField on this type can leave it dangling.
const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    auto it = methods_.find(name);
    return it == methods_.end() ? nullptr : it->second.get();
}

void ComponentType::RemapReferences(Component& c, const CloneMap& map) const {
    for (const FieldInfo& f : fields_) {
        if (f.remap) f.remap(c, map);
    }
}

void ComponentType::AddField(FieldInfo field) {
    if (field.name == "type" || field.name == "enabled" || field.name.empty()) {
        LogError("components: " + name_ + " cannot have a prefab field named \"" + field.name +
                 "\" (\"type\" and \"enabled\" belong to every component)");
        return;
    }
    for (FieldInfo& f : fields_) {
        if (f.name == field.name) {
            // Replaced in place, so the field keeps the position of its first registration.
            f = std::move(field);
            return;
        }
    }
    fields_.push_back(std::move(field));
}

void ComponentType::AddMethod(MethodInfo method) {
    auto it = methods_.find(method.name);
    // Assigning through the pointer keeps the MethodInfo at its address, which a bound call may
    // still hold.
    if (it != methods_.end()) {
        *it->second = std::move(method);
        return;
    }
    // Copied first: arguments may be evaluated in either order, and the move could empty
    // method.name before it is read.
    std::string name = method.name;
    methods_.emplace(std::move(name), std::make_unique<MethodInfo>(std::move(method)));
}

// Copies what base has now, so later additions to base do not arrive here, and a name already
// registered on this type is overwritten.
void ComponentType::Inherit(const ComponentType& base) {
    for (const FieldInfo& f : base.fields_) AddField(f);
    for (const auto& [name, method] : base.methods_) AddMethod(*method);
}

void LogMissingBase(const ComponentType& into) {
    LogError("components: " + into.Name() +
             " inherits from a class that is not registered yet; register the base first");
}

ComponentRegistry::ComponentRegistry() = default;

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type, ComponentType::Factory factory,
                                      bool (*isInstance)(const Component*)) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        ComponentType& existing = *it->second;
        if (existing.type_ == type) {
            // A repeat registration without a factory keeps the one already there.
            if (factory) existing.factory_ = std::move(factory);
            return existing;
        }
        LogWarning("components: \"" + name + "\" now names another class; the earlier registration is replaced");
        // A class registered as "A" and then as "B" is mapped to "B"; replacing "A" must leave
        // that mapping alone.
        if (byType_[existing.type_] == &existing) byType_.erase(existing.type_);
        // Moved out before the erase, which would otherwise destroy the entry.
        replaced_.push_back(std::move(it->second));
        byName_.erase(it);
    }
    auto entry = std::unique_ptr<ComponentType>(new ComponentType(name, type, std::move(factory), isInstance));
    ComponentType& ref = *entry;
    byType_[type] = &ref;
    byName_.emplace(std::move(name), std::move(entry));
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : byName_) names.push_back(name);
    return names;
}

ComponentRegistry& Components() {
    static ComponentRegistry registry;
    static bool engineRegistered = false;
    // A flag rather than the registry's own initialiser, because re-entering the initialisation of
    // a static is undefined behaviour.
    if (!engineRegistered) {
        engineRegistered = true;  // first: the registrations below come back here
        RegisterEngineComponents();
    }
    return registry;
}

std::string RegisteredNameOf(const std::type_info& type) {
    const ComponentType* t = Components().Find(std::type_index(type));
    return t ? t->Name() : std::string();
}

bool ReadValue(const PrefabJson& json, PrefabRef& out, ValueError& error) {
    if (!json.is_string()) {
        error.message = "expected a prefab path such as \"Prefabs/Name\", not " + DescribeJson(json);
        return false;
    }
    std::string path = json.get<std::string>();
    // An empty path skips the check and is accepted as it is.
    if (!path.empty()) {
        if (const std::string_view problem = ResourcePathProblem(path); !problem.empty()) {
            error.message = "bad prefab path \"" + path + "\": " + std::string(problem);
            return false;
        }
    }
    out = PrefabRef(std::move(path));
    return true;
}

}  // namespace eng
