#pragma once
// The controller of scene "Main", the home screen between levels. It shows the
// room the player selected (GameProgress selectLevel, selectRoom), starts the
// current match-3 level from its play button, moves the progress on to the
// next room or house when a room is finished, switches decorate mode, slides
// the main buttons away while an item is being chosen, flies reward icons to
// their counters, and saves the whole record whenever it is destroyed.
//
// The room scene itself is reached only through room_scene_calls.h. The
// progress bar, the three bars, the house picker, the story dialogs and the
// first-run tutorial are separate screens; here they are nodes the screen
// slides, or not yet called. The story points (which dialog opens when) are
// in main_panel_story.cpp.
#include <any>
#include <cstdint>

#include "engine/base/vec.h"
#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng

class Guide;

class MainPanel : public eng::PrefabComponent<MainPanel> {
public:
    static constexpr const char* kIconPrefab = "Prefabs/Image";
    static constexpr const char* kLifePrefab = "Prefabs/LifeLayer";
    static constexpr const char* kComingSoonPrefab = "Prefabs/ComingSoon";
    static constexpr float kSlide = 0.3f;     // main buttons away and back
    static constexpr float kDecorate = 0.5f;  // into and out of decorate mode

    eng::Handle<eng::Button> btn_Home;
    eng::Handle<eng::Button> btn_SetHome;
    eng::Handle<eng::Button> btn_Exit;
    eng::Handle<eng::Button> btn_Play;
    eng::Handle<eng::Node> progressBar;
    eng::Handle<eng::Node> mainBar;  // its children text_Gold, text_Diamond and text_Energy take reward icons
    eng::Handle<eng::Node> sceneGrid;
    eng::Handle<eng::Text> text_Level;
    eng::Handle<eng::Node> homePanel;
    eng::Handle<eng::Node> rightBar;
    eng::Handle<eng::Node> leftBar;
    eng::Handle<eng::Node> btn_Setting;
    eng::Handle<eng::Node> shieldPanel;
    eng::Handle<eng::Node> stepMgr;  // the root of the room scene on screen
    eng::Vec3 m_startPos;            // the play button's world position: where booster icons land

    // The live main screen, or null.
    static inline MainPanel* mainPanel = nullptr;

    // Builds the selected room (also the second half of JumpToScene).
    void Init();
    void InitAdapt();
    // Covers the screen and rebuilds the selected room 0.3 s later.
    void JumpToScene();
    void RealJump();

    void OnPlayClick();
    void OnHomeClick();
    void OnSetHomeClick();
    void OnExitClick();
    void HideAll();
    void ShowAll();
    // The top bar's counter of that name (text_Gold, text_Diamond, text_Energy), or null.
    eng::Node* CounterNode(const char* name) const;

    // The first-run tutorial (game/home/main_guide.cpp): story dialog 1 closes
    // into GuideSofaTip, dialog 2 into GuidePlay.
    eng::Handle<Guide> m_gradeTip;
    void GuideSofaTip();
    void GuideBuyTip();
    void GuideNext();
    void GuideHide();
    void GuidePlay();

    // Event listeners.
    void OnNextRoom(const std::any& info);
    void HideMainBtn(const std::any& info);
    void ShowMainBtn(const std::any& info);
    void SetProgressBar(const std::any& info);
    void OnGetReward(const std::any& info);
    void OnWalletChanged(const std::any& info);

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenStartLayer();
    void ShowCounters();
    void OpenPopup(const char* prefab);
    void SlideMain(float buttonsY, float playY, float sideX, float settingY, float duration);
    // Story points (main_panel_story.cpp): when a room is built, after a
    // purchase, and after a finished room (true when a dialog now runs the
    // rebuild on its close).
    void StoryOnInit();
    void StoryAfterPurchase();
    bool StoryAfterRoom(int house, int room);
    bool listening_ = false;
    Guide* MakeGuide();
    eng::Handle<eng::Node> guideBuy_;     // the first buy button while the tutorial holds it
    eng::Handle<eng::Node> guideBuyHome_;  // where that button goes back to
    eng::Handle<eng::Node> guideBubble_;  // its price bubble while the tutorial holds it
    uint32_t guideBuyListener_ = 0;
    uint32_t guideHideListener_ = 0;
};
