#include "display_fixture.h"

#include "support/temp_dir.h"

#include "app/front_end.h"
#include "app/game_session.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"
#include "player/touch_field.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// The open world in a window, fed by SDL events pushed into SDL's own queue
// as a phone's system would send them.
class DisplayFingers : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrontEndSettings settings;
        settings.window.vsync = false;
        std::string why;
        frontEnd = FrontEnd::open(settings, why);
        ASSERT_TRUE(frontEnd) << "no window: " << why;
        Options options;
        options.seed = 7;
        options.dataDirectory = data.path();
        engine = startGame(options, false);
        engine->preferences().setInt(key::Mode, mode::openWorld);
        engine->scenes().load(scene::gameplay);
        frontEnd->attach(*engine);
        frames(10);
        ASSERT_EQ(engine->scenes().current(), scene::gameplay);
    }
    void TearDown() override { closeWindow(frontEnd, engine); }
    void frames(int count) { playFrames(*frontEnd, *engine, count); }
    SceneObject& object(const char* name)
    {
        SceneObject* o = engine->world().findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    glm::vec2 centreOf(const char* name) { return layoutRectOf(object(name)).center(); }

    // A finger at screen pixels (origin bottom-left), in SDL's normalised
    // coordinates (origin top-left).
    void finger(Uint32 type, SDL_FingerID id, glm::vec2 at, SDL_TouchID device = 3)
    {
        const glm::vec2 size = frontEnd->window().drawableSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / size.x;
        e.tfinger.y = 1.0f - at.y / size.y;
        SDL_PushEvent(&e);
        // SDL also makes a mouse event of the first finger; the game skips it.
        mouseCopy(type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN
                  : type == SDL_FINGERUP ? SDL_MOUSEBUTTONUP
                                         : SDL_MOUSEMOTION,
                  at, SDL_TOUCH_MOUSEID);
    }
    void mouseCopy(Uint32 type, glm::vec2 at, Uint32 which)
    {
        const glm::vec2 scale = glm::vec2(frontEnd->window().size()) / glm::vec2(frontEnd->window().drawableSize());
        const glm::ivec2 p(glm::vec2(at.x, static_cast<float>(frontEnd->window().drawableSize().y) - at.y) * scale);
        pushMouse(type, p, which);
    }

    TempDir data{"downtown-fingers"};
    std::unique_ptr<FrontEnd> frontEnd;
    std::unique_ptr<Engine> engine;
};

TEST_F(DisplayFingers, JoystickFireAndLookFingersEachLetGoOnlyOfTheirOwn)
{
    // The pistol drawn and aimed, so fire is the held button under the right thumb.
    for (const char* button : {"PistolBtn", "AimBtn"}) {
        finger(SDL_FINGERDOWN, 50, centreOf(button));
        frames(1);
        finger(SDL_FINGERUP, 50, centreOf(button));
        frames(20);
    }
    auto& stick = *object("Joystick").get<TouchJoystick>();
    auto& fire = *object("ShootBtn").get<HoldButton>();
    auto& look = *object("LookPanel").get<TouchField>();
    ASSERT_TRUE(object("ShootBtn").activeInHierarchy()) << "the aimed pistol's fire button shows";

    const glm::vec2 stickAt = centreOf("Joystick");
    const glm::vec2 fireAt = centreOf("ShootBtn");
    const glm::vec2 lookAt = layoutRectOf(object("LookPanel")).center() + glm::vec2(-150, 120);
    finger(SDL_FINGERDOWN, 101, stickAt);
    frames(1);
    finger(SDL_FINGERMOTION, 101, stickAt + glm::vec2(0, 120));
    finger(SDL_FINGERDOWN, 102, fireAt);
    frames(1);
    finger(SDL_FINGERDOWN, 103, lookAt);
    frames(1);
    finger(SDL_FINGERMOTION, 103, lookAt + glm::vec2(30, 0));
    frames(2);
    EXPECT_TRUE(stick.held());
    EXPECT_GT(engine->input().axis("Vertical"), 0.5f);
    EXPECT_TRUE(fire.held());
    EXPECT_TRUE(look.touching());

    finger(SDL_FINGERUP, 101, stickAt + glm::vec2(0, 120));
    frames(2);
    EXPECT_FALSE(stick.held());
    EXPECT_EQ(engine->input().axis("Vertical"), 0.0f);
    EXPECT_TRUE(fire.held());
    EXPECT_TRUE(look.touching());

    finger(SDL_FINGERUP, 102, fireAt);
    frames(2);
    EXPECT_FALSE(fire.held());
    EXPECT_TRUE(look.touching());

    finger(SDL_FINGERUP, 103, lookAt + glm::vec2(30, 0));
    frames(2);
    EXPECT_FALSE(look.touching());
    EXPECT_EQ(engine->input().touchCount(), 0);
}

// The phone's own events, through the window's event handling: the trip to
// the background pauses play with its panel and lets go of the thumb on the
// stick; coming back leaves it paused, with sound on again.
TEST_F(DisplayFingers, ThePhoneSendingTheAppAwayPausesPlayUntilThePlayerResumes)
{
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    const glm::vec2 stickAt = centreOf("Joystick");
    finger(SDL_FINGERDOWN, 7, stickAt);
    frames(1);
    finger(SDL_FINGERMOTION, 7, stickAt + glm::vec2(0, 120));
    frames(2);
    ASSERT_TRUE(object("Joystick").get<TouchJoystick>()->held());

    app(SDL_APP_WILLENTERBACKGROUND);
    app(SDL_APP_DIDENTERBACKGROUND);
    frames(2);
    EXPECT_TRUE(object("pausePanel").activeInHierarchy());
    EXPECT_EQ(engine->clock().timeScale(), 0.0f);
    EXPECT_FALSE(object("Joystick").get<TouchJoystick>()->held());
    EXPECT_EQ(engine->input().axis("Vertical"), 0.0f);
    EXPECT_TRUE(engine->application().paused());
    EXPECT_TRUE(engine->log().contains("ovrin-script: OnApplicationPause = True"));

    app(SDL_APP_WILLENTERFOREGROUND);
    app(SDL_APP_DIDENTERFOREGROUND);
    frames(10);
    EXPECT_FALSE(engine->application().paused());
    EXPECT_TRUE(object("pausePanel").activeInHierarchy()) << "paused until the player resumes";
    EXPECT_EQ(engine->clock().timeScale(), 0.0f);
    // The old thumb lifting in the foreground is nobody's any more.
    finger(SDL_FINGERUP, 7, stickAt + glm::vec2(0, 120));
    frames(2);
    EXPECT_EQ(engine->input().touchCount(), 0);
}

// On the desktop a window that loses focus (or is minimised) is the
// background: the game pauses there too, and the window's return brings the
// application back with the game still paused.
TEST_F(DisplayFingers, AWindowLosingFocusIsTheBackground)
{
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(2);
    EXPECT_TRUE(engine->application().paused());
    EXPECT_TRUE(object("pausePanel").activeInHierarchy());
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(2);
    EXPECT_FALSE(engine->application().paused());
    EXPECT_TRUE(object("pausePanel").activeInHierarchy());
}

} // namespace
} // namespace dt::test
