/*
 * Runs the calls set in prefabs: Invoke looks its target up afresh each time and does nothing
 * without a live target and a callable method.
 */
#include "engine/prefab/bound_call.h"

#include "engine/scene/clone.h"
#include "engine/scene/component.h"

namespace eng {

void BoundCall::Invoke() const {
    Component* target = target_.Get();
    if (target && method_ && method_->call) method_->call(*target, arg_);
}

void BoundCall::Remap(const CloneMap& map) {
    target_ = map.Map(target_);
}

void InvokeAll(const BoundCalls& calls) {
    const BoundCalls copy = calls;
    for (const BoundCall& call : copy) call.Invoke();
}

}  // namespace eng
