#include "platform/analytics/analytics_sdk.h"

#include "platform/engine.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace dt::test {
namespace {

namespace fs = std::filesystem;
using analytics::ProgressionStatus;
using analytics::Record;
using namespace std::chrono;

// The 700 ms show that times are cut to whole seconds, not rounded: 23:59:01.7 is written as
// 23:59:01. Adding 59 s crosses midnight into the 23rd.
const system_clock::time_point lateDecember =
    sys_days{year{2026} / 12 / 22} + hours(23) + minutes(59) + seconds(1) + milliseconds(700);

// A file that cannot be opened gives an empty list, so callers check the size before they index.
std::vector<std::string> linesOf(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Counts lines, not occurrences: a line with the text twice adds one.
int linesContaining(const Log& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log.lines())
        count += line.find(text) != std::string::npos;
    return count;
}

class AnalyticsSdk : public ::testing::Test {
protected:
    TempDir dir_{"dt-analytics"};
};

TEST_F(AnalyticsSdk, AppendsOneJsonObjectALineAtOnce)
{
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_, engine.log());
    EXPECT_EQ(sdk.file(), dir_ / "analytics.jsonl");

    sdk.designEvent("Splash Scene", lateDecember);
    const auto first = linesOf(sdk.file());
    ASSERT_EQ(first.size(), 1u) << "written before the next event";
    EXPECT_EQ(first[0], R"({"time":"2026-12-22T23:59:01Z","kind":"design","name":"Splash Scene"})");

    sdk.progressionEvent(ProgressionStatus::Complete, "Level 3", 3900, lateDecember + seconds(59));
    sdk.progressionEvent(ProgressionStatus::Start, "Level 0", std::nullopt, lateDecember + hours(1));
    sdk.progressionEvent(ProgressionStatus::Fail, "Level 14", 0, lateDecember);
    const auto lines = linesOf(sdk.file());
    ASSERT_EQ(lines.size(), 4u);
    const nlohmann::json expected[] = {
        {{"time", "2026-12-22T23:59:01Z"}, {"kind", "design"}, {"name", "Splash Scene"}},
        {{"time", "2026-12-23T00:00:00Z"},
         {"kind", "progression"},
         {"status", "Complete"},
         {"name", "Level 3"},
         {"score", 3900}},
        {{"time", "2026-12-23T00:59:01Z"}, {"kind", "progression"}, {"status", "Start"}, {"name", "Level 0"}},
        {{"time", "2026-12-22T23:59:01Z"},
         {"kind", "progression"},
         {"status", "Fail"},
         {"name", "Level 14"},
         {"score", 0}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(nlohmann::json::parse(lines[i]), expected[i]) << lines[i];
    EXPECT_EQ(analytics::readFile(sdk.file()), sdk.recorded());
}

TEST_F(AnalyticsSdk, AwkwardNamesStayOnOneLineAndReadBack)
{
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_, engine.log());
    // A raw line break in the file would split the record in two, so it has to be escaped; the
    // last two bytes are one UTF-8 letter.
    const std::string name = "say \"hi\"\nthen \\ leave \xc3\xbc";
    sdk.designEvent(name, lateDecember);
    EXPECT_EQ(linesOf(sdk.file()).size(), 1u);
    const auto back = analytics::readFile(sdk.file());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, name);
}

TEST_F(AnalyticsSdk, ANameThatIsNotUtf8IsStillRecorded)
{
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_, engine.log());
    // The JSON library throws by default when it writes text that is not UTF-8. Only the valid
    // start of the name is compared, which leaves open what becomes of the bad bytes.
    EXPECT_NO_THROW(sdk.designEvent("broken \xff\xfe name", lateDecember));
    const auto back = analytics::readFile(sdk.file());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name.substr(0, 7), "broken ");
    EXPECT_EQ(sdk.recorded().size(), 1u);
}

TEST_F(AnalyticsSdk, AWriteFailureIsLoggedOncePerRunAndPlayGoesOn)
{
    const fs::path notADirectory = dir_ / "occupied";
    std::ofstream(notADirectory) << "a file where the data directory should be";
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        analytics::Sdk sdk;
        sdk.initialize(notADirectory, engine.log());
        analytics::Sdk second;
        second.initialize(notADirectory, engine.log());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NO_THROW(sdk.designEvent("GamePaused", lateDecember));
            EXPECT_NO_THROW(second.progressionEvent(ProgressionStatus::Start, "Level 1", std::nullopt, lateDecember));
        }
        // Two Sdks with three failed writes each share this engine's log and still add one line.
        // The second run has a fresh log and must report again, so the limit belongs to the run,
        // not the process.
        EXPECT_EQ(linesContaining(engine.log(), "Analytics"), 1) << "run " << run;
        EXPECT_EQ(sdk.recorded().size(), 3u);
        EXPECT_EQ(second.recorded().size(), 3u);
    }
}

TEST_F(AnalyticsSdk, CreatesAMissingDataDirectory)
{
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_ / "not" / "yet", engine.log());
    sdk.designEvent("EnterShop", lateDecember);
    EXPECT_EQ(analytics::readFile(dir_ / "not" / "yet" / "analytics.jsonl"), sdk.recorded());
    EXPECT_EQ(linesContaining(engine.log(), "Analytics"), 0);
}

TEST_F(AnalyticsSdk, WithoutADataDirectoryKeepsRecordsInMemoryOnly)
{
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize({}, engine.log());
    sdk.designEvent("ExitShop", lateDecember);
    EXPECT_TRUE(sdk.file().empty());
    ASSERT_EQ(sdk.recorded().size(), 1u);
    EXPECT_EQ(sdk.recorded()[0].name, "ExitShop");
    EXPECT_EQ(linesContaining(engine.log(), "Analytics"), 0);
}

TEST_F(AnalyticsSdk, DropsEventsBeforeInitialisation)
{
    analytics::Sdk sdk;
    sdk.designEvent("GamePaused", lateDecember);
    EXPECT_FALSE(sdk.initialized());
    EXPECT_TRUE(sdk.recorded().empty());
}

TEST_F(AnalyticsSdk, MemoryKeepsAWindowOfTheRecentEvents)
{
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize({}, engine.log());
    const std::size_t sent = analytics::Sdk::window * 3 + 5;
    for (std::size_t i = 0; i < sent; ++i)
        sdk.designEvent("Event " + std::to_string(i), lateDecember);
    const auto& kept = sdk.recorded();
    EXPECT_LE(kept.size(), analytics::Sdk::window);
    EXPECT_GE(kept.size(), analytics::Sdk::window * 3 / 4);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().name, "Event " + std::to_string(sent - 1));
    EXPECT_EQ(kept.front().name, "Event " + std::to_string(sent - kept.size())) << "the newest, in order";
}

TEST_F(AnalyticsSdk, AFullFileIsRolledOverKeepingOnePrevious)
{
    const fs::path file = dir_ / analytics::Sdk::fileName, previous = dir_ / analytics::Sdk::previousFileName;
    const std::string old = R"({"time":"2026-01-01T00:00:00Z","kind":"design","name":"Old"})";
    {
        // Ten bytes short of the bound, the last line padding.
        std::ofstream out(file, std::ios::binary);
        std::uintmax_t bytes = 0;
        for (; bytes + 2 * (old.size() + 1) <= analytics::Sdk::maxFileBytes - 10; bytes += old.size() + 1)
            out << old << '\n';
        out << std::string(analytics::Sdk::maxFileBytes - 10 - bytes - 1, ' ') << '\n';
    }
    std::ofstream(previous) << "the file before the last\n";
    const auto fullSize = fs::file_size(file);

    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_, engine.log());
    sdk.designEvent("New", lateDecember);
    EXPECT_EQ(fs::file_size(previous), fullSize) << "the full file became the previous one";
    const auto records = analytics::readFile(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "New");
    // Enough to fill a file once more.
    for (std::uintmax_t bytes = 0; bytes <= analytics::Sdk::maxFileBytes; bytes += toJsonLine(records[0]).size() + 1)
        sdk.designEvent("Later", lateDecember);
    EXPECT_LE(fs::file_size(file), analytics::Sdk::maxFileBytes);
    EXPECT_LE(fs::file_size(previous), analytics::Sdk::maxFileBytes);
    EXPECT_EQ(analytics::readFile(previous).front().name, "New") << "rolled over again, the oldest gone";
    EXPECT_EQ(linesContaining(engine.log(), "Analytics"), 0);
}

TEST_F(AnalyticsSdk, AFifoInPlaceOfTheFileIsNeverWaitedOn)
{
    ASSERT_EQ(::mkfifo((dir_ / analytics::Sdk::fileName).c_str(), 0600), 0);
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_, engine.log());
    sdk.designEvent("GamePaused", lateDecember);
    sdk.designEvent("GamePaused", lateDecember);
    EXPECT_EQ(linesContaining(engine.log(), "Analytics: cannot write"), 1);
    EXPECT_TRUE(analytics::readFile(dir_ / analytics::Sdk::fileName).empty());
    EXPECT_EQ(sdk.recorded().size(), 2u);
}

TEST_F(AnalyticsSdk, RecordsSurviveAcrossEngines)
{
    const std::string names[] = {"First time Game Started", "Level 2", "Splash Scene"};
    {
        Engine engine;
        analytics::Sdk sdk;
        sdk.initialize(dir_, engine.log());
        sdk.designEvent(names[0], lateDecember);
        sdk.progressionEvent(ProgressionStatus::Start, names[1], std::nullopt, lateDecember);
    }
    // The first engine and Sdk are gone by here, so the two older records can come only from the
    // file.
    Engine engine;
    analytics::Sdk sdk;
    sdk.initialize(dir_, engine.log());
    EXPECT_TRUE(sdk.recorded().empty()) << "a new run starts its own list";
    sdk.designEvent(names[2], lateDecember);
    const auto records = analytics::readFile(sdk.file());
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].name, names[i]);
    EXPECT_EQ(records[1].status, ProgressionStatus::Start);
}

TEST(AnalyticsRecord, MalformedLinesAreNotRecords)
{
    // Beyond broken JSON, these cover an array, a missing time, a missing name, a time that is a
    // number, an unknown status and a score that is text.
    const char* lines[] = {
        "",
        "not json",
        "[1,2]",
        R"({"kind":"design","name":"x"})",
        R"({"time":"t","kind":"design"})",
        R"({"time":1,"kind":"design","name":"x"})",
        R"({"time":"t","kind":"progression","status":"Paused","name":"x"})",
        R"({"time":"t","kind":"progression","status":"Start","name":"x","score":"high"})",
    };
    for (const char* line : lines)
        EXPECT_FALSE(analytics::fromJsonLine(line)) << line;
}

TEST(AnalyticsRecord, RoundTripsThroughItsLine)
{
    // The negative score and the missing one must come back as they were, not as 0.
    const Record records[] = {
        {"2026-12-22T23:59:01Z", "design", std::nullopt, "PauseHome", std::nullopt},
        {"2026-12-22T23:59:01Z", "progression", ProgressionStatus::Fail, "Level 0", -5},
        {"2026-12-22T23:59:01Z", "progression", ProgressionStatus::Start, "OpenGarage", std::nullopt},
    };
    for (const auto& record : records)
        EXPECT_EQ(analytics::fromJsonLine(analytics::toJsonLine(record)), record) << record.name;
}

} // namespace
} // namespace dt::test
