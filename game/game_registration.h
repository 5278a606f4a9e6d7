#pragma once
// Registers every component of the game with the prefab registry. Call once
// at start-up, before any scene or prefab is loaded.
void RegisterGameComponents();
