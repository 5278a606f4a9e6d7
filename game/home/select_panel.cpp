/*
 * Lets the player try the variants of one room item and writes the chosen one to the selected
 * room's record. Init builds the thumbnails and lays a highlight over the item; a thumbnail tap
 * travels through the event manager to OnSelectToggleClick, which changes pictures only. OnOKClick
 * reads the choice back from the picture the item shows, then either opens the video offer or
 * stores the variant and closes. The handlers share closed_, so that a tap arriving between
 * closing and destruction does nothing. InitPosition measures the bar that Init has sized, so Init
 * comes first.
 */
#include "game/home/select_panel.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/clone.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/utils.h"
#include "game/economy/video_coin.h"
#include "game/home/open_buy_button.h"
#include "game/home/room_config.h"
#include "game/home/room_screen.h"
#include "game/home/step_obj.h"

namespace {

// The record of the selected house and room, or null when it has none.
RoomData* SelectedRoom() {
    // The result points into the live progress data. It is looked up again for each use and not
    // kept, because appending a house or a room may move the records.
    GameProgress& progress = SaveManager::Instance().GetGameProgress();
    if (progress.selectLevel < 0 || static_cast<size_t>(progress.selectLevel) >= progress.levelDatas.size())
        return nullptr;
    Level& level = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
    if (progress.selectRoom < 0 || static_cast<size_t>(progress.selectRoom) >= level.roomDatas.size()) return nullptr;
    return &level.roomDatas[static_cast<size_t>(progress.selectRoom)];
}

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

}  // namespace

// ---- SelectToggle -----------------------------------------------------------

void SelectToggle::Init(int i, const std::string& img) {
    index = i;
    if (furniture && !img.empty()) furniture->SetSprite(img);
    if (obj_watch) obj_watch->SetActive(isVideo);
    // The pair of backgrounds depends on isVideo, so the caller sets that flag before Init. The
    // selected look given here is provisional: SelectPanel::Init settles it straight after with
    // OnSelect or OnDisSelect.
    ShowBackground(1);
}

void SelectToggle::ShowBackground(size_t which) {
    const std::vector<std::string>& pair = isVideo ? selectVideoBgSps : selectBgSps;
    // A pair with fewer than two pictures leaves the present background in place.
    if (graphic && which < pair.size()) graphic->SetSprite(pair[which]);
}

void SelectToggle::OnSelect() {
    ShowBackground(1);
}

void SelectToggle::OnDisSelect() {
    ShowBackground(0);
}

void SelectToggle::OnPointerClick(const eng::PointerEventData&) {
    // The payload must stay a plain int, since SelectPanel reads it with any_cast<int>. The toggle
    // does not change its own look here; the panel repaints the whole row, so that the earlier
    // selection is cleared as well.
    EventMgr::Instance().TriggerEvent(EventType::ON_SELECT_TOGGLE_CLICK, index);
}

void SelectToggle::Register() {
    eng::RegisterComponent<SelectToggle>("SelectToggle")
        .Field("index", &SelectToggle::index)
        .Field("graphic", &SelectToggle::graphic)
        .Field("selectBgSps", &SelectToggle::selectBgSps)
        .Field("selectVideoBgSps", &SelectToggle::selectVideoBgSps)
        .Field("furniture", &SelectToggle::furniture)
        .Field("obj_watch", &SelectToggle::obj_watch);
}

// ---- SelectPanel ------------------------------------------------------------

void SelectPanel::Awake() {
    if (btn_OK) btn_OK->onClick.AddListener([this] { OnOKClick(); }, this);
    EventMgr::Instance().AddEventListener(EventType::ON_SELECT_TOGGLE_CLICK,
                                          EventHandler(this, &SelectPanel::OnSelectToggleClick));
    listening_ = true;
}

void SelectPanel::OnDestroy() {
    // The flag pairs the removal with Awake's registration, so a panel whose Awake did not run
    // removes nothing.
    if (listening_) {
        EventMgr::Instance().RemoveEventListener(EventType::ON_SELECT_TOGGLE_CLICK,
                                                 EventHandler(this, &SelectPanel::OnSelectToggleClick));
        listening_ = false;
    }
    // A scene that goes takes its buttons along: nobody is left to bring back.
    if (!isFromBuyPanel && !GetNode()->Root()->IsDestroying())
        EventMgr::Instance().TriggerEvent(EventType::SHOW_MAIN_BTN);
}

void SelectPanel::Init(StepObj* stepObj, int variants, bool isFromBuy) {
    // Stored before the first possible Close, because Close and OnDestroy both read it to decide
    // who is told about the end: the purchase callbacks or the main buttons.
    isFromBuyPanel = isFromBuy;
    current = stepObj;
    currImg = stepObj ? stepObj->image : eng::Handle<eng::Image>{};
    const Step* step = stepObj ? stepObj->selfStep : nullptr;
    // Capped by the pictures the step has: 5 variants asked for with 3 rewards gives 3, so an
    // index below count has a picture. An item without a step gives 0 and takes the early exit
    // below.
    count = step ? std::min(variants, static_cast<int>(step->rewards.size())) : 0;
    if (!currImg || count <= 0) {
        // Nothing to choose from: a purchase still goes on, with its first variant.
        eng::LogError("variant chooser: the item has no picture or no variants; closed");
        // For a purchase this runs onSelectClosed before Init returns, so callers must add their
        // callbacks before they call Init.
        Close();
        return;
    }

    // 2. The highlight: a copy of the item's picture laid over it.
    eng::Node* item = stepObj->GetNode();
    eng::Node* light = eng::Node::CreateRect("Light", item);
    light->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    light->SetPivot(item->Pivot());
    // With both anchors on one point the size delta is the size itself. The same size, the item's
    // pivot and a zero local position make the copy cover the item exactly.
    light->SetSizeDelta(item->RectSize());
    light->SetLocalScale({1, 1, 1});
    light->SetLocalPosition({0, 0, 0});
    auto* lightImage = light->AddComponent<eng::Image>();
    lightImage->SetSprite(currImg->Sprite());
    // Starts fully transparent, so the highlight is not seen until the pulse fades it in.
    lightImage->SetColor(eng::Color{1, 1, 1, 0});
    lightImage->raycastTarget = false;
    currLight = lightImage;

    // 3. The locked variant, only while rewarded videos are offered.
    videoIndex = SDKApiToolClass::Instance().isShowRewardedAdSwitch() ? step->videoIndex : 0;

    // 4. The bar holds one cell per variant.
    if (selectBar) {
        const eng::Vec2 cell = selectBar->cellSize;
        const eng::Vec2 gap = selectBar->spacing;
        // Each cell is counted with one gap: three cells of 100 with gaps of 20 make 360, one gap
        // more than lies between them.
        selectBar->GetNode()->SetSizeDelta({(cell.x + gap.x) * static_cast<float>(count), cell.y});
    }

    // 5. The stored variant; one the content no longer has shows the first.
    selectIndex = 0;
    // Both values are settled before the thumbnails are made, because IsLocked reads watchVideo
    // and the loop compares with selectIndex.
    watchVideo = false;
    const RoomData* room = SelectedRoom();
    if (const StepData* data = room ? room->steps.Find(stepObj->selfStepName) : nullptr) {
        selectIndex = data->selectIndex >= 0 && data->selectIndex < count ? data->selectIndex : 0;
        watchVideo = data->watchVideo;
    }

    // 6. The thumbnails. Each is set up even without thumbnail pictures, so
    // that every one names its own variant.
    selects.clear();
    for (int i = 0; i < count && tog_Selection; ++i) {
        // The template itself serves as the first thumbnail; the others are clones of it, made
        // after it was set up. That is why each clone gets its own isVideo, index and look below.
        SelectToggle* toggle = tog_Selection.Get();
        if (i > 0) {
            eng::Node* parent = selectBar ? selectBar->GetNode() : tog_Selection->GetNode()->Parent();
            toggle = eng::Instantiate(tog_Selection.Get(), parent);
        }
        if (!toggle) continue;
        // videoIndex counts from one: 2 locks variant 1, and 0 locks none, since no variant plus
        // one is 0.
        toggle->isVideo = IsLocked(i);
        const size_t at = static_cast<size_t>(i);
        toggle->Init(i, at < step->smalls.size() ? step->smalls[at] : std::string());
        if (i == selectIndex) {
            toggle->OnSelect();
        } else {
            toggle->OnDisSelect();
        }
        Utils::popScale(toggle->GetNode(), 0, 1);
        selects.emplace_back(toggle);
    }
    // Puts the stored variant on the item and on the highlight alike; the highlight was made from
    // whatever the item showed before selectIndex was known.
    ShowVariant(selectIndex);

    // 7, 8. OK and the pointer follow.
    if (btn_OK) Utils::popScale(btn_OK->GetNode(), 0.2f, 1);
    if (jiantouObj) Utils::popScale(jiantouObj.Get(), 0.2f, 1);
    ShowOkPicture(selectIndex);

    // 9. The endless pulse of the highlight.
    eng::Tweens::NewSequence()
        .Append(eng::UiTweens::Fade(lightImage, 0.5f, kPulse))
        .Append(eng::UiTweens::Fade(lightImage, 0, kPulse))
        .SetLoops(-1)
        .SetTarget(lightImage);

    // 10. The main buttons and the buy buttons make way.
    EventMgr::Instance().TriggerEvent(EventType::HIDE_MAIN_BTN);
}

void SelectPanel::InitPosition(eng::Vec3 targetPos) {
    if (!selectBar) return;
    eng::Node* bar = selectBar->GetNode();
    const eng::Vec2 screen = GetNode()->RectSize();
    const eng::Vec2 size = bar->RectSize();
    // The bar is first put right on the target, so that its anchored position gives the target in
    // the coordinates used for the limits below.
    bar->SetWorldPosition(targetPos);
    const eng::Vec2 target = bar->AnchoredPosition();
    float x = target.x;
    float y = target.y;
    // Positions count from the middle of the screen. With a screen 1080 wide and a bar of 400, the
    // limit is 540 - 200 - 100 = 240 on either side, so a target at 300 puts the bar at 240 and
    // one at -300 puts it at -240.
    if (x + size.x / 2 > screen.x / 2 - kMargin) {
        x = screen.x / 2 - size.x / 2 - kMargin;
    } else if (x - size.x / 2 - kMargin < -screen.x / 2) {
        x = -screen.x / 2 + size.x / 2 + kMargin;
    }
    // OK sits right of the bar and is the only way out after a purchase: it
    // must not leave the screen, so near the right side the bar moves further in.
    if (btn_OK) {
        // Continuing with x at 240 and an OK button 120 wide, its right edge would be 240 + 290 +
        // 60 = 590. That is 50 past the edge at 540, so the bar moves to 190.
        const float okRight = x + kOkOffsetX + btn_OK->GetNode()->RectSize().x / 2;
        if (okRight > screen.x / 2) x -= okRight - screen.x / 2;
    }
    // Above the item; near the top it goes below, with the upward pointer.
    y += kMargin + size.y / 2;
    float pointerY = y - 120;
    if (y + kMargin + size.y / 2 > screen.y / 2) {
        // Takes back the upward offset and applies it downward. With a bar 160 high and a target
        // at 700, y was 880 and becomes 880 - 360 = 520, which is 180 below the target as it was
        // 180 above.
        y -= size.y + 2 * kMargin;
        pointerY = y + 120;
        if (jiantouObj) {
            if (auto* picture = jiantouObj->GetComponent<eng::Image>()) picture->SetSprite(jiantouUpSp);
        }
    }
    // The pointer stays over the item while the bar keeps off the sides.
    if (jiantouObj) jiantouObj->SetAnchoredPosition({target.x, pointerY});
    bar->SetAnchoredPosition({x, y});
    // Uses the final x and y, so OK keeps its place beside the bar after all the shifts above.
    if (btn_OK) btn_OK->GetNode()->SetAnchoredPosition({x + kOkOffsetX, y - 20});
}

void SelectPanel::ShowVariant(int variant) {
    if (!current || !current->selfStep || variant < 0 ||
        static_cast<size_t>(variant) >= current->selfStep->rewards.size())
        return;
    const std::string& picture = current->selfStep->rewards[static_cast<size_t>(variant)];
    if (currImg) currImg->SetSprite(picture);
    if (currLight) currLight->SetSprite(picture);
}

void SelectPanel::ShowOkPicture(int variant) {
    const size_t which = IsLocked(variant) ? 1 : 0;
    // With only the plain picture supplied, a locked variant leaves OK as it is.
    if (!btn_OK || which >= gouSprites.size()) return;
    if (auto* picture = btn_OK->GetComponent<eng::Image>()) picture->SetSprite(gouSprites[which]);
}

void SelectPanel::OnSelectToggleClick(const std::any& data) {
    // The pointer form of any_cast yields null for another payload type and does not throw, so a
    // foreign payload is ignored like an index out of range.
    const int* variant = std::any_cast<int>(&data);
    if (closed_ || !variant || *variant < 0 || *variant >= count) return;
    PlaySound("furniture_chose");
    // selectIndex is left alone on purpose of the preview: it keeps the stored variant, which a
    // cancelling tap goes back to.
    ShowVariant(*variant);
    for (auto& toggle : selects) {
        if (!toggle) continue;
        if (toggle->index == *variant) {
            toggle->OnSelect();
        } else {
            toggle->OnDisSelect();
        }
    }
    ShowOkPicture(*variant);
}

void SelectPanel::StopPulse() {
    // The pulse loops without end, so it has to be killed before Close starts the flash; otherwise
    // both would drive the alpha of the same image.
    if (currLight) eng::Tweens::Kill(currLight.Get());
    if (currImg) currImg->SetColor(eng::Color::White());
}

void SelectPanel::WriteRecord() {
    StepObj* item = current.Get();
    if (!item) return;
    if (RoomData* room = SelectedRoom()) {
        const std::string& name = item->selfStepName;
        const StepData* old = room->steps.Find(name);
        // Set gets a complete entry, so lastTime is carried over from the old one; an item without
        // an entry starts at 0.
        room->steps.Set(name, StepData{true, selectIndex, watchVideo, name, old ? old->lastTime : 0});
    } else {
        eng::LogWarning("variant chooser: the selected room has no record; the choice is not kept");
    }
    item->isUnlock = true;
    // Comes after the record and isUnlock are written, so the button is set up again from the new
    // state.
    if (item->openBuyButton) item->openBuyButton->Init(item->openBuyButton->index, item);
}

void SelectPanel::OnOKClick() {
    if (closed_ || !current) return;
    // The previewed variant is not kept in a field, so it is found again from the picture on the
    // item. A picture that matches no variant in range counts as variant 0.
    int i = current->GetSpriteIndex(currImg ? currImg->Sprite() : std::string());
    if (i < 0 || i >= count) i = 0;
    if (IsLocked(i)) {
        PlaySound("button");
        eng::Node* screen = room_screen::MainScreen();
        // The offer becomes a sibling of the main screen, or of the chooser when there is no main
        // screen.
        eng::Node* parent = screen && screen->Parent() ? screen->Parent() : GetNode()->Parent();
        auto* offer = eng::InstantiatePrefab<VideoFixture>(kVideoPrefab, parent);
        if (!offer) {
            eng::LogError("variant chooser: the video offer cannot be made");
            return;
        }
        // The offer may answer after the chooser is gone.
        offer->callBack = [self = eng::Handle<SelectPanel>(this)] {
            if (self) self->VideoSuccess();
        };
        // The chooser stays open with nothing stored, so another variant can still be picked if
        // the offer is not taken up.
        return;
    }
    // WriteRecord stores selectIndex, so the preview becomes the choice here, before that call.
    selectIndex = i;
    PlaySound("ui_fixture_change");
    StopPulse();
    eng::Node* item = current->GetNode();
    // The effect shares the item's parent, so the item's local position can be used for it
    // directly, shifted 50 units down.
    if (eng::Node* effect = eng::InstantiatePrefab(kEffectPrefab, item->Parent())) {
        effect->SetLocalPosition(item->LocalPosition() + eng::Vec3{0, -50, 0});
        effect->AddComponent<AutoDestroy>()->time = 2.0f;
    }
    // The record is written before Close, whose callbacks carry the purchase on.
    WriteRecord();
    Close();
}

void SelectPanel::Close() {
    // Set before the callbacks run, so a handler reached through them already finds the chooser
    // closed.
    closed_ = true;
    if (isFromBuyPanel) {
        // Runs over a copy, so an action that changes onSelectClosed does not disturb the loop.
        const std::vector<OnSelectClosedHandle> actions = onSelectClosed;
        for (const auto& action : actions) {
            if (action) action();
        }
    }
    // The flash outlives the chooser: it belongs to the highlight.
    if (eng::Image* light = currLight.Get()) {
        eng::Tweens::NewSequence()
            .Append(eng::UiTweens::Fade(light, 0.8f, kFlash))
            .Append(eng::UiTweens::Fade(light, 0, kFlash))
            .AppendCallback([h = eng::Handle<eng::Node>(light->GetNode())] {
                // The room may take the highlight away before the two 0.3 second halves are over,
                // so the node is reached through a handle.
                if (h) eng::Destroy(h.Get());
            })
            .SetTarget(light);
    }
    eng::Destroy(GetNode());
}

void SelectPanel::VideoSuccess() {
    if (closed_) return;
    // Lifts the lock first: IsLocked is now false, so the same OnOKClick that opened the offer
    // goes through to storing the variant.
    watchVideo = true;
    OnOKClick();
    // The offer saved the diamonds it took; the paid flag goes to the file with them.
    SaveManager::Instance().SaveGameData();
}

void SelectPanel::onCompleteCallBack() {
    // Dropping a call that is still waiting keeps repeated completions down to one VideoSuccess.
    CancelInvoke("VideoSuccess");
    Invoke("VideoSuccess", 0.02f, &SelectPanel::VideoSuccess);
}

void SelectPanel::OnPointerClick(const eng::PointerEventData& e) {
    if (closed_ || !StepObj::isTouch || isFromBuyPanel) return;
    // Taps on the bar's gaps and around OK are not outside taps.
    for (eng::Node* inside : {selectBar ? selectBar->GetNode() : nullptr, btn_OK ? btn_OK->GetNode() : nullptr}) {
        if (inside && inside->LocalRect().Contains(e.LocalPosition(inside))) return;
    }
    PlaySound("button3");
    StopPulse();
    // selectIndex still holds the stored variant, so this undoes the preview. WriteRecord then
    // writes that same variant back.
    ShowVariant(selectIndex);
    WriteRecord();
    closed_ = true;
    // This way out skips Close, so there is no flash to remove the highlight. It hangs on the item
    // and would outlive the panel, hence its own Destroy.
    if (currLight) eng::Destroy(currLight->GetNode());
    eng::Destroy(GetNode());
}

void SelectPanel::Register() {
    eng::RegisterComponent<SelectPanel>("SelectPanel")
        .Field("tog_Selection", &SelectPanel::tog_Selection)
        .Field("btn_OK", &SelectPanel::btn_OK)
        .Field("selectBar", &SelectPanel::selectBar)
        .Field("color_Anim", &SelectPanel::color_Anim)
        .Field("jiantouObj", &SelectPanel::jiantouObj)
        .Field("jiantouUpSp", &SelectPanel::jiantouUpSp)
        .Field("gouSprites", &SelectPanel::gouSprites)
        .Method("OnOKClick", &SelectPanel::OnOKClick)
        .Method("VideoSuccess", &SelectPanel::VideoSuccess);
    SelectToggle::Register();
}
