#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

class AdsManager;
class DirectAdsManager;

namespace remote_config {
struct ConfigResponse;
}

// The one way into advertising: fetches the remote settings once, closes the
// ads gate when they say so, forwards each request to one of the two ad
// managers and pays rewarded videos. Every operation returns at once.
class RemoteValues : public Component {
public:
    // Handed, empty, to the remote-settings fetch.
    struct userAttributes {};
    struct appAttributes {};

    static void bindOperations(OperationTable& t);

    // The first copy created.
    static inline Ref<RemoteValues> Instance;

    Ref<AdsManager> AdManager;
    Ref<DirectAdsManager> DirectAdManager;
    // Either true closes the gate of the gated operations.
    bool AdsStatus = false;
    bool revision = false;

    // Gated.
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowDirectInterstitialOnly();
    // Not gated.
    void ShowMediationInterstitial();
    void ShowMediationRewarded();
    void ShowMediationBanner();
    void HideMediationBanner();

    void GiveReward();
    void FetchRemoteConfiguration();
    void GetServerPlacementInfoResponse();

    bool gateOpen() const { return !AdsStatus && !revision; }

protected:
    void onCreate() override;
    void onStart() override;

private:
    void ApplyRemoteSettings(const remote_config::ConfigResponse& response);
    void enableManagers();
};

} // namespace dt
