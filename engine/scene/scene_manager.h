#pragma once
// Scenes by name. A scene is registered as a builder function that creates
// its nodes (a scene-file loader registers data-driven scenes the same way).
//
// Loading a scene destroys every node not kept across loads, running their
// disable and destroy hooks and ending what they own, frees them, and only
// then builds the new scene. While the builder runs, awake hooks wait, so a
// scene wakes as a whole once it is built (in the order components were added).
//
// `LoadScene` called outside a frame loads at once; called during a frame (or
// from a hook of another load) it takes effect at the end of the frame, so the
// rest of the frame still sees the old scene.
//
// `LoadSceneAsync` starts a background load: its progress rises to 0.9 over
// `SetAsyncLoadFrames` frames and holds there until activation is allowed;
// the switch then happens at the end of that frame and progress reads 1.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace eng {

class SceneManager;

class SceneLoad {
public:
    const std::string& SceneName() const { return name_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // True when a later load replaced this one before it activated.
    bool IsCancelled() const { return cancelled_; }
    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    int frames_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    bool allowActivation_ = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // False (and a log line) for an unknown scene; the current scene stays.
    bool LoadScene(std::string_view name);
    // Null (and a log line) for an unknown scene. Activation is allowed by
    // default, like a load that simply finishes in the background.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    // Frames a background load takes to reach 0.9 (at least 1; default 1).
    void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    // Called with the scene's name each time a scene has been built and woken
    // (the game logs scene changes with it). Null removes it.
    using SceneChangeHook = std::function<void(const std::string&)>;
    void SetSceneChangeHook(SceneChangeHook hook) { onChange_ = std::move(hook); }

    Scene& ActiveScene() { return *active_; }
    Scene& KeptScene() { return *kept_; }
    const Scene& ActiveScene() const { return *active_; }
    const Scene& KeptScene() const { return *kept_; }
    Lifecycle& lifecycle() { return lifecycle_; }

    // A load waits to happen (now or in the background).
    bool HasPendingLoad() const { return hasPendingLoad_ || async_ != nullptr; }

    // Driven by the app.
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
    void EndOfFrame();
    // Tears every scene down, kept nodes included (the app's end).
    void Shutdown();

private:
    void CancelAsync(std::string_view by);
    void DoLoad(const std::string& name);
    void Teardown(Scene& scene);

    Lifecycle lifecycle_;  // first member: outlives the scenes
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::shared_ptr<SceneLoad> async_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    bool inFrame_ = false;
    bool loading_ = false;
    int asyncFrames_ = 1;
    SceneChangeHook onChange_;
};

}  // namespace eng
