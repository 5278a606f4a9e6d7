#pragma once
// Scenes as data: "Scenes/<name>.scene.json" under the asset root holds
//   {"roots": [node, node, ...]}
// with nodes as in a prefab (README.md); references start at a root's name
// ("Canvas/bg/title"). A registered scene file is built by the usual
// `SceneManager::LoadScene(name)` / `Scenes::Load(name)`.
//
// A scene name with no file is never registered, so loading it logs and the
// current scene stays. A file that fails to build (checked at load time,
// after the old scene has gone) logs the file and key and leaves the new
// scene empty.
#include <string>
#include <string_view>

namespace eng {

// Registers scene `name` from "Scenes/<name>.scene.json"; false (logged) when
// there is no such file or the name is not a usable resource name.
bool RegisterSceneFile(std::string_view name);

// Registers every "*.scene.json" directly in "Scenes/" of each asset root
// (the first root wins for a name). Returns how many were registered.
int RegisterSceneFiles();

// Builds the scene file's roots into the active scene now; false (logged) when it fails.
bool BuildSceneFile(std::string_view name);

}  // namespace eng
