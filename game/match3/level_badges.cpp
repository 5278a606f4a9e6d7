/*
 * Swaps the pictures of two badges: one picks its sprite by the global difficulty when it wakes,
 * the other when a caller asks for the two-move or three-move picture; with no sprite to show,
 * both log a warning and leave the image as it is.
 */
#include "game/match3/level_badges.h"

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "game/core/global.h"

void DifficultyImage::Awake() {
    if (Global::difficulty <= 0) return;  // a normal level keeps the template's picture
    // Difficulty 1 takes sps[0] and 2 takes sps[1]. Zero and below returned above, so the cast
    // cannot wrap round.
    const size_t index = static_cast<size_t>(Global::difficulty - 1);
    eng::Image* image = GetComponent<eng::Image>();
    if (!image || index >= sps.size()) {
        eng::LogWarning("difficulty badge has no picture for " + std::to_string(Global::difficulty));
        return;
    }
    image->SetSprite(sps[index]);
}

void DifficultyImage::Register() {
    eng::RegisterComponent<DifficultyImage>("DifficultyImage").Field("sps", &DifficultyImage::sps);
}

void AddStep::Init2Step() {
    Show(sp2Step);
}

void AddStep::Init3Step() {
    Show(sp3Step);
}

void AddStep::Show(const std::string& sprite) {
    eng::Image* image = GetComponent<eng::Image>();
    if (!image || sprite.empty()) {
        eng::LogWarning("extra-moves badge has no picture to show");
        return;
    }
    image->SetSprite(sprite);
}

void AddStep::Register() {
    eng::RegisterComponent<AddStep>("AddStep").Field("sp2Step", &AddStep::sp2Step).Field("sp3Step", &AddStep::sp3Step);
}
