#pragma once
// A base for components whose prefab fields hold references: a copy made by
// `Instantiate` (cloning a live node) copy-constructs the component and then
// points every registered member reference that led into the copied subtree
// at its copy, so a cloned popup talks to its own buttons.
//
//   class WinLayer : public eng::PrefabComponent<WinLayer> { ... };
//   class Image : public eng::PrefabComponent<Image, Graphic> { ... };
//
// A class that overrides RemapReferences itself calls this one first.
// Components derived straight from Cloneable can call RemapRegisteredFields.
#include <typeinfo>

#include "engine/prefab/component_registry.h"
#include "engine/scene/component.h"

namespace eng {

// Remaps the member reference fields registered for `type` on `c`.
inline void RemapRegisteredFields(Component& c, const std::type_info& type, const CloneMap& map) {
    if (const ComponentType* entry = Components().Find(std::type_index(type))) entry->RemapReferences(c, map);
}

template <class Derived, class Base = Component>
class PrefabComponent : public Cloneable<Derived, Base> {
public:
    using Cloneable<Derived, Base>::Cloneable;
    void RemapReferences(const CloneMap& map) override {
        Base::RemapReferences(map);
        RemapRegisteredFields(*this, typeid(Derived), map);
    }
};

}  // namespace eng
