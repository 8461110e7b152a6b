#include "display_fixture.h"

#include "app/screenshot.h"
#include "app/test_scenes.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dt::test {
namespace {

// Level 0 of the missions, begun as its objective panel's cross begins it:
// the arrow over the player's head toward the meeting point, seen by the
// play camera.
class DisplayGuideArrow : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        engine->preferences().setInt(key::Mode, mode::mission);
        engine->preferences().setInt(key::CurrentLevel, 0);
        ASSERT_TRUE(loadTestScene(*engine, "gameplay"));
        frames(10);
        arrow = engine->world().findAny("ParkingArrow");
        head = engine->world().findAny("ParkingArrow/Tilt/Head");
        shaft = engine->world().findAny("ParkingArrow/Tilt/Shaft");
        meeting = engine->world().findAny("Level0/CompletePoint");
        place = engine->world().findAny("ParkingPlace");
        ASSERT_TRUE(arrow && head && shaft && meeting && place);
        EXPECT_FALSE(arrow->activeInHierarchy()) << "no arrow before the level begins";
        auto controllers = engine->world().findComponents<GameController>();
        ASSERT_EQ(controllers.size(), 1u);
        controller = controllers.front();
        // The cross on the objective panel, and the end of the look at the target.
        ASSERT_TRUE(engine->world().call(*controller, "CrossButtonOfObjectivePanel"));
        ASSERT_TRUE(engine->world().call(*controller, "TargetCamDisable"));
        frames(5);
    }
    // Degrees between the arrow's heading and the way to `goal`, along the ground.
    float headingError(glm::vec3 goal) const
    {
        glm::vec3 facing = arrow->transform().forward();
        glm::vec3 way = goal - arrow->transform().position();
        facing.y = way.y = 0.0f;
        const float cosine = glm::dot(glm::normalize(facing), glm::normalize(way));
        return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    }
    glm::vec2 onScreen(const SceneObject& part) const
    {
        const glm::vec3 s = Camera::main(engine->screen())->worldToScreenPoint(part.transform().position());
        return {s.x, s.y};
    }
    // Pixels of the arrow's yellow near it that go when it is hidden: how
    // big it reads on the screen.
    int footprint(const std::string& name)
    {
        const glm::vec2 middle = (onScreen(*head) + onScreen(*shaft)) * 0.5f;
        const PixelImage shown = capture();
        save(shown, name);
        arrow->setActive(false);
        const PixelImage bare = capture();
        arrow->setActive(true);
        frames(1);
        auto yellow = [](glm::u8vec4 p) { return p.r > p.b + 60 && p.g > p.b + 40; };
        int count = 0;
        for (int y = -100; y <= 100; ++y)
            for (int x = -100; x <= 100; ++x) {
                const int px = static_cast<int>(middle.x) + x;
                const int py = shown.height - 1 - static_cast<int>(middle.y) + y;
                if (px >= 0 && py >= 0 && px < shown.width && py < shown.height && yellow(shown.at(px, py)) &&
                    !yellow(bare.at(px, py)))
                    ++count;
            }
        return count;
    }
    void save(const PixelImage& picture, const std::string& name) const
    {
        if (const char* folder = std::getenv("DOWNTOWN_DISPLAY_PICTURES"))
            writePng(picture, std::filesystem::path(folder) / (name + ".png"));
    }

    GameController* controller = nullptr;
    SceneObject* arrow = nullptr;
    SceneObject* head = nullptr;
    SceneObject* shaft = nullptr;
    SceneObject* meeting = nullptr;
    SceneObject* place = nullptr;
};

TEST_F(DisplayGuideArrow, TheArrowShowsOverThePlayerPointingAtTheMeetingPoint)
{
    ASSERT_TRUE(arrow->activeInHierarchy());
    ASSERT_NE(Camera::main(engine->screen()), nullptr);
    EXPECT_LT(headingError(meeting->transform().position()), 3.0f) << "toward the meeting point";

    const PixelImage shown = capture();
    save(shown, "guide-arrow");
    const glm::vec2 tip = onScreen(*head);
    const glm::ivec2 pixel{static_cast<int>(tip.x), shown.height - 1 - static_cast<int>(tip.y)};
    ASSERT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < shown.width && pixel.y < shown.height)
        << "the head is in the picture";
    const glm::u8vec4 yellow = shown.at(pixel.x, pixel.y);
    EXPECT_GT(yellow.r, yellow.b + 60) << "the arrow's yellow is drawn at its head";
    EXPECT_GT(yellow.g, yellow.b + 40);
    arrow->setActive(false);
    const PixelImage bare = capture();
    EXPECT_NE(bare.at(pixel.x, pixel.y), yellow) << "and it is the arrow that shows there";
}

// Wherever the goal lies, the arrow turns to it and, as the camera sees it,
// its head is on the goal's side; it reads as big to a side as ahead.
TEST_F(DisplayGuideArrow, SeenFromThePlayCameraItsHeadLiesTowardItsTarget)
{
    // The street holds still, so only the arrow changes between pictures.
    engine->clock().setTimeScale(0.0f);
    const Transform& lens = Camera::main(engine->screen())->transform();
    const glm::vec3 from = lens.position();
    const glm::vec3 forward = lens.forward();
    const glm::vec3 right = lens.right();
    auto goalAt = [&](float sideways, float ahead) {
        glm::vec3 goal = from + right * sideways + forward * ahead;
        goal.y = 0.0f;
        place->transform().setPosition(goal);
        frames(2);
        return goal;
    };
    goalAt(0.0f, 30.0f);
    const int ahead = footprint("guide-arrow-ahead");
    EXPECT_GT(ahead, 400) << "a broad arrow, not a line";
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "target to the right" : "target to the left");
        const glm::vec3 goal = goalAt(side * 25.0f, 3.0f);
        EXPECT_LT(headingError(goal), 3.0f);
        const float across = onScreen(*head).x - onScreen(*shaft).x;
        EXPECT_GT(across * side, 8.0f) << "pixels from the shaft toward the goal";
        EXPECT_GT(footprint(side > 0 ? "guide-arrow-right" : "guide-arrow-left"), ahead / 3)
            << "seen from the side it is no thin line";
    }
}

} // namespace
} // namespace dt::test
