#pragma once
// Two small badges of the level: the difficulty badge, which shows the
// level's difficulty when it is made, and the extra-moves badge (template
// "Prefabs/Add5Step"), which shows five extra moves unless told otherwise.
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"

class DifficultyImage : public eng::PrefabComponent<DifficultyImage> {
public:
    std::vector<std::string> sps;  // index 0 hard, 1 super hard (sprite paths)

    static void Register();

protected:
    void Awake() override;
};

class AddStep : public eng::PrefabComponent<AddStep> {
public:
    std::string sp2Step;  // the picture for two extra moves
    std::string sp3Step;  // the picture for three extra moves

    void Init2Step();
    void Init3Step();

    static void Register();

private:
    void Show(const std::string& sprite);
};
