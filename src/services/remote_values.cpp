#include "services/remote_values.h"

#include "platform/engine.h"

namespace dt {

namespace {
void notYet() { debugLog().write("RemoteValues: ads are not part of this build yet"); }
} // namespace

void RemoteValues::ShowInterstitial() { notYet(); }
void RemoteValues::ShowDirectInterstitialOnly() { notYet(); }
void RemoteValues::ShowRewardedVideo() { notYet(); }
void RemoteValues::ShowBanner() { notYet(); }

} // namespace dt
