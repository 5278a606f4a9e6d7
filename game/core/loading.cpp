#include "game/core/loading.h"

#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/utils.h"

void Loading::Hide() {
    eng::Node* self = GetNode();
    const float fit = Utils::WideScreenFit();
    if (fit != 1.0f) {
        if (eng::Node* logo = self->FindChild("logo")) logo->SetLocalScale({fit, fit, 1});
    }
    eng::Sequence hide = eng::Tweens::NewSequence().AppendInterval(0.2f);
    if (auto* group = self->GetComponent<eng::CanvasGroup>()) {
        hide.Append(eng::UiTweens::Fade(group, 0, 0.3f));
    } else {
        hide.AppendInterval(0.3f);
    }
    hide.AppendCallback([self = eng::Handle<eng::Node>(self)] {
            if (self) eng::Destroy(self.Get());
        })
        .SetTarget(self);
}

void Loading::Register() {
    eng::RegisterComponent<Loading>("Loading").Field("sceneName", &Loading::sceneName);
}
