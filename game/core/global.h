#pragma once
// The run's shared values: set when first used, carried from one screen to the next,
// never saved. They start afresh with every process.
#include <array>

struct Global {
    static inline int curLevel = 1;                   // match-3 level in play or on offer
    static inline bool playNext = false;              // a level was just won; the home bars react once
    static inline bool freeBoosts = false;            // one free colour special at the next level start
    static inline std::array<bool, 3> bringBoosts{};  // pre-level boosters chosen for the next level
    static inline std::array<bool, 3> freeCosts{};
    static inline bool isSdkInit = false;       // the title scene ran its once-per-process start-up
    static inline bool OpenPassSwitch = false;  // the season pass counts this run
    static inline int netDayOfYear = 0;         // day of the year read once per run
    static inline int difficulty = 0;           // 0 normal, 1 hard, 2 super hard (from the level file)

    static constexpr int OpenStreakLv = 31;  // the win streak opens above this level
    static constexpr int MaxLevel = 1000;    // above this level Play shows the coming-soon notice
    static constexpr int Version = 17;
    static constexpr bool ShowVersion = false;
    static constexpr int OpenPassLv = 35;   // the season pass runs only above this level
    static constexpr int passOverDay = 39;  // last day of the year of the season

    // Puts every value back to its start-of-process state (tests start each case fresh).
    static void Reset();
};
