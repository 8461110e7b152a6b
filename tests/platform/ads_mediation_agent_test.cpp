#include "platform/ads/mediation_agent.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include "support/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

using ads::MediationAgent;

// Records the events a test listens to, in order.
struct Journal {
    Journal(Engine& engine, MediationAgent& agent) : owner(engine.world().create("Journal"))
    {
        auto& e = agent.events;
        note(e.RewardedVideoAdOpenedEvent, "opened");
        note(e.RewardedVideoAdStartedEvent, "started");
        note(e.RewardedVideoAdEndedEvent, "ended");
        note(e.RewardedVideoAdClosedEvent, "closed");
        e.RewardedVideoAdRewardedEvent.subscribe(owner, [this](const ads::Placement&) { seen.push_back("rewarded"); });
        e.RewardedVideoAvailabilityChangedEvent.subscribe(
            owner, [this](const bool& a) { seen.push_back(a ? "available" : "unavailable"); });
        note(e.InterstitialAdReadyEvent, "ready");
        e.InterstitialAdLoadFailedEvent.subscribe(owner,
                                                  [this](const ads::ErrorInfo&) { seen.push_back("load failed"); });
        note(e.BannerAdLoadedEvent, "banner");
        e.BannerAdLoadFailedEvent.subscribe(owner, [this](const ads::ErrorInfo&) { seen.push_back("banner failed"); });
    }
    template <class Event>
    void note(Event& event, const char* name)
    {
        event.subscribe(owner, [this, name] { seen.push_back(name); });
    }
    SceneObject& owner;
    std::vector<std::string> seen;
};

MediationAgent& startedAgent(Engine& engine, const std::string& key = "key")
{
    auto& agent = MediationAgent::get(engine.world());
    agent.init(key);
    engine.frame(frameSeconds);
    return agent;
}

TEST(AdsMediationAgent, AWatchedVideoRaisesItsEventsInOrderWhilePaused)
{
    Engine engine;
    auto& agent = startedAgent(engine);
    Journal journal(engine, agent);
    runFor(engine, 1.0f);
    ASSERT_TRUE(agent.isRewardedVideoAvailable());
    agent.showRewardedVideo();
    EXPECT_FALSE(agent.isRewardedVideoAvailable());
    engine.clock().setTimeScale(0.0f);
    runFor(engine, MediationAgent::rewardedSeconds + 0.1f);
    runFor(engine, 1.0f);
    const std::vector<std::string> expected = {"available", "opened", "started",     "ended",
                                               "rewarded",  "closed", "unavailable", "available"};
    EXPECT_EQ(journal.seen, expected);
}

TEST(AdsMediationAgent, ClosingAVideoEarlyPaysNoReward)
{
    Engine engine;
    auto& agent = startedAgent(engine);
    runFor(engine, 1.0f);
    Journal journal(engine, agent);
    agent.showRewardedVideo();
    engine.frame(frameSeconds);
    SceneObject* placeholder = engine.world().findAny("AdPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_GE(placeholder->get<Canvas>()->sortOrder, ads::fullScreenSortOrder);
    // It hides the game: no panel text shows through under its own lines.
    EXPECT_EQ(engine.world().findAny("AdPlaceholder/AdBackdrop")->get<Image>()->colour.a, 1.0f);
    EXPECT_EQ(engine.world().findAny("AdPlaceholder/AdTitle")->get<Text>()->text, "Rewarded video");
    EXPECT_EQ(engine.world().findAny("AdPlaceholder/AdCountdown")->get<Text>()->text, "Ends in 5 s");
    engine.world().findAny("AdPlaceholder/AdClose")->get<Button>()->press();
    engine.frame(frameSeconds);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"opened", "started", "closed", "unavailable"}));
    EXPECT_EQ(engine.world().findAllNamed("AdPlaceholder").size(), 0u);
}

struct ServingCase {
    const char* label;
    std::string key;
    bool adsReady;
    bool serves;
};

TEST(AdsMediationAgent, ServesOnlyWithAKeyAndAds)
{
    const ServingCase cases[] = {
        {"key and ads", "key", true, true},
        {"no ads", "key", false, false},
        {"no key", "", true, false},
    };
    for (const ServingCase& c : cases) {
        SCOPED_TRACE(c.label);
        Engine engine;
        engine.services().adsReady = c.adsReady;
        auto& agent = startedAgent(engine, c.key);
        Journal journal(engine, agent);
        agent.loadInterstitial();
        agent.loadBanner(ads::BannerSize::Standard, ads::BannerPlacement::Bottom);
        runFor(engine, 1.0f);
        EXPECT_EQ(agent.isInterstitialReady(), c.serves);
        EXPECT_EQ(agent.isRewardedVideoAvailable(), c.serves);
        EXPECT_EQ(agent.bannerShown(), c.serves);
        const std::vector<std::string> served = {"available", "ready", "banner"};
        // Both loads report a failure when refused; the rewarded video, which the test never asks
        // for, stays silent.
        const std::vector<std::string> refused = {"load failed", "banner failed"};
        EXPECT_EQ(journal.seen, c.serves ? served : refused);
    }
}

TEST(AdsMediationAgent, TheBannerSitsAtTheAskedEdgeUntilDestroyed)
{
    for (auto placement : {ads::BannerPlacement::Top, ads::BannerPlacement::Bottom}) {
        Engine engine;
        auto& agent = startedAgent(engine);
        agent.loadBanner(ads::BannerSize::Standard, placement);
        runFor(engine, 1.0f);
        SceneObject* strip = engine.world().findAny("AdBanner/AdBannerStrip");
        ASSERT_NE(strip, nullptr);
        float edge = placement == ads::BannerPlacement::Top ? 1.0f : 0.0f;
        EXPECT_EQ(strip->get<UiRect>()->anchorMin.y, edge);
        EXPECT_EQ(strip->get<UiRect>()->pivot.y, edge);
        agent.destroyBanner();
        engine.frame(frameSeconds);
        EXPECT_FALSE(agent.bannerShown());
        EXPECT_EQ(engine.world().findAllNamed("AdBanner").size(), 0u);
    }
}

TEST(AdsMediationAgent, AShownInterstitialIsUsedUp)
{
    Engine engine;
    auto& agent = startedAgent(engine);
    agent.loadInterstitial();
    runFor(engine, 1.0f);
    agent.showInterstitial();
    EXPECT_FALSE(agent.isInterstitialReady());
    runFor(engine, MediationAgent::interstitialSeconds + 0.1f);
    // Checked again after the ad has run its time: the one loaded ad is spent by a single show.
    EXPECT_FALSE(agent.isInterstitialReady());
    EXPECT_EQ(engine.world().findAllNamed("AdPlaceholder").size(), 0u);
}

} // namespace
} // namespace dt::test
