#include "services/direct_ads_manager.h"

#include "platform/ads/direct_network.h"
#include "platform/configuration.h"
#include "platform/engine.h"

#include <fmt/format.h>

namespace dt {

void DirectAdsManager::bindOperations(OperationTable& t)
{
    t.add("LoadInterstitialAd", &DirectAdsManager::LoadInterstitialAd);
    t.add("DestroyInterstitialAd", &DirectAdsManager::DestroyInterstitialAd);
    t.add("LogInterstitialResponseInfo", &DirectAdsManager::LogInterstitialResponseInfo);
}

void DirectAdsManager::onCreate()
{
    // A second copy leaves here without being kept across scenes, so the first stays the one
    // reached through Instance.
    if (Instance)
        return;
    Instance = this;
    object().keepAcrossScenes();
}

void DirectAdsManager::onStart()
{
    if (_isInitialized || initialisationAsked)
        return;
    initialisationAsked = true;
    auto& network = ads::DirectNetwork::get(world());
    network.setIosAppPauseOnBackground(true);
    ads::RequestConfiguration configuration;
    configuration.testDeviceIds.push_back("SIMULATOR");
    if (std::string device = Configuration::load(debugLog()).getString("ads.testDeviceId", ""); !device.empty())
        configuration.testDeviceIds.push_back(std::move(device));
    network.setRequestConfiguration(std::move(configuration));
    Ref<DirectAdsManager> self(this);
    network.initialize([self](const std::optional<ads::InitStatus>& status) {
        if (DirectAdsManager* manager = self.get())
            manager->initialised(status);
    });
}

void DirectAdsManager::initialised(const std::optional<ads::InitStatus>& status)
{
    if (!status) {
        debugLog().write("Quorvel Mobile Ads initialization failed.");
        return;
    }
    debugLog().write("Quorvel Mobile Ads initialization complete.");
    _isInitialized = true;
    startRoutine(LoadAdsSequence());
}

Routine DirectAdsManager::LoadAdsSequence()
{
    // The first load comes two seconds after initialisation succeeds.
    co_await Wait{2.0f};
    LoadInterstitialAd();
}

void DirectAdsManager::LoadInterstitialAd()
{
    if (_interstitialAd)
        DestroyInterstitialAd();
    Ref<DirectAdsManager> self(this);
    ads::DirectNetwork::get(world()).loadInterstitial(
        DirectInterstitialIds, ads::AdRequest{},
        [self](std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
            if (DirectAdsManager* manager = self.get())
                manager->loaded(std::move(ad), error);
        });
}

void DirectAdsManager::loaded(std::shared_ptr<ads::InterstitialAd> ad, const std::optional<ads::AdError>& error)
{
    // The error is checked before the ad, so a result carrying both counts as a failure and any ad
    // already held stays.
    if (error) {
        debugLog().write("Interstitial ad failed to load an ad with error : " + error->toString());
        return;
    }
    if (!ad) {
        debugLog().write("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    debugLog().write("Interstitial ad loaded with response : " + ad->getResponseInfo());
    // Two loads in flight must not leave two ads held.
    DestroyInterstitialAd();
    _interstitialAd = std::move(ad);
    // The handlers take the stored ad because the parameter was emptied by the move.
    registerHandlers(*_interstitialAd);
}

void DirectAdsManager::registerHandlers(ads::InterstitialAd& ad)
{
    ad.OnAdPaid.subscribe(*this, [this](const ads::AdValue& value) {
        debugLog().write(fmt::format("Interstitial ad paid {0} {1}.", value.valueMicros, value.currencyCode));
    });
    ad.OnAdFullScreenContentOpened.subscribe(*this, [this] { canShowAppOpen = false; });
    ad.OnAdFullScreenContentClosed.subscribe(*this, [this] {
        canShowAppOpen = true;
        LoadInterstitialAd();
    });
}

bool DirectAdsManager::ShowInterstitialAd()
{
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        // Cleared before the show call, so the flag is already down while the opened event is
        // still to come.
        canShowAppOpen = false;
        _interstitialAd->show();
        return true;
    }
    // Reached with no ad, or with one that can no longer be shown; the load call destroys the
    // latter first.
    LoadInterstitialAd();
    return false;
}

void DirectAdsManager::DestroyInterstitialAd()
{
    if (!_interstitialAd)
        return;
    _interstitialAd->destroy();
    _interstitialAd = nullptr;
}

void DirectAdsManager::LogInterstitialResponseInfo()
{
    if (_interstitialAd)
        debugLog().write(_interstitialAd->getResponseInfo());
}

} // namespace dt
