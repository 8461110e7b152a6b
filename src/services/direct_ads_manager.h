#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace dt {

namespace ads {
class InterstitialAd;
struct AdError;
struct InitStatus;
// Formats of the direct network that nothing here loads.
class BannerView;
class RewardedAd;
class AppOpenAd;
} // namespace ads

// Drives the direct ad network for its one use: the interstitial shown when
// the player moves on to the next mission level. It initialises the network
// once per run, keeps one interstitial loaded and loads the next as soon as
// one closes. `canShowAppOpen` is false while any full-screen ad is on screen.
class DirectAdsManager : public Component {
public:
    enum class BannerPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

    static void bindOperations(OperationTable& t);

    // The first copy created.
    static inline Ref<DirectAdsManager> Instance;

    std::string AppId;
    // The interstitial's ad-unit identifier.
    std::string DirectInterstitialIds;
    static inline RunStatic<bool> _isInitialized{false};
    std::shared_ptr<ads::BannerView> _bannerView;
    std::shared_ptr<ads::BannerView> _mbannerView;
    std::shared_ptr<ads::InterstitialAd> _interstitialAd;
    std::shared_ptr<ads::InterstitialAd> _interstitialAd_Static;
    std::shared_ptr<ads::RewardedAd> _rewardedAd;
    std::shared_ptr<ads::AppOpenAd> appOpenAd;
    const std::chrono::hours APPOPEN_TIMEOUT{4};
    std::chrono::system_clock::time_point appOpenExpireTime;
    bool canShowAppOpen = true;

    // True when an ad was shown; otherwise asks for one to be loaded.
    bool ShowInterstitialAd();
    void LoadInterstitialAd();
    void DestroyInterstitialAd();
    void LogInterstitialResponseInfo();

protected:
    void onCreate() override;
    void onStart() override;

private:
    // Set when initialisation is asked for, so a copy started meanwhile does not ask again.
    static inline RunStatic<bool> initialisationAsked{false};

    void initialised(const std::optional<ads::InitStatus>& status);
    Routine LoadAdsSequence();
    void loaded(std::shared_ptr<ads::InterstitialAd> ad, const std::optional<ads::AdError>& error);
    void registerHandlers(ads::InterstitialAd& ad);
};

} // namespace dt
