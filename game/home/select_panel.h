#pragma once
// The furniture variant chooser ("Prefabs/SelectPanel"), opened for a bought
// item: from a purchase (`isFromBuy`) or to re-decorate. Confirming a variant
// writes the step's record, runs `onSelectClosed` in order and closes.
// STAND-IN (owner: the variant chooser): defined in standins_rooms.cpp.
#include <functional>
#include <vector>

#include "engine/base/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class StepObj;

class SelectPanel : public eng::Cloneable<SelectPanel> {
public:
    static constexpr const char* kPrefab = "Prefabs/SelectPanel";

    eng::Handle<StepObj> stepObj;
    int count = 0;
    bool isFromBuy = false;
    int selectIndex = 0;
    std::vector<std::function<void()>> onSelectClosed;

    void Init(StepObj* item, int count, bool isFromBuy);
    void InitPosition(eng::Vec3 worldPos);
    // Chooses a variant (the stand-in's thumbnails).
    void Select(int variant);
    void OnOKClick();

    static void Register();
};
