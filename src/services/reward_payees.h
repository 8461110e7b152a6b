#pragma once

#include "platform/ref.h"

namespace dt {

// What a watched rewarded video pays into. The ad router sits below the level's
// result view and the menu, so they register here while they exist.
class LevelRewardPayee {
public:
    // The result view is on screen, so a requested double reward is owed.
    virtual bool resultShown() const = 0;
    // Shows the doubled total and returns the coins to pay once more.
    virtual int payDoubleReward() = 0;

    static inline Ref<LevelRewardPayee> current;

protected:
    ~LevelRewardPayee() = default;
};

class FreeCoinsPayee {
public:
    // The free coins were paid: the offer that asked for them closes.
    virtual void freeCoinsPaid() = 0;

    static inline Ref<FreeCoinsPayee> current;

protected:
    ~FreeCoinsPayee() = default;
};

} // namespace dt
