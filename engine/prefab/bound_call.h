#pragma once
// A call set in a prefab: "when this button is clicked, call OnToolClick(2)
// on the StartLayer of the root". The target is held by handle, so a call
// whose component has gone does nothing. Methods become callable by name
// through `ComponentRegistration::Method` (component_registry.h).
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/object.h"

namespace eng {

class Component;
class CloneMap;

// The one argument a call from a prefab may pass.
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class CallArgKind { None, Int, Float, Bool, String };

// A method a prefab may call by name.
struct MethodInfo {
    std::string name;
    CallArgKind arg = CallArgKind::None;
    // Calls the method on `target` (does nothing when it is not of the method's class).
    std::function<void(Component& target, const CallArg& arg)> call;
};

class BoundCall {
public:
    BoundCall() = default;
    BoundCall(Handle<Component> target, const MethodInfo* method, CallArg arg)
        : target_(target), method_(method), arg_(std::move(arg)) {}

    // Calls the method when the target still lives.
    void Invoke() const;
    void operator()() const { Invoke(); }

    Component* Target() const { return target_.Get(); }
    const MethodInfo* Method() const { return method_; }
    const CallArg& Arg() const { return arg_; }

    // Points the call at the copy of its target when the target was copied too.
    void Remap(const CloneMap& map);

private:
    Handle<Component> target_;
    const MethodInfo* method_ = nullptr;
    CallArg arg_;
};

// A list of calls, such as a button's clicks set in its prefab.
using BoundCalls = std::vector<BoundCall>;

// Runs every call in order. The list is copied first, so a call may change it.
void InvokeAll(const BoundCalls& calls);

}  // namespace eng
