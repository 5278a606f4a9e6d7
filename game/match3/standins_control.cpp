// Stand-ins for what other changes define, so that the level scene runs now:
// - GameControl::GroundLayerNode: goes with MapGround;
// Delete each definition here when its real one lands.
#include "engine/scene/node.h"
#include "game/match3/game_control.h"

eng::Node* GameControl::GroundLayerNode(const eng::Handle<MapGround>&) { return nullptr; }
