#pragma once

#include "app/recording.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace dt {

class Engine;

// Both recording and replaying step the game in these, window or not.
constexpr float replayFrameSeconds = 1.0f / 60.0f;

// Writes every input fed into `engine` between frames to `file`, from now
// until finish() (or destruction), which writes the "end" line. A session
// longer than a recording holds is recorded up to its limit (said once in the log).
class SessionRecorder {
public:
    // Throws std::runtime_error when the file cannot be written. Inputs past
    // frame `lastFrame` are not recorded.
    SessionRecorder(Engine& engine, const std::filesystem::path& file, long lastFrame = Recording::maxFrames);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // False, having said so on stderr, when the file could not take the
    // whole recording (a full disk): the session then ends in failure.
    bool finish();

private:
    // Whether inputs of this frame still fit in a recording.
    bool within(long frame);
    void write(const RecordedFeed& feed);

    Engine& engine_;
    std::filesystem::path file_;
    long lastFrame_;
    std::ofstream out_;
    bool finished_ = false;
    bool whole_ = true;
    bool limitSaid_ = false;
};

// A recorder for `file` when there is one, else null. Throws as the recorder does.
std::unique_ptr<SessionRecorder> startRecording(Engine& engine, const std::optional<std::filesystem::path>& file);
// The same, for the front ends: false, having said why, when it cannot be written.
bool openRecorder(Engine& engine, const std::optional<std::filesystem::path>& file,
                  std::unique_ptr<SessionRecorder>& recorder);

// Feeds the recording into `engine` frame by frame until its end frame;
// `frame` steps one frame of replayFrameSeconds and returns false to stop.
// True when the whole recording was played.
bool replayInto(Engine& engine, const Recording& recording, const std::function<bool()>& frame);

} // namespace dt
