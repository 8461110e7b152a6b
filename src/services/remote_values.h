#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// The ad router as the rest of the game calls it. Callers go through `Instance`
// and do nothing when it is empty.
class RemoteValues : public Component {
public:
    static inline Ref<RemoteValues> Instance;

    void ShowInterstitial();
    void ShowDirectInterstitialOnly();
    void ShowRewardedVideo();
    void ShowBanner();
};

} // namespace dt
