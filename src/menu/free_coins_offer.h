#pragma once

#include "platform/component.h"

namespace dt {

// The shop's coin offer: a rewarded video for free coins, asked for as the
// main menu's free-coins panel asks; the ad router pays when it is watched.
class FreeCoinsOffer : public Component {
public:
    static void bindOperations(OperationTable& table);

    void WatchForCoins();
};

} // namespace dt
