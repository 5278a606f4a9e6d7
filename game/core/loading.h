#pragma once
// The loading curtain (template "Prefabs/Loading"): a full-screen cover with a
// group whose alpha is its opacity (opaque as made) and a child "logo". The
// arriving scene makes a fresh curtain and calls Hide.
//
// First version: only the arriving half (Hide). LoadScene and ShowAndHide come
// with the screens that change scenes through the curtain.
#include <string>

#include "engine/scene/component.h"

class Loading : public eng::Cloneable<Loading> {
public:
    std::string sceneName;  // the scene asked for by the last LoadScene

    // Waits 0.2 s, fades the curtain out in 0.3 s, then destroys it; on a wide
    // screen the logo is first scaled to the wide-screen fit.
    void Hide();

    static void Register();
};
