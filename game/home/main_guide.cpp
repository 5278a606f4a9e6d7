// The main screen's first-run tutorial: after story dialog 1 it points at
// the first buy button, then at the Buy of its price bubble (which a tap on
// the backdrop cannot close meanwhile); after dialog 2 it points at Play.
#include <string>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/core/analytics_sdk.h"
#include "game/core/language_mgr.h"
#include "game/core/save_manager.h"
#include "game/home/buy_panel.h"
#include "game/home/main_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/step_mgr.h"
#include "game/match3/guide.h"

namespace {

// A key that the language table lacks gives an empty text, so the step goes on with a blank
// caption.
std::string Text(const char* key) {
    return LanguageMgr::Instance().GetStringByKey(key).value_or("");
}

// The tutorial's step events are sent only while NewUserOneLogin is 1; with another value the
// steps run the same but report nothing.
void EventOnFirstLogin(const char* name) {
    if (SaveManager::Instance().GetSingleData().NewUserOneLogin == 1) AnalyticsSdk::Event(name);
}

// Null when the room is gone, has no StepMgr or lists no buy buttons, so the caller must test the
// result.
OpenBuyButton* FirstBuyButton(const eng::Handle<eng::Node>& room) {
    StepMgr* mgr = room ? room->GetComponent<StepMgr>() : nullptr;
    if (!mgr || mgr->openBuys.empty()) return nullptr;
    return mgr->openBuys[0].Get();
}

// A point of `node` in the overlay's own space.
eng::Vec3 InOverlay(const Guide& guide, const eng::Node* node) {
    // Goes through world space because the node may sit deeper than a direct child of the overlay:
    // the Buy button stays inside its bubble, and its LocalPosition would be relative to that
    // bubble.
    return guide.GetNode()->WorldToLocal(node->WorldPosition());
}

}  // namespace

Guide* MainPanel::MakeGuide() {
    // One overlay serves all the steps; a new one is made only when the handle is empty or the old
    // node is already being destroyed.
    Guide* guide = m_gradeTip.Get();
    if (guide && !guide->GetNode()->IsDestroying()) return guide;
    guide = eng::InstantiatePrefab<Guide>(Guide::kPrefab, GetNode());
    if (!guide) {
        eng::LogError(std::string("main screen: no tutorial overlay \"") + Guide::kPrefab + "\"");
        return nullptr;
    }
    m_gradeTip = eng::Handle<Guide>(guide);
    return guide;
}

void MainPanel::GuideSofaTip() {
    OpenBuyButton* buy = FirstBuyButton(stepMgr);
    // The button is checked before MakeGuide, so no overlay is created when there is nothing to
    // point at.
    Guide* guide = buy && buy->btn_OpenBuy ? MakeGuide() : nullptr;
    if (!guide) {
        if (!buy) eng::LogWarning("main screen: the first-run tutorial finds no buy button");
        return;
    }
    eng::Node* overlay = guide->GetNode();
    overlay->SetAsLastSibling();
    overlay->SetActive(true);
    guide->SetTxt(Text("guide sofa1"), {});
    guide->Show(false, {0, 160, 0});
    eng::Node* button = buy->GetNode();
    guideBuy_ = eng::Handle<eng::Node>(button);
    // The parent has to be noted before SetParent below replaces it; GuideBuyTip uses it to put
    // the button back.
    guideBuyHome_ = eng::Handle<eng::Node>(button->Parent());
    button->SetParent(overlay, true);  // above the dim
    // Read after the move, so the position is already in the overlay's space, as the opening and
    // the hand need.
    const eng::Vec3 at = button->LocalPosition();
    guide->AddCeilRect({at.x, at.y}, {100, 100});
    guide->SetHandClick(at);
    // The id is kept so that GuideBuyTip can take this listener off again; otherwise later taps on
    // the same button would run the tutorial step again.
    guideBuyListener_ = buy->btn_OpenBuy->onClick.AddListener([this] { GuideBuyTip(); }, this);
}

void MainPanel::GuideBuyTip() {
    Guide* guide = m_gradeTip.Get();
    if (!guide || !guideBuy_) return;
    eng::Node* button = guideBuy_.Get();
    // If the recorded parent no longer exists, the button goes to the root of the current room
    // instead.
    if (eng::Node* home = guideBuyHome_ ? guideBuyHome_.Get() : stepMgr.Get()) button->SetParent(home, true);
    if (OpenBuyButton* buy = button->GetComponent<OpenBuyButton>(); buy && buy->btn_OpenBuy) {
        buy->btn_OpenBuy->onClick.RemoveListener(guideBuyListener_);
    }
    guide->ClearMask();
    guide->GetNode()->SetActive(false);
    // GuideNext needs the button's buyPanel, so it runs 0.1 s after the tap and not inside the
    // click callback.
    Invoke("GuideNext", 0.1f, &MainPanel::GuideNext);
}

void MainPanel::GuideNext() {
    Guide* guide = m_gradeTip.Get();
    OpenBuyButton* buy = guideBuy_ ? guideBuy_->GetComponent<OpenBuyButton>() : nullptr;
    BuyPanel* bubble = buy ? buy->buyPanel.Get() : nullptr;
    // Without a bubble or its Buy button the tutorial stops quietly here; the overlay is still
    // hidden from GuideBuyTip, so it does not cover the screen.
    if (!guide || !bubble || !bubble->btn_Buy) return;
    EventOnFirstLogin("step_3");
    eng::Node* overlay = guide->GetNode();
    overlay->SetActive(true);
    guide->SetTxt(Text("guide sofa2"), {});
    guide->Show(false, {0, -200, 0});
    guideBubble_ = eng::Handle<eng::Node>(bubble->GetNode());
    // The whole bubble moves, not just its Buy button; GuideHide moves it out again and releases
    // the lock set below.
    bubble->GetNode()->SetParent(overlay, true);
    const eng::Vec3 at = InOverlay(*guide, bubble->btn_Buy->GetNode());
    guide->SetHandClick(at + eng::Vec3{40, -25, 0});
    guide->AddCeilRect({at.x, at.y}, {245, 149});
    guideHideListener_ = bubble->btn_Buy->onClick.AddListener([this] { GuideHide(); }, this);
    bubble->isLock = true;  // the backdrop does not close it: Buy is the way on
}

void MainPanel::GuideHide() {
    Guide* guide = m_gradeTip.Get();
    if (!guide) return;
    if (BuyPanel* bubble = guideBubble_ ? guideBubble_->GetComponent<BuyPanel>() : nullptr) {
        // The bubble returns under the main screen's node, not under the parent it had before
        // GuideNext took it.
        bubble->GetNode()->SetParent(GetNode(), true);
        if (bubble->btn_Buy) bubble->btn_Buy->onClick.RemoveListener(guideHideListener_);
        bubble->isLock = false;
    }
    // With the handle empty, another call would skip the bubble part and only clear and hide the
    // overlay.
    guideBubble_ = {};
    guide->ClearMask();
    guide->GetNode()->SetActive(false);
    EventOnFirstLogin("step_4");
}

void MainPanel::GuidePlay() {
    Guide* guide = MakeGuide();
    if (!guide || !btn_Play) return;
    eng::Node* overlay = guide->GetNode();
    overlay->SetAsLastSibling();
    overlay->SetActive(true);
    guide->SetTxt(Text("guide sofa3"), {});
    guide->Show(false, {0, 0, 0});
    // The play button stays above the dim: its tap enters level 1 and ends the tutorial.
    eng::Node* play = btn_Play->GetNode();
    play->SetParent(overlay, true);
    // Taken after SetParent, so it is relative to the overlay. For a button at (100, -50) the hand
    // goes to (120, -50), while the opening keeps the button's own position.
    const eng::Vec3 at = play->LocalPosition();
    guide->SetHandClick(at + eng::Vec3{20, 0, 0});
    guide->AddCeilRect({at.x, at.y}, {140, 140});
    EventOnFirstLogin("step_5");
}
