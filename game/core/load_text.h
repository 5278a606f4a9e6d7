#pragma once
// Puts the text of `key` from the language table into the text on its object,
// when it is created and again whenever the texts are loaded anew. A key with
// no text, or an empty one, leaves the template's text.
#include <any>
#include <string>

#include "engine/scene/component.h"

class LoadText : public eng::Cloneable<LoadText> {
public:
    std::string key;

    void Awake() override;
    void OnDestroy() override;
    // The ON_CHANGE_LANGUAGE handler; the payload is not used.
    void ChangeLanguage(const std::any& info);

    static void Register();

private:
    void Apply();
    bool listening_ = false;
};
