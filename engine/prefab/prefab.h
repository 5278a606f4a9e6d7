#pragma once
// Prefabs: node trees stored as JSON ("Prefabs/WinLayer" is the file
// "Prefabs/WinLayer.prefab.json" under the asset root; the format is in
// engine/prefab/README.md).
//
// `InstantiatePrefab` reads the whole document first: every component type,
// field, value and reference path is checked, off the scene. Only then is
// the tree made under `parent`, every field set and every reference bound;
// after that the components wake exactly as a cloned live node does: on
// active nodes Awake then OnEnable at once, in tree order (parents first);
// Start before the first Update, so the caller can set the copy up first:
//
//   auto* win = eng::InstantiatePrefab<WinLayer>("Prefabs/WinLayer", parent);
//   if (win) win->SetCoinNum(40);
//
// Components on inactive nodes wait for their first activation. A prefab
// that fails (missing file, bad JSON, unknown component type or field, a
// value of the wrong kind, a reference that leads nowhere) builds nothing,
// logs one line naming the file and the key, and gives null:
//   "Prefabs/WinLayer: bg/btnOk.components[1].interactable: expected a bool, not the number 1"
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/prefab/field_values.h"
#include "engine/scene/node.h"

namespace eng {

struct PrefabError {
    std::string source;   // the resource path ("Prefabs/WinLayer")
    std::string key;      // where in it ("bg/btnOk.components[1].interactable"); "" for the file as a whole
    std::string message;  // what is wrong
    std::string Text() const { return source + ": " + (key.empty() ? "" : key + ": ") + message; }
};

// A new copy of the prefab under `parent` (nullptr: a root of the active
// scene), or null when it fails (logged; `error`, when given, says why).
Node* InstantiatePrefab(std::string_view path, Node* parent = nullptr, PrefabError* error = nullptr);

// The same from a document already in memory; `source` names it in messages.
Node* BuildPrefab(const PrefabJson& document, std::string_view source, Node* parent = nullptr,
                  PrefabError* error = nullptr);

// Reads and checks the prefab at `path` without building anything: the
// error it would fail with, or nullopt when it builds.
std::optional<PrefabError> CheckPrefab(std::string_view path);

// The root's component of type T of a new copy (null, logged, when the
// prefab fails or its root has no T; the copy stays then).
template <class T>
T* InstantiatePrefab(std::string_view path, Node* parent = nullptr) {
    Node* root = InstantiatePrefab(path, parent);
    if (!root) return nullptr;
    T* component = root->GetComponent<T>();
    if (!component) LogError(std::string(path) + ": the root has no component of the type asked for");
    return component;
}

}  // namespace eng
