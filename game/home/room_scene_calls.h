#pragma once
// What the main screen asks of the room scene it shows: the StepMgr on the
// root of "Levels/Level{h}/Scene{r}". Kept to these four calls so that the
// screen does not depend on the room code's internals.
namespace eng {
class Node;
}

namespace room_scene {

// Builds room `roomIndex` of house `levelIndex` on the scene rooted at `room`.
void InitMapData(eng::Node* room, int levelIndex, int roomIndex);
// Shows or hides the choose buttons of the bought items.
void SetSelectBtnsActive(eng::Node* room, bool active);
// Shows or hides the buy buttons; hidden means decorate mode.
void SetOpenBuysActive(eng::Node* room, bool active);
// Decorate mode is on (the StepMgr's lookStatus).
bool LookStatus(const eng::Node* room);

}  // namespace room_scene
