#include "platform/ads/direct_network.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "services/direct_ads_manager.h"

#include "support/frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dt::test {
namespace {

DirectAdsManager& startManager(Engine& engine, const std::string& name = "DirectAdsManager")
{
    auto& manager = engine.world().create(name).add<DirectAdsManager>();
    manager.DirectInterstitialIds = "unit";
    engine.frame(frameSeconds);
    return manager;
}

// Initialised, past the two-second load sequence, with an interstitial held.
DirectAdsManager& loadedManager(Engine& engine)
{
    DirectAdsManager& manager = startManager(engine);
    runFor(engine, 3.0f);
    return manager;
}

TEST(AdsDirectManager, InitialisesWithTheTestDevicesAndLoadsOneInterstitial)
{
    Engine engine;
    DirectAdsManager& manager = loadedManager(engine);
    auto& network = ads::DirectNetwork::get(engine.world());
    EXPECT_TRUE(DirectAdsManager::_isInitialized);
    EXPECT_TRUE(network.iosAppPauseOnBackground());
    ASSERT_EQ(network.requestConfiguration().testDeviceIds.size(), 2u);
    EXPECT_EQ(network.requestConfiguration().testDeviceIds[0], "SIMULATOR");
    EXPECT_EQ(network.requestConfiguration().testDeviceIds[1].size(), 32u);
    EXPECT_TRUE(engine.log().contains("Quorvel Mobile Ads initialization complete."));
    EXPECT_TRUE(engine.log().contains("Interstitial ad loaded with response : "));
    EXPECT_EQ(network.loadRequests(), 1);
    EXPECT_TRUE(manager._interstitialAd);
    EXPECT_TRUE(manager.object().keptAcrossScenes());
}

TEST(AdsDirectManager, ShowingBeforeInitialisationAsksForALoad)
{
    Engine engine;
    DirectAdsManager& manager = startManager(engine);
    EXPECT_FALSE(manager.ShowInterstitialAd());
    EXPECT_EQ(ads::DirectNetwork::get(engine.world()).loadRequests(), 1);
    EXPECT_TRUE(manager.canShowAppOpen);
}

TEST(AdsDirectManager, ANewLoadDestroysTheHeldInterstitial)
{
    Engine engine;
    DirectAdsManager& manager = loadedManager(engine);
    // This copy keeps the old ad alive after the manager lets go of it, so it can still be asked
    // and compared.
    std::shared_ptr<ads::InterstitialAd> first = manager._interstitialAd;
    ASSERT_TRUE(first);
    manager.LoadInterstitialAd();
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(manager._interstitialAd);
    runFor(engine, 1.0f);
    ASSERT_TRUE(manager._interstitialAd);
    EXPECT_NE(manager._interstitialAd, first);
}

TEST(AdsDirectManager, ShowingHoldsAppOpenUntilCloseThenReloads)
{
    Engine engine;
    DirectAdsManager& manager = loadedManager(engine);
    auto& network = ads::DirectNetwork::get(engine.world());
    std::shared_ptr<ads::InterstitialAd> shown = manager._interstitialAd;
    EXPECT_TRUE(manager.ShowInterstitialAd());
    EXPECT_FALSE(manager.canShowAppOpen);
    EXPECT_TRUE(network.presenting());
    engine.frame(frameSeconds);
    EXPECT_TRUE(engine.log().contains("Interstitial ad paid 1500 USD."));
    EXPECT_FALSE(manager.canShowAppOpen);
    int loadsBefore = network.loadRequests();
    // The ad closes by its own time, in real seconds, even with the game paused.
    engine.clock().setTimeScale(0.0f);
    runFor(engine, ads::DirectNetwork::interstitialSeconds + 0.1f);
    EXPECT_FALSE(network.presenting());
    EXPECT_TRUE(manager.canShowAppOpen);
    EXPECT_EQ(network.loadRequests(), loadsBefore + 1);
    EXPECT_TRUE(shown->destroyed());
    runFor(engine, 1.0f);
    ASSERT_TRUE(manager._interstitialAd);
    EXPECT_NE(manager._interstitialAd, shown);
}

TEST(AdsDirectManager, TheCloseButtonEndsTheAdEarly)
{
    Engine engine;
    DirectAdsManager& manager = loadedManager(engine);
    manager.ShowInterstitialAd();
    engine.frame(frameSeconds);
    SceneObject* close = engine.world().findAny("AdPlaceholder/AdClose");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->get<Button>(), nullptr);
    EXPECT_TRUE(close->get<Button>()->press());
    EXPECT_TRUE(manager.canShowAppOpen);
    EXPECT_FALSE(ads::DirectNetwork::get(engine.world()).presenting());
}

TEST(AdsDirectManager, NoFillIsLoggedAndNotRetried)
{
    Engine engine;
    engine.services().adsReady = false;
    DirectAdsManager& manager = loadedManager(engine);
    EXPECT_TRUE(engine.log().contains("Interstitial ad failed to load an ad with error : Code: 3, Message: No fill."));
    runFor(engine, 5.0f);
    EXPECT_EQ(ads::DirectNetwork::get(engine.world()).loadRequests(), 1);
    EXPECT_FALSE(manager._interstitialAd);
    EXPECT_FALSE(manager.ShowInterstitialAd());
    EXPECT_EQ(ads::DirectNetwork::get(engine.world()).loadRequests(), 2);
}

TEST(AdsDirectManager, NeverInitialisesTwice)
{
    Engine engine;
    DirectAdsManager& first = startManager(engine);
    // A second copy started while the first initialises, then one after.
    DirectAdsManager& second = startManager(engine, "Second");
    runFor(engine, 1.0f);
    first.setEnabled(false);
    first.setEnabled(true);
    startManager(engine, "Third");
    runFor(engine, 1.0f);
    EXPECT_EQ(ads::DirectNetwork::get(engine.world()).initializeRequests(), 1);
    EXPECT_EQ(DirectAdsManager::Instance.get(), &first);
    EXPECT_FALSE(second.object().keptAcrossScenes());
}

// In the background a shown ad holds its place: the player sees all of it
// after coming back, and nothing is loaded meanwhile.
TEST(AdsDirectManager, AShownAdHoldsWhileTheApplicationIsInTheBackground)
{
    Engine engine;
    DirectAdsManager& manager = loadedManager(engine);
    auto& network = ads::DirectNetwork::get(engine.world());
    ASSERT_TRUE(manager.ShowInterstitialAd());
    engine.frame(frameSeconds);
    engine.setApplicationPaused(true);
    runFor(engine, ads::DirectNetwork::interstitialSeconds + 5.0f);
    EXPECT_TRUE(network.presenting());
    EXPECT_TRUE(network.applicationPaused());
    engine.setApplicationPaused(false);
    runFor(engine, ads::DirectNetwork::interstitialSeconds + 0.1f);
    EXPECT_FALSE(network.presenting());
    EXPECT_TRUE(manager.canShowAppOpen);
}

} // namespace
} // namespace dt::test
