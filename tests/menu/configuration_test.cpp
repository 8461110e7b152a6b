#include "platform/configuration.h"
#include "platform/log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace dt::test {
namespace {

class ConfigurationTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& content)
    {
        std::ofstream(file) << content;
        return file;
    }
    long linesMentioning(const std::string& text) const
    {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    ~ConfigurationTest() override { unsetenv("DOWNTOWN_CONFIG"); }

    TempDir dir{"configuration"};
    std::filesystem::path file = dir / "settings.json";
    Log log;
};

TEST_F(ConfigurationTest, DottedKeysReachNestedTexts)
{
    Configuration config(write(R"({"links": {"privacyPolicy": "https://a.test/p"}, "ads": {"network": {"key": "k1"}},
                                   "flat": "yes"})"),
                         log);
    EXPECT_TRUE(config.fileUsable());
    EXPECT_EQ(config.getString("links.privacyPolicy", "d"), "https://a.test/p");
    EXPECT_EQ(config.getString("ads.network.key", "d"), "k1");
    EXPECT_EQ(config.getString("flat", "d"), "yes");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigurationTest, AMissingOrNonTextKeyGivesTheDefaultWithOneLine)
{
    Configuration config(write(R"({"links": {"count": 3, "list": ["a"], "empty": ""}})"), log);
    // In turn: a number, an array, an object, a key absent from an existing object and a key
    // absent at the top.
    for (const char* key : {"links.count", "links.list", "links", "links.absent", "absent"}) {
        // Cleared for each key, so the single line counted below belongs to this key alone.
        log.clear();
        EXPECT_EQ(config.getString(key, "fallback"), "fallback") << key;
        EXPECT_EQ(log.lines().size(), 1u) << key;
        EXPECT_EQ(linesMentioning(key), 1) << key;
    }
    // A text that is present is returned even when it has no characters; the default is for
    // missing or non-text values.
    EXPECT_EQ(config.getString("links.empty", "fallback"), "");
}

TEST_F(ConfigurationTest, AnUnusableFileGivesDefaultsWithOneLineInAll)
{
    struct Case {
        const char* content; // null: no file at all
        const char* reason;
    };
    const Case cases[] = {{nullptr, "cannot be read"},
                          {"{\"links\": ", "not a JSON object"},
                          {"[1, 2]", "not a JSON object"},
                          {"\"text\"", "not a JSON object"},
                          {"", "not a JSON object"}};
    for (const auto& c : cases) {
        log.clear();
        std::filesystem::remove(file);
        if (c.content)
            write(c.content);
        Configuration config(file, log);
        EXPECT_FALSE(config.fileUsable());
        EXPECT_EQ(config.getString("links.privacyPolicy", "d1"), "d1");
        EXPECT_EQ(config.getString("other", "d2"), "d2");
        ASSERT_EQ(log.lines().size(), 1u) << (c.content ? c.content : "no file");
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ConfigurationTest, WhatIsNotASettingsFileIsRefusedUnreadWithOneLine)
{
    const std::filesystem::path fifo = file.string() + ".fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* label;
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {"a directory", "/", "not a regular file"},
        {"an endless device", "/dev/zero", "not a regular file"},
        {"a FIFO nobody writes", fifo, "not a regular file"},
        {"over a mebibyte", write("{\"pad\": \"" + std::string(1024 * 1024, ' ') + "\"}"), "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        Configuration config(c.file, log);
        EXPECT_FALSE(config.fileUsable());
        EXPECT_EQ(config.getString("pad", "d"), "d");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
    std::filesystem::remove(fifo);
}

TEST_F(ConfigurationTest, WindowsLineEndsReadAsTheSameSettings)
{
    Configuration config(write("{\r\n  \"links\": {\r\n    \"privacyPolicy\": \"https://a.test/p\"\r\n  }\r\n}\r\n"),
                         log);
    EXPECT_TRUE(config.fileUsable());
    EXPECT_EQ(config.getString("links.privacyPolicy", "d"), "https://a.test/p");
}

// {"a": {"a": ... {"leaf": "v"} ... }} with `depth` objects in all.
std::string nestedObjects(int depth)
{
    // For depth 3 the loop runs twice and opens two objects, the leaf object is the third, and two
    // closing braces follow.
    std::string text;
    for (int i = 1; i < depth; ++i)
        text += "{\"a\": ";
    text += "{\"leaf\": \"v\"}";
    text += std::string(static_cast<std::size_t>(depth - 1), '}');
    return text;
}

std::string nestedKey(int depth)
{
    // Matches nestedObjects: depth 3 gives "a.a.leaf", depth 1 gives "leaf".
    std::string key;
    for (int i = 1; i < depth; ++i)
        key += "a.";
    return key + "leaf";
}

TEST_F(ConfigurationTest, NestingUpTo64LevelsIsReadAndDeeperIsRefusedWithOneLine)
{
    Configuration deepest(write(nestedObjects(64)), log);
    EXPECT_TRUE(deepest.fileUsable());
    EXPECT_EQ(deepest.getString(nestedKey(64), "d"), "v");
    EXPECT_TRUE(log.lines().empty());

    struct Case {
        const char* what;
        std::string content;
    };
    // Arrays and objects count towards the same limit: in the second case one object plus 64
    // arrays makes 65 levels.
    const Case cases[] = {
        {"65 objects", nestedObjects(65)},
        {"an array nest inside", "{\"list\": " + std::string(64, '[') + std::string(64, ']') + "}"},
        // Once deep enough to exhaust the stack while reading it.
        {"15 000 objects", nestedObjects(15000)},
    };
    for (const Case& c : cases) {
        log.clear();
        Configuration config(write(c.content), log);
        EXPECT_FALSE(config.fileUsable()) << c.what;
        EXPECT_EQ(config.getString("a.leaf", "default"), "default") << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find("nests deeper than 64 levels"), std::string::npos) << log.lines()[0];
    }

    log.clear();
    // The first text holds an escaped quote and then 100 braces, so taking that quote for the end
    // of the text would count the braces as nesting. The second ends in an escaped backslash, so
    // the quote after it does close the text.
    Configuration quoted(write(R"({"text": "\")" + std::string(100, '{') + R"(", "more": "[\\"})"), log);
    EXPECT_TRUE(quoted.fileUsable()) << "brackets in strings are no nesting";
    EXPECT_EQ(quoted.getString("more", "d"), "[\\");
}

TEST_F(ConfigurationTest, TheEnvironmentChoosesAnotherFile)
{
    write(R"({"links": {"developerPage": "https://elsewhere.test/dev"}})");
    setenv("DOWNTOWN_CONFIG", file.c_str(), 1);
    EXPECT_EQ(Configuration::fileInUse(), file);
    EXPECT_EQ(Configuration::load(log).getString("links.developerPage", ""), "https://elsewhere.test/dev");
    setenv("DOWNTOWN_CONFIG", "", 1);
    EXPECT_NE(Configuration::fileInUse(), file);
}

TEST_F(ConfigurationTest, TheGamesOwnFileHoldsTheThreeOutboundPages)
{
    // The surrounding environment may have the variable set, which would replace the game's own
    // file.
    unsetenv("DOWNTOWN_CONFIG");
    Configuration config = Configuration::load(log);
    ASSERT_TRUE(config.fileUsable()) << config.file();
    EXPECT_EQ(config.file().filename(), "downtown.json");
    for (const char* key : {"links.storeAppDetails", "links.developerPage", "links.privacyPolicy"})
        EXPECT_TRUE(config.getString(key, "").starts_with("https://")) << key;
    // The menu appends the package identifier to this address, so it has to end right after the
    // equals sign.
    EXPECT_TRUE(config.getString("links.storeAppDetails", "").ends_with("details?id="));
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace dt::test
