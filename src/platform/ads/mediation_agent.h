#pragma once

#include "platform/ads/ad_screen.h"
#include "platform/ads/mediation_types.h"
#include "platform/component.h"
#include "platform/signal.h"

#include <functional>
#include <string>
#include <vector>

namespace dt::ads {

// Every event the mediation SDK raises, on the main thread.
struct MediationEvents {
    using Instance = std::string;

    Signal<bool> RewardedVideoAvailabilityChangedEvent;
    Signal<> RewardedVideoAdOpenedEvent;
    Signal<Placement> RewardedVideoAdRewardedEvent;
    Signal<> RewardedVideoAdClosedEvent;
    Signal<> RewardedVideoAdStartedEvent;
    Signal<> RewardedVideoAdEndedEvent;
    Signal<ErrorInfo> RewardedVideoAdShowFailedEvent;
    Signal<Placement> RewardedVideoAdClickedEvent;

    Signal<Instance> RewardedVideoAdLoadedDemandOnlyEvent;
    Signal<Instance, ErrorInfo> RewardedVideoAdLoadFailedDemandOnlyEvent;
    Signal<Instance> RewardedVideoAdOpenedDemandOnlyEvent;
    Signal<Instance> RewardedVideoAdRewardedDemandOnlyEvent;
    Signal<Instance> RewardedVideoAdClosedDemandOnlyEvent;
    Signal<Instance, ErrorInfo> RewardedVideoAdShowFailedDemandOnlyEvent;
    Signal<Instance> RewardedVideoAdClickedDemandOnlyEvent;

    Signal<> OfferwallClosedEvent;
    Signal<> OfferwallOpenedEvent;
    Signal<ErrorInfo> OfferwallShowFailedEvent;
    Signal<CreditReport> OfferwallAdCreditedEvent;
    Signal<ErrorInfo> GetOfferwallCreditsFailedEvent;
    Signal<bool> OfferwallAvailableEvent;

    Signal<> InterstitialAdReadyEvent;
    Signal<ErrorInfo> InterstitialAdLoadFailedEvent;
    Signal<> InterstitialAdShowSucceededEvent;
    Signal<ErrorInfo> InterstitialAdShowFailedEvent;
    Signal<> InterstitialAdClickedEvent;
    Signal<> InterstitialAdOpenedEvent;
    Signal<> InterstitialAdClosedEvent;

    Signal<Instance> InterstitialAdReadyDemandOnlyEvent;
    Signal<Instance, ErrorInfo> InterstitialAdLoadFailedDemandOnlyEvent;
    Signal<Instance, ErrorInfo> InterstitialAdShowFailedDemandOnlyEvent;
    Signal<Instance> InterstitialAdClickedDemandOnlyEvent;
    Signal<Instance> InterstitialAdOpenedDemandOnlyEvent;
    Signal<Instance> InterstitialAdClosedDemandOnlyEvent;

    Signal<> BannerAdLoadedEvent;
    Signal<ErrorInfo> BannerAdLoadFailedEvent;
    Signal<> BannerAdClickedEvent;
    Signal<> BannerAdScreenPresentedEvent;
    Signal<> BannerAdScreenDismissedEvent;
    Signal<> BannerAdLeftApplicationEvent;

    Signal<ImpressionData> ImpressionSuccessEvent;
};

// The offline ad-mediation SDK. Loads take a short simulated time; a shown ad
// is a placeholder over the game that completes after its length in real time
// (or is closed early with its close button) and raises the events a real
// network raises. Ads are available only when the SDK was initialised with an
// application key and the service simulation has ads. The demand-only and
// offerwall formats are never requested by the game, so never raised here.
class MediationAgent : public Component {
public:
    static constexpr float loadSeconds = 0.5f;
    static constexpr float interstitialSeconds = 3.0f;
    static constexpr float rewardedSeconds = 5.0f;

    static void bindOperations(OperationTable& t);

    // The agent in `world`, made on first use on an object kept across scenes.
    static MediationAgent& get(World& world);

    MediationEvents events;

    // An empty key leaves the SDK unable to serve.
    void init(const std::string& appKey);
    bool initialized() const { return initialized_; }

    void loadInterstitial();
    bool isInterstitialReady() const;
    void showInterstitial();

    bool isRewardedVideoAvailable() const;
    void showRewardedVideo();

    void loadBanner(BannerSize size, BannerPlacement placement);
    void destroyBanner();
    bool bannerShown() const { return static_cast<bool>(banner_); }

    void setApplicationPaused(bool paused) { paused_ = paused; }

    // The placeholder's close button and picture, and the banner strip.
    void CloseAd();
    void ClickAd();
    void ClickBanner();

protected:
    void onFrame() override;

private:
    enum class Slot { Empty, Loading, Loaded };
    enum class Showing { Nothing, Interstitial, RewardedVideo };

    bool serving() const;
    void later(std::function<void()> raise);
    void finishInterstitialLoad();
    void finishBannerLoad();
    void closeShown(bool completed);
    void updateAvailability();
    ImpressionData impression(const std::string& adUnit) const;

    bool initialized_ = false;
    bool paused_ = false;
    Slot interstitial_ = Slot::Empty;
    float interstitialTimer_ = 0.0f;
    bool rewardedLoaded_ = false;
    float rewardedTimer_ = 0.0f;
    bool availabilityRaised_ = false;
    Showing showing_ = Showing::Nothing;
    FullScreenPlaceholder placeholder_;
    bool bannerLoading_ = false;
    float bannerTimer_ = 0.0f;
    BannerPlacement bannerPlacement_ = BannerPlacement::Bottom;
    Ref<SceneObject> banner_;
    std::vector<std::function<void()>> pending_;
};

} // namespace dt::ads
