#pragma once

#include "platform/ads/mediation_types.h"
#include "platform/component.h"
#include "platform/ref.h"

#include <string>
#include <string_view>

namespace dt {

// The game's component over the ad-mediation SDK: it initialises the SDK, keeps
// an interstitial loaded, shows what the ad router asks for and hears every SDK
// event. A rewarded video's reward pays through the router's GiveReward; full-
// screen ads switch the direct manager's canShowAppOpen. Every operation and
// event writes a diagnostic line.
class AdsManager : public Component {
public:
    static void bindOperations(OperationTable& t);

    // The first copy created.
    static inline Ref<AdsManager> Instance;

    // The SDK's application key.
    std::string AppKey;

    // True when an ad was shown.
    bool ShowInterstitial();
    bool ShowRewardedVideo();
    void ShowBannerTop();
    void ShowBannerBottom();
    void DestroyBanner();
    void LoadInterstitial();

    // Rewarded video.
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdRewardedEvent(const ads::Placement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdShowFailedEvent(const ads::ErrorInfo& error);
    void RewardedVideoAdClickedEvent(const ads::Placement& placement);
    // Rewarded video, demand-only.
    void RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const ads::ErrorInfo& error);
    void RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdClosedDemandOnlyEvent(const std::string& instanceId);
    void RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId, const ads::ErrorInfo& error);
    void RewardedVideoAdClickedDemandOnlyEvent(const std::string& instanceId);
    // Offerwall.
    void OfferwallClosedEvent();
    void OfferwallOpenedEvent();
    void OfferwallShowFailedEvent(const ads::ErrorInfo& error);
    void OfferwallAdCreditedEvent(const ads::CreditReport& credits);
    void GetOfferwallCreditsFailedEvent(const ads::ErrorInfo& error);
    void OfferwallAvailableEvent(bool available);
    // Interstitial.
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const ads::ErrorInfo& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const ads::ErrorInfo& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    // Interstitial, demand-only.
    void InterstitialAdReadyDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const ads::ErrorInfo& error);
    void InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId, const ads::ErrorInfo& error);
    void InterstitialAdClickedDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdOpenedDemandOnlyEvent(const std::string& instanceId);
    void InterstitialAdClosedDemandOnlyEvent(const std::string& instanceId);
    // Banner.
    void BannerAdLoadedEvent();
    void BannerAdLoadFailedEvent(const ads::ErrorInfo& error);
    void BannerAdClickedEvent();
    void BannerAdScreenPresentedEvent();
    void BannerAdScreenDismissedEvent();
    void BannerAdLeftApplicationEvent();
    // Impression.
    void ImpressionSuccessEvent(const ads::ImpressionData& impression);

protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onApplicationPause(bool paused) override;

private:
    void subscribeAll();
    static void setCanShowAppOpen(bool canShow);
    // The SDK script's log lines, the offerwall's without its prefix.
    void line(const std::string& text) const;
    void got(std::string_view rest) const;
    void offerwallGot(std::string_view rest) const;
};

} // namespace dt
