#include "content/ad_services.h"
#include "flow/game_over_new.h"
#include "flow/score_counter1.h"
#include "menu/menu_manager.h"
#include "platform/ads/direct_network.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/ads_manager.h"
#include "services/direct_ads_manager.h"
#include "services/remote_values.h"

#include "support/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace dt::test {
namespace {

// Log text is how these tests tell that a manager was reached, so the strings passed in must match
// the managers' own wording.
bool logged(Engine& engine, const std::string& text) { return engine.log().contains(text); }

// The router with both managers, as the splash scene builds it.
RemoteValues& buildRouter(Engine& engine)
{
    SceneObject& services = engine.world().create("Services");
    buildAdServices(services);
    // The instance is dereferenced with no frame played in between, so it has to be set while the
    // services are being built.
    return *RemoteValues::Instance;
}

// The router after its remote answer and with every simulated ad loaded.
RemoteValues& answeredRouter(Engine& engine)
{
    RemoteValues& router = buildRouter(engine);
    // 4 s is 240 frames. Anything the answer should contain must be on the engine before this
    // point, since a later change would miss the fetch.
    runFor(engine, 4.0f);
    return router;
}

TEST(AdsRouterWiring, ManagersWaitDisabledForTheFirstAnswer)
{
    Engine engine;
    RemoteValues& router = buildRouter(engine);
    ASSERT_TRUE(router.AdManager);
    ASSERT_TRUE(router.DirectAdManager);
    EXPECT_FALSE(router.AdManager->enabled());
    EXPECT_FALSE(router.DirectAdManager->enabled());
    EXPECT_TRUE(router.object().keptAcrossScenes());
    engine.frame(frameSeconds);
    EXPECT_TRUE(logged(engine, "Fetched Settings"));
    runFor(engine, 0.1f);
    EXPECT_TRUE(router.AdManager->enabled());
    EXPECT_TRUE(router.DirectAdManager->enabled());
}

TEST(AdsRouterWiring, TheFirstRouterStaysTheInstance)
{
    Engine engine;
    RemoteValues& first = buildRouter(engine);
    // No frame is played after this, so the check covers what adding a second router does to the
    // instance, not what its start does.
    engine.world().create("Second").add<RemoteValues>();
    EXPECT_EQ(RemoteValues::Instance.get(), &first);
}

struct OriginCase {
    RemoteOrigin origin;
    // One expectation serves both managers, because an answer is expected to treat them alike.
    bool managersEnabled;
};

TEST(AdsRouterAnswer, OnlyRemoteAndDefaultEnableTheManagers)
{
    for (OriginCase c : {OriginCase{RemoteOrigin::Remote, true}, OriginCase{RemoteOrigin::Default, true},
                         OriginCase{RemoteOrigin::Cached, false}}) {
        Engine engine;
        engine.services().remoteOrigin = c.origin;
        // The switch is on for all three origins, so a router that ignored the origin would turn
        // AdsStatus on for Default and Cached too and fail.
        engine.services().remoteValues["Android_Ads"] = true;
        RemoteValues& router = answeredRouter(engine);
        EXPECT_EQ(router.AdManager->enabled(), c.managersEnabled);
        EXPECT_EQ(router.DirectAdManager->enabled(), c.managersEnabled);
        // Only a Remote answer reads the switch; Default sets both false, Cached leaves them.
        EXPECT_EQ(router.AdsStatus, c.origin == RemoteOrigin::Remote);
        EXPECT_FALSE(router.revision);
    }
}

TEST(AdsRouterAnswer, MissingKeysLeaveAdsOn)
{
    Engine engine;
    RemoteValues& router = answeredRouter(engine);
    EXPECT_FALSE(router.AdsStatus);
    EXPECT_FALSE(router.revision);
    EXPECT_TRUE(router.gateOpen());
    router.ShowInterstitial();
    engine.frame(frameSeconds);
    EXPECT_TRUE(logged(engine, "ovrin-script: I got InterstitialAdShowSucceededEvent"));
}

// What each forwarding operation leaves behind when it reaches its manager.
struct Forwarding {
    const char* operation;
    // True when a closed gate must stop the operation before it reaches a manager.
    bool gated;
    const char* managerLine; // empty: the direct manager, seen by its network's load count
};

// The hide operations are recognised by the same banner line as the show operations, so this table
// proves that a call arrived, not which of the two banner actions followed.
const Forwarding forwardings[] = {
    {"ShowBanner", true, "ovrin-script: loadBannerButtonClicked"},
    {"HideBanner", true, "ovrin-script: loadBannerButtonClicked"},
    {"ShowInterstitial", true, "ovrin-script: ShowInterstitialButtonClicked"},
    {"ShowRewardedVideo", true, "ovrin-script: ShowRewardedVideoButtonClicked"},
    {"ShowDirectInterstitialOnly", true, ""},
    {"ShowMediationInterstitial", false, "ovrin-script: ShowInterstitialButtonClicked"},
    {"ShowMediationRewarded", false, "ovrin-script: ShowRewardedVideoButtonClicked"},
    {"ShowMediationBanner", false, "ovrin-script: loadBannerButtonClicked"},
    {"HideMediationBanner", false, "ovrin-script: loadBannerButtonClicked"},
};

bool reachedManager(Engine& engine, RemoteValues& router, const Forwarding& f)
{
    engine.log().clear();
    // The direct network is asked for an ad whether or not one is held.
    router.DirectAdManager->DestroyInterstitialAd();
    int loadsBefore = ads::DirectNetwork::get(engine.world()).loadRequests();
    engine.world().call(router, f.operation);
    if (*f.managerLine)
        return logged(engine, f.managerLine);
    return ads::DirectNetwork::get(engine.world()).loadRequests() > loadsBefore;
}

TEST(AdsRouterGate, EachSwitchClosesEveryGatedOperation)
{
    // The keys are set one at a time, so each must close the gate alone. Two keys and nine
    // operations give 18 engines. With either key the five gated operations must reach nothing,
    // while the four Mediation ones must still arrive.
    for (const char* key : {"Android_Ads", "Android_Ads_Revi_3"}) {
        for (const Forwarding& f : forwardings) {
            SCOPED_TRACE(std::string(key) + " " + f.operation);
            Engine engine;
            engine.services().remoteValues[key] = true;
            RemoteValues& router = answeredRouter(engine);
            EXPECT_FALSE(router.gateOpen());
            EXPECT_EQ(reachedManager(engine, router, f), !f.gated);
        }
    }
}

TEST(AdsRouterGate, AnOpenGateForwardsEveryOperation)
{
    for (const Forwarding& f : forwardings) {
        SCOPED_TRACE(f.operation);
        Engine engine;
        RemoteValues& router = answeredRouter(engine);
        EXPECT_TRUE(reachedManager(engine, router, f));
    }
}

TEST(AdsRouterGate, MissingManagersMakeForwardingDoNothing)
{
    Engine engine;
    // Built without the ad services, so the router has no managers to forward to. The test passes
    // when the calls return and leave no manager line in the log.
    auto& router = engine.world().create("Router").add<RemoteValues>();
    for (const Forwarding& f : forwardings)
        engine.world().call(router, f.operation);
    EXPECT_FALSE(logged(engine, "ovrin-script"));
}

// A result panel as the gameplay scene builds it, with its figures drawn.
struct ResultView {
    GameOverNew* view;
    Button* doubleButton;
    Text* total;
};

ResultView resultView(Engine& engine, int totalCoins)
{
    SceneObject& panel = engine.world().create("CompletePanel");
    SceneObject& totalObject = engine.world().create("TotalRewardText", &panel);
    Text& total = totalObject.add<Text>();
    auto& counter = totalObject.add<ScoreCounter1>();
    counter.Counter = total;
    Button& button = engine.world().create("DoubleRewardBtn", &panel).add<Button>();
    auto& view = panel.add<GameOverNew>();
    view.Counter2 = counter;
    view.DoubleRewardBtn = button;
    view.Totalcoins = totalCoins;
    view.DoubleRewardV = 2 * totalCoins;
    engine.frame(frameSeconds);
    return {&view, &button, &total};
}

SceneObject& menuWithRewardPanel(Engine& engine)
{
    SceneObject& rewardPanel = engine.world().create("Reward_Panel");
    engine.world().create("MenuManager").add<MenuManager>().Reward_Panel = rewardPanel;
    engine.frame(frameSeconds);
    return rewardPanel;
}

TEST(AdsGiveReward, DoubleRewardPaysTheLevelTotalOnceMore)
{
    Engine engine;
    auto& router = engine.world().create("Router").add<RemoteValues>();
    SceneObject& rewardPanel = menuWithRewardPanel(engine);
    ResultView result = resultView(engine, 3877);
    engine.preferences().setInt("Coin", 3877);
    engine.preferences().setInt("2XReward", 1);
    router.GiveReward();
    EXPECT_EQ(engine.preferences().getInt("Coin"), 2 * 3877);
    EXPECT_EQ(engine.preferences().getInt("2XReward"), 0);
    EXPECT_FALSE(result.doubleButton->interactable);
    EXPECT_TRUE(rewardPanel.activeSelf());
    runFor(engine, 1.0f);
    EXPECT_EQ(result.total->text, "7754");
}

TEST(AdsGiveReward, FreeCoinsPayAThousandAndHideTheOffer)
{
    Engine engine;
    auto& router = engine.world().create("Router").add<RemoteValues>();
    SceneObject& rewardPanel = menuWithRewardPanel(engine);
    engine.preferences().setInt("Coin", 250);
    router.GiveReward();
    EXPECT_EQ(engine.preferences().getInt("Coin"), 1250);
    EXPECT_FALSE(rewardPanel.activeSelf());
}

// A double reward asked for on a result panel that never paid must not pay a
// level total later, when no result panel is on screen.
TEST(AdsGiveReward, AStaleDoubleRequestPaysOnlyFreeCoins)
{
    struct Case {
        const char* label;
        bool resultViewExists;
        bool resultViewActive;
    };
    for (Case c : {Case{"in the menu", false, false}, Case{"result panel closed", true, false}}) {
        SCOPED_TRACE(c.label);
        Engine engine;
        auto& router = engine.world().create("Router").add<RemoteValues>();
        SceneObject& rewardPanel = menuWithRewardPanel(engine);
        if (c.resultViewExists) {
            ResultView result = resultView(engine, 3877);
            result.view->object().setActive(c.resultViewActive);
        }
        engine.preferences().setInt("Coin", 0);
        engine.preferences().setInt("2XReward", 1);
        router.GiveReward();
        EXPECT_EQ(engine.preferences().getInt("Coin"), 1000);
        EXPECT_EQ(engine.preferences().getInt("2XReward"), 0);
        EXPECT_FALSE(rewardPanel.activeSelf());
        // The next video is a plain free-coins video too.
        router.GiveReward();
        EXPECT_EQ(engine.preferences().getInt("Coin"), 2000);
    }
}

} // namespace
} // namespace dt::test
