/*
 * Keeps the lives count and its countdown in step with the saved data. Start sets the maximum,
 * shows any unlimited period, grants the lives earned while away and then runs Timer every second.
 * Timer rereads the save on each tick, so changes made by other screens show up within a second.
 * The stamp `lastTime` marks the start of the current period and is held both here and in
 * SingleData; the two must move together.
 */
#include "game/core/life_mgr.h"

#include <cstdio>

#include "engine/base/clock.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "game/core/save_manager.h"

namespace {

int64_t Now() {
    return eng::Clock().TimeStamp();
}

}  // namespace

// Hours are not wrapped at a day: 90000 seconds gives "25:00:00".
std::string LifeMgr::HoursText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return buffer;
}

// Minutes may pass 59: 3600 seconds gives "60:00".
std::string LifeMgr::MinutesText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

// The badge and the number exclude each other. isUnlimit records which one is shown, so Timer
// switches them only on a change.
void LifeMgr::ShowUnlimited(bool on) {
    if (unlimitObj) unlimitObj->SetActive(on);
    if (lifeTxt) lifeTxt->GetNode()->SetActive(!on);
    isUnlimit = on;
}

void LifeMgr::SetTime(const std::string& text) {
    if (timeTxt) timeTxt->SetText(text);
}

void LifeMgr::SetLives(int lives) {
    if (lifeTxt) lifeTxt->SetText(std::to_string(lives));
}

void LifeMgr::Start() {
    SaveManager& save = SaveManager::Instance();
    // Must come before InitLife, which caps the catch-up at Max_Life.
    if (save.GetSingleData().buyGoldPass) Max_Life = 8;
    InitUnlimit();
    InitLife();
    // Run once directly so the countdown is filled in without waiting for the first repeat a
    // second later.
    Timer();
    InvokeRepeating("Timer", 1.0f, 1.0f, &LifeMgr::Timer);
}

void LifeMgr::InitUnlimit() {
    SingleData& single = SaveManager::Instance().GetSingleData();
    isUnlimit = single.unlimitOpen;
    if (!isUnlimit) return;
    unlimitTime = single.unlimitTime;
    unlimitNum = single.unlimitNum;
    // The period ends at the sum of the two saved values: with 1800 and 1000 saved and the clock
    // at 2500, 300 seconds are left.
    const int64_t left = unlimitNum + unlimitTime - Now();
    if (left <= 0) {
        ShowUnlimited(false);
        SaveManager::Instance().ResetUnlimit();
        return;
    }
    ShowUnlimited(true);
    SetTime(HoursText(left));
}

void LifeMgr::InitLife() {
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    SingleData& single = save.GetSingleData();
    const int old = wallet.energy;
    const int64_t now = Now();
    lastTime = single.lastTime;
    int64_t elapsed = now - lastTime;
    if (elapsed < 0) {
        // The clock reads earlier than the stamp (set back by hand): the
        // period starts again from now rather than taking lives away.
        lastTime = now;
        single.lastTime = now;
        elapsed = 0;
    }
    // Whole periods only. With 3000 seconds away and 1200 per life, 2 lives are gained and the
    // stamp moves on by 2400; the other 600 seconds count towards the next life.
    const int64_t gained = elapsed / COUNT_TIME;
    // The sum is 64 bits wide, so a very long absence cannot overflow; the cast to int happens
    // only once the sum is known to be small.
    if (old + gained < Max_Life) {
        life = old + static_cast<int>(gained);
        lastTime += gained * COUNT_TIME;
        single.lastTime = lastTime;
    } else {
        life = Max_Life;
        SetTime(kFull);
    }
    SetLives(life);
    wallet.energy = life;
}

void LifeMgr::Timer() {
    SaveManager& save = SaveManager::Instance();
    SingleData& single = save.GetSingleData();
    WalletData& wallet = save.GetWalletData();
    const int64_t now = Now();
    if (single.unlimitOpen) {
        if (!isUnlimit) ShowUnlimited(true);
        unlimitNum = single.unlimitNum;
        unlimitTime = single.unlimitTime;
        const int64_t left = unlimitNum + unlimitTime - now;
        if (left > 3600) {
            SetTime(HoursText(left));
        } else if (left > 0) {
            SetTime(MinutesText(left));
        } else {
            ShowUnlimited(false);
            save.ResetUnlimit();
        }
        return;
    }
    if (isUnlimit) ShowUnlimited(false);
    // Both counts are tested: the shown one may still be full after a life was spent in the
    // wallet.
    if (life >= Max_Life && wallet.energy >= Max_Life) return;
    // The count may have changed since the last tick (a refill or a video
    // life): read it before anything is added, so it never passes the maximum.
    life = wallet.energy;
    if (life >= Max_Life) {
        SetLives(life);
        SetTime(kFull);
        return;
    }
    lastTime = single.lastTime;
    if (lastTime > now) {
        // A stamp in the future (the clock was set back): restart the period.
        lastTime = now;
        single.lastTime = now;
    }
    const int64_t left = COUNT_TIME + lastTime - now;
    // Strictly below zero: at exactly 1200 seconds the text reads "00:00", and the life comes on
    // the next tick.
    if (left < 0) {
        ++life;
        SetLives(life);
        lastTime = now;
        single.lastTime = now;
        wallet.energy = life;
    } else {
        totalTime = static_cast<int>(left);
        SetTime(MinutesText(left));
        SetLives(life);
    }
    if (life == Max_Life) SetTime(kFull);
}

void LifeMgr::Register() {
    eng::RegisterComponent<LifeMgr>("LifeMgr")
        .Field("timeTxt", &LifeMgr::timeTxt)
        .Field("lifeTxt", &LifeMgr::lifeTxt)
        .Field("unlimitObj", &LifeMgr::unlimitObj)
        .Method("Timer", &LifeMgr::Timer);
}
