#include "app/replay_session.h"

#include "autoplay/autoplay.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/screen.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace dt {

SessionRecorder::SessionRecorder(Engine& engine, const std::filesystem::path& file, long lastFrame)
    : engine_(engine), file_(file), lastFrame_(lastFrame), out_(file)
{
    if (!out_)
        throw std::runtime_error("cannot write the recording " + file.string());
    out_ << recordingHeader(engine.options().seed, engine.screen().width(), engine.screen().height());
    // What was set before recording began, so the replay starts from it too.
    write({engine.input().frameNumber(), InputFeed::ofPointer(InputFeed::Kind::PointerFollowsTouch, glm::vec2(0.0f),
                                                              engine.input().pointerFollowsTouch())});
    engine.input().setFeedListener([this](long frame, const InputFeed& feed) { write({frame, feed}); });
    setLevelStartListener([this](int level) { write({engine_.input().frameNumber(), LevelStart{level}}); });
    engine.screen().setSizeListener([this](int width, int height) {
        write({engine_.input().frameNumber(), ScreenSize{width, height}});
    });
}

SessionRecorder::~SessionRecorder() { finish(); }

bool SessionRecorder::within(long frame)
{
    if (frame <= lastFrame_)
        return true;
    if (!limitSaid_)
        engine_.log().write("The recording " + file_.string() + " is full: later input is not recorded");
    limitSaid_ = true;
    return false;
}

void SessionRecorder::write(const RecordedFeed& feed)
{
    if (within(feed.frame))
        out_ << feedLine(feed) << '\n';
}

bool SessionRecorder::finish()
{
    if (finished_)
        return whole_;
    finished_ = true;
    engine_.input().setFeedListener({});
    setLevelStartListener({});
    engine_.screen().setSizeListener({});
    out_ << endLine(std::min(engine_.input().frameNumber(), lastFrame_)) << '\n';
    out_.close();
    whole_ = !out_.fail();
    if (!whole_)
        std::fprintf(stderr, "downtown: the recording %s could not be written in full\n", file_.c_str());
    return whole_;
}

std::unique_ptr<SessionRecorder> startRecording(Engine& engine, const std::optional<std::filesystem::path>& file)
{
    return file ? std::make_unique<SessionRecorder>(engine, *file) : nullptr;
}

// Without a file this succeeds and leaves `recorder` null.
bool openRecorder(Engine& engine, const std::optional<std::filesystem::path>& file,
                  std::unique_ptr<SessionRecorder>& recorder)
{
    try {
        recorder = startRecording(engine, file);
        return true;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "downtown: %s\n", e.what());
        return false;
    }
}

bool replayInto(Engine& engine, const Recording& recording, const std::function<bool()>& frame)
{
    Input& input = engine.input();
    engine.screen().setSize(recording.screenWidth, recording.screenHeight);
    auto next = recording.feeds.begin();
    while (input.frameNumber() < recording.endFrame) {
        for (; next != recording.feeds.end() && next->frame <= input.frameNumber(); ++next) {
            if (const auto* feed = std::get_if<InputFeed>(&next->what);
                feed && feed->kind == InputFeed::Kind::ApplicationPause)
                engine.setApplicationPaused(feed->on);
            else if (feed)
                input.apply(*feed);
            else if (const auto* size = std::get_if<ScreenSize>(&next->what))
                engine.screen().setSize(size->width, size->height);
            else
                startLevel(engine, std::get<LevelStart>(next->what).level);
        }
        if (!frame())
            return false;
    }
    return true;
}

} // namespace dt
