#include "content/content.h"
#include "content/touch_controls_content.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"
#include "player/gun_switch.h"
#include "player/touch_field.h"
#include "support/frames.h"

#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;

// What the player holds, set through the weapon buttons' operations.
struct Stance {
    const char* label;
    std::vector<const char*> operations;
    // Besides the joystick, pause, the weapon row and jump.
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

const Stance stances[] = {
    {"Fists", {}, {"PunchBtn", "KickBtn"}, {"ShootBtn", "AimBtn"}},
    {"FistsAiming", {"GunAiming"}, {"ShootBtn", "KickBtn"}, {"PunchBtn", "AimBtn"}},
    {"Rifle", {"Gun2"}, {"AimBtn"}, {"ShootBtn", "PunchBtn", "KickBtn"}},
    {"RifleAiming", {"Gun2", "GunAiming"}, {"ShootBtn", "AimBtn"}, {"PunchBtn", "KickBtn"}},
    {"RifleThenFists", {"Gun2", "GunAiming", "Punching"}, {"PunchBtn", "KickBtn"}, {"ShootBtn", "AimBtn"}},
};

const std::vector<std::string> alwaysShown{"Joystick", "PauseButton", "PistolBtn",   "RifleBtn", "RpgBtn",
                                           "FistBtn",  "JumpBtn",     "GetInCarBtn", "PhoneBtn0"};

struct ScreenSize {
    int width;
    int height;
};

// The last two are not 16:9, so each side gets to limit the scale: 2400x1080 gives min(1.875, 1.5)
// = 1.5 from its height, 1024x768 gives min(0.8, 1.07) = 0.8 from its width.
const ScreenSize screens[] = {{1280, 720}, {960, 540}, {1920, 1080}, {2400, 1080}, {1024, 768}};

struct HudCase {
    std::string label;
    ScreenSize size;
    const Stance* stance;
};

// Five screens by four stances make twenty cases, with labels such as 1280x720Fists. Each case
// keeps a pointer to its stance, which is valid because the stance table has static storage.
std::vector<HudCase> hudCases()
{
    std::vector<HudCase> out;
    for (const ScreenSize& s : screens)
        for (const Stance& stance : stances)
            out.push_back({fmt::format("{}x{}{}", s.width, s.height, stance.label), s, &stance});
    return out;
}

// The gameplay scene as it starts, with the player's controls up.
class TouchHudTest : public ::testing::TestWithParam<HudCase> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.screen().setSize(GetParam().size.width, GetParam().size.height);
        ASSERT_TRUE(engine.scenes().load(gameplayScene));
        playFrames(engine, 5);
        ASSERT_EQ(engine.scenes().current(), gameplayScene);
        GunSwitch* weapons = engine.world().findComponent<GunSwitch>();
        ASSERT_NE(weapons, nullptr);
        for (const char* operation : GetParam().stance->operations)
            engine.world().call(*weapons, operation);
        // As beside a parked car: its get-in button shows (the bike's takes the same place).
        SceneObject* getIn = engine.world().findAny("GetInCarBtn");
        SceneObject* getOn = engine.world().findAny("GetOnBikeBtn");
        ASSERT_NE(getIn, nullptr);
        ASSERT_NE(getOn, nullptr);
        getIn->setActive(true);
        EXPECT_EQ(layoutRectOf(*getIn).min, layoutRectOf(*getOn).min);
        engine.frame(frameSeconds);
    }

    // Everything on screen a finger can work: buttons, hold buttons, the joystick.
    std::vector<SceneObject*> liveControls()
    {
        // An object with two kinds of control would be listed twice. The overlap loop compares
        // pointers, so such an object is still not tested against itself.
        std::vector<SceneObject*> out;
        auto collect = [&](const auto& components) {
            for (const auto* c : components)
                if (c->activeAndEnabled())
                    out.push_back(&c->object());
        };
        collect(engine.world().findComponents<Button>());
        collect(engine.world().findComponents<HoldButton>());
        collect(engine.world().findComponents<TouchJoystick>());
        return out;
    }

    Engine engine{};
};

bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_P(TouchHudTest, EveryControlIsOnScreenBelowTheBannerStripUncoveredAndClearOfTheOthers)
{
    const glm::vec2 size = engine.screen().size();
    const float scale = std::min(size.x / 1280.0f, size.y / 720.0f);
    const float stripBottom = size.y - bannerStripHeight * scale;
    std::vector<SceneObject*> controls = liveControls();
    auto isLive = [&](const std::string& name) {
        return std::ranges::any_of(controls, [&](const SceneObject* c) { return c->name() == name; });
    };
    std::vector<std::string> expected = alwaysShown;
    expected.insert(expected.end(), GetParam().stance->shown.begin(), GetParam().stance->shown.end());
    for (const std::string& name : expected)
        EXPECT_TRUE(isLive(name)) << name << " missing";
    for (const std::string& name : GetParam().stance->hidden)
        EXPECT_FALSE(isLive(name)) << name << " shown";
    for (SceneObject* control : controls) {
        SCOPED_TRACE(control->name());
        PixelRect r = layoutRectOf(*control);
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_GE(r.min.y, 0.0f);
        EXPECT_LE(r.max().x, size.x);
        EXPECT_LE(r.max().y, stripBottom + 0.01f) << "reaches into the banner strip";
        SceneObject* hit = topmostUnder(engine.world(), r.center());
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(pointerReceiverFor(*hit), control) << "covered by " << hit->name();
        for (SceneObject* other : controls) {
            if (other != control) {
                EXPECT_FALSE(overlap(r, layoutRectOf(*other))) << "overlaps " << other->name();
            }
        }
    }
}

TEST_P(TouchHudTest, TheLookPanelTakesTheRightHalfWhereNoButtonIs)
{
    const glm::vec2 size = engine.screen().size();
    SceneObject* panel =
        engine.world().findComponent<TouchField>() ? &engine.world().findComponent<TouchField>()->object() : nullptr;
    ASSERT_NE(panel, nullptr);
    for (glm::vec2 at : {glm::vec2(0.55f, 0.5f), glm::vec2(0.75f, 0.75f), glm::vec2(0.52f, 0.05f)}) {
        SceneObject* hit = topmostUnder(engine.world(), at * size);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(pointerReceiverFor(*hit), panel) << at.x << "," << at.y << " lands on " << hit->name();
    }
    SceneObject* leftHalf = topmostUnder(engine.world(), glm::vec2(0.3f, 0.5f) * size);
    EXPECT_TRUE(!leftHalf || pointerReceiverFor(*leftHalf) != panel) << "the left half is not for looking";
}

INSTANTIATE_TEST_SUITE_P(TouchHud, TouchHudTest, ::testing::ValuesIn(hudCases()),
                         [](const auto& info) { return info.param.label; });

} // namespace
} // namespace dt::test

namespace dt::test {
namespace {

// Two thumbs on the gameplay HUD at 1280x720, fed as a touch screen feeds them.
class TouchTwoThumbsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerContent(engine);
        ASSERT_TRUE(engine.scenes().load(gameplayScene));
        frames(5);
        player = engine.world().find("Player0");
        view = engine.world().findComponent<ThirdPersonCamera>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(view, nullptr);
    }
    void frames(int count) { playFrames(engine, count); }
    // Each frame the look finger moves on, as a steady drag does.
    void bothThumbs(int frameCount, glm::vec2& lookAt)
    {
        for (int i = 0; i < frameCount; ++i) {
            lookAt.x += 6.0f;
            input.moveTouch(2, lookAt);
            frames(1);
        }
    }
    glm::vec3 playerAt() const { return player->transform().position(); }

    Engine engine{};
    // Bound from the engine, so it must be declared after it: members are initialised in order of
    // declaration.
    Input& input = engine.input();
    SceneObject* player = nullptr;
    ThirdPersonCamera* view = nullptr;
};

TEST_F(TouchTwoThumbsTest, TheStickWalksWhileTheLookPanelTurnsAndEachLetsGoAlone)
{
    const glm::vec2 stick{200, 200};
    glm::vec2 look{800, 400};
    input.beginTouch(1, stick);
    frames(1);
    input.moveTouch(1, stick + glm::vec2(0, 140));
    input.beginTouch(2, look);
    frames(1);
    glm::vec3 start = playerAt();
    float yaw = view->yaw();
    bothThumbs(30, look);
    EXPECT_GT(glm::distance(playerAt(), start), 2.0f) << "the stick walks";
    EXPECT_GT(view->yaw() - yaw, 45.0f) << "the look panel turns at the same time";

    // The look finger lifts: the turning stops, the walking goes on.
    input.endTouch(2);
    frames(1);
    yaw = view->yaw();
    start = playerAt();
    frames(30);
    EXPECT_NEAR(view->yaw(), yaw, 0.01f);
    EXPECT_GT(glm::distance(playerAt(), start), 2.0f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1.0f);

    input.endTouch(1);
    frames(10);
    start = playerAt();
    frames(30);
    EXPECT_LT(glm::distance(playerAt(), start), 0.05f) << "the stick's finger up stops the player";
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

} // namespace
} // namespace dt::test
