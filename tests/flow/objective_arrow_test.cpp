#include "flow/mini_map.h"
#include "flow/objective_arrow.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include "support/game_test.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// The angle is the view's heading minus the goal's, both taken on the ground. Facing east is
// heading 90 and a goal to the north is heading 0, which gives +90, a turn to the left. Height
// drops out: the goal (10, 5, 10) has heading 45 and the tilted view heading 0, which gives -45.
TEST(ObjectiveArrowAngle, TurnsFromTheViewsAheadTowardTheGoal)
{
    struct Case {
        const char* label;
        glm::vec3 goal;
        glm::vec3 viewForward;
        float degrees;
    };
    // From the origin; counter-clockwise on the screen is positive.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {0, 0, 1}, 0},
        {"right of a view north", {10, 0, 0}, {0, 0, 1}, -90},
        {"left of a view north", {-10, 0, 0}, {0, 0, 1}, 90},
        {"behind", {0, 0, -10}, {0, 0, 1}, 180},
        {"north seen facing east is on the left", {0, 0, 10}, {1, 0, 0}, 90},
        {"half right, the view tilted down", {10, 5, 10}, {0, -0.5f, 0.8f}, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        float a = ObjectiveArrow::screenAngle({0, 0, 0}, c.goal, c.viewForward);
        // Behind is the same either way round.
        if (c.degrees == 180)
            EXPECT_NEAR(std::abs(a), 180.0f, 1e-3f);
        else
            EXPECT_NEAR(a, c.degrees, 1e-3f);
    }
    // The goal differs from the start in height alone, so the offset on the ground is zero and has
    // no direction.
    EXPECT_EQ(ObjectiveArrow::screenAngle({1, 0, 1}, {1, 3, 1}, {0, 0, 1}), 0.0f) << "straight above: no way to turn";
}

// A player at the origin with a camera behind him looking north, a map whose
// objective is the one "CompletePoint", and the arrow reading it.
class ObjectiveArrowTest : public GameTest {
protected:
    void SetUp() override
    {
        SceneObject& canvas = world.create("Canvas");
        canvas.add<Canvas>();
        SceneObject& mapObject = world.create("MiniMap", &canvas);
        mapObject.add<UiRect>().size = {200, 200};
        map = &mapObject.add<MiniMap>();
        player = &world.create("Player");
        map->player = *player;
        map->marks = {{.mark = MapMark::Target, .tag = "CompletePoint", .leads = true}};
        SceneObject& view = world.create("Camera");
        view.transform().setPosition({0, 3, -6});
        camera = &view.add<Camera>();
        camera->isMain = true;

        SceneObject& holder = world.create("ObjectiveArrow", &canvas);
        holder.add<UiRect>();
        arrow = &holder.add<ObjectiveArrow>();
        arrow->map = *map;
        SceneObject& pointer = world.create("Pointer", &holder);
        pointer.add<UiRect>();
        arrow->pointer = pointer;
        SceneObject& picture = world.create("Arrow", &pointer);
        picture.add<UiRect>();
        image = &picture.add<Image>();
        arrow->arrow = *image;
        SceneObject& label = world.create("Distance", &pointer);
        label.add<UiRect>();
        distance = &label.add<Text>();
        arrow->distance = *distance;

        goal = &world.create("Goal");
        goal->setTag("CompletePoint");
        frame();
    }
    bool shown() const { return arrow->pointer->activeSelf(); }

    MiniMap* map = nullptr;
    SceneObject* player = nullptr;
    Camera* camera = nullptr;
    ObjectiveArrow* arrow = nullptr;
    Image* image = nullptr;
    Text* distance = nullptr;
    SceneObject* goal = nullptr;
};

TEST_F(ObjectiveArrowTest, PointsWhereTheObjectiveLiesFromTheViewWithItsDistance)
{
    struct Case {
        const char* label;
        glm::vec3 goal;
        float cameraYaw;
        bool shown;
        float degrees;
        const char* distance;
    };
    // The pointer hides when the goal is both near and close to the middle of the view. At 20
    // ahead it hides, at 120 ahead it shows, and at 30 to the side it shows. The last goal is
    // about 9.5 degrees off straight ahead from the player and still counts as in view.
    const Case cases[] = {
        {"near and straight ahead is in plain view", {0, 0, 20}, 0, false, 0, ""},
        {"far ahead", {0, 0, 120}, 0, true, 0, "120 m"},
        {"near but to the right", {30, 0, 0}, 0, true, -90, "30 m"},
        {"near, behind", {0, 0, -10}, 0, true, 180, "10 m"},
        {"the camera turned right puts a goal north on the left", {0, 0, 25}, 90, true, 90, "25 m"},
        {"just inside the view's middle", {5, 0, 30}, 0, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        goal->transform().setPosition(c.goal);
        // The pitch of 15 is the same in every case, so the expected angles also hold the arrow to
        // ignoring the camera's tilt.
        camera->object().transform().setEulerAngles({15, c.cameraYaw, 0});
        frame();
        // Fatal, because the checks below mean nothing if the map follows another object.
        ASSERT_EQ(map->objective(), goal);
        EXPECT_EQ(shown(), c.shown);
        // While the pointer is hidden, its angle and text are not part of the rule and are left
        // unchecked.
        if (!c.shown)
            continue;
        if (c.degrees == 180)
            EXPECT_NEAR(std::abs(image->angle), 180.0f, 1e-2f);
        else
            EXPECT_NEAR(image->angle, c.degrees, 1e-2f);
        EXPECT_EQ(distance->text, c.distance);
    }
}

TEST_F(ObjectiveArrowTest, NoObjectiveHidesItAndANewOneBringsItBack)
{
    goal->transform().setPosition({60, 0, 0});
    frame();
    ASSERT_TRUE(shown());
    // An inactive goal no longer counts as an objective, although it still exists and keeps its
    // tag.
    goal->setActive(false);
    frame();
    EXPECT_EQ(map->objective(), nullptr);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(arrow->object().activeSelf()) << "the arrow keeps watching";

    // The new goal is found by its tag alone, with no call to the map. It lies 80 to the left,
    // hence +90 and 80 m.
    SceneObject& next = world.create("Next");
    next.setTag("CompletePoint");
    next.transform().setPosition({-80, 0, 0});
    frame();
    EXPECT_TRUE(shown());
    EXPECT_NEAR(image->angle, 90.0f, 1e-2f);
    EXPECT_EQ(distance->text, "80 m");
}

TEST_F(ObjectiveArrowTest, ItKeepsOutOfTheWayOfAnotherPointerWhileThatShows)
{
    SceneObject& guide = world.create("Guide");
    // The goal 60 to the right would show the pointer by itself, so the active guide is what hides
    // it. Deactivating the guide is enough; its entry stays in the list.
    arrow->givesWayTo.emplace_back(guide);
    goal->transform().setPosition({60, 0, 0});
    frame();
    EXPECT_FALSE(shown());
    guide.setActive(false);
    frame();
    EXPECT_TRUE(shown());
}

TEST_F(ObjectiveArrowTest, WithoutAMapOrPlayerItStaysHidden)
{
    goal->transform().setPosition({60, 0, 0});
    map->player = {};
    frame();
    EXPECT_FALSE(shown());
    // The player is put back before the map is taken away, so each is shown to hide the pointer by
    // itself.
    map->player = *player;
    frame();
    EXPECT_TRUE(shown());
    arrow->map = {};
    frame();
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace dt::test
