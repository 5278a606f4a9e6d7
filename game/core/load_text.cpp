/*
 * Keeps a label in the current language by looking up its key once on creation and again on each
 * language event, with the listener held from Awake to OnDestroy.
 */
#include "game/core/load_text.h"

#include "engine/prefab/component_registry.h"
#include "engine/ui/text.h"
#include "game/core/event_mgr.h"
#include "game/core/language_mgr.h"

void LoadText::Awake() {
    Apply();
    EventMgr::Instance().AddEventListener(EventType::ON_CHANGE_LANGUAGE, EventHandler(this, &LoadText::ChangeLanguage));
    listening_ = true;
}

void LoadText::OnDestroy() {
    if (!listening_) return;
    // Names the same object and method as Awake did, so that it matches the handler added there.
    EventMgr::Instance().RemoveEventListener(EventType::ON_CHANGE_LANGUAGE,
                                             EventHandler(this, &LoadText::ChangeLanguage));
    listening_ = false;
}

void LoadText::ChangeLanguage(const std::any&) {
    Apply();
}

void LoadText::Apply() {
    const std::optional<std::string> text = LanguageMgr::Instance().GetStringByKey(key);
    if (!text || text->empty()) return;
    if (auto* label = GetComponent<eng::Text>()) label->SetText(*text);
}

void LoadText::Register() {
    eng::RegisterComponent<LoadText>("LoadText").Field("key", &LoadText::key);
}
