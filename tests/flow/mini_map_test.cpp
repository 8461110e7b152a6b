#include "flow/destroy_objectss.h"
#include "flow/mini_map.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace dt::test {
namespace {

// A 200-unit map showing 100 metres across (2 units a metre), following a
// player at (50, 0, 50) who faces east.
class MiniMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneObject& canvas = world.create("MiniMapCanvas");
        canvas.add<Canvas>();
        SceneObject& mapObject = world.create("MiniMap", &canvas);
        mapObject.add<UiRect>().size = {200, 200};
        mapObject.add<Image>();
        map = &mapObject.add<MiniMap>();
        map->metresAcross = 100.0f;
        player = &world.create("Player");
        player->transform().setPosition({50, 0, 50});
        player->transform().setEulerAngles({0, 90, 0});
        map->player = *player;
        map->marks = {{.mark = MapMark::Target, .tag = "Gangster", .leads = true}};
        // A north-south street through the player and an east-west one far away.
        map->streets = {{{50, -500}, {50, 500}, 10}, {{-500, 400}, {500, 400}, 10}};
        distance = &world.create("Distance", &mapObject).add<Text>();
        map->objectiveDistance = *distance;
        engine.frame(frameSeconds);
    }
    SceneObject& piece(const std::string& name)
    {
        SceneObject* found = map->object().find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : map->object();
    }
    UiRect& rectOf(const std::string& name) { return *piece(name).get<UiRect>(); }
    SceneObject& target(glm::vec3 at, const char* tag = "Gangster")
    {
        SceneObject& o = world.create("Target");
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }

    Engine engine;
    // Has to stay below the engine: members are initialised in the order they are declared, and
    // this one refers into it.
    World& world = engine.world();
    MiniMap* map = nullptr;
    SceneObject* player = nullptr;
    Text* distance = nullptr;
};

TEST_F(MiniMapTest, StreetsAreCutToTheMapAndTheFarOnesHidden)
{
    EXPECT_TRUE(piece("Street0").activeSelf());
    EXPECT_EQ(rectOf("Street0").offset, glm::vec2(0, 0));
    EXPECT_EQ(rectOf("Street0").size, glm::vec2(20, 200)) << "10 metres wide, clipped to the map's height";
    EXPECT_FALSE(piece("Street1").activeSelf()) << "350 metres north is off the map";

    player->transform().setPosition({50, 0, 360});
    engine.frame(frameSeconds);
    ASSERT_TRUE(piece("Street1").activeSelf());
    EXPECT_EQ(rectOf("Street1").offset, glm::vec2(0, 80));
    EXPECT_EQ(rectOf("Street1").size, glm::vec2(200, 20));
}

TEST_F(MiniMapTest, ThePlayersNosePointsTheWayTheyFace)
{
    struct Case {
        float yaw;
        glm::vec2 nose;
    };
    const Case cases[] = {{0, {0, 14}}, {90, {14, 0}}, {180, {0, -14}}, {270, {-14, 0}}};
    for (const Case& c : cases) {
        player->transform().setEulerAngles({0, c.yaw, 0});
        engine.frame(frameSeconds);
        EXPECT_TRUE(piece("PlayerDot").activeSelf());
        EXPECT_EQ(rectOf("PlayerDot").offset, glm::vec2(0, 0));
        glm::vec2 nose = rectOf("PlayerNose").offset;
        EXPECT_NEAR(nose.x, c.nose.x, 1e-3f) << c.yaw;
        EXPECT_NEAR(nose.y, c.nose.y, 1e-3f) << c.yaw;
        // The heading cone opens from the dot the same way (counter-clockwise from up).
        ASSERT_TRUE(piece("PlayerCone").activeSelf());
        EXPECT_EQ(rectOf("PlayerCone").offset, glm::vec2(0, 0));
        EXPECT_EQ(piece("PlayerCone").get<Image>()->sprite, "Cone");
        EXPECT_NEAR(std::remainder(piece("PlayerCone").get<Image>()->angle + c.yaw, 360.0f), 0.0f, 1e-3f) << c.yaw;
    }
}

TEST_F(MiniMapTest, TheNearestTargetIsTheObjectiveAndOneBeyondTheMapSitsOnItsEdge)
{
    SceneObject& near = target({60, 0, 50});
    SceneObject& far = target({50, 0, 250});
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), &near);
    EXPECT_EQ(rectOf("Objective").offset, glm::vec2(20, 0));
    EXPECT_EQ(distance->text, "Objective 10 m");
    EXPECT_TRUE(distance->object().activeSelf());
    EXPECT_FALSE(piece("Mark0").activeSelf()) << "the far target is off the map, the near one is the objective";

    near.setActive(false);
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), &far);
    EXPECT_NEAR(rectOf("Objective").offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(rectOf("Objective").offset.y, 91.0f, 1e-3f) << "pinned to the top edge, straight north";
    EXPECT_EQ(distance->text, "Objective 200 m");
}

TEST_F(MiniMapTest, TheWaitingCheckpointComesFirstAndNoObjectiveShowsNothing)
{
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), nullptr);
    EXPECT_FALSE(piece("Objective").activeSelf());
    EXPECT_EQ(distance->text, "");
    EXPECT_FALSE(distance->object().activeSelf()) << "no empty legend left showing";

    target({55, 0, 50});
    SceneObject& checkpoint = world.create("Checkpoint");
    checkpoint.transform().setPosition({50, 0, 20});
    checkpoint.add<DestroyObjectss>();
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), &checkpoint);
    EXPECT_EQ(rectOf("Objective").offset, glm::vec2(0, -60));
    ASSERT_TRUE(piece("Mark0").activeSelf()) << "the gangster still shows as a target";
    EXPECT_EQ(rectOf("Mark0").offset, glm::vec2(10, 0));
}

TEST_F(MiniMapTest, TheRouteIsFollowedPointByPointAsCheckpointsArePassed)
{
    // A route of two points, the second waiting hidden until the first is passed.
    SceneObject& first = world.create("Point0");
    first.transform().setPosition({50, 0, 60});
    SceneObject& second = world.create("Point1");
    second.transform().setPosition({70, 0, 50});
    second.setActive(false);
    first.add<DestroyObjectss>().NextPoint = second;
    second.add<DestroyObjectss>();
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), &first);

    second.setActive(true);
    world.destroy(first);
    // Gone at the end of this frame, so the next one shows the route's next point.
    engine.frame(frameSeconds);
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), &second) << "the shown point follows without any component joining";
    EXPECT_EQ(rectOf("Objective").offset, glm::vec2(40, 0));

    second.setActive(false);
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), nullptr) << "a hidden point is no objective";
    world.destroy(second);
    engine.frame(frameSeconds);
    EXPECT_EQ(map->objective(), nullptr);
    EXPECT_FALSE(piece("Objective").activeSelf());
}

TEST_F(MiniMapTest, EachKindShowsInItsColourWhileItsLevelRuns)
{
    SceneObject& level = world.create("Level4");
    level.setActive(false);
    SceneObject& parkedBike = world.create("Level6Bike");
    parkedBike.transform().setPosition({50, 0, 54});
    map->marks = {
        {.mark = MapMark::Target, .tag = "TrafficCar", .during = {level}, .leads = true},
        {.mark = MapMark::Enemy, .tag = "Police"},
        {.mark = MapMark::Vehicle, .objects = {parkedBike}},
        // Listed again further down: the first entry keeps it.
        {.mark = MapMark::Enemy, .tag = "TrafficCar"},
    };
    SceneObject& car = target({56, 0, 50}, "TrafficCar");
    SceneObject& officer = target({50, 0, 42}, "Police");
    target({50, 0, 50.5f}, "Player");
    engine.frame(frameSeconds);

    auto markOf = [&](const SceneObject& o) -> std::optional<MapMark> {
        for (const MiniMap::Marked& m : map->marked())
            if (m.object == &o)
                return m.mark;
        return std::nullopt;
    };
    ASSERT_EQ(map->marked().size(), 3u) << "the player's own ride is his dot alone";
    EXPECT_EQ(map->marked()[0].object, &parkedBike) << "nearest first";
    EXPECT_EQ(markOf(car), MapMark::Enemy) << "outside its level the car is only the later entry's";
    EXPECT_EQ(map->objective(), nullptr) << "nothing of those leads";
    EXPECT_EQ(piece("Mark0").get<Image>()->colour, markColour(MapMark::Vehicle));
    EXPECT_EQ(rectOf("Mark0").offset, glm::vec2(0, 8));
    EXPECT_EQ(piece("Mark1").get<Image>()->colour, markColour(MapMark::Enemy));

    level.setActive(true);
    engine.frame(frameSeconds);
    EXPECT_EQ(markOf(car), MapMark::Target);
    EXPECT_EQ(map->objective(), &car) << "the level's target leads";
    EXPECT_EQ(markOf(officer), MapMark::Enemy);
    EXPECT_NE(markColour(MapMark::Enemy), markColour(MapMark::Target));
    EXPECT_NE(markColour(MapMark::Target), markColour(MapMark::Vehicle));

    parkedBike.setActive(false);
    engine.frame(frameSeconds);
    EXPECT_EQ(markOf(parkedBike), std::nullopt) << "a hidden vehicle is off the map";
}

TEST_F(MiniMapTest, WithMoreThanItHasMarkersTheNearestShow)
{
    map->marks = {{.mark = MapMark::Enemy, .tag = "Enemy"}};
    // Twenty in a row to the south, every 2 m; the map reaches 50 m.
    for (int i = 20; i >= 1; --i)
        target({50, 0, 50.0f - 2.0f * static_cast<float>(i)}, "Enemy");
    target({50, 0, -300}, "Enemy");
    engine.frame(frameSeconds);
    float farthest = 0.0f;
    int shown = 0;
    for (int i = 0; map->object().find(fmt::format("Mark{}", i)); ++i)
        if (piece(fmt::format("Mark{}", i)).activeSelf()) {
            ++shown;
            farthest = std::max(farthest, -rectOf(fmt::format("Mark{}", i)).offset.y);
        }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 20) << "the pool is smaller than the crowd";
    EXPECT_FLOAT_EQ(farthest, 4.0f * static_cast<float>(shown)) << "the nearest ones, 4 units apart";
}

TEST_F(MiniMapTest, OnlyWhatStillCountsIsMarkedOrLeads)
{
    // Bodies are told by a name here; the district tells them by their state.
    map->marks = {{.mark = MapMark::Target, .tag = "Gangster", .leads = true, .counts = [](const SceneObject& o) {
                       return o.name() != "Fallen";
                   }}};
    SceneObject& fallen = target({52, 0, 50});
    fallen.setName("Fallen");
    SceneObject& standing = target({50, 0, 80});
    engine.frame(frameSeconds);
    ASSERT_EQ(map->marked().size(), 1u);
    EXPECT_EQ(map->marked()[0].object, &standing);
    EXPECT_EQ(map->objective(), &standing) << "the nearer body does not lead";
}

} // namespace
} // namespace dt::test
