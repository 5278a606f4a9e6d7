#pragma once
// What the room and its buttons ask of the main room screen they sit in, and of
// the gift-box popup. The main screen and the popup own these; the room reaches
// them only through here.
namespace eng {
class Node;
}

namespace room_screen {
// The live main room screen's node, or null when there is none.
eng::Node* MainScreen();
// Its full-screen input shield, or null.
eng::Node* ShieldPanel();
// Hides the main screen's buttons and bars and raises its shield (the reveal).
void HideAll();
// The main bar's gold counter, where a purchase's coins fly from; or null.
eng::Node* GoldCounter();
// Opens "Prefabs/GiftReward" under `parent` with the boxed kind (1 full, 2 half);
// SET_PROGRESS follows when its reward popup is closed.
void OpenGiftReward(eng::Node* parent, int kind);
}  // namespace room_screen

// The node `levels` steps above `node` (1 is its parent); the topmost ancestor
// when the tree is shallower, null for a null node.
eng::Node* AncestorOf(eng::Node* node, int levels);
