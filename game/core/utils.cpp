/*
 * Builds delayed tweens that show and hide nodes and images, works out screen fit and crop
 * rectangles, and fills two Global values, the day and the difficulty. The showing helpers set the
 * starting look at once and leave only the motion to the tween; a null argument gives an empty
 * tween. CaptureScreenshot gets its rectangle from CentredTwoToOne.
 */
#include "game/core/utils.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/global.h"
#include "game/match3/level_loader.h"

bool Utils::IsWideScreen() {
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    // A height of 0 counts as not wide and avoids the division. The cast prevents integer
    // division: 2400 x 1080 gives 2.22 and is wide, 1280 x 720 gives 1.7778 and is not.
    return h > 0 && static_cast<double>(w) / h > kWideScreenRatio;
}

float Utils::WideScreenFit() {
    if (!IsWideScreen()) return 1.0f;
    const double w = eng::Screen::width();
    const double h = eng::Screen::height();
    // At 2400 x 1080 this is 1080 x 1280 / (2400 x 720) = 0.8. The width cannot be 0 here, as such
    // a screen is not wide.
    return static_cast<float>(h * 1280.0 / (w * 720.0));
}

eng::Sequence Utils::popScale(eng::Node* node, float tt, float scale) {
    if (!node) return {};
    node->SetActive(true);
    // Set now and not when the growth starts, so the node is not seen at full size during the
    // delay.
    node->SetLocalScale({0, 0, 1});
    return eng::Tweens::NewSequence()
        .AppendInterval(tt)
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(1.1f * scale, 1.1f * scale, 1), 0.2f))
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(scale, scale, scale), 0.2f))
        .SetTarget(node);
}

eng::Sequence Utils::hideScale(eng::Node* node, float tt) {
    if (!node) return {};
    return eng::Tweens::NewSequence()
        .AppendInterval(tt)
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(1.1f, 1.1f, 1), 0.2f))
        .Append(eng::Tweens::ScaleTo(node, eng::Vec3(0, 0, 1), 0.2f))
        .SetTarget(node);
}

eng::Tween Utils::popTrans(eng::Image* iamge, float tt) {
    if (!iamge) return {};
    iamge->GetNode()->SetActive(true);
    iamge->SetEnabled(true);
    // Alpha 0 keeps the image unseen through the delay. Any tint it had is replaced by white.
    iamge->SetColor(eng::Color(1, 1, 1, 0));
    return eng::UiTweens::Fade(iamge, 1, 0.3f).SetDelay(tt);
}

eng::Tween Utils::hideTrans(eng::Node* iamge, float fadeTime, float tt) {
    if (!iamge) return {};
    auto* image = iamge->GetComponent<eng::Image>();
    if (!image) {
        eng::LogWarning("hideTrans: \"" + eng::EscapeForLog(iamge->Name()) + "\" has no image to fade");
        return {};
    }
    return eng::UiTweens::Fade(image, 0, fadeTime).SetDelay(tt);
}

int Utils::GetNetDateTime() {
    // Days start at 1, so 0 or less means not read yet; a positive value already there is kept.
    if (Global::netDayOfYear <= 0) Global::netDayOfYear = eng::Clock().DayOfYear();
    return Global::netDayOfYear;
}

void Utils::SetDifficulty() {
    // Past the last authored level (the coming-soon case) there is no file; the
    // main screen still starts, with the level counted as normal.
    LevelLoadResult level = LevelLoader::Load(Global::curLevel);
    if (!level.ok()) {
        eng::LogWarning("difficulty: no readable level file for level " + std::to_string(Global::curLevel) +
                        "; counted as normal");
        // Written out, so that the difficulty of an earlier level does not linger.
        Global::difficulty = 0;
        return;
    }
    Global::difficulty = level.map->difficulty;
}

Screenshot Utils::CentredTwoToOne(int width, int height) {
    Screenshot part;
    // An empty capture gives a rectangle of zeros.
    if (width <= 0 || height <= 0) return part;
    // 2400 x 1080 is wider than 2:1, so the part is 2160 x 1080 at x = 120, with equal strips cut
    // off left and right.
    if (width > 2 * height) {
        part.width = 2 * height;
        part.height = height;
        part.x = (width - 2 * height) / 2;
    } else {
        // 1280 x 720 gives 1280 x 640 at y = 40. A screen of exactly 2:1 also comes here and is
        // kept whole.
        part.width = width;
        part.height = width / 2;
        part.y = (height - width / 2) / 2;
    }
    return part;
}

Screenshot Utils::CaptureScreenshot() {
    const std::string file = eng::PersistentDataPath() + "/Screenshot.png";
    eng::Renderer* renderer = eng::ActiveRenderer();
    // The renderer's own pixel size is preferred, because the rectangle is meant in pixels of the
    // picture; the screen size serves when no renderer is active.
    const int width = renderer ? renderer->PixelWidth() : eng::Screen::width();
    const int height = renderer ? renderer->PixelHeight() : eng::Screen::height();
    Screenshot shot = CentredTwoToOne(width, height);
    shot.file = file;
    // On failure the path and the rectangle are filled in all the same, so callers must look at
    // ok.
    if (!eng::CaptureScreenToPng(file)) return shot;  // logged by the capture
    eng::Log("截屏了一张图片: " + file);
    shot.ok = true;
    return shot;
}
