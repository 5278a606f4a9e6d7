/*
 * Guards PrefabRef against an empty path, which logs and gives null before any lookup.
 */
#include "engine/prefab/prefab_ref.h"

#include "engine/base/log.h"

namespace eng {

Node* PrefabRef::Instantiate(Node* parent) const {
    if (!IsSet()) {
        LogError("prefab: instantiate of a prefab field that names no prefab");
        return nullptr;
    }
    return InstantiatePrefab(path_, parent);
}

}  // namespace eng
