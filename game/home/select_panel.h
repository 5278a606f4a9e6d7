#pragma once
// The furniture variant chooser ("Prefabs/SelectPanel"): a bar of thumbnails,
// one `SelectToggle` per variant of a bought item, with OK and a pointer.
// A thumbnail tap only previews the variant on the item; OK stores it in the
// room's record. One variant per step may be locked behind a video or
// diamonds (the video offer "Prefabs/VideoFixture" calls `VideoSuccess`);
// once paid it stays free for that step.
//
// Opened from a purchase (`isFromBuyPanel`), OK is the only way out and it
// runs `onSelectClosed`; opened to re-decorate, a tap outside the bar and OK
// cancels and restores the stored variant, and the chooser's end raises
// SHOW_MAIN_BTN. Nothing here saves, except a paid variant (the diamonds of
// its offer are saved at once, so its flag must reach the file with them).
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vec.h"
#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_handlers.h"
#include "game/core/i_cabkll.h"

namespace eng {
class Button;
class GridLayoutGroup;
class Image;
class Node;
}  // namespace eng
class StepObj;

// One thumbnail of the chooser.
class SelectToggle : public eng::PrefabComponent<SelectToggle>, public eng::IPointerClickHandler {
public:
    int index = 0;
    eng::Handle<eng::Image> graphic;
    std::vector<std::string> selectBgSps;       // [0] not selected, [1] selected
    std::vector<std::string> selectVideoBgSps;  // the same pair for the locked variant
    eng::Handle<eng::Image> furniture;
    eng::Handle<eng::Node> obj_watch;  // the video badge
    bool isVideo = false;              // the locked variant, not paid

    // Sets the variant it stands for and its thumbnail ("" keeps the template's).
    void Init(int i, const std::string& img);
    void OnSelect();
    void OnDisSelect();
    void OnPointerClick(const eng::PointerEventData& e) override;

    static void Register();

private:
    void ShowBackground(size_t which);
};

class SelectPanel : public eng::PrefabComponent<SelectPanel>, public eng::IPointerClickHandler, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/SelectPanel";
    static constexpr const char* kVideoPrefab = "Prefabs/VideoFixture";
    static constexpr const char* kEffectPrefab = "Prefabs/lizi/particles";
    static constexpr float kPulse = 0.6f;     // each half of the highlight's pulse
    static constexpr float kFlash = 0.3f;     // each half of the flash after OK
    static constexpr float kMargin = 100;     // between the bar and the screen's sides, and the item
    static constexpr float kOkOffsetX = 290;  // OK's place right of the bar's centre

    using OnSelectClosedHandle = std::function<void()>;

    eng::Handle<SelectToggle> tog_Selection;
    eng::Handle<eng::Button> btn_OK;
    eng::Handle<eng::GridLayoutGroup> selectBar;
    eng::Color color_Anim;
    eng::Handle<eng::Node> jiantouObj;
    std::string jiantouUpSp;
    std::vector<OnSelectClosedHandle> onSelectClosed;  // run in order by OK after a purchase
    eng::Handle<StepObj> current;
    int count = 0;
    int selectIndex = 0;
    eng::Handle<eng::Image> currImg;
    eng::Handle<eng::Image> currLight;
    int videoIndex = 0;
    bool watchVideo = false;
    std::vector<std::string> gouSprites;  // OK: [0] plain, [1] the locked variant shown
    bool isFromBuyPanel = false;
    std::vector<eng::Handle<SelectToggle>> selects;

    void Init(StepObj* stepObj, int variants, bool isFromBuy);
    void InitPosition(eng::Vec3 targetPos);
    void OnSelectToggleClick(const std::any& data);
    void OnOKClick();
    void VideoSuccess();
    void OnPointerClick(const eng::PointerEventData& e) override;
    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    // True while `variant` is the locked variant and not paid.
    bool IsLocked(int variant) const { return videoIndex == variant + 1 && !watchVideo; }

    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowVariant(int variant);
    void ShowOkPicture(int variant);
    void StopPulse();
    void WriteRecord();
    void Close();
    bool listening_ = false;
    bool closed_ = false;
};
