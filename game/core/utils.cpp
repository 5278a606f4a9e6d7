#include "game/core/utils.h"

#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

bool Utils::IsWideScreen() {
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    return h > 0 && static_cast<double>(w) / h > kWideScreenRatio;
}

float Utils::WideScreenFit() {
    if (!IsWideScreen()) return 1.0f;
    const double w = eng::Screen::width();
    const double h = eng::Screen::height();
    return static_cast<float>(h * 1280.0 / (w * 720.0));
}

eng::Sequence Utils::popScale(eng::Node* node, float tt, float scale) {
    if (!node) return {};
    node->SetActive(true);
    node->SetLocalScale({0, 0, 1});
    return eng::Tweens::NewSequence()
        .AppendInterval(tt)
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(1.1f * scale, 1.1f * scale, 1), 0.2f))
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(scale, scale, scale), 0.2f))
        .SetTarget(node);
}
