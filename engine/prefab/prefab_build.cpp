// Building a checked TreeSpec into nodes: nothing here can fail.
#include "engine/prefab/prefab_spec.h"
#include "engine/scene/lifecycle.h"

namespace eng::prefab_detail {
namespace {

// Makes the node, then its components, then its children, so parents and earlier siblings come
// first.
Node* BuildNode(NodeSpec& spec, Node* parent) {
    Node* node = spec.hasRect ? Node::CreateRect(spec.name, parent) : Node::Create(spec.name, parent);
    if (!spec.active) node->SetActive(false);
    if (spec.scale) node->SetLocalScale(*spec.scale);
    if (spec.rotation) node->SetLocalRotation(*spec.rotation);
    if (spec.hasRect) {
        node->SetAnchors(spec.anchorMin, spec.anchorMax);
        node->SetPivot(spec.pivot);
        node->SetSizeDelta(spec.sizeDelta);
        node->SetAnchoredPosition(spec.anchoredPosition);
    } else if (spec.position) {
        node->SetLocalPosition(*spec.position);
    }
    // Node references are turned into real nodes through this pointer once the whole tree exists.
    spec.built = node;
    // The move empties `instance`, so a TreeSpec can be built only once. The raw `component`
    // pointers held by the field specs still address the same objects.
    for (auto& c : spec.components) node->AttachComponent(std::move(c->instance));
    for (auto& child : spec.children) BuildNode(*child, node);
    return node;
}

}  // namespace

Node* TreeSpec::Build(Node* parent) {
    // Components wake when this ends: after every field and reference is set.
    DeferredAwake wakeWhenBuilt;
    Node* first = nullptr;
    if (isScene_) {
        for (auto& root : top_.children) {
            Node* built = BuildNode(*root, nullptr);
            if (!first) first = built;
        }
    } else {
        first = BuildNode(top_, parent);
    }
    // Runs after the last node is made, so a field may refer to a node that comes later in the
    // document.
    for (FieldSpec& field : fields_) {
        for (size_t i = 0; i < field.resolved.size(); ++i) {
            // The target is null for component, call and null references; reading has already
            // settled those.
            if (field.nodeTargets[i]) field.resolved[i].object = field.nodeTargets[i]->built;
        }
        field.parsed.apply(*field.component, field.resolved);
    }
    return first;
}

}  // namespace eng::prefab_detail
