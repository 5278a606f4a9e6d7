/*
 * Forwards scene registration, loading and access to the scene manager of App::Current(), looked
 * up afresh on each call, so the app current at that moment is the one affected.
 */
#include "engine/scene/scenes.h"

#include "engine/app/app.h"

namespace eng {

void Scenes::Register(std::string name, SceneManager::Builder builder) {
    App::Current().scenes().Register(std::move(name), std::move(builder));
}
bool Scenes::Load(std::string_view name) {
    return App::Current().scenes().LoadScene(name);
}
std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name) {
    return App::Current().scenes().LoadSceneAsync(name);
}
Scene& Scenes::Active() {
    return App::Current().scenes().ActiveScene();
}

}  // namespace eng
