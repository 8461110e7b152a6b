#include "services/remote_values.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/remote_config/remote_config_service.h"
#include "platform/ui/button.h"
#include "services/ads_manager.h"
#include "services/direct_ads_manager.h"
#include "services/reward_payees.h"

namespace dt {

namespace {
// Paid for a rewarded video when no double level reward is due.
constexpr int freeCoins = 1000;

void addCoins(PreferenceStore& saved, int coins) { saved.setInt(key::Coin, saved.getInt(key::Coin) + coins); }
} // namespace

void RemoteValues::bindOperations(OperationTable& t)
{
    t.add("ShowBanner", &RemoteValues::ShowBanner);
    t.add("HideBanner", &RemoteValues::HideBanner);
    t.add("ShowInterstitial", &RemoteValues::ShowInterstitial);
    t.add("ShowRewardedVideo", &RemoteValues::ShowRewardedVideo);
    t.add("ShowDirectInterstitialOnly", &RemoteValues::ShowDirectInterstitialOnly);
    t.add("ShowMediationInterstitial", &RemoteValues::ShowMediationInterstitial);
    t.add("ShowMediationRewarded", &RemoteValues::ShowMediationRewarded);
    t.add("ShowMediationBanner", &RemoteValues::ShowMediationBanner);
    t.add("HideMediationBanner", &RemoteValues::HideMediationBanner);
    t.add("GiveReward", &RemoteValues::GiveReward);
    t.add("FetchRemoteConfiguration", &RemoteValues::FetchRemoteConfiguration);
    t.add("GetServerPlacementInfoResponse", &RemoteValues::GetServerPlacementInfoResponse);
}

void RemoteValues::onCreate()
{
    if (!Instance)
        Instance = this;
    object().keepAcrossScenes();
}

void RemoteValues::onStart() { FetchRemoteConfiguration(); }

void RemoteValues::ShowBanner()
{
    // The manager must be present and the gate open; otherwise the request is dropped without a
    // message.
    if (AdsManager* ads = AdManager.get(); ads && gateOpen())
        ads->ShowBannerTop();
}

void RemoteValues::HideBanner()
{
    if (AdsManager* ads = AdManager.get(); ads && gateOpen())
        ads->DestroyBanner();
}

void RemoteValues::ShowInterstitial()
{
    if (AdsManager* ads = AdManager.get(); ads && gateOpen())
        ads->ShowInterstitial();
}

void RemoteValues::ShowRewardedVideo()
{
    if (AdsManager* ads = AdManager.get(); ads && gateOpen())
        ads->ShowRewardedVideo();
}

void RemoteValues::ShowDirectInterstitialOnly()
{
    if (DirectAdsManager* ads = DirectAdManager.get(); ads && gateOpen())
        ads->ShowInterstitialAd();
}

void RemoteValues::ShowMediationInterstitial()
{
    // No gate test here, so this request goes through whatever the remote flags say.
    if (AdsManager* ads = AdManager.get())
        ads->ShowInterstitial();
}

void RemoteValues::ShowMediationRewarded()
{
    if (AdsManager* ads = AdManager.get())
        ads->ShowRewardedVideo();
}

void RemoteValues::ShowMediationBanner()
{
    if (AdsManager* ads = AdManager.get())
        ads->ShowBannerBottom();
}

void RemoteValues::HideMediationBanner()
{
    if (AdsManager* ads = AdManager.get())
        ads->DestroyBanner();
}

void RemoteValues::GiveReward()
{
    LevelRewardPayee* view = LevelRewardPayee::current.get();
    // The double reward is owed only while a result view is on screen: a request
    // that never paid must not turn a later free-coins video into a level reward.
    bool resultShown = view && view->resultShown();
    bool doubleRequested = prefs().getInt(key::TwoXReward) == 1;
    if (doubleRequested)
        prefs().setInt(key::TwoXReward, 0);
    if (doubleRequested && resultShown) {
        addCoins(prefs(), view->payDoubleReward());
        return;
    }
    addCoins(prefs(), freeCoins);
    if (FreeCoinsPayee* menu = FreeCoinsPayee::current.get())
        menu->freeCoinsPaid();
}

void RemoteValues::FetchRemoteConfiguration()
{
    if (!object().activeInHierarchy())
        return;
    auto& service = remote_config::RemoteConfigService::get(world());
    service.FetchCompleted.subscribe(
        *this, [this](const remote_config::ConfigResponse& response) { ApplyRemoteSettings(response); });
    service.FetchConfigs(userAttributes{}, appAttributes{});
    debugLog().write("Fetched Settings");
}

// Fresh remote values are read from the configuration, defaults open the gate, and a cached
// response leaves the flags and managers as they are.
void RemoteValues::ApplyRemoteSettings(const remote_config::ConfigResponse& response)
{
    switch (response.origin) {
    case RemoteOrigin::Remote:
        GetServerPlacementInfoResponse();
        break;
    case RemoteOrigin::Default:
        AdsStatus = false;
        revision = false;
        enableManagers();
        break;
    case RemoteOrigin::Cached:
        break;
    }
}

void RemoteValues::GetServerPlacementInfoResponse()
{
    const auto& config = remote_config::RemoteConfigService::get(world()).appConfig();
    AdsStatus = config.GetBool("Android_Ads", false);
    revision = config.GetBool("Android_Ads_Revi_3", false);
    enableManagers();
}

// Managers are enabled whatever the flags say, since the gate is tested on each request instead.
void RemoteValues::enableManagers()
{
    if (DirectAdsManager* direct = DirectAdManager.get())
        direct->setEnabled(true);
    if (AdsManager* mediation = AdManager.get())
        mediation->setEnabled(true);
}

} // namespace dt
