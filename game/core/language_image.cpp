/*
 * Picks a sprite by the language id when the object wakes. The id comes straight from the save
 * record, not through LanguageMgr, so it is whatever the record holds then.
 */
#include "game/core/language_image.h"

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/ui/image.h"
#include "game/core/save_manager.h"

void LanguageImage::Awake() {
    const int id = SaveManager::Instance().GetSingleData().languageId;
    if (id < 0 || id >= static_cast<int>(sprites.size())) return;
    auto* image = GetComponent<eng::Image>();
    if (!image) return;
    image->SetSprite(sprites[static_cast<size_t>(id)]);
    // Sized after the new sprite is set; a failure is only logged.
    if (!image->SetNativeSize()) {
        eng::LogWarning("language image: the picture " + eng::EscapeForLog(image->Sprite()) + " cannot be read");
    }
}

void LanguageImage::Register() {
    eng::RegisterComponent<LanguageImage>("LanguageImage").Field("sprites", &LanguageImage::sprites);
}
