#pragma once
// The prefab loader's inside: a document read into a checked description
// of the tree (components already made, field values read, references
// resolved to places in the description), which is then built in one go.
// Reading can fail and touches no scene; building cannot fail.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/vec.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"

namespace eng::prefab_detail {

struct NodeSpec;

struct ComponentSpec {
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> instance;  // until the node is built
    Component* component = nullptr;
};

struct FieldSpec {
    Component* component = nullptr;
    ParsedField parsed;
    std::vector<ResolvedRef> resolved;   // one per request
    std::vector<NodeSpec*> nodeTargets;  // for node references, filled in when built
};

struct NodeSpec {
    std::string name;
    std::string key;  // for messages
    bool active = true;
    bool hasRect = false;
    std::optional<Vec3> position;
    std::optional<Vec3> scale;
    std::optional<float> rotation;
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchoredPosition, sizeDelta;
    std::vector<std::unique_ptr<ComponentSpec>> components;
    std::vector<std::unique_ptr<NodeSpec>> children;
    Node* built = nullptr;
};

class TreeSpec {
public:
    // A prefab: one node object at the root.
    static std::unique_ptr<TreeSpec> ReadPrefab(const PrefabJson& document, std::string source, PrefabError& error);
    // A scene: {"roots": [node, ...]}; references start at a root's name.
    static std::unique_ptr<TreeSpec> ReadScene(const PrefabJson& document, std::string source, PrefabError& error);

    // Makes the nodes under `parent` (nullptr: roots of the active scene),
    // sets every field, then lets the components wake. Returns the first root.
    Node* Build(Node* parent);

private:
    friend class Reader;
    NodeSpec top_;  // the prefab root, or a holder of the scene's roots
    bool isScene_ = false;
    std::vector<FieldSpec> fields_;
};

}  // namespace eng::prefab_detail
