#pragma once
// Copies of live subtrees.
//
// `Instantiate(original, parent)` copies the node, its components (through
// `Component::Clone`) and its children, keeping names (copies are not
// renamed), active flags, local transforms and rects. The copy goes under
// `parent` as its last child (nullptr: a root of the active scene). Then each
// copied component's `RemapReferences` runs, and finally the copy wakes: each
// component on an active node gets Awake then OnEnable, parents first. Start
// follows before the first update, so the caller can set the copy up first.
#include <unordered_map>

#include "engine/scene/node.h"
#include "engine/scene/object.h"

namespace eng {

// Original object -> its copy, for the objects of one Instantiate.
class CloneMap {
public:
    // The copy of `original` when it was part of the copied subtree, else `original`.
    template <class T>
    T* Map(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Handle<T> Map(const Handle<T>& original) const {
        return Handle<T>(Map(original.Get()));
    }
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> map_;
};

Node* Instantiate(const Node* original, Node* parent = nullptr);

// Copies the component's node and returns the matching component of the copy.
template <class T>
T* Instantiate(const T* original, Node* parent = nullptr) {
    if (!original || !original->GetNode()) return nullptr;
    const Node* from = original->GetNode();
    size_t index = 0;
    while (index < from->ComponentCount() && from->ComponentAt(index) != original) ++index;
    Node* copy = Instantiate(from, parent);
    if (!copy) return nullptr;
    // Components that could not be cloned are missing: match by type instead of position.
    if (index < copy->ComponentCount()) {
        if (T* t = dynamic_cast<T*>(copy->ComponentAt(index))) return t;
    }
    return copy->GetComponent<T>();
}

}  // namespace eng
