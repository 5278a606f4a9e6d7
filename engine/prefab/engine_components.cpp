/*
 * Fills the registry with the engine's audio, clip animation, skeleton animation and UI components
 * by running their registration functions in turn.
 */
#include "engine/prefab/engine_components.h"

#include "engine/anim/clip_animation_component.h"
#include "engine/anim/skeleton_animation_component.h"
#include "engine/audio/audio_source_component.h"
#include "engine/ui/ui_registration.h"

namespace eng {

void RegisterEngineComponents() {
    AudioSourceComponent::Register();
    ClipAnimationComponent::Register();
    SkeletonAnimationComponent::Register();
    RegisterUiComponents();
}

}  // namespace eng
