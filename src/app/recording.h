#pragma once

#include "platform/input/input_feed.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace dt {

// A session's inputs as a text file:
//   downtown-replay 1
//   seed 12345
//   screen 1280 720
//   FRAME axis VALUE NAME          (also: hold VALUE NAME, release NAME)
//   FRAME touch-begin FINGER X Y   (also: touch-move FINGER X Y, touch-end FINGER, touch-cancel FINGER)
//   FRAME pointer X Y down|up
//   FRAME pointer-follows-touch on|off
//   FRAME level LEVEL              (the autoplay starting a level, 0 to 14 or kit)
//   FRAME screen WIDTH HEIGHT      (the window resized)
//   end FRAME
// Frames count from the engine's first; feeds go in before their frame.
struct LevelStart {
    int level = 0;
    bool operator==(const LevelStart&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct RecordedFeed {
    long frame = 0;
    std::variant<InputFeed, LevelStart, ScreenSize> what;
    bool operator==(const RecordedFeed&) const = default;
};

struct Recording {
    static constexpr int version = 1;
    // 24 hours of frames of 1/60 s: no frame number of a session lies past it.
    static constexpr long maxFrames = 24L * 60 * 60 * 60;
    // Lines and files past these are no recording (a day of play stays within them).
    static constexpr std::size_t maxLineLength = 1024;
    static constexpr std::uintmax_t maxFileBytes = 512L * 1024 * 1024;
    std::uint32_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<RecordedFeed> feeds;
    // The frame the session stopped before.
    long endFrame = 0;
};

// "FILE:LINE: message", as scenario files report theirs.
struct RecordingSyntaxError {
    std::string message;
};

std::string recordingHeader(std::uint32_t seed, int screenWidth, int screenHeight);
std::string feedLine(const RecordedFeed& feed);
std::string endLine(long frame);

// Throws RecordingSyntaxError; `fileName` goes into its message. Lines may
// end in "\r\n"; readRecording opens regular files only.
Recording parseRecording(std::istream& in, const std::string& fileName);
Recording readRecording(const std::filesystem::path& file);

} // namespace dt
