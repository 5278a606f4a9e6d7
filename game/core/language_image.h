#pragma once
// Shows the picture of the current language on its object's image, sized to
// the picture, when the object is created. Ids beyond `sprites` keep the
// template's picture; a later change of language is not followed.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class LanguageImage : public eng::Cloneable<LanguageImage> {
public:
    std::vector<std::string> sprites;  // pictures by SingleData::languageId

    void Awake() override;

    static void Register();
};
