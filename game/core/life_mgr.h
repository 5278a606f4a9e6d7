#pragma once
// The lives counter. Only the process-wide lives maximum lives here so far;
// the counter component itself comes with the lives screen.

class LifeMgr {
public:
    // 5 when the type is first used; 8 once the gold pass is held.
    static inline int Max_Life = 5;
};
