#pragma once
// Behaviour attached to a node.
//
// Lifecycle (all hooks are optional overrides):
//   Awake      once, when the component first finds its node active in the
//              hierarchy: at AddComponent / Instantiate on an active node, or
//              at the first activation of an inactive one.
//   OnEnable   right after Awake, then on every re-activation or SetEnabled(true).
//   Start      once, before the component's first Update (in the update phase
//              of the frame, after the code that made it has returned, so a
//              setup call such as `popup->Init(...)` lands before Start).
//   Update / LateUpdate   every frame while enabled and active.
//   OnDisable  on every deactivation, SetEnabled(false), and before OnDestroy.
//   OnDestroy  when the component or its node is freed (end of the frame of
//              `Destroy`, a scene load, or the app's end); only if it was awake.
//
// Named calls and routines started through a component belong to it and end
// with it. They keep running while the component is disabled or its node is
// inactive.
//
// Cloning: `Instantiate` copies components through `Clone()`. Derive from
// `Cloneable<YourType>` to get a copy-constructing Clone; override
// `RemapReferences` to point references into the copied subtree at the copy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "engine/time/routine_runner.h"
#include "engine/time/scheduler.h"

namespace eng {

class Node;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* GetNode() const { return node_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool DestroyRequested() const { return destroyRequested_; }

    // Lookups on the component's node (defined in node.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // --- named calls -------------------------------------------------------
    // Calls `fn` once after `delay` seconds of scaled time. A delay of 0 fires
    // on the next frame, never inside this call.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    template <class T>
    void Invoke(std::string name, float delay, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "Invoke binds a method of a component");
        T* self = static_cast<T*>(this);
        Invoke(std::move(name), delay, [self, method] { (self->*method)(); });
    }
    // First call after `delay`, then every `period` seconds, catching up when a
    // frame spans several periods. A period of 0 or less calls once per frame.
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
    template <class T>
    void InvokeRepeating(std::string name, float delay, float period, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "InvokeRepeating binds a method of a component");
        T* self = static_cast<T*>(this);
        InvokeRepeating(std::move(name), delay, period, [self, method] { (self->*method)(); });
    }
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // --- routines ----------------------------------------------------------
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // --- cloning -----------------------------------------------------------
    // A copy for `Instantiate`; the default makes none (and logs it).
    virtual std::unique_ptr<Component> Clone() const;
    // After a whole subtree is copied: re-point references at the copies.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    // A copy has the same settings (enabled flag) and a fresh identity and state.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults mark the component as not needing the pass, so the frame
    // skips it from then on (an override that never calls these keeps it).
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Lifecycle;
    friend class Node;

    void ReleaseOwned();  // cancels named calls, stops routines
    void PruneCalls();

    Node* node_ = nullptr;
    std::vector<CallId> calls_;
    std::vector<RoutineId> routines_;
    bool enabled_ = true;
    bool awake_ = false;         // Awake has run
    bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;  // waiting for a deferred-awake scope to end
    bool destroyRequested_ = false;
    bool nodeDying_ = false;  // its node's destruction is pending
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool destroying_ = false;     // hooks of its destruction are running
    bool destroyHooked_ = false;  // OnDestroy has run
};

// Gives a component a Clone() that copy-constructs it:
//   class Spinner : public eng::Cloneable<Spinner> { ... };
//   class Image : public eng::Cloneable<Image, Graphic> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng

// Node is needed by the lookup templates above; they are defined at the end of node.h.
#include "engine/scene/node.h"
