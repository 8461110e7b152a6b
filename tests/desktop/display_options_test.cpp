#include "app/display_options.h"
#include "app/options.h"
#include "platform/configuration.h"
#include "platform/log.h"
#include "support/refusal.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace dt::test {
namespace {

TEST(DisplayOptions, GlesInsetsAndDensityAreRead)
{
    Options o = parseOptions({"--gles", "--insets", "96,0,48,24.5", "--dpi", "400"});
    EXPECT_EQ(o.display.openGlEs, true);
    EXPECT_EQ(o.display.insets, (SafeAreaInsets{96, 0, 48, 24.5f}));
    EXPECT_EQ(o.display.dotsPerInch, 400.0f);
    o = parseOptions({});
    EXPECT_FALSE(o.display.openGlEs);
    EXPECT_FALSE(o.display.insets);
    EXPECT_FALSE(o.display.dotsPerInch);
    // Headless runs lay their interface out in a safe area too.
    o = parseOptions({"--scenario", "x.scenario", "--insets", "0,0,0,0"});
    EXPECT_EQ(o.display.insets, SafeAreaInsets{});
}

TEST(DisplayOptions, BadValuesSayWhy)
{
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--insets"}, "--insets needs a value"},
        {{"--insets", "1,2,3"}, "--insets needs L,T,R,B"},
        {{"--insets", "1,2,3,4,5"}, "--insets needs L,T,R,B"},
        {{"--insets", "1,2,-3,4"}, "--insets needs L,T,R,B"},
        {{"--insets", "1,,3,4"}, "--insets needs L,T,R,B"},
        {{"--insets", "1,2,3,5000"}, "--insets needs L,T,R,B"},
        {{"--insets", "1,2,3,nan"}, "--insets needs L,T,R,B"},
        {{"--dpi", "400dpi"}, "--dpi needs dots per inch from 50 to 2000"},
        {{"--dpi", "10"}, "--dpi needs dots per inch from 50 to 2000"},
        {{"--dpi"}, "--dpi needs a value"},
        {{"--gles", "--headless"}, "--gles picks the window's graphics"},
        {{"--gles", "--scenario", "x.scenario"}, "--gles picks the window's graphics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string message = refusal<std::invalid_argument>([&] { parseOptions(c.args); });
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_NE(usage().find("--insets L,T,R,B"), std::string::npos);
    EXPECT_NE(usage().find("--gles"), std::string::npos);
    EXPECT_NE(usage().find("--dpi N"), std::string::npos);
}

class DisplaySettings : public ::testing::Test {
protected:
    Configuration settingsOf(const char* json)
    {
        std::ofstream(dir / "settings.json") << json;
        return Configuration(dir / "settings.json", log);
    }
    TempDir dir{"display-settings"};
    Log log;
};

TEST_F(DisplaySettings, TheSettingsFileFillsWhatNoOptionGave)
{
    const Configuration settings =
        settingsOf(R"({"display": {"openGlEs": "true", "insets": "80,0,80,0", "dpi": "420"}})");
    DisplayChoice fromFile = withSettings({}, settings, log);
    EXPECT_EQ(fromFile.openGlEs, true);
    EXPECT_EQ(fromFile.insets, (SafeAreaInsets{80, 0, 80, 0}));
    EXPECT_EQ(fromFile.dotsPerInch, 420.0f);

    DisplayChoice given;
    given.openGlEs = false;
    given.dotsPerInch = 300.0f;
    DisplayChoice both = withSettings(given, settings, log);
    EXPECT_EQ(both.openGlEs, false) << "an option stands over the setting";
    EXPECT_EQ(both.dotsPerInch, 300.0f);
    EXPECT_EQ(both.insets, (SafeAreaInsets{80, 0, 80, 0}));
}

TEST_F(DisplaySettings, ABadSettingIsLoggedAndLeftAtItsDefault)
{
    const Configuration settings = settingsOf(R"({"display": {"openGlEs": "yes", "insets": "80,0", "dpi": ""}})");
    DisplayChoice choice = withSettings({}, settings, log);
    EXPECT_FALSE(choice.openGlEs);
    EXPECT_FALSE(choice.insets);
    EXPECT_FALSE(choice.dotsPerInch) << "empty: what the display reports";
    EXPECT_TRUE(log.contains("\"yes\" is no value for display.openGlEs"));
    EXPECT_TRUE(log.contains("\"80,0\" is no value for display.insets"));
}

} // namespace
} // namespace dt::test
