#pragma once
// The engine's own components in the registry: "AudioSource" and
// "ClipAnimation". `Components()` calls this once, when first used.
namespace eng {

void RegisterEngineComponents();

}  // namespace eng
