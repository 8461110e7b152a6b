#include "app/recording.h"
#include "app/replay_session.h"
#include "autoplay/autoplay.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/screen.h"
#include "support/file_test.h"
#include "support/frames.h"
#include "support/refusal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dt::test {
namespace {

using Kind = InputFeed::Kind;

// The name given here is the one the expected messages start with, so the two change together.
Recording parse(const std::string& text)
{
    std::istringstream in(text);
    return parseRecording(in, "session.replay");
}

const std::string header = "downtown-replay 1\nseed 7\nscreen 1280 720\n";

using RecordingFileTest = FileTest;

TEST(Recording, EveryKindOfInputReadsBackAsWritten)
{
    const RecordedFeed feeds[] = {
        {2, InputFeed::ofPointer(Kind::PointerFollowsTouch, glm::vec2(0.0f), true)},
        {2, LevelStart{kitDistrictLevel}},
        {2, LevelStart{14}},
        {3, InputFeed::ofAxis(Kind::Axis, "Mouse X", 0.1f * 3.0f)},
        {3, InputFeed::ofAxis(Kind::HoldAxis, "Horizontal", -0.7071068f)},
        {4, InputFeed::ofAxis(Kind::ReleaseAxis, "Horizontal")},
        {4, InputFeed::ofTouch(Kind::TouchBegin, 3, {1.0f / 3.0f, 719.5f})},
        {5, InputFeed::ofTouch(Kind::TouchMove, 3, {1e-7f, 2.5e6f})},
        {6, InputFeed::ofTouch(Kind::TouchEnd, 3)},
        {6, InputFeed::ofTouch(Kind::TouchCancel, 0)},
        {7, InputFeed::ofPointer(Kind::Pointer, {640.25f, 10.0f}, false)},
        {7, InputFeed::ofPointer(Kind::Pointer, {640.25f, 10.0f}, true)},
        {8, ScreenSize{720, 1280}},
        {8, InputFeed::ofPointer(Kind::ApplicationPause, glm::vec2(0.0f), true)},
        {9, InputFeed::ofPointer(Kind::ApplicationPause, glm::vec2(0.0f), false)},
    };
    std::string text = recordingHeader(4000000000u, 960, 540);
    for (const RecordedFeed& f : feeds)
        text += feedLine(f) + "\n";
    text += endLine(10) + "\n";

    const Recording read = parse(text);
    EXPECT_EQ(read.seed, 4000000000u);
    EXPECT_EQ(read.screenWidth, 960);
    EXPECT_EQ(read.screenHeight, 540);
    EXPECT_EQ(read.endFrame, 10);
    ASSERT_EQ(read.feeds.size(), std::size(feeds)) << text;
    for (std::size_t i = 0; i < read.feeds.size(); ++i)
        EXPECT_EQ(read.feeds[i], feeds[i]) << feedLine(feeds[i]) << " read back as " << feedLine(read.feeds[i]);
}

TEST(Recording, AMalformedFileNamesItsLineAndWhy)
{
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "session.replay:1: expected the line \"downtown-replay 1\", the file ends"},
        {"downtown-scenario 1\n", "session.replay:1: not a replay"},
        {"downtown-replay 2\n", "session.replay:1: replay version 2 is not known"},
        {"downtown-replay 1\nseed -1\n", "session.replay:2: expected a seed from 0 to 4294967295, got \"-1\""},
        {"downtown-replay 1\nseed 1\nscreen 0 720\n", "session.replay:3: the screen needs a size"},
        {"downtown-replay 1\nseed 1\nscreen 10 10 10\n", "session.replay:3: unexpected \"10\""},
        {header + "3 axis 0.5 Horizontal\n", "session.replay:4: the recording has no \"end FRAME\" line"},
        {header + "3 axis nan Horizontal\nend 4\n", "session.replay:4: expected an axis value, got \"nan\""},
        {header + "3 axis 0.5\nend 4\n", "session.replay:4: expected an axis name"},
        {header + "3 jump\nend 4\n", "session.replay:4: unknown input \"jump\""},
        {header + "x axis 1 Run\nend 4\n", "session.replay:4: expected a frame number or \"end\", got \"x\""},
        {header + "5 touch-end 1\n4 touch-end 1\nend 6\n", "session.replay:5: frame 4 comes after frame 5"},
        {header + "3 touch-begin 1 20\nend 4\n", "session.replay:4: expected a y position"},
        {header + "3 touch-end 1 2\nend 4\n", "session.replay:4: unexpected \"2\""},
        {header + "3 pointer 1 2 pressed\nend 4\n", "session.replay:4: expected down or up, got \"pressed\""},
        {header + "3 level 15\nend 4\n", "session.replay:4: expected a level, 0 to 14 or kit, got \"15\""},
        {header + "3 screen 960 0\nend 4\n", "session.replay:4: the screen needs a size of at least 1 by 1"},
        {header + "3 screen 960\nend 4\n", "session.replay:4: expected a screen height"},
        {header + "6 touch-end 1\nend 5\n", "session.replay:5: the session cannot end before frame 6"},
        {header + "end 5\n3 touch-end 1\n", "session.replay:5: nothing may follow the \"end\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = refusal<RecordingSyntaxError>([&] { parse(c.text); });
        EXPECT_TRUE(message.starts_with(c.error)) << message;
    }
}

TEST(Recording, BlankLinesAreSkippedAndAnEmptySessionIsFine)
{
    const Recording read = parse(header + "\n  \nend 2\n");
    EXPECT_TRUE(read.feeds.empty());
    EXPECT_EQ(read.endFrame, 2);
}

// A window resized during a session is part of it: the layout, and so what
// a touch at a point presses, follows the screen.
TEST_F(RecordingFileTest, AResizedScreenIsRecordedAndReplayedAtItsFrame)
{
    const std::filesystem::path file = dir / "resize.replay";
    {
        Engine engine;
        SessionRecorder recorder(engine, file);
        auto frames = [&](int count) { playFrames(engine, count, replayFrameSeconds); };
        frames(3);
        engine.screen().setSize(960, 540);
        engine.screen().setSize(960, 540);
        frames(2);
        engine.screen().setSize(720, 1280);
        frames(1);
        recorder.finish();
        engine.screen().setSize(100, 100);
    }
    const Recording recording = readRecording(file);
    std::vector<ScreenSize> sizes;
    for (const RecordedFeed& f : recording.feeds)
        if (const auto* size = std::get_if<ScreenSize>(&f.what))
            sizes.push_back(*size);
    EXPECT_EQ(sizes, (std::vector<ScreenSize>{{960, 540}, {720, 1280}})) << "each change once, none after the end";

    Engine replay;
    std::vector<int> widths;
    ASSERT_TRUE(replayInto(replay, recording, [&] {
        widths.push_back(replay.screen().width());
        replay.frame(replayFrameSeconds);
        return true;
    }));
    EXPECT_EQ(widths, (std::vector<int>{1280, 1280, 1280, 960, 960, 720}));
}

// A trip to the background in a recorded session happens again in its
// replay at the same frame, with the touch it cut short.
TEST_F(RecordingFileTest, ATripToTheBackgroundIsRecordedAndReplayedAtItsFrame)
{
    const std::filesystem::path file = dir / "background.replay";
    {
        Engine engine;
        SessionRecorder recorder(engine, file);
        engine.frame(replayFrameSeconds);
        engine.input().beginTouch(2, {100, 100});
        engine.frame(replayFrameSeconds);
        engine.setApplicationPaused(true);
        engine.frame(replayFrameSeconds);
        engine.setApplicationPaused(false);
        engine.frame(replayFrameSeconds);
        recorder.finish();
    }
    const Recording recording = readRecording(file);
    Engine replay;
    std::vector<std::string> seen;
    ASSERT_TRUE(replayInto(replay, recording, [&] {
        seen.push_back(std::string(replay.application().paused() ? "away" : "here") + " " +
                       std::to_string(replay.input().touchCount()));
        replay.frame(replayFrameSeconds);
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"here 0", "here 1", "away 1", "here 0"}));
}

TEST(Recording, FrameNumbersPastADayAreRefused)
{
    const std::string past = std::to_string(Recording::maxFrames + 1);
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {header + "end 9223372036854775807\n",
         "session.replay:4: frame 9223372036854775807 lies past the longest session"},
        {header + "9223372036854775806 touch-end 1\nend 9223372036854775807\n",
         "session.replay:4: frame 9223372036854775806 lies past"},
        {header + "end " + past + "\n",
         "session.replay:4: frame 5184001 lies past the longest session, 24 hours (frame 5184000)"},
        {header + "5 touch-end 1\n" + past + " touch-end 1\nend 5\n", "session.replay:5: frame 5184001 lies past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = refusal<RecordingSyntaxError>([&] { parse(c.text); });
        EXPECT_TRUE(message.starts_with(c.error)) << message;
    }
    EXPECT_EQ(parse(header + "end " + std::to_string(Recording::maxFrames) + "\n").endFrame, Recording::maxFrames);
}

// The axis name is the rest of its line: a "\r" kept there would name another axis.
TEST(Recording, WindowsLineEndsPlayTheSameInputs)
{
    const std::string lines =
        "3 axis 0.5 Mouse X\n3 hold -1 Horizontal\n4 release Horizontal\n5 pointer 1 2 down\nend 6\n";
    std::string windows;
    for (char c : header + lines)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Recording unix = parse(header + lines), crlf = parse(windows);
    EXPECT_EQ(crlf.feeds, unix.feeds);
    EXPECT_EQ(crlf.endFrame, 6);
    EXPECT_EQ(std::get<InputFeed>(crlf.feeds[0].what).axis, "Mouse X");
}

TEST_F(RecordingFileTest, WhatIsNoRecordingIsRefusedOnItsFirstLineOrUnopened)
{
    std::vector<RefusedFile> cases = noTextFiles();
    cases.insert(
        cases.end(),
        {
            {"a mebibyte of zeros", write("zeros", std::string(1 << 20, '\0')),
             (dir / "zeros").string() + ":1: not a replay: a line longer than 1024 characters"},
            {"a scenario script", write("script", "scene 3\nwait 1\n"), (dir / "script").string() + ":1: not a replay"},
            {"a long line later on", write("long", header + "3 release " + std::string(2000, 'x') + "\nend 4\n"),
             (dir / "long").string() + ":4: a line longer than 1024 characters"},
        });
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string message = refusal<RecordingSyntaxError>([&] { readRecording(c.file); });
        EXPECT_TRUE(message.starts_with(c.message)) << message;
    }
}

TEST(SessionRecorder, ARecordingThatCannotBeWrittenInFullSaysSo)
{
    Engine engine;
    SessionRecorder recorder(engine, "/dev/full");
    for (int i = 0; i < 3; ++i) {
        engine.input().apply(InputFeed::ofAxis(Kind::Axis, "Horizontal", 0.5f));
        engine.frame(replayFrameSeconds);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(recorder.finish());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "downtown: the recording /dev/full could not be written in full\n");
    EXPECT_FALSE(recorder.finish()) << "and stays so";
}

TEST_F(RecordingFileTest, ASessionPastItsLimitIsRecordedUpToIt)
{
    const std::filesystem::path file = dir / "long.replay";
    {
        Engine engine;
        SessionRecorder recorder(engine, file, 4);
        for (int i = 0; i < 8; ++i) {
            engine.input().apply(InputFeed::ofAxis(Kind::Axis, "Horizontal", 0.5f));
            engine.frame(replayFrameSeconds);
        }
        EXPECT_TRUE(recorder.finish());
        EXPECT_TRUE(engine.log().contains("is full: later input is not recorded"));
    }
    const Recording recording = readRecording(file);
    EXPECT_EQ(recording.endFrame, 4);
    ASSERT_FALSE(recording.feeds.empty());
    EXPECT_EQ(recording.feeds.back().frame, 4);
}

} // namespace
} // namespace dt::test
