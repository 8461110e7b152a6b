#include "app/input_feeder.h"
#include "content/content.h"
#include "platform/animation/animator.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/screen.h"
#include "platform/traffic/street_population.h"
#include "player/gun_switch.h"
#include "support/frames.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;
// Screen points (origin bottom-left) of the HUD at 1280x720.
constexpr glm::vec2 joystick{200, 200};
constexpr glm::vec2 lookSpot{900, 400};
constexpr glm::vec2 punchButton{1150, 130};
constexpr glm::vec2 kickButton{960, 95};
constexpr glm::vec2 pistolButton{770, 470};
constexpr glm::vec2 aimButton{980, 255};

// The gameplay scene played with the mouse alone, through the window's own
// event handling: its left button is the one finger.
class MouseAsFingerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerContent(engine);
        ASSERT_TRUE(engine.scenes().load(gameplayScene));
        frames(5);
        ASSERT_EQ(engine.scenes().current(), gameplayScene);
        player = engine.world().find("Player0");
        ASSERT_NE(player, nullptr);
        // Empty streets: no passer-by or car stops the shots.
        for (StreetPopulation* street : engine.world().findComponents<StreetPopulation>(true))
            street->Vacate();
    }

    void frames(int count) { playFrames(engine, count); }
    void send(SDL_Event event)
    {
        const glm::ivec2 size{1280, 720};
        feeder.handle(event, size, size);
    }
    void button(glm::vec2 at, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = 720 - static_cast<int>(at.y);
        send(e);
        mouse = at;
    }
    void moveTo(glm::vec2 at)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = 720 - static_cast<int>(at.y);
        e.motion.xrel = static_cast<int>(at.x - mouse.x);
        e.motion.yrel = -static_cast<int>(at.y - mouse.y);
        send(e);
        mouse = at;
    }
    void click(glm::vec2 at)
    {
        button(at, true);
        frames(1);
        button(at, false);
        frames(1);
    }
    Animator& anim() { return *engine.world().findComponent<GunSwitch>()->PlayerAnim; }
    glm::vec3 playerAt() const { return player->transform().position(); }

    Engine engine{};
    InputFeeder feeder{engine.input()};
    SceneObject* player = nullptr;
    glm::vec2 mouse{0.0f};
};

TEST_F(MouseAsFingerTest, TheMouseAloneWalksLooksFightsAndShoots)
{
    // Walk: the stick dragged to its rim, then let go.
    glm::vec3 start = playerAt();
    button(joystick, true);
    frames(1);
    moveTo(joystick + glm::vec2(0, 140));
    frames(60);
    EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 1.0f);
    button(joystick + glm::vec2(0, 140), false);
    frames(30);
    EXPECT_EQ(engine.input().axis("Vertical"), 0.0f);
    EXPECT_GT(playerAt().z - start.z, 4.0f);

    // Look: dragged rightwards over the right half, the view turns right.
    auto* view = engine.world().findComponent<ThirdPersonCamera>();
    ASSERT_NE(view, nullptr);
    float yaw = view->yaw();
    button(lookSpot, true);
    frames(1);
    for (int i = 1; i <= 20; ++i) {
        moveTo(lookSpot + glm::vec2(8.0f * static_cast<float>(i), 0));
        frames(1);
    }
    button(mouse, false);
    frames(1);
    EXPECT_GT(view->yaw() - yaw, 30.0f);

    // Fight: punch (the first click raises the guard), then kick.
    click(punchButton);
    EXPECT_TRUE(anim().getBool("Combat"));
    click(punchButton);
    EXPECT_TRUE(anim().getBool("Punch1") || anim().getBool("Punch2") || anim().getBool("Punch3"));
    frames(40);
    click(kickButton);
    EXPECT_TRUE(anim().getBool("Kick1") || anim().getBool("Kick2") || anim().getBool("Kick3"));

    // Shoot: pistol, aim, and fire held where the punch button was.
    click(pistolButton);
    EXPECT_TRUE(anim().getBool("Pistol"));
    click(aimButton);
    EXPECT_TRUE(anim().getBool("Aiming"));
    // Shots may end in someone in the street at once, so each is counted as it appears.
    std::set<SceneObject*> shots;
    button(punchButton, true);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        for (SceneObject* bullet : engine.world().findAllNamed("Bullet(Clone)"))
            shots.insert(bullet);
    }
    button(punchButton, false);
    EXPECT_GE(shots.size(), 2u);
}

} // namespace
} // namespace dt::test
