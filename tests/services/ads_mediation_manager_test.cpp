#include "content/ad_services.h"
#include "platform/ads/mediation_agent.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "services/ads_manager.h"
#include "services/direct_ads_manager.h"
#include "services/remote_values.h"

#include "support/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dt::test {
namespace {

// Matches whole lines, not parts of them, so a line reading amount = 10 is not counted for amount
// = 1.
long count(Engine& engine, const std::string& line)
{
    const auto& lines = engine.log().lines();
    return std::count(lines.begin(), lines.end(), line);
}

// Builds the ad services and runs them for four seconds, so that start-up and the first loads are
// over before a test acts. A test that wants no ads must set adsReady before calling this, or
// those first loads would already have brought some. The start-up lines stay in the log, and the
// returned reference is good only as long as the engine that holds the services.
RemoteValues& answeredRouter(Engine& engine)
{
    buildAdServices(engine.world().create("Services"));
    runFor(engine, 4.0f);
    return *RemoteValues::Instance;
}

using Handler = std::function<void(AdsManager&)>;

// One handler call and the complete log it must leave, in order. The handler text only labels a
// failure; call does the work.
struct LineCase {
    const char* handler;
    Handler call;
    std::vector<std::string> lines;
};

// Kept at namespace scope so that the lambdas in the table can use them without a capture. Their
// values turn up in the expected lines, as code 509 and as amount 25 with name coins.
const ads::ErrorInfo err{509, "No ads to show"};
const ads::Placement placement{"coins", 25};

TEST(AdsMediationHandlers, EachHandlerWritesItsLine)
{
    const std::string P = "ovrin-script: I got ";
    const std::string E = ", code :  509, description : No ads to show";
    const std::string L = ", code: 509, description : No ads to show";
    const std::string I = " for instance: 7";
    const LineCase cases[] = {
        {"RewardedVideoAvailabilityChangedEvent",
         [](AdsManager& m) { m.RewardedVideoAvailabilityChangedEvent(true); },
         {P + "RewardedVideoAvailabilityChangedEvent, value = True"}},
        {"RewardedVideoAvailabilityChangedEvent false",
         [](AdsManager& m) { m.RewardedVideoAvailabilityChangedEvent(false); },
         {P + "RewardedVideoAvailabilityChangedEvent, value = False"}},
        {"RewardedVideoAdOpenedEvent",
         [](AdsManager& m) { m.RewardedVideoAdOpenedEvent(); },
         {P + "RewardedVideoAdOpenedEvent"}},
        {"RewardedVideoAdRewardedEvent",
         [](AdsManager& m) { m.RewardedVideoAdRewardedEvent(placement); },
         {P + "RewardedVideoAdRewardedEvent, amount = 25 name = coins"}},
        {"RewardedVideoAdClosedEvent",
         [](AdsManager& m) { m.RewardedVideoAdClosedEvent(); },
         {P + "RewardedVideoAdClosedEvent"}},
        {"RewardedVideoAdStartedEvent",
         [](AdsManager& m) { m.RewardedVideoAdStartedEvent(); },
         {P + "RewardedVideoAdStartedEvent"}},
        {"RewardedVideoAdEndedEvent",
         [](AdsManager& m) { m.RewardedVideoAdEndedEvent(); },
         {P + "RewardedVideoAdEndedEvent"}},
        {"RewardedVideoAdShowFailedEvent",
         [](AdsManager& m) { m.RewardedVideoAdShowFailedEvent(err); },
         {P + "RewardedVideoAdShowFailedEvent" + E}},
        {"RewardedVideoAdClickedEvent",
         [](AdsManager& m) { m.RewardedVideoAdClickedEvent(placement); },
         {P + "RewardedVideoAdClickedEvent, name = coins"}},
        {"RewardedVideoAdLoadedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdLoadedDemandOnlyEvent("7"); },
         {P + "RewardedVideoAdLoadedDemandOnlyEvent" + I}},
        {"RewardedVideoAdLoadFailedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdLoadFailedDemandOnlyEvent("7", err); },
         {P + "RewardedVideoAdLoadFailedDemandOnlyEvent" + I + E}},
        {"RewardedVideoAdOpenedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdOpenedDemandOnlyEvent("7"); },
         {P + "RewardedVideoAdOpenedDemandOnlyEvent" + I}},
        {"RewardedVideoAdRewardedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdRewardedDemandOnlyEvent("7"); },
         {P + "RewardedVideoAdRewardedDemandOnlyEvent" + I}},
        {"RewardedVideoAdClosedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdClosedDemandOnlyEvent("7"); },
         {P + "RewardedVideoAdClosedDemandOnlyEvent" + I}},
        {"RewardedVideoAdShowFailedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdShowFailedDemandOnlyEvent("7", err); },
         {P + "RewardedVideoAdShowFailedDemandOnlyEvent" + I + E}},
        {"RewardedVideoAdClickedDemandOnlyEvent",
         [](AdsManager& m) { m.RewardedVideoAdClickedDemandOnlyEvent("7"); },
         {P + "RewardedVideoAdClickedDemandOnlyEvent" + I}},
        {"OfferwallClosedEvent", [](AdsManager& m) { m.OfferwallClosedEvent(); }, {"I got OfferwallClosedEvent"}},
        {"OfferwallOpenedEvent", [](AdsManager& m) { m.OfferwallOpenedEvent(); }, {"I got OfferwallOpenedEvent"}},
        {"OfferwallShowFailedEvent",
         [](AdsManager& m) { m.OfferwallShowFailedEvent(err); },
         {"I got OfferwallShowFailedEvent" + E}},
        {"OfferwallAdCreditedEvent",
         [](AdsManager& m) {
             m.OfferwallAdCreditedEvent({{"credits", "5"}, {"totalCredits", "40"}});
         },
         {"I got OfferwallAdCreditedEvent, current credits = 5 totalCredits = 40"}},
        {"GetOfferwallCreditsFailedEvent",
         [](AdsManager& m) { m.GetOfferwallCreditsFailedEvent(err); },
         {"I got GetOfferwallCreditsFailedEvent" + E}},
        {"OfferwallAvailableEvent",
         [](AdsManager& m) { m.OfferwallAvailableEvent(false); },
         {"I got OfferwallAvailableEvent, value = False"}},
        {"InterstitialAdReadyEvent",
         [](AdsManager& m) { m.InterstitialAdReadyEvent(); },
         {P + "InterstitialAdReadyEvent"}},
        {"InterstitialAdLoadFailedEvent",
         [](AdsManager& m) { m.InterstitialAdLoadFailedEvent(err); },
         {P + "InterstitialAdLoadFailedEvent" + L}},
        {"InterstitialAdShowSucceededEvent",
         [](AdsManager& m) { m.InterstitialAdShowSucceededEvent(); },
         {P + "InterstitialAdShowSucceededEvent", "ovrin-script: LoadInterstitialButtonClicked"}},
        {"InterstitialAdShowFailedEvent",
         [](AdsManager& m) { m.InterstitialAdShowFailedEvent(err); },
         {P + "InterstitialAdShowFailedEvent" + E}},
        {"InterstitialAdClickedEvent",
         [](AdsManager& m) { m.InterstitialAdClickedEvent(); },
         {P + "InterstitialAdClickedEvent"}},
        {"InterstitialAdOpenedEvent",
         [](AdsManager& m) { m.InterstitialAdOpenedEvent(); },
         {P + "InterstitialAdOpenedEvent"}},
        {"InterstitialAdClosedEvent",
         [](AdsManager& m) { m.InterstitialAdClosedEvent(); },
         {P + "InterstitialAdClosedEvent"}},
        {"InterstitialAdReadyDemandOnlyEvent",
         [](AdsManager& m) { m.InterstitialAdReadyDemandOnlyEvent("7"); },
         {P + "InterstitialAdReadyDemandOnlyEvent" + I}},
        {"InterstitialAdLoadFailedDemandOnlyEvent",
         [](AdsManager& m) { m.InterstitialAdLoadFailedDemandOnlyEvent("7", err); },
         {P + "InterstitialAdLoadFailedDemandOnlyEvent" + I + ", error code: 509,error description : No ads to show"}},
        {"InterstitialAdShowFailedDemandOnlyEvent",
         [](AdsManager& m) { m.InterstitialAdShowFailedDemandOnlyEvent("7", err); },
         {P + "InterstitialAdShowFailedDemandOnlyEvent" + I +
          ", error code :  509,error description : No ads to show"}},
        {"InterstitialAdClickedDemandOnlyEvent",
         [](AdsManager& m) { m.InterstitialAdClickedDemandOnlyEvent("7"); },
         {P + "InterstitialAdClickedDemandOnlyEvent" + I}},
        {"InterstitialAdOpenedDemandOnlyEvent",
         [](AdsManager& m) { m.InterstitialAdOpenedDemandOnlyEvent("7"); },
         {P + "InterstitialAdOpenedDemandOnlyEvent" + I}},
        {"InterstitialAdClosedDemandOnlyEvent",
         [](AdsManager& m) { m.InterstitialAdClosedDemandOnlyEvent("7"); },
         {P + "InterstitialAdClosedDemandOnlyEvent" + I}},
        {"BannerAdLoadedEvent", [](AdsManager& m) { m.BannerAdLoadedEvent(); }, {P + "BannerAdLoadedEvent"}},
        {"BannerAdLoadFailedEvent",
         [](AdsManager& m) { m.BannerAdLoadFailedEvent(err); },
         {P + "BannerAdLoadFailedEvent" + L}},
        {"BannerAdClickedEvent", [](AdsManager& m) { m.BannerAdClickedEvent(); }, {P + "BannerAdClickedEvent"}},
        {"BannerAdScreenPresentedEvent",
         [](AdsManager& m) { m.BannerAdScreenPresentedEvent(); },
         {P + "BannerAdScreenPresentedEvent"}},
        {"BannerAdScreenDismissedEvent",
         [](AdsManager& m) { m.BannerAdScreenDismissedEvent(); },
         {P + "BannerAdScreenDismissedEvent"}},
        {"BannerAdLeftApplicationEvent",
         [](AdsManager& m) { m.BannerAdLeftApplicationEvent(); },
         {P + "BannerAdLeftApplicationEvent"}},
        {"ImpressionSuccessEvent",
         [](AdsManager& m) {
             m.ImpressionSuccessEvent({"banner", "offline", 0.0});
         },
         {"ovrin - script: I got ImpressionSuccessEvent ToString(): " +
              ads::ImpressionData{"banner", "offline", 0.0}.toString(),
          "ovrin - script: I got ImpressionSuccessEvent allData: " +
              ads::ImpressionData{"banner", "offline", 0.0}.allData()}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.handler);
        Engine engine;
        auto& manager = engine.world().create("AdsManager").add<AdsManager>();
        engine.log().clear();
        c.call(manager);
        EXPECT_EQ(engine.log().lines(), c.lines);
    }
}

TEST(AdsMediationManager, StartLogsVersionInitialisesAndLoads)
{
    Engine engine;
    engine.world().create("AdsManager").add<AdsManager>().AppKey = "key";
    engine.frame(frameSeconds);
    const std::vector<std::string> expected = {
        "ovrin-script: ovrin version" + Application::engineVersion(),
        "ovrin-script: Tessavan.Agent.init",
        "ovrin-script: LoadInterstitialButtonClicked",
    };
    EXPECT_EQ(engine.log().lines(), expected);
    EXPECT_TRUE(ads::MediationAgent::get(engine.world()).initialized());
}

TEST(AdsMediationManager, EachNotReadyInterstitialRequestLogsAndLoads)
{
    Engine engine;
    engine.services().adsReady = false;
    RemoteValues& router = answeredRouter(engine);
    engine.log().clear();
    // The two requests follow each other with no frame between them; the second must still log and
    // load in full, without waiting for the first load.
    router.ShowInterstitial();
    router.ShowInterstitial();
    const std::vector<std::string> oneRequest = {
        "ovrin-script: ShowInterstitialButtonClicked",
        "ovrin-script: Tessavan.Agent.isInterstitialReady - False",
        "ovrin-script: LoadInterstitialButtonClicked",
    };
    std::vector<std::string> expected = oneRequest;
    // Copies from oneRequest because inserting a vector's own range into itself is not allowed.
    expected.insert(expected.end(), oneRequest.begin(), oneRequest.end());
    EXPECT_EQ(engine.log().lines(), expected);
}

TEST(AdsMediationManager, AnUnavailableRewardedVideoLogsAndLoadsNothing)
{
    Engine engine;
    engine.services().adsReady = false;
    RemoteValues& router = answeredRouter(engine);
    engine.log().clear();
    // Unlike the interstitial, an unavailable video must not trigger a load, so the log ends after
    // the availability line.
    router.ShowRewardedVideo();
    const std::vector<std::string> expected = {
        "ovrin-script: ShowRewardedVideoButtonClicked",
        "ovrin-script: Tessavan.Agent.isRewardedVideoAvailable - False",
    };
    EXPECT_EQ(engine.log().lines(), expected);
}

TEST(AdsMediationManager, TheRewardedEventPaysOnceWhateverItsAmount)
{
    for (int amount : {0, 1, 250, -3}) {
        SCOPED_TRACE(amount);
        Engine engine;
        answeredRouter(engine);
        AdsManager& manager = *AdsManager::Instance;
        // Enabling again must not make one event pay twice.
        manager.setEnabled(false);
        manager.setEnabled(true);
        engine.preferences().setInt("Coin", 10);
        ads::MediationAgent::get(engine.world())
            .events.RewardedVideoAdRewardedEvent.raise(ads::Placement{"coins", amount});
        EXPECT_EQ(engine.preferences().getInt("Coin"), 1010);
    }
}

TEST(AdsMediationManager, TheDemandOnlyRewardedEventPaysNothing)
{
    Engine engine;
    answeredRouter(engine);
    engine.preferences().setInt("Coin", 10);
    ads::MediationAgent::get(engine.world()).events.RewardedVideoAdRewardedDemandOnlyEvent.raise("3");
    AdsManager::Instance->RewardedVideoAdRewardedDemandOnlyEvent("3");
    EXPECT_EQ(engine.preferences().getInt("Coin"), 10);
}

TEST(AdsMediationManager, AWatchedVideoPaysAndHoldsAppOpenWhileOnScreen)
{
    Engine engine;
    RemoteValues& router = answeredRouter(engine);
    DirectAdsManager& direct = *router.DirectAdManager;
    engine.preferences().setInt("Coin", 0);
    router.ShowRewardedVideo();
    engine.frame(frameSeconds);
    EXPECT_FALSE(direct.canShowAppOpen);
    // The video plays on while the game is paused.
    engine.clock().setTimeScale(0.0f);
    runFor(engine, ads::MediationAgent::rewardedSeconds - 0.5f);
    EXPECT_FALSE(direct.canShowAppOpen);
    EXPECT_EQ(engine.preferences().getInt("Coin"), 0);
    runFor(engine, 1.0f);
    EXPECT_TRUE(direct.canShowAppOpen);
    EXPECT_EQ(engine.preferences().getInt("Coin"), 1000);
    EXPECT_EQ(count(engine, "ovrin-script: I got RewardedVideoAdRewardedEvent, amount = 1 name = coins"), 1);
}

TEST(AdsMediationManager, AShownInterstitialHoldsAppOpenAndLoadsTheNext)
{
    Engine engine;
    RemoteValues& router = answeredRouter(engine);
    DirectAdsManager& direct = *router.DirectAdManager;
    engine.log().clear();
    EXPECT_TRUE(router.AdManager->ShowInterstitial());
    EXPECT_FALSE(ads::MediationAgent::get(engine.world()).isInterstitialReady());
    engine.frame(frameSeconds);
    EXPECT_FALSE(direct.canShowAppOpen);
    EXPECT_EQ(count(engine, "ovrin-script: LoadInterstitialButtonClicked"), 1);
    runFor(engine, ads::MediationAgent::interstitialSeconds + 0.1f);
    EXPECT_TRUE(direct.canShowAppOpen);
    EXPECT_TRUE(ads::MediationAgent::get(engine.world()).isInterstitialReady());
}

} // namespace
} // namespace dt::test
