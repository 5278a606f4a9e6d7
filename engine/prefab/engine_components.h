#pragma once
// The engine's own components in the registry: "AudioSource",
// "ClipAnimation" and the UI widgets (engine/ui/ui_registration.h).
// `Components()` calls this once, when first used.
namespace eng {

void RegisterEngineComponents();

}  // namespace eng
