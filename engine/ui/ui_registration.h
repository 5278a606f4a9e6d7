#pragma once
// The UI widgets in the prefab registry, with the fields a prefab may set.
// Called from RegisterEngineComponents when the registry is first used.
namespace eng {

void RegisterUiComponents();

}  // namespace eng
