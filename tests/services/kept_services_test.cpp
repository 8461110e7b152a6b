#include "content/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "services/ads_manager.h"
#include "services/analytics_custom.h"
#include "services/direct_ads_manager.h"
#include "services/remote_values.h"

#include "support/frames.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// Counts lines and not occurrences: a line holding the text twice adds 1.
long countLines(const std::vector<std::string>& lines, const std::string& text)
{
    return std::ranges::count_if(lines, [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A file that cannot be opened gives an empty list, so a count taken from it is 0.
std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The game's own scenes: the splash holds the services object that is kept for the run.
class KeptServicesTest : public ::testing::TestWithParam<int> {
protected:
    Engine& start()
    {
        EngineOptions options;
        options.dataDirectory = dir;
        options.unknownOperation = UnknownOperation::Log;
        engine = std::make_unique<Engine>(options);
        registerContent(*engine);
        // Set before the splash is loaded, so its components find the value when they start.
        engine->preferences().setInt("User", 1);
        enter(0);
        return *engine;
    }
    void enter(int scene)
    {
        // Each visit lasts 210 frames (3.5 s), for the menu as well as the splash.
        engine->scenes().load(scene);
        // Past the splash's launch event, short of its own move to the menu.
        runFor(*engine, 3.5f);
    }
    // Reads the engine's log, which a test can clear, whereas events reads the analytics file
    // again on each call and so covers the whole run.
    long logged(const std::string& text) const { return countLines(engine->log().lines(), text); }
    long events(const std::string& text) const { return countLines(linesOf(dir / "analytics.jsonl"), text); }

    TempDir dir{"dt-kept-services"};
    std::unique_ptr<Engine> engine;
};

TEST_P(KeptServicesTest, EveryKeptServiceWorksAfterTheSplashIsEnteredAgain)
{
    const int reentries = GetParam();
    start();
    ASSERT_EQ(engine->world().findAllNamed("Services").size(), 1u);
    SceneObject* services = engine->world().findAllNamed("Services").front();
    ASSERT_TRUE(analytics_custom::instance && RemoteValues::Instance && AdsManager::Instance &&
                DirectAdsManager::Instance);
    // Plain addresses are kept for comparison: a replacement service would satisfy a null check
    // but not equality with the first one.
    const analytics_custom* analytics = analytics_custom::instance.get();
    const RemoteValues* router = RemoteValues::Instance.get();
    const AdsManager* mediation = AdsManager::Instance.get();
    const DirectAdsManager* direct = DirectAdsManager::Instance.get();

    for (int i = 0; i < reentries; ++i) {
        enter(1);
        enter(0);
    }

    ASSERT_EQ(engine->world().findAllNamed("Services").size(), 1u);
    EXPECT_EQ(engine->world().findAllNamed("Services").front(), services);

    // Analytics: each splash visit reported, and the facade still takes calls.
    ASSERT_EQ(analytics_custom::instance.get(), analytics);
    // The quotes are part of the search, so the name must be the complete JSON string. With 3
    // re-entries the splash is visited 1 + 3 = 4 times and the menu 3 times.
    EXPECT_EQ(events("\"Splash Scene\""), 1 + reentries);
    EXPECT_EQ(events("\"User On MainMenu\""), reentries);
    analytics_custom::instance->Customevent("Still recording");
    EXPECT_EQ(events("\"Still recording\""), 1);

    // Remote settings: fetched once for the run, the managers enabled by the answer.
    ASSERT_EQ(RemoteValues::Instance.get(), router);
    // A second router fetching on a later visit would raise this to 2 or more.
    EXPECT_EQ(logged("Fetched Settings"), 1);
    EXPECT_EQ(router->AdManager.get(), mediation);
    EXPECT_EQ(router->DirectAdManager.get(), direct);
    EXPECT_TRUE(mediation->enabled());
    EXPECT_TRUE(direct->enabled());

    // Both ad managers: each request shown once, by the kept manager alone.
    ASSERT_EQ(AdsManager::Instance.get(), mediation);
    ASSERT_EQ(DirectAdsManager::Instance.get(), direct);
    EXPECT_TRUE(DirectAdsManager::_isInitialized);
    EXPECT_EQ(logged("ovrin-script: Tessavan.Agent.init"), 1);
    // The start-up counts above need the full log, so it is cleared only now. From here on, a
    // count of 1 belongs to the requests below, and a duplicate manager answering as well would
    // make it 2.
    engine->log().clear();
    RemoteValues::Instance->ShowMediationInterstitial();
    runFor(*engine, 0.5f);
    EXPECT_EQ(logged("ovrin-script: I got InterstitialAdShowSucceededEvent"), 1);
    RemoteValues::Instance->ShowDirectInterstitialOnly();
    runFor(*engine, 0.5f);
    EXPECT_EQ(logged("Interstitial ad paid"), 1);
}

// One re-entry shows that a single return works, and three show that nothing builds up with
// repetition.
INSTANTIATE_TEST_SUITE_P(Reentries, KeptServicesTest, ::testing::Values(1, 3));

} // namespace
} // namespace dt::test
