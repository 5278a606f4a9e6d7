#pragma once
// A prefab named by a field of another prefab ("gradePrefab": "Prefabs/guide"):
// only the resource path is kept; the game instantiates it when it needs it.
#include <string>
#include <utility>

#include "engine/prefab/prefab.h"

namespace eng {

class Node;

class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    bool IsSet() const { return !path_.empty(); }

    // A new copy of the prefab under `parent` (see InstantiatePrefab); null,
    // logged, when no prefab is set or it does not load.
    Node* Instantiate(Node* parent = nullptr) const;
    // The same, giving the root's component of type T.
    template <class T>
    T* Instantiate(Node* parent = nullptr) const {
        if (!IsSet()) {
            Instantiate(parent);  // logs that none is set
            return nullptr;
        }
        return InstantiatePrefab<T>(path_, parent);
    }

    bool operator==(const PrefabRef&) const = default;

private:
    std::string path_;
};

}  // namespace eng
