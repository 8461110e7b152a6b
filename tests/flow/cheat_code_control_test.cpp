#include "mission_world_fixture.h"

#include "content/animator_kit.h"
#include "flow/cheat_code_control.h"
#include "flow/check_collision_area.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/template.h"
#include "platform/ui/button.h"

namespace dt::test {
namespace {

constexpr glm::vec3 spawnSpot{0, 2, 20};

class CheatCodeTest : public MissionWorldTest {
protected:
    void SetUp() override
    {
        auto controller = anim::shared({{"UsePhone", ParameterType::Bool}, {"PickCall", ParameterType::Bool}},
                                       {anim::baseLayer({anim::state("Idle", 1.0f, true)})});
        store.setInt("SelectedPlayer", 1);
        world.build([&] {
            SceneObject& root = place("CheatCodeControl");
            phone = &root.add<CheatCodeControl>();
            anim = &place("Player").add<Animator>(controller);
            phone->m_Animator = *anim;
            phone->TextBox = place("TextBox").add<Text>();
            panel = &hidden("CheatCodePanel");
            phone->CheatCodePanel = panel;
            for (int digit = 0; digit <= 9; ++digit)
                phone->NumPadDigits.emplace_back(place(std::to_string(digit), {}, panel).add<Button>());
            for (int i = 0; i < 3; ++i) {
                phoneButtons.push_back(&place("PhoneBtn" + std::to_string(i)));
                phone->PhoneBtns.emplace_back(*phoneButtons.back());
            }
            phone->SpawnPoint = place("SpawnPoint", spawnSpot);
            phone->SpawnRadius = 0.0f;
            phone->spawnCollisionCheckRadius = 1.0f;
            phone->CellPhone = hidden("CellPhone");
            notice = &hidden("Notifiation");
            phone->Notifiation = notice;
            wrongNumber = &hidden("WrongNumberNotice");
            phone->WrongNumberNotice = wrongNumber;
            int n = 0;
            for (const auto& code : CheatCodeControl::vehicleCodes())
                phone->*code.vehicle = standIn("Vehicle" + std::to_string(++n));
        });
        frame();
    }

    // A vehicle stand-in: a solid box on a dynamic-free kinematic body.
    static TemplateRef standIn(const std::string& name, int layer = 0)
    {
        return makeTemplate(name, [layer](SceneObject& root) {
            root.setLayer(layer);
            BodySettings settings;
            settings.kinematic = true;
            root.add<RigidBody>(settings);
            root.add<Collider>(boxShape({1.5f, 1.0f, 3.0f}));
        });
    }

    void type(const std::string& digits)
    {
        for (char d : digits)
            ASSERT_TRUE(world.call(*phone, "OnClickNumber", d - '0'));
    }
    // Types the code, presses call and waits for the summon.
    void callCode(const std::string& digits)
    {
        // Opening the pad, typing and calling must come in this order. The extra 0.05 s takes the
        // clock safely past the delay, and settling lets physics take in the new vehicle before
        // the next check.
        phone->OnClickPhoneActive();
        type(digits);
        ASSERT_TRUE(world.call(*phone, "OnCallClick"));
        advance(CheatCodeControl::callDelay + 0.05f);
        settle();
    }
    const std::string& typed() const { return phone->TextBox->text; }

    CheatCodeControl* phone = nullptr;
    Animator* anim = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* notice = nullptr;
    SceneObject* wrongNumber = nullptr;
    std::vector<SceneObject*> phoneButtons;
};

TEST_F(CheatCodeTest, OnlyTheSelectedCharactersPhoneButtonShows)
{
    EXPECT_FALSE(phoneButtons[0]->activeSelf());
    EXPECT_TRUE(phoneButtons[1]->activeSelf());
    EXPECT_FALSE(phoneButtons[2]->activeSelf());
}

TEST_F(CheatCodeTest, ThePadTypesClearsAndClosesWithThePhonePose)
{
    EXPECT_TRUE(world.call(*phone, "OnClickPhoneActive"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(anim->getBool("UsePhone"));
    type("3917");
    EXPECT_EQ(typed(), "3917");
    // Clearing only empties the text and the pad stays open for more digits; the home button also
    // closes it and ends the phone pose.
    EXPECT_TRUE(world.call(*phone, "OnClickClear"));
    EXPECT_EQ(typed(), "");
    type("42");
    EXPECT_TRUE(world.call(*phone, "HomeBtn"));
    EXPECT_EQ(typed(), "");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(anim->getBool("UsePhone"));
}

TEST_F(CheatCodeTest, EveryCodeSummonsItsOwnVehicleAtTheSpawnPointASecondAfterTheCall)
{
    phone->OnClickPhoneActive();
    type("3917");
    phone->OnCallClick();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(anim->getBool("UsePhone"));
    advance(0.9f);
    EXPECT_EQ(countNamed("Car1(CheatCode)(Clone)"), 0);
    advance(0.15f);
    ASSERT_EQ(countNamed("Car1(CheatCode)(Clone)"), 1);
    EXPECT_EQ(world.findAny("Car1(CheatCode)(Clone)")->transform().position(), spawnSpot);
    EXPECT_EQ(typed(), "");

    // Each lands on the spot: the one before is moved out of the way first.
    for (const auto& code : CheatCodeControl::vehicleCodes()) {
        if (SceneObject* first = world.findAny("Car1(CheatCode)(Clone)"); first && code.code != std::string("3917"))
            first->transform().setPosition({30, 2, 20});
        callCode(code.code);
        ASSERT_EQ(countNamed(code.copyName), 1) << code.code;
        world.findAny(code.copyName)
            ->transform()
            .setPosition({-30.0f - 5.0f * static_cast<float>(&code - &CheatCodeControl::vehicleCodes()[0]), 2, 20});
        settle();
    }
    int summoned = 0;
    for (const auto& code : CheatCodeControl::vehicleCodes())
        summoned += countNamed(code.copyName);
    EXPECT_EQ(summoned, 10);
}

TEST_F(CheatCodeTest, CallingTheSameCodeAgainReplacesTheFirstCopy)
{
    callCode("6048");
    SceneObject* first = world.findAny("Car2(CheatCode)(Clone)");
    ASSERT_NE(first, nullptr);
    first->transform().setPosition({40, 2, 40});
    // The Ref turns empty when the copy is destroyed, which tells a replaced vehicle from one that
    // was merely moved back to the spot.
    Ref<SceneObject> firstRef(first);

    callCode("6048");
    EXPECT_FALSE(firstRef);
    ASSERT_EQ(countNamed("Car2(CheatCode)(Clone)"), 1);
    EXPECT_EQ(world.findAny("Car2(CheatCode)(Clone)")->transform().position(), spawnSpot);

    // Standing on the spot itself does not keep the same code from replacing it.
    Ref<SceneObject> second(world.findAny("Car2(CheatCode)(Clone)"));
    callCode("6048");
    EXPECT_FALSE(second);
    EXPECT_EQ(countNamed("Car2(CheatCode)(Clone)"), 1);
}

struct RefusedCase {
    const char* label;
    std::string digits;
    bool saysWrongNumber;
};

class CheatCodeRefusedTest : public CheatCodeTest, public ::testing::WithParamInterface<RefusedCase> {};

// The display is cleared at the call key either way, so the next number
// starts afresh.
TEST_P(CheatCodeRefusedTest, WrongCodesSummonNothingAndSaySo)
{
    const RefusedCase& c = GetParam();
    callCode(c.digits);
    for (const auto& code : CheatCodeControl::vehicleCodes())
        EXPECT_EQ(countNamed(code.copyName), 0) << code.code;
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(wrongNumber->activeSelf(), c.saysWrongNumber);
    EXPECT_FALSE(notice->activeSelf());
    advance(CheatCodeControl::notificationSeconds);
    EXPECT_FALSE(wrongNumber->activeSelf());
}

const RefusedCase refusedCases[] = {
    {"UnknownCode", "1234", true},
    {"FiveDigitsStartingWithACode", "39170", true},
    {"ThreeDigitsOfACode", "391", true},
    {"Nothing", "", false},
};

INSTANTIATE_TEST_SUITE_P(Codes, CheatCodeRefusedTest, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CheatCodeTest, ACodeAfterAWrongNumberOrTypedWhileACallIsPendingIsDialledAsTyped)
{
    callCode("123");
    callCode("8621");
    EXPECT_EQ(countNamed("Motorbike1(CheatCode)(Clone)"), 1);
    advance(CheatCodeControl::notificationSeconds);

    // A second number typed before the first is answered: each gets its own answer.
    world.findAny("Motorbike1(CheatCode)(Clone)")->transform().setPosition({40, 2, 40});
    phone->OnClickPhoneActive();
    type("3917");
    phone->OnCallClick();
    EXPECT_EQ(typed(), "");
    advance(0.5f);
    phone->OnClickPhoneActive();
    type("55");
    phone->OnCallClick();
    advance(0.6f);
    EXPECT_EQ(countNamed("Car1(CheatCode)(Clone)"), 1);
    EXPECT_FALSE(wrongNumber->activeSelf());
    advance(0.5f);
    EXPECT_TRUE(wrongNumber->activeSelf());
}

TEST_F(CheatCodeTest, AnOccupiedSpawnAreaShowsTheNoticeForThreeAndAHalfSecondsAndChangesNothing)
{
    callCode("8621");
    SceneObject* bike = world.findAny("Motorbike1(CheatCode)(Clone)");
    ASSERT_NE(bike, nullptr);
    bike->transform().setPosition({40, 2, 40});
    // The flag is raised by hand, as no sensor exists in this scene. It refuses the call even
    // though the bike itself was moved away.
    CheckCollisionArea::CollisionDetected = true;

    callCode("8621");
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(typed(), "");
    ASSERT_EQ(countNamed("Motorbike1(CheatCode)(Clone)"), 1);
    EXPECT_EQ(world.findAny("Motorbike1(CheatCode)(Clone)")->transform().position(), glm::vec3(40, 2, 40));
    // Part of the 3.5 s has already passed inside callCode, so the first look comes at 3.3 s to
    // stay below the limit; 0.3 s more goes beyond it.
    advance(3.3f);
    EXPECT_TRUE(notice->activeSelf());
    advance(0.3f);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(CheatCodeTest, TheSensorKeepsOtherVehiclesOutButLetsACodeReplaceItsOwnCopy)
{
    SceneObject& area = place("SpawnArea", spawnSpot);
    BodySettings settings;
    settings.kinematic = true;
    area.add<RigidBody>(settings);
    area.add<Collider>(boxShape({3, 2, 5})).setTrigger(true);
    area.add<CheckCollisionArea>();
    phone->Car1 = standIn("Vehicle1", layer::spawnArea);
    phone->Car2 = standIn("Vehicle2", layer::spawnArea);
    settle();

    callCode("3917");
    Ref<SceneObject> first(world.findAny("Car1(CheatCode)(Clone)"));
    ASSERT_TRUE(first);
    settle();
    ASSERT_TRUE(CheckCollisionArea::CollisionDetected.value());

    callCode("6048");
    EXPECT_EQ(countNamed("Car2(CheatCode)(Clone)"), 0);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(first);

    callCode("3917");
    EXPECT_FALSE(first) << "its own copy does not take the spot from a code";
    ASSERT_EQ(countNamed("Car1(CheatCode)(Clone)"), 1);

    // Destroyed where it stood, it never leaves; it must not hold the spot forever.
    world.destroy(*world.findAny("Car1(CheatCode)(Clone)"));
    settle();
    callCode("6048");
    ASSERT_EQ(countNamed("Car2(CheatCode)(Clone)"), 1);

    // Driven off, it clears the flag; what is not on the layer never raises it.
    world.findAny("Car2(CheatCode)(Clone)")->transform().setPosition({40, 2, 40});
    settle();
    EXPECT_FALSE(CheckCollisionArea::CollisionDetected.value());
    SceneObject& crate = place("Crate", spawnSpot);
    crate.add<Collider>(boxShape({1, 1, 1}));
    settle();
    EXPECT_FALSE(CheckCollisionArea::CollisionDetected.value());
}

TEST_F(CheatCodeTest, SomethingInTheWayEndsTheCallWithTheNoticeAndNeverPlacesAVehicleInsideIt)
{
    SceneObject& wall = place("Wall", spawnSpot);
    wall.add<Collider>(boxShape({4, 4, 4}));
    SceneObject& sensor = place("SensorVolume", spawnSpot);
    sensor.add<Collider>(sphereShape(3.0f)).setTrigger(true);
    settle();

    callCode("7352");
    EXPECT_EQ(countNamed("Car3(CheatCode)(Clone)"), 0);
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(notice->activeSelf()) << "the player is told the spot is taken";
    EXPECT_FALSE(wrongNumber->activeSelf());

    world.destroy(wall);
    settle();
    callCode("7352");
    EXPECT_EQ(countNamed("Car3(CheatCode)(Clone)"), 1) << "a trigger volume alone does not block";
}

TEST_F(CheatCodeTest, ACarPassingBesideTheSpotSendsTheVehicleToAFreePlaceNearThePlayer)
{
    SceneObject& car = place("PassingCar", spawnSpot + glm::vec3(2.5f, 0, 0));
    car.setTag("TrafficCar");
    BodySettings settings;
    settings.kinematic = true;
    car.add<RigidBody>(settings);
    SceneObject& body = place("Body", {}, &car);
    body.transform().setLocalPosition({});
    body.add<Collider>(boxShape({2, 1.5f, 4.5f}));
    settle();

    // The spot alone, with no player to look around: nothing is placed in the car.
    callCode("8621");
    EXPECT_EQ(countNamed("Motorbike1(CheatCode)(Clone)"), 0);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(typed(), "");

    SceneObject& player = place("Walker", spawnSpot - glm::vec3(4.5f, 0, 2));
    SceneObject& spot = *phone->SpawnPoint;
    spot.setParent(&player);
    spot.transform().setLocalPosition({4.5f, 0, 2});
    settle();
    callCode("8621");
    SceneObject* bike = world.findAny("Motorbike1(CheatCode)(Clone)");
    ASSERT_NE(bike, nullptr);
    EXPECT_GT(glm::distance(bike->transform().position(), car.transform().position()), 4.0f);
    EXPECT_LT(glm::distance(bike->transform().position(), player.transform().position()), 7.0f);

    car.transform().setPosition({60, 2, 60});
    settle();
    callCode("8621");
    bike = world.findAny("Motorbike1(CheatCode)(Clone)");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->transform().position(), spawnSpot) << "a clear spawn point is used as it is";
}

TEST_F(CheatCodeTest, TheGroundUnderTheSpotDoesNotBlock)
{
    // The box is 4 high and centred 2.5 below the spot, so a check radius of 1 reaches into it.
    // Its tag is what sets it apart from the untagged kerb, which does block.
    SceneObject& ground = place("Ground", spawnSpot - glm::vec3(0, 2.5f, 0));
    ground.setTag("Ground");
    ground.add<Collider>(boxShape({50, 4, 50}));
    SceneObject& kerb = place("Kerb", spawnSpot + glm::vec3(20, 0, 0));
    kerb.add<Collider>(boxShape({2, 2, 2}));
    settle();
    callCode("5093");
    EXPECT_EQ(countNamed("Car5(CheatCode)(Clone)"), 1);

    kerb.transform().setPosition(spawnSpot);
    settle();
    // The old copy is moved clear of the spot, so the kerb alone can refuse the call. The copy
    // must survive: the way is checked before anything is replaced.
    Ref<SceneObject> before(world.findAny("Car5(CheatCode)(Clone)"));
    before->transform().setPosition({40, 2, 40});
    settle();
    callCode("5093");
    EXPECT_TRUE(before) << "anything else in the way still blocks";
}

TEST_F(CheatCodeTest, TheTestPointIsDrawnAroundTheSpawnPoint)
{
    // A wall beside the spot: with no radius the point never reaches it.
    SceneObject& wall = place("Wall", spawnSpot + glm::vec3(6, 0, 0));
    wall.add<Collider>(boxShape({2, 4, 20}));
    settle();
    // A small check around a point that cannot stray from the spot stays well short of the wall 6
    // units away.
    phone->spawnCollisionCheckRadius = 0.5f;
    callCode("2785");
    EXPECT_EQ(countNamed("Car4(CheatCode)(Clone)"), 1);

    // With a wide radius some draws land in it and the call fails; a later one may not.
    phone->SpawnRadius = 8.0f;
    int refused = 0;
    for (int i = 0; i < 12; ++i) {
        Ref<SceneObject> before(world.findAny("Car4(CheatCode)(Clone)"));
        callCode("2785");
        // A copy that outlives the call means it was refused, since a successful call destroys the
        // old one.
        refused += before ? 1 : 0;
    }
    // The points are random, so only the extremes are ruled out: over twelve draws some must hit
    // the wall and some must miss it. Either way exactly one copy remains.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 12);
    EXPECT_EQ(countNamed("Car4(CheatCode)(Clone)"), 1);
}

TEST_F(CheatCodeTest, PhoneAnimationEventsShowThePhoneAndSetThePose)
{
    const std::pair<const char*, bool> phoneEvents[] = {{"ActivateCellPhone", true},
                                                        {"DeactivateCellPhone", false},
                                                        {"EnablePlayerPhone", true},
                                                        {"DisablePlayerPhone", false}};
    for (auto [event, shown] : phoneEvents) {
        EXPECT_TRUE(world.call(*phone, event));
        EXPECT_EQ(phone->CellPhone->activeSelf(), shown) << event;
    }
    EXPECT_TRUE(world.call(*phone, "PickUpCall"));
    EXPECT_TRUE(anim->getBool("PickCall"));
    EXPECT_TRUE(world.call(*phone, "HangUpCall"));
    EXPECT_FALSE(anim->getBool("PickCall"));
    EXPECT_TRUE(world.call(*phone, "UsePhoneForCars"));
    EXPECT_TRUE(anim->getBool("UsePhone"));
}

TEST_F(CheatCodeTest, MissingKeysAndTemplatesAreLoggedAndSkipped)
{
    // The pad has keys 0 to 9 only. The call still returns true because the method exists; the
    // index without a button is logged and types nothing.
    EXPECT_TRUE(world.call(*phone, "OnClickNumber", 12));
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(engine.log().contains("NumPadDigits[12] is not set; skipped"));

    // A valid code whose template is unset runs through the whole call, then logs the name of the
    // copy it could not make.
    phone->Bike5 = nullptr;
    callCode("3861");
    EXPECT_EQ(countNamed("Motorbike5(CheatCode)(Clone)"), 0);
    EXPECT_TRUE(engine.log().contains("Motorbike5(CheatCode)(Clone) is not set; skipped"));
}

} // namespace
} // namespace dt::test
