/*
 * Copies a node subtree in separate passes: list the originals, create the nodes and components,
 * then re-point references. Waking is held back throughout, so no copied component wakes in a
 * half-built tree. The map filled during the second pass is what the third one reads.
 */
#include "engine/scene/clone.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"

namespace eng {

std::unique_ptr<Component> Component::Clone() const {
    LogWarning(std::string("clone: component ") + typeid(*this).name() + " on \"" +
               (node_ ? node_->Name() : std::string("?")) + "\" has no Clone(); the copy goes without it");
    return nullptr;
}

namespace {

struct Item {
    const Node* from;
    int parent;  // index into the list, -1 for the root
};

// The original subtree, listed before anything is created, so that a copy
// placed inside the original is not copied as it grows.
void ListTree(const Node* n, int parent, std::vector<Item>& out) {
    // Taken before the push, so it is this node's own index, which its children store as their
    // parent.
    const int self = static_cast<int>(out.size());
    out.push_back({n, parent});
    for (size_t i = 0; i < n->ChildCount(); ++i) {
        const Node* child = n->Child(i);
        // A child already waiting for destruction is left out with everything below it.
        if (!child->DestroyRequested()) ListTree(child, self, out);
    }
}

Node* CopyNode(const Node* from, Node* parent) {
    Node* to = from->HasRect() ? Node::CreateRect(from->Name(), parent) : Node::Create(from->Name(), parent);
    to->SetActive(from->ActiveSelf());
    to->SetLocalScale(from->LocalScale());
    to->SetLocalRotation(from->LocalRotation());
    if (from->HasRect()) {
        to->SetAnchors(from->AnchorMin(), from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetSizeDelta(from->SizeDelta());
        to->SetAnchoredPosition(from->AnchoredPosition());
        // Keeps the x and y that result from the rect settings and takes only z from the original.
        const Vec3 p = to->LocalPosition();
        to->SetLocalPosition({p.x, p.y, from->LocalPosition().z});
    } else {
        to->SetLocalPosition(from->LocalPosition());
    }
    return to;
}

}  // namespace

Node* Instantiate(const Node* original, Node* parent) {
    if (!original) {
        LogError("clone: Instantiate of a null node");
        return nullptr;
    }
    std::vector<Item> items;
    ListTree(original, -1, items);

    Lifecycle& lifecycle = App::Current().scenes().lifecycle();
    // Suspensions are counted: inside an outer deferred scope, the resume below wakes nothing yet.
    lifecycle.SuspendAwake();
    CloneMap map;
    std::vector<Node*> nodes;
    std::vector<Component*> copies;
    nodes.reserve(items.size());
    for (const Item& item : items) {
        // Parents are listed before their children and each item adds one node, so the parent's
        // copy already stands at the same index.
        Node* to = CopyNode(item.from, item.parent < 0 ? parent : nodes[static_cast<size_t>(item.parent)]);
        nodes.push_back(to);
        map.Add(item.from, to);
        for (size_t i = 0; i < item.from->ComponentCount(); ++i) {
            const Component* c = item.from->ComponentAt(i);
            if (c->DestroyRequested()) continue;
            std::unique_ptr<Component> copy = c->Clone();
            if (!copy) continue;
            map.Add(c, copy.get());
            // The raw pointer has to be taken before the move below empties the owner.
            copies.push_back(copy.get());
            to->AttachComponent(std::move(copy));
        }
    }
    // Needs the complete map: run earlier, a reference to a node copied later would still point at
    // the original.
    for (Component* c : copies) c->RemapReferences(map);
    lifecycle.ResumeAwake();
    return nodes.front();
}

}  // namespace eng
