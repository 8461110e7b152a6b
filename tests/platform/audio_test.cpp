#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "support/frames.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace dt::test {
namespace {

class AudioTest : public ::testing::Test {
protected:
    // Quarter seconds are exact in binary, so playheads add up exactly.
    void frames(int count) { playFrames(engine, count, 0.25f); }

    // Members initialise in declaration order: the references below come from the engine, and the
    // source needs both world and siren, so keep this order.
    Engine engine{};
    World& world = engine.world();
    AudioSystem& audio = engine.audio();
    const std::shared_ptr<const AudioClip> siren =
        std::make_shared<const AudioClip>(AudioClip{.name = "Siren", .length = 1.0f});
    AudioSource& source = world.create("PoliceCar").add<AudioSource>(siren);
};

TEST_F(AudioTest, PlayStartsAtZeroAndRestartsWhenPlayedAgain)
{
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    frames(2);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.play();
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, StopEndsThePlayAndRewinds)
{
    source.play();
    frames(1);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    // Frames after the stop show that the playhead stays at zero instead of moving on.
    frames(2);
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, ClipEndsAfterItsLength)
{
    source.play();
    // Three frames reach 0.75 s of the 1 s clip; the fourth lands exactly on 1.0 s, which already
    // counts as the end.
    frames(3);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsWithoutLosingTime)
{
    source.setClip(std::make_shared<const AudioClip>(AudioClip{.name = "Engine", .length = 0.625f}));
    source.setLoop(true);
    source.play();
    // The third frame reaches 0.75 s and wraps to 0.125 s, and the fourth gives 0.375 s. Resetting
    // to zero at the wrap would give 0.25 s instead.
    frames(4);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f); // 1 s into a 0.625 s loop
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne)
{
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (auto [given, kept] : cases) {
        source.setVolume(given);
        EXPECT_FLOAT_EQ(source.volume(), kept) << "given " << given;
    }
}

TEST_F(AudioTest, TimeScaleZeroDoesNotStopTheSound)
{
    source.play();
    // With game time frozen, the playhead must still gain 0.25 s per frame.
    engine.clock().setTimeScale(0.0f);
    frames(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

TEST_F(AudioTest, ApplicationPauseHoldsTheSoundWhereItIs)
{
    source.play();
    frames(1);
    audio.pauseAll(true);
    frames(2);
    // A paused source still counts as playing; only its playhead and the mixer's visit are held
    // back.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    int heard = 0;
    audio.forEachPlaying([&](const PlayingSound&) { ++heard; });
    EXPECT_EQ(heard, 0) << "the mixer stays silent while paused";
    audio.pauseAll(false);
    frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
}

struct SilenceCase {
    // Also becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* label;
    std::function<void(AudioSource&)> silence;
    std::function<void(AudioSource&)> restore;
};

class AudioSilenceTest : public AudioTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(AudioSilenceTest, StopsTheSoundAndLeavesTheSystem)
{
    // Looping rules out the clip simply running out, so only the silence step can end the play.
    source.setLoop(true);
    source.play();
    frames(1);
    GetParam().silence(source);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_FALSE(audio.contains(source));
    GetParam().restore(source);
    EXPECT_TRUE(audio.contains(source));
    EXPECT_FALSE(source.isPlaying()) << "coming back does not resume a stopped sound";
}

// Each restore must undo the silence in its own row, or the check that the source is back in the
// system fails.
const SilenceCase silenceCases[] = {
    {"SourceDisabled", [](AudioSource& s) { s.setEnabled(false); }, [](AudioSource& s) { s.setEnabled(true); }},
    {"ObjectInactive", [](AudioSource& s) { s.object().setActive(false); },
     [](AudioSource& s) { s.object().setActive(true); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, AudioSilenceTest, ::testing::ValuesIn(silenceCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTest, PlayOnEnableStartsEachTimeTheSourceIsEnabled)
{
    AudioSource* horn = nullptr;
    world.build([&] {
        horn = &world.create("Taxi").add<AudioSource>(siren);
        // Set inside the build so that the flag is in place before the source first goes live.
        horn->setPlayOnEnable(true);
    });
    EXPECT_TRUE(horn->isPlaying());
    frames(2);
    horn->setEnabled(false);
    horn->setEnabled(true);
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_FLOAT_EQ(horn->time(), 0.0f);
}

TEST_F(AudioTest, PlayedWhileBuildingStartsOnceTheSourceIsLive)
{
    AudioSource* radio = nullptr;
    world.build([&] {
        SceneObject& car = world.create("Car");
        radio = &car.add<AudioSource>(siren);
        radio->play();
        // The object ends the build inactive, so the play request has to wait for activation.
        car.setActive(false);
    });
    EXPECT_FALSE(radio->isPlaying());
    // This frame passes while the request waits and must not count: the final 0.25 s comes only
    // from the frame after activation.
    frames(1);
    radio->object().setActive(true);
    EXPECT_TRUE(radio->isPlaying());
    frames(1);
    EXPECT_FLOAT_EQ(radio->time(), 0.25f);
}

TEST_F(AudioTest, PlayWithoutAClipOrWhileDisabledIsLoggedAndIgnored)
{
    AudioSource& mute = world.create("Mute").add<AudioSource>();
    mute.play();
    EXPECT_FALSE(mute.isPlaying());
    EXPECT_TRUE(engine.log().contains("AudioSource on Mute cannot play: it has no clip"));

    source.setEnabled(false);
    // Unlike a play during a build, this request is dropped, so enabling the source afterwards
    // starts nothing.
    source.play();
    source.setEnabled(true);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(engine.log().contains("AudioSource on PoliceCar cannot play: it is disabled or inactive"));
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne)
{
    source.play();
    frames(1);
    source.setClip(std::make_shared<const AudioClip>(AudioClip{.name = "Horn", .length = 0.5f}));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    // Two frames make 0.5 s, the whole of the new clip but only half of the siren, so a stale
    // length would leave it playing.
    frames(2);
    EXPECT_FALSE(source.isPlaying()) << "the new clip's length counts";
}

TEST_F(AudioTest, MixerSeesEachPlayingSourceWithClipPlayheadAndVolume)
{
    AudioSource& idle = world.create("Radio").add<AudioSource>(siren);
    idle.setVolume(0.9f);
    source.setVolume(0.5f);
    source.play();
    frames(1);

    struct Heard {
        const AudioSource* source;
        std::string clip;
        float playhead;
        float volume;
    };
    std::vector<Heard> heard;
    audio.forEachPlaying([&](const PlayingSound& s) {
        heard.push_back({&s.source, s.clip.name, s.playhead, s.volume});
    });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].source, &source);
    EXPECT_EQ(heard[0].clip, "Siren");
    EXPECT_FLOAT_EQ(heard[0].playhead, 0.25f);
    EXPECT_FLOAT_EQ(heard[0].volume, 0.5f);
}

} // namespace
} // namespace dt::test
