/*
 * Swaps whole node trees by name. A request is checked against the registered builders, then run
 * at once, parked in pendingLoad_, or counted up frame by frame in async_. All three ways end in
 * DoLoad, which empties the active scene and runs the builder on a fresh one. EndOfFrame carries
 * out parked and background loads, so neither happens unless the app calls it. loading_ is set
 * while teardown hooks, the builder and awake hooks run, so a LoadScene from one of them is parked
 * instead of nesting.
 */
#include "engine/scene/scene_manager.h"

#include "engine/base/guarded.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace eng {
namespace {
// Each teardown round destroys the roots present at that time, and nodes made by their hooks fall
// to the next round. The limit keeps a hook that respawns its node from looping without end.
constexpr int kMaxTeardownRounds = 16;
constexpr float kHeldProgress = 0.9f;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

Node* Scene::Root(size_t i) const {
    return i < roots_.size() ? roots_[i].get() : nullptr;
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (!r->DestroyRequested() && r->Name() == name) return r.get();
    }
    return nullptr;
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    Shutdown();
}

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneManager::CancelAsync(std::string_view by) {
    if (!async_) return;
    LogWarning("scene: background load of \"" + async_->name_ + "\" replaced by \"" + std::string(by) + "\"");
    // The caller may still hold this SceneLoad, so it is flagged before the manager drops its own
    // share; otherwise someone polling IsDone would wait with no sign that it ended.
    async_->cancelled_ = true;
    async_.reset();
}

bool SceneManager::LoadScene(std::string_view name) {
    // Checked before CancelAsync, so a misspelt name leaves a running background load alone.
    if (!IsRegistered(name)) {
        LogError("scene: no scene named \"" + std::string(name) + "\"; staying on \"" + active_->Name() + "\"");
        return false;
    }
    CancelAsync(name);
    pendingLoad_ = std::string(name);
    hasPendingLoad_ = true;
    if (inFrame_ || loading_ || lifecycle_.Busy()) return true;
    // A hook or builder may ask for yet another scene during DoLoad. The flag is cleared first, so
    // such a request sets it again and the loop picks it up.
    while (hasPendingLoad_ && !inFrame_) {
        hasPendingLoad_ = false;
        DoLoad(pendingLoad_);
    }
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!IsRegistered(name)) {
        LogError("scene: no scene named \"" + std::string(name) + "\" to load in the background");
        return nullptr;
    }
    CancelAsync(name);
    async_ = std::make_shared<SceneLoad>();
    async_->name_ = std::string(name);
    return async_;
}

void SceneManager::EndOfFrame() {
    if (hasPendingLoad_) {
        hasPendingLoad_ = false;
        DoLoad(pendingLoad_);
        // A background load started after the parked one is not advanced in this frame.
        return;
    }
    if (!async_) return;
    SceneLoad& op = *async_;
    op.frames_ += 1;
    const float share = static_cast<float>(op.frames_) / static_cast<float>(asyncFrames_);
    // With asyncFrames_ at 3 the progress reads 0.3, 0.6, then 0.9. The full share assigns the
    // constant itself, so the comparison below does not hang on rounding.
    op.progress_ = share >= 1.0f ? kHeldProgress : kHeldProgress * share;
    if (op.progress_ >= kHeldProgress && op.allowActivation_) {
        // Emptying async_ first means a load requested during DoLoad finds nothing to cancel, and
        // a new background load can take its place.
        std::shared_ptr<SceneLoad> done = std::move(async_);
        DoLoad(done->name_);
        done->progress_ = 1.0f;
        done->done_ = true;
    }
}

void SceneManager::Teardown(Scene& scene) {
    // Destroy hooks may create nodes; they land in the dying scene and go too.
    for (int round = 0; round < kMaxTeardownRounds && scene.RootCount() > 0; ++round) {
        for (size_t i = 0; i < scene.RootCount(); ++i) lifecycle_.QueueDestroy(scene.Root(i));
        lifecycle_.ProcessDestroys();
    }
    if (scene.RootCount() > 0) {
        LogError("scene: \"" + scene.Name() + "\" keeps creating nodes while it is torn down");
    }
}

void SceneManager::DoLoad(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    loading_ = true;
    lifecycle_.ProcessDestroys();  // requests of the last frame go first
    Teardown(*active_);
    auto next = std::make_unique<Scene>(name);
    // Stragglers (see Teardown) move on rather than dangle.
    for (auto& r : active_->roots_) {
        // The old Scene is freed just below, so the back pointer has to change along with the
        // ownership.
        r->scene_ = next.get();
        next->roots_.push_back(std::move(r));
    }
    active_ = std::move(next);
    lifecycle_.SuspendAwake();
    Builder builder = it->second;  // a copy: the builder may register scenes
    if (!Guarded("the builder of scene \"" + name + "\"", [&] { builder(*active_); })) {
        LogError("scene: \"" + name + "\" is built only in part");
    }
    lifecycle_.ResumeAwake();
    loading_ = false;
    if (onChange_) {
        const SceneChangeHook hook = onChange_;  // a copy: the hook may replace itself
        Guarded("the scene change hook", [&] { hook(name); });
    }
}

void SceneManager::Shutdown() {
    CancelAsync("the app's end");
    hasPendingLoad_ = false;
    loading_ = true;
    Teardown(*active_);
    Teardown(*kept_);
    loading_ = false;
}

}  // namespace eng
