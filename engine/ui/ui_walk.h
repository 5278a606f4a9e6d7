#pragma once
// The UI tree in draw order, shared by drawing and pointer hit tests so both
// agree on what is on top.
//
// Order: the active scene's roots, then the roots kept across loads, stably
// sorted by the sort order of a `Canvas` on the root (no canvas: 0); within
// a root, parents before children and siblings in order. Inactive nodes and
// nodes being destroyed are skipped with their subtrees.
#include <functional>

#include "engine/render/draw_list.h"

namespace eng {

class Node;

// What the ancestors (and the node itself) impose on a node.
struct UiState {
    float alpha = 1;             // product of the canvas groups' alphas
    bool blocksRaycasts = true;  // false when a canvas group lets pointers through
    bool interactable = true;    // false when a canvas group switches its widgets off
    ClipRect clip;               // from the rect masks above the node (canvas units)
};

void WalkUi(const std::function<void(Node*, const UiState&)>& visit);

// The state of one node, computed up its parents (for code outside a walk).
UiState UiStateOf(const Node* node);

}  // namespace eng
