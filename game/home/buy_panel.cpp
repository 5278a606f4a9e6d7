/*
 * Places a step's price bubble inside the panel and carries the purchase through to the room. Init
 * copies the offer and positions the bubble, and needs rect, which Awake takes from the buy
 * button. OnBuyClick settles gold and record at once, then leaves the events and the panel's
 * removal to a timed sequence. While that sequence runs, isBuying shuts out both a second purchase
 * and the backdrop tap that would hide the panel.
 */
#include "game/home/buy_panel.h"

#include <string>

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/home/buy_data.h"
#include "game/home/room_screen.h"

// Works from the button's position with the panel's centre as origin, so the edges lie at plus and
// minus half the panel size. The gap s separates the bubble from the button and from the edges.
BubblePlace PlaceBubble(eng::Vec2 at, eng::Vec2 bubble, eng::Vec2 panel, float s) {
    BubblePlace place{at.x, at.y, false};
    const float w = bubble.x, h = bubble.y, W = panel.x, H = panel.y;
    // The right side moves the bubble only once it passes the edge; the left as
    // soon as it comes within the margin.
    if (place.x + w / 2 > W / 2) {
        // With a panel 1000 wide, a bubble 300 wide and a gap of 20, a button at x 400 would put
        // the right edge at 550, past 500, so x becomes 330.
        place.x = W / 2 - w / 2 - s;
    } else if (place.x - w / 2 - s < -W / 2) {
        place.x = -W / 2 + w / 2 + s;
    }
    place.y += s + h / 2;
    // With height 1000, bubble height 200, gap 20 and a button at y 300, the bubble's centre
    // starts at 420 and its top plus the gap reaches 540, past 500. Taking off 240 gives 180, the
    // same 120 below the button as it was above.
    if (place.y + s + h / 2 > H / 2) {
        place.below = true;
        place.y -= 2 * s + h;
    }
    return place;
}

void BuyPanel::Awake() {
    if (btn_Buy) {
        rect = btn_Buy->GetNode();
        btn_Buy->onClick.AddListener([this] { OnBuyClick(); }, this);
    }
}

void BuyPanel::OnEnable() {
    if (rect) Utils::popScale(rect.Get(), 0, 1);
}

// Copies the whole offer before the rect test, so the purchase data is complete even when there is
// no bubble to place.
void BuyPanel::Init(eng::Vec3 targetPos, float w, float h, const Step& offered, int newIndex) {
    price = offered.cost;
    if (text_Price) text_Price->SetText(std::to_string(price));
    if (text_Title) text_Title->SetText(offered.stepName);
    step = offered;
    width = w;
    height = h;
    index = newIndex;
    count = static_cast<int>(offered.rewards.size());
    if (!rect) return;
    // Setting the world position first lets the next line read the same point back as an anchored
    // position, which is the space PlaceBubble works in.
    rect->SetWorldPosition(targetPos);
    const BubblePlace place = PlaceBubble(rect->AnchoredPosition(), rect->RectSize(), GetNode()->RectSize(), space);
    // The arrows are swapped just for a bubble below its button; otherwise they keep the state
    // they already have.
    if (place.below) {
        if (jiangtouObj1) jiangtouObj1->SetActive(false);
        if (jiangtouObj2) jiangtouObj2->SetActive(true);
    }
    rect->SetAnchoredPosition({place.x, place.y});
}

void BuyPanel::OnBuyClick() {
    if (isBuying) return;
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    if (wallet.gold < price) {
        AudioManger::getInstance().PlaySound("button2");
        eng::LogDebug("金币不够");
        // The parent is fetched before the panel is destroyed, because the notice takes the
        // panel's place under the same node.
        eng::Node* parent = GetNode()->Parent();
        eng::Destroy(GetNode());
        if (!eng::InstantiatePrefab(kMoreGoldPrefab, parent))
            eng::LogError("room: the not-enough-gold notice cannot be made");
        return;
    }
    GameProgress& progress = save.GetGameProgress();
    RoomData* room = nullptr;
    // Both indices come from the saved progress, so each is checked against its own list before
    // use. A negative or too large index leaves room null and the purchase is refused before any
    // gold moves.
    if (progress.selectLevel >= 0 && static_cast<size_t>(progress.selectLevel) < progress.levelDatas.size()) {
        Level& level = progress.levelDatas[static_cast<size_t>(progress.selectLevel)];
        if (progress.selectRoom >= 0 && static_cast<size_t>(progress.selectRoom) < level.roomDatas.size())
            room = &level.roomDatas[static_cast<size_t>(progress.selectRoom)];
    }
    if (!room) {
        // Taking the gold for a step no record can hold would lose it.
        eng::LogError("room: no record for house " + std::to_string(progress.selectLevel) + " room " +
                      std::to_string(progress.selectRoom) + "; the purchase is refused");
        return;
    }
    AudioManger::getInstance().PlaySound("furniture_buy");
    // Gold and step record change together, before any effect is created, so a missing coin effect
    // cannot separate the payment from the step.
    wallet.gold -= price;
    room->steps.Set(step.stepName, StepData{true, 0, false, step.stepName, 0});
    BuyData data{index, count, width, height, step.stepName};

    eng::Handle<eng::Node> coin;
    if (eng::Node* screen = room_screen::MainScreen()) {
        coin = eng::InstantiatePrefab(kCoinEffect, screen);
        if (coin && room_screen::GoldCounter()) coin->SetWorldPosition(room_screen::GoldCounter()->WorldPosition());
    }
    isBuying = true;
    eng::Sequence flight = eng::Tweens::NewSequence();
    if (coin && rect) {
        flight.Append(eng::Tweens::MoveWorld(coin.Get(), rect->WorldPosition(), kCoinFlight));
    } else {
        // Without a coin or a button the wait replaces the flight with the same length, so the
        // events still come after 0.4 + 0.2 seconds.
        flight.AppendInterval(kCoinFlight);
    }
    // The events go out before the panel is destroyed, gold first and then the step. The callback
    // holds its own copy of data.
    flight.AppendInterval(kCoinHold)
        .AppendCallback([this, data, coin] {
            EventMgr::Instance().TriggerEvent(EventType::ON_GOLD_CHANGED);
            EventMgr::Instance().TriggerEvent(EventType::ON_BUY_STEP, data);
            isBuying = false;
            if (coin) eng::Destroy(coin.Get());
            eng::Destroy(GetNode());
        })
        .SetTarget(this);
    // The gold and the step reach the file before anyone hears of the purchase.
    save.SaveGameData();
}

void BuyPanel::OnPointerClick(const eng::PointerEventData&) {
    if (isLock || isBuying) return;
    SetVisible();
    AudioManger::getInstance().PlaySound("button2");
}

// Hides the panel without destroying it: the bubble shrinks first and the node is switched off
// when the tween ends. Without a bubble there is nothing to shrink, so it is switched off at once.
void BuyPanel::SetVisible() {
    if (!rect) {
        GetNode()->SetActive(false);
        return;
    }
    eng::Tweens::ScaleTo(rect.Get(), eng::Vec3{0, 0, 1}, kHideSeconds).OnComplete([this] {
        GetNode()->SetActive(false);
    });
}

// Price, step, index and sizes are left out because Init fills them for each offer.
void BuyPanel::Register() {
    eng::RegisterComponent<BuyPanel>("BuyPanel")
        .Field("btn_Buy", &BuyPanel::btn_Buy)
        .Field("text_Price", &BuyPanel::text_Price)
        .Field("text_Title", &BuyPanel::text_Title)
        .Field("arrow", &BuyPanel::arrow)
        .Field("space", &BuyPanel::space)
        .Field("jiangtouObj1", &BuyPanel::jiangtouObj1)
        .Field("jiangtouObj2", &BuyPanel::jiangtouObj2)
        .Method("OnBuyClick", &BuyPanel::OnBuyClick);
}
