#pragma once
// Scene loading on the current app, for code anywhere in the game.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/scene_manager.h"

namespace eng {

class Scenes {
public:
    static void Register(std::string name, SceneManager::Builder builder);
    static bool Load(std::string_view name);
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);
    static Scene& Active();
};

}  // namespace eng
