#include "mission_world_fixture.h"

#include "content/animator_kit.h"
#include "flow/arrival_call.h"
#include "flow/level_objects_control.h"
#include "flow/range_detector.h"
#include "flow/squad_recall.h"
#include "platform/animation/animator.h"
#include "platform/template.h"

#include <cmath>

namespace dt::test {
namespace {

// 40 units from the origin lies outside both the holder's sphere of 1 and the detector's sphere of
// 10, so an object moved here has left either of them.
constexpr glm::vec3 away{0, 0, 40};

// The holder stays at the origin and the objects are brought to it, so a test decides exactly when
// each one is met.
class LevelObjectsTest : public MissionWorldTest {
protected:
    void SetUp() override
    {
        scene = buildGameplay();
        // The clip has to outlast the settling in the cash test, which expects it to be playing
        // still.
        cashSound = &world.create("CashPickUp").add<AudioSource>(clip(0.5f));
        scene.controller->CashPickUp = cashSound;
        // Placed before the control is built and not handed to it: the first test expects the
        // control to find the player itself. The spot is about 3.6 units from the origin, outside
        // the holder's volume.
        player = &place("Player", {2, 0, 3});
        player->setTag("Player");
        // The turn of 30 degrees becomes the starting angle of the police ring, so a ring that
        // ignored the player's heading would fail.
        player->transform().setEulerAngles({0, 30, 0});
        world.build([&] {
            SceneObject& holder = place("LevelObjectsControl", {0, 0, 0});
            BodySettings settings;
            // A kinematic body is not moved by gravity or pushes, so the holder keeps its place;
            // the level objects brought to it have no body of their own.
            settings.kinematic = true;
            holder.add<RigidBody>(settings);
            holder.add<Collider>(sphereShape(1.0f)).setTrigger(true);
            control = &holder.add<LevelObjectsControl>();
            control->CashTemplateAnim = makeTemplate("CashAnim", [](SceneObject&) {});
            control->SpawnObject = makeTemplate("Officer", [](SceneObject& root) { root.setTag("Police"); });
            control->PoliceCar = makeTemplate("PoliceCar", [](SceneObject&) {});
            // The points lie at x = 0, 50 and 100, all at z = 90. Whichever is picked, x is a
            // multiple of 50, and the spawn test can check that without knowing the choice.
            for (int i = 0; i < 3; ++i)
                control->PoliceSpawnPoints.emplace_back(place("PoliceSpawn" + std::to_string(i), {50.0f * i, 0, 90}));
        });
        frame();
    }

    // A static object with a trigger the holder's volume meets when moved in.
    SceneObject& levelObject(const std::string& name, const std::string& tag)
    {
        SceneObject& o = place(name, away);
        o.setTag(tag);
        o.add<Collider>(sphereShape(0.3f)).setTrigger(true);
        return o;
    }
    void bringIn(SceneObject& o) { moveTo(o, {0, 0, 0}); }

    GameplayScene scene;
    AudioSource* cashSound = nullptr;
    SceneObject* player = nullptr;
    LevelObjectsControl* control = nullptr;
};

TEST_F(LevelObjectsTest, TheFirstControlStaysTheInstanceAndFindsThePlayer)
{
    EXPECT_EQ(LevelObjectsControl::Instance.get(), control);
    world.build([&] { place("Second").add<LevelObjectsControl>(); });
    // Gives the second control a frame to start up; only then would it have had the chance to
    // replace the first.
    frame();
    EXPECT_EQ(LevelObjectsControl::Instance.get(), control);
    EXPECT_EQ(control->Player.get(), player);
}

TEST_F(LevelObjectsTest, CashPaysTwentyCoinsPlaysItsSoundOnceAndShowsItsAnimation)
{
    store.setInt("Coin", 5);
    SceneObject& cash = levelObject("Cash", "Cash");
    bringIn(cash);
    settle();
    EXPECT_EQ(store.getInt("Coin"), 25);
    EXPECT_EQ(world.findAny("Cash"), nullptr);
    EXPECT_TRUE(cashSound->isPlaying());
    EXPECT_EQ(world.findAllNamed("CashAnim(Clone)").size(), 1u);
}

TEST_F(LevelObjectsTest, CashMetByTwoSensorsInOneStepPaysOnce)
{
    world.build([&] {
        SceneObject& second = place("SecondSensor", {0, 0, 0});
        BodySettings settings;
        settings.kinematic = true;
        second.add<RigidBody>(settings);
        second.add<Collider>(sphereShape(1.0f)).setTrigger(true);
        second.add<LevelObjectsControl>().CashTemplateAnim = control->CashTemplateAnim;
    });
    frame();
    store.setInt("Coin", 0);
    bringIn(levelObject("Cash", "Cash"));
    settle();
    EXPECT_EQ(store.getInt("Coin"), 20);
    EXPECT_EQ(world.findAllNamed("CashAnim(Clone)").size(), 1u);
}

TEST_F(LevelObjectsTest, PointersBriefcasesAndGatesEachGetTheirOwnStep)
{
    auto gateController =
        anim::shared({{"GateOpen", ParameterType::Bool}}, {anim::baseLayer({anim::state("Shut", 1.0f, true)})});

    SceneObject& pointer = levelObject("Pointer", "CarPointer");
    SceneObject& briefcase = levelObject("Briefcase", "Briefcase");
    SceneObject& gate = levelObject("Gate", "Gate");
    Animator& gateAnim = gate.add<Animator>(gateController);
    SceneObject& lamp = levelObject("Lamp", "Untagged");
    store.setInt("Coin", 5);
    for (SceneObject* o : {&pointer, &briefcase, &gate, &lamp})
        bringIn(*o);

    EXPECT_EQ(world.findAny("Pointer"), nullptr);
    ASSERT_NE(world.findAny("Briefcase"), nullptr) << "a briefcase is hidden, not removed";
    EXPECT_FALSE(briefcase.activeSelf());
    EXPECT_TRUE(gateAnim.getBool("GateOpen"));
    EXPECT_NE(world.findAny("Lamp"), nullptr);
    EXPECT_EQ(store.getInt("Coin"), 5);
}

TEST_F(LevelObjectsTest, APoliceCarNobodyReachesLeavesOnceItsSquadIsGoneSoTheNextCrimeGetsOne)
{
    control->PoliceCar = makeTemplate("PoliceCar", [](SceneObject& root) { root.add<SquadRecall>(); });
    SceneObject& officer = place("Officer", {0, 0, 5});
    officer.setTag("Police");
    control->SpawnPoliceCar();
    advance(10.0f);
    EXPECT_NE(world.find("PoliceCarNav(Clone)"), nullptr) << "its squad is still about";

    world.destroy(officer);
    advance(2.0f);
    EXPECT_NE(world.find("PoliceCarNav(Clone)"), nullptr) << "it leaves a few seconds later";
    advance(2.0f);
    EXPECT_EQ(world.find("PoliceCarNav(Clone)"), nullptr);

    SceneObject& next = place("NextOfficer", {0, 0, 5});
    next.setTag("Police");
    control->SpawnPoliceCar();
    EXPECT_NE(world.find("PoliceCarNav(Clone)"), nullptr);
}

TEST_F(LevelObjectsTest, APoliceCarThePlayerDrivesStaysWhenTheSquadIsGone)
{
    control->PoliceCar = makeTemplate("PoliceCar", [](SceneObject& root) { root.add<SquadRecall>(); });
    control->SpawnPoliceCar();
    SceneObject* car = world.find("PoliceCarNav(Clone)");
    ASSERT_NE(car, nullptr);
    car->setTag("Player");
    advance(6.0f);
    EXPECT_EQ(world.find("PoliceCarNav(Clone)"), car);
}

TEST_F(LevelObjectsTest, OnePoliceCarAtATimeAtOneOfTheSpawnPoints)
{
    // The two calls come without a frame between them, so the second must already take notice of
    // the car made by the first.
    control->SpawnPoliceCar();
    control->SpawnPoliceCar();
    frame();
    std::vector<SceneObject*> cars = world.findAllNamed(LevelObjectsControl::policeCarName);
    ASSERT_EQ(cars.size(), 1u);
    const glm::vec3 at = cars[0]->transform().position();
    EXPECT_EQ(at.z, 90.0f);
    EXPECT_EQ(std::fmod(at.x, 50.0f), 0.0f);

    // The limit is on cars present, not on calls made: once the first is gone, another call has to
    // bring a new one.
    world.destroy(*cars[0]);
    frame();
    EXPECT_TRUE(world.call(*control, "SpawnPoliceCar"));
    EXPECT_EQ(world.findAllNamed(LevelObjectsControl::policeCarName).size(), 1u);
}

TEST_F(LevelObjectsTest, ArrivingOfficersCallTheCarSpawnerOnceEachAndStillGetOneCar)
{
    // Like the squad answering a crime: each officer radios for the car as he appears.
    TemplateRef radioing = makeTemplate("RadioingOfficer", [this](SceneObject& root) {
        root.add<ArrivalCall>().onArrive.push_back(Binding{*control, "SpawnPoliceCar", {}});
    });
    EXPECT_TRUE(world.findAllNamed(LevelObjectsControl::policeCarName).empty());
    SceneObject& first = instantiate(world, *radioing, Pose{});
    frame();
    ASSERT_EQ(world.findAllNamed(LevelObjectsControl::policeCarName).size(), 1u);
    for (int i = 0; i < 4; ++i)
        instantiate(world, *radioing, Pose{});
    frame();
    EXPECT_EQ(world.findAllNamed(LevelObjectsControl::policeCarName).size(), 1u);

    // Only when it first becomes active, not again after being hidden.
    world.destroy(*world.findAllNamed(LevelObjectsControl::policeCarName)[0]);
    frame();
    first.setActive(false);
    first.setActive(true);
    frame();
    EXPECT_TRUE(world.findAllNamed(LevelObjectsControl::policeCarName).empty());

    // A call whose spawner is gone logs one line and is skipped.
    world.build([&] { place("Orphan").add<ArrivalCall>().onArrive.push_back(Binding{nullptr, "SpawnPoliceCar", {}}); });
    frame();
    EXPECT_TRUE(engine.log().contains("SpawnPoliceCar is not set; skipped"));
    EXPECT_TRUE(world.findAllNamed(LevelObjectsControl::policeCarName).empty());
}

TEST_F(LevelObjectsTest, OfficersAreNamedInOrderAcrossCalls)
{
    EXPECT_TRUE(world.call(*control, "SpawnPoliceMan"));
    control->InstataintiatePoliceObj();
    // Between them the two calls make ten officers. Asking for exactly one of each name catches a
    // count that starts again at 1 on the second call, which would give two officers the same
    // name.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(world.findAllNamed("Element_" + std::to_string(i)).size(), 1u) << i;
    EXPECT_TRUE(world.findAllNamed("Element_11").empty());
}

struct RingCase {
    const char* label;
    int count;
    // The spacing is in whole degrees. For seven officers 360 / 7 is cut to 51, so six steps cover
    // 306 degrees and the gap from the last officer back to the first is 54.
    int stepDegrees;
};

class PoliceRingTest : public LevelObjectsTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(PoliceRingTest, OfficersStandOnARingAroundThePlayerFiveUnitsUp)
{
    const RingCase& c = GetParam();
    control->NoOfElements = c.count;
    control->DistFromPlayer = 10.0f;
    control->InstataintiatePoliceObj();

    const Transform& centre = player->transform();
    for (int i = 0; i < c.count; ++i) {
        // Names count from 1 while the angle counts from 0, so Element_1 stands at the player's
        // own heading.
        SceneObject* officer = world.findAny("Element_" + std::to_string(i + 1));
        ASSERT_NE(officer, nullptr) << i;
        const float yaw = glm::radians(30.0f + static_cast<float>(i * c.stepDegrees));
        // Turning the x axis by yaw about the vertical gives (cos, 0, -sin), hence the minus on z.
        // With the player at (2, 0, 3) and a yaw of 30, the first officer is expected at about
        // (10.66, 5, -2).
        const glm::vec3 expected = centre.position() + glm::vec3(10.0f * std::cos(yaw), 5.0f, -10.0f * std::sin(yaw));
        EXPECT_NEAR(glm::distance(officer->transform().position(), expected), 0.0f, 1e-3f) << i;
    }
    // The name after the last one must be absent; for the case with a count of 0 the loop does not
    // run and this is the whole check.
    EXPECT_EQ(world.findAny("Element_" + std::to_string(c.count + 1)), nullptr);
}

const RingCase ringCases[] = {
    {"Five", 5, 72},
    {"Three", 3, 120},
    {"SevenInWholeDegrees", 7, 51},
    {"None", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Counts, PoliceRingTest, ::testing::ValuesIn(ringCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelObjectsTest, MissingTemplatesLogOneLineAndSpawnNothing)
{
    control->SpawnObject = nullptr;
    control->PoliceCar = nullptr;
    control->SpawnPoliceMan();
    control->SpawnPoliceCar();
    frame();
    EXPECT_TRUE(world.findAllNamed("Element_1").empty());
    EXPECT_TRUE(world.findAllNamed(LevelObjectsControl::policeCarName).empty());
    EXPECT_TRUE(
        engine.log().contains("LevelObjectsControl on \"LevelObjectsControl\": SpawnObject is not set; skipped"));
    EXPECT_TRUE(engine.log().contains("LevelObjectsControl on \"LevelObjectsControl\": PoliceCar is not set; skipped"));
}

// --- range of a police unit ---

class RangeDetectorTest : public MissionWorldTest {
protected:
    void SetUp() override
    {
        unit = &place("PoliceUnit", {0, 0, 0});
        // The detector sits on a child of the unit, yet the test expects the whole unit to go, not
        // just the range.
        SceneObject& range = place("Range", {0, 0, 0}, unit);
        BodySettings settings;
        settings.kinematic = true;
        range.add<RigidBody>(settings);
        range.add<Collider>(sphereShape(10.0f)).setTrigger(true);
        range.add<RangeDetector>();
        // Starts 2 units from the centre, well inside the sphere of 10, because leaving can only
        // follow having been inside.
        player = &mover("Player", {2, 0, 0}, "Player");
        frame();
        settle();
    }
    bool unitExists() const { return world.findAny("PoliceUnit") != nullptr; }

    SceneObject* unit = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(RangeDetectorTest, TheUnitGoesThreeSecondsAfterThePlayerLeavesEvenIfHeComesBack)
{
    moveTo(*player, away);
    // Stops just short of the three seconds. The player then returns, and 0.2 more carries the
    // wait to 3.1: the unit must go although he is inside again.
    advance(2.9f);
    EXPECT_TRUE(unitExists());
    moveTo(*player, {2, 0, 0});
    advance(0.2f);
    EXPECT_FALSE(unitExists());
}

TEST_F(RangeDetectorTest, OthersLeavingDoNotCount)
{
    // Starts inside like the player but with another tag. He leaves while the player stays, and
    // four seconds is well past the wait that would have removed the unit.
    SceneObject& passerBy = mover("PasserBy", {1, 0, 0}, "Enemy");
    settle();
    moveTo(passerBy, away);
    advance(4.0f);
    EXPECT_TRUE(unitExists());
}

} // namespace
} // namespace dt::test
