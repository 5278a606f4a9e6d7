#pragma once
// The gold pass pages: the purchase page "Season/BuyGoldPass" (also the
// how-to page "Season/howto"), the guide page "Season/guide" and the
// confirmation "Season/ActiveGoldPass" (a GoldPassGuide without bars that a
// tap closes). The opener hides itself and passes itself as preObj; the page
// shows it again when it goes.
//
// The gold-pass button grants the pass, once: a player who holds it already
// gets nothing more.
#include <string>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Node;
}

class BuyGoldPass : public eng::PrefabComponent<BuyGoldPass> {
public:
    static constexpr const char* kPrefab = "Season/BuyGoldPass";
    static constexpr const char* kHowToPrefab = "Season/howto";
    static constexpr const char* kActivePrefab = "Season/ActiveGoldPass";
    static constexpr int kGoldLives = 8;

    eng::Handle<eng::Node> preObj;

    void SetPreObj(eng::Node* obj) { preObj = eng::Handle<eng::Node>(obj); }
    // The gold-pass button: the grant.
    void OnBuyClick();
    // The grant: the record's part, the opener shown again, ON_BUY_GOLDPASS.
    void onCompleteCallBack();
    void OnClose();

    // The record's part of the grant: the gold pass, the lives maximum of 8
    // and full lives, saved. False when the
    // pass was already held, which grants nothing more.
    static bool GrantGoldPass();

    static void Register();

protected:
    void Start() override;

private:
    bool done_ = false;
};

class GoldPassGuide : public eng::PrefabComponent<GoldPassGuide>, public eng::IPointerClickHandler {
public:
    static constexpr const char* kPrefab = "Season/guide";

    eng::Handle<eng::Node> preObj;
    bool isguide = true;

    void SetPreObj(eng::Node* obj) { preObj = eng::Handle<eng::Node>(obj); }
    void OnPointerClick(const eng::PointerEventData& eventData) override;

    static void Register();

protected:
    void Start() override;
};
