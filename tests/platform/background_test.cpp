#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// A thumb on a hold button and one on the joystick when the phone takes the
// game away: neither ever lifts in the game, so going to the background lets
// go of both at once.
TEST(Background, HeldButtonsAndTheJoystickLetGo)
{
    Engine engine;
    SceneObject& canvas = engine.world().create("Canvas");
    canvas.add<Canvas>();
    auto place = [&](const char* name, glm::vec2 anchor) -> SceneObject& {
        SceneObject& o = engine.world().create(name, &canvas);
        auto& rect = o.add<UiRect>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.size = {200, 200};
        o.add<Image>();
        return o;
    };
    HoldButton& fire = place("Fire", {0.8f, 0.2f}).add<HoldButton>();
    TouchJoystick& stick = place("Stick", {0.2f, 0.2f}).add<TouchJoystick>();
    engine.frame(frameSeconds);
    engine.input().beginTouch(1, {1024, 144});
    engine.input().beginTouch(2, {256, 144});
    engine.frame(frameSeconds);
    engine.input().moveTouch(2, {256, 244});
    engine.frame(frameSeconds);
    ASSERT_TRUE(fire.held());
    ASSERT_TRUE(stick.held());
    ASSERT_GT(engine.input().axis(stick.verticalAxis), 0.1f);

    engine.setApplicationPaused(true);
    EXPECT_FALSE(fire.held());
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(engine.input().axis(stick.verticalAxis), 0.0f);
    EXPECT_FALSE(engine.pointers().pressing(1));
    EXPECT_FALSE(engine.pointers().pressing(2));
    engine.frame(frameSeconds);
    EXPECT_EQ(engine.input().touchCount(), 0);

    // Back in the foreground nothing presses again by itself.
    engine.setApplicationPaused(false);
    engine.frame(frameSeconds);
    EXPECT_FALSE(fire.held());
    EXPECT_EQ(engine.input().axis(stick.verticalAxis), 0.0f);
}

class BackgroundStore : public ::testing::Test {
protected:
    TempDir dir{"downtown-background"};
    fs::path file() const { return dir / "preferences.sqlite3"; }

    // A game run that writes `writes` keys, goes to the background when told,
    // and is then killed with SIGKILL, as a phone kills an app it keeps there.
    void killedRun(int writes, bool background)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            EngineOptions options;
            options.dataDirectory = dir;
            Engine engine(options);
            for (int i = 0; i < writes; ++i)
                engine.preferences().setInt(fmt::format("Key{}", i), i * 7);
            if (background)
                engine.setApplicationPaused(true);
            const char done = 'x';
            [[maybe_unused]] auto written = ::write(ready[1], &done, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char done = 0;
        ASSERT_EQ(::read(ready[0], &done, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    // How many of the keys a store opened on the main file alone still holds.
    int keptByTheMainFileAlone(int writes)
    {
        const fs::path alone = dir / "alone";
        fs::create_directories(alone);
        fs::copy_file(file(), alone / file().filename());
        Log log;
        PreferenceStore store(alone, log);
        int kept = 0;
        for (int i = 0; i < writes; ++i)
            kept += store.getInt(fmt::format("Key{}", i)) == i * 7;
        return kept;
    }
};

TEST_F(BackgroundStore, AKillInTheBackgroundLosesNoWriteAndTheMainFileHoldsThemAll)
{
    constexpr int writes = 45;
    killedRun(writes, true);
    ASSERT_TRUE(fs::exists(file()));
    const fs::path wal = dir / "preferences.sqlite3-wal";
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << "the -wal is folded in and emptied";
    Log log;
    {
        PreferenceStore store(dir, log);
        for (int i = 0; i < writes; ++i)
            EXPECT_EQ(store.getInt(fmt::format("Key{}", i)), i * 7) << i;
    }
    EXPECT_FALSE(log.contains("damaged")) << "a clean store";
    EXPECT_EQ(keptByTheMainFileAlone(writes), writes);
}

// Without the trip to the background the last writes live in the -wal only:
// the kill loses none of them, but the main file alone lacks them.
TEST_F(BackgroundStore, WithoutTheBackgroundTheLastWritesAreInTheWalOnly)
{
    constexpr int writes = 45;
    killedRun(writes, false);
    Log log;
    PreferenceStore store(dir, log);
    EXPECT_EQ(store.getInt("Key44"), 44 * 7);
    EXPECT_LT(keptByTheMainFileAlone(writes), writes);
}

} // namespace
} // namespace dt::test
