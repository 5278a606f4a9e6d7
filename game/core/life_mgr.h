#pragma once
// The lives counter on the main screen's top bar. It regains one life every
// COUNT_TIME seconds up to Max_Life, counts down an unlimited-lives period,
// and at start-up catches up on the time the game was away (whole periods
// from the saved stamp, the part of the current period kept). Nothing here
// saves: the next save of any screen writes the lives.
//
// Time stamps are whole seconds of the local clock (eng::Clock()). A clock
// set back before the saved stamp regains nothing and restarts the period
// from now, so moving the clock can never take lives away.
#include <cstdint>
#include <string>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class LifeMgr : public eng::PrefabComponent<LifeMgr> {
public:
    // 5 when the type is first used; 8 once the gold pass is held. The
    // counter sets it from the gold pass each time it starts.
    static inline int Max_Life = 5;

    eng::Handle<eng::Text> timeTxt;     // countdown, unlimited time left, or "已满"
    eng::Handle<eng::Text> lifeTxt;     // the number of lives
    eng::Handle<eng::Node> unlimitObj;  // the unlimited-lives badge, shown instead of lifeTxt
    int life = 0;                       // the lives as last shown
    int totalTime = 0;
    int COUNT_TIME = 1200;  // seconds per regained life
    int64_t lastTime = 0;
    int64_t unlimitTime = 0;
    bool isUnlimit = false;
    int unlimitNum = 0;

    static constexpr const char* kFull = "已满";

    // The start-up steps: the unlimited view, then the catch-up.
    void InitUnlimit();
    void InitLife();
    // The one-second step; grants at most one life.
    void Timer();

    // "HH:MM:SS" and "MM:SS" of a number of seconds (0 for negative ones).
    static std::string HoursText(int64_t seconds);
    static std::string MinutesText(int64_t seconds);

    static void Register();

protected:
    void Start() override;

private:
    void ShowUnlimited(bool on);
    void SetTime(const std::string& text);
    void SetLives(int lives);
};
