// Getting into, driving and leaving a car, step by step.
#include "vehicle_fixture.h"
#include "vehicles/seat_motion.h"

namespace dt::test {

namespace {

using CarSequenceTest = VehicleTest;

// What each step of the sequence gives the player: his feet or the car's
// wheel, never both; the car's HUD once seated until he is out; the car's
// sounds from the approach until he opens the door to leave.
struct Stage {
    const char* label;
    PlayerCarStatus step;
    bool onFoot;
    bool atTheWheel;
    bool carHud;
    bool carSounds;
};

const Stage stages[] = {
    {"Approach", PlayerCarStatus::Idle, false, true, false, true},
    {"OpenDoor", PlayerCarStatus::OpenDoor, false, true, false, true},
    {"ClimbIn", PlayerCarStatus::inCar, false, true, false, true},
    {"RollDoor", PlayerCarStatus::RollDoor, false, true, false, true},
    {"Seated", PlayerCarStatus::Sit, false, true, true, true},
    {"GettingOut", PlayerCarStatus::OutCar, false, true, true, false},
    {"CloseDoor", PlayerCarStatus::CloseDoor, true, false, false, false},
};

class CarStageTest : public VehicleTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(CarStageTest, EachStepGivesThePlayerWhatItAllows)
{
    const Stage& k = GetParam();
    CarComponent& c = car();
    carSequenceTo(c, k.step);
    clipAt(0.0f);
    drive->GetinCar();
    ASSERT_EQ(drive->playerCarStatus, k.step) << "the step is held at the start of its clip";
    EXPECT_EQ(walker->enabled(), k.onFoot);
    EXPECT_EQ(reader->enabled(), k.onFoot);
    EXPECT_EQ(capsule->enabled(), k.onFoot);
    EXPECT_EQ(c._carController->enabled(), k.atTheWheel);
    EXPECT_EQ(c._carController->playerControl, k.atTheWheel);
    EXPECT_EQ(c._rigidbody->isKinematic(), !k.atTheWheel);
    EXPECT_EQ(c._grounChecker->enabled(), k.atTheWheel);
    EXPECT_EQ(c.object().compareTag("Player"), k.atTheWheel);
    EXPECT_EQ(drive->CarCanvas->activeSelf(), k.carHud);
    EXPECT_EQ(drive->PlayerCanvas->activeSelf(), !k.carHud);
    ASSERT_EQ(c.AllCarAudios.size(), 2u);
    ASSERT_TRUE(c.AllCarAudios[0]);
    EXPECT_EQ(c.AllCarAudios[0]->get<AudioSource>()->isPlaying(), k.carSounds);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarStageTest, ::testing::ValuesIn(stages));

// Its handle area covers the whole car, and a standing car offers "Get in"
// from either side.
struct EntrySide {
    const char* label;
    CarRole role;
    bool levelCar;
    // The player stands at the origin; a car facing +z at +x has him on its
    // left, the driver's side.
    float carX;
    bool offered;
};

const EntrySide entrySides[] = {
    {"TrafficAtTheDriversDoor", CarRole::Traffic, false, 2.5f, true},
    {"TrafficOnThePassengersSide", CarRole::Traffic, false, -2.5f, true},
    {"TheLevelsOwnCarFromEitherSide", CarRole::Traffic, true, -2.5f, true},
    {"AParkedCarFromEitherSide", CarRole::Parked, false, -2.5f, true},
};

class CarEntrySideTest : public VehicleTest, public ::testing::WithParamInterface<EntrySide> {};

TEST_P(CarEntrySideTest, TheGetInPromptShowsWhereverHeStandsByAStandingCar)
{
    const EntrySide& k = GetParam();
    CarComponent& c = car(k.role, {k.carX, 0, 0});
    c.LevelCar = k.levelCar;
    touch(handleOf(c.handleTrigger));
    EXPECT_EQ(drive->getInVehicle->activeSelf(), k.offered);
    EXPECT_EQ(drive->carComponents.get() == &c, k.offered);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarEntrySideTest, ::testing::ValuesIn(entrySides),
                         [](const auto& info) { return std::string(info.param.label); });

// Between two cars in a queue he stands in both handle areas: leaving the
// area of one, or it driving off, keeps "Get in" on for the other.
TEST_F(CarSequenceTest, BetweenTwoCarsTheOneStillBesideHimStaysOnOffer)
{
    CarComponent& ahead = car(CarRole::Parked, {2.5f, 0, 3.0f});
    CarComponent& behind = car(CarRole::Parked, {2.5f, 0, -3.0f});
    touch(handleOf(ahead.handleTrigger));
    touch(handleOf(behind.handleTrigger));
    EXPECT_EQ(drive->carComponents.get(), &ahead) << "the offer stays with the car first met";
    leave(handleOf(behind.handleTrigger));
    EXPECT_TRUE(drive->getInVehicle->activeSelf()) << "leaving the other car's area";
    EXPECT_EQ(drive->carComponents.get(), &ahead);

    leave(handleOf(ahead.handleTrigger));
    EXPECT_FALSE(drive->getInVehicle->activeSelf()) << "out of the offered car's area";
    touch(handleOf(behind.handleTrigger));
    EXPECT_TRUE(drive->getInVehicle->activeSelf()) << "still in the other car's area";
    EXPECT_EQ(drive->carComponents.get(), &behind);
}

TEST_F(CarSequenceTest, OfTwoCarsTheNearerIsOffered)
{
    CarComponent& far = car(CarRole::Parked, {2.5f, 0, 3.5f});
    CarComponent& near = car(CarRole::Parked, {2.5f, 0, -1.0f});
    touch(handleOf(far.handleTrigger));
    touch(handleOf(near.handleTrigger));
    EXPECT_EQ(drive->carComponents.get(), &near);
    touch(handleOf(far.handleTrigger));
    EXPECT_EQ(drive->carComponents.get(), &near);
}

TEST_F(CarSequenceTest, TheApproachCarriesHimToTheDoorWithHisGunsAwayAndOpensIt)
{
    CarComponent& c = car();
    c.object().setLayer(5);
    carSequenceTo(c, PlayerCarStatus::Idle);
    drive->GetinCar();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->collisionDetection(), CollisionDetection::ContinuousSpeculative);
    EXPECT_EQ(c._carController->pedals.get(), carPedals) << "the car canvas's pedals drive it";
    EXPECT_EQ(c.object().layer(), 0);
    EXPECT_EQ(player->parent(), c.sitPoint.get());
    for (const auto& gun : weapons->Guns)
        EXPECT_FALSE(gun->activeSelf());
    EXPECT_FALSE(anim->getBool("Pistol"));
    EXPECT_FALSE(anim->getBool("Combat"));
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Idle) << "not at the door after one frame";
    EXPECT_EQ(carStatus(), 0.0f);

    for (int i = 0; i < 120 && drive->playerCarStatus == PlayerCarStatus::Idle; ++i) {
        frame();
        drive->GetinCar();
    }
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::OpenDoor);
    EXPECT_TRUE(arrived(player->transform(), c.handleTrigger->transform()));
    EXPECT_EQ(carStatus(), 1.0f);
    EXPECT_TRUE(anim->getBool("DriveCar"));
    EXPECT_TRUE(anim->isInState(0, "Drive Car"));
    EXPECT_TRUE(drive->openDoor->isPlaying());
}

TEST_F(CarSequenceTest, ApproachMovesAtThreeUnitsASecond)
{
    // Placed at x 6 so that the way to the handle is far longer than one step of 3 / 60 = 0.05,
    // which arrival would otherwise cut short.
    CarComponent& c = car(CarRole::Parked, {6, 0, 0});
    carSequenceTo(c, PlayerCarStatus::Idle);
    glm::vec3 before = player->transform().position();
    frame();
    drive->GetinCar();
    EXPECT_NEAR(glm::distance(player->transform().position(), before), 3.0f / 60, 1e-4f);
}

// One GetinCar call made in the given step with the clip at normalized time t. next and status
// describe the state after it, doorMoves whether that call turned the door.
struct Threshold {
    const char* label;
    PlayerCarStatus step;
    float t;
    PlayerCarStatus next;
    float status; // "CarStatus" afterwards
    bool doorMoves;
};

const Threshold thresholds[] = {
    {"OpenDoorEarly", PlayerCarStatus::OpenDoor, 0.5f, PlayerCarStatus::OpenDoor, 1, false},
    {"OpenDoorLate", PlayerCarStatus::OpenDoor, 0.7f, PlayerCarStatus::OpenDoor, 1, true},
    {"OpenDoorEnd", PlayerCarStatus::OpenDoor, 1.0f, PlayerCarStatus::inCar, 2, false},
    {"InCarEnd", PlayerCarStatus::inCar, 1.0f, PlayerCarStatus::RollDoor, 3, false},
    {"RollDoorEarly", PlayerCarStatus::RollDoor, 0.4f, PlayerCarStatus::RollDoor, 3, false},
    {"RollDoorLate", PlayerCarStatus::RollDoor, 0.6f, PlayerCarStatus::RollDoor, 3, true},
    {"RollDoorEnd", PlayerCarStatus::RollDoor, 1.0f, PlayerCarStatus::Sit, 4, false},
    {"OutCarEarly", PlayerCarStatus::OutCar, 0.05f, PlayerCarStatus::OutCar, 5, false},
    {"OutCarDoor", PlayerCarStatus::OutCar, 0.2f, PlayerCarStatus::OutCar, 5, true},
    {"OutCarEnd", PlayerCarStatus::OutCar, 1.0f, PlayerCarStatus::CloseDoor, 6, false},
    {"CloseDoorLate", PlayerCarStatus::CloseDoor, 0.3f, PlayerCarStatus::CloseDoor, 6, true},
    {"CloseDoorEnd", PlayerCarStatus::CloseDoor, 0.6f, PlayerCarStatus::Idle, 6, false},
};

class CarThresholdTest : public VehicleTest, public ::testing::WithParamInterface<Threshold> {};

TEST_P(CarThresholdTest, EachStepActsOnlyInItsWindowOfTheClip)
{
    const Threshold& k = GetParam();
    CarComponent& c = car();
    carSequenceTo(c, k.step);
    // A door half open, so that either way it turns shows.
    c.door->transform().setLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
    glm::quat door = c.door->transform().localRotation();
    frame();
    // The clip time is set after the frame so that the frame's own animation update cannot carry
    // it past the edge being tested.
    clipAt(k.t);
    drive->GetinCar();
    EXPECT_EQ(drive->playerCarStatus, k.next);
    EXPECT_EQ(carStatus(), k.status);
    // The dot product of two unit quaternions is the cosine of half the angle between them.
    // 0.999999 stands for about 0.16 degrees, so rounding does not pass for a turning door.
    bool moved = glm::dot(c.door->transform().localRotation(), door) < 0.999999f;
    EXPECT_EQ(moved, k.doorMoves);
    // The return to Idle is left out because no further clip of the sequence starts there.
    if (k.next != k.step && k.next != PlayerCarStatus::Idle) {
        EXPECT_LT(anim->currentState(0).normalizedTime, 0.05f) << "the clip restarts with each step";
    }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarThresholdTest, ::testing::ValuesIn(thresholds));

// Climbing in has two phases within one clip: at 0.1 he travels toward the seat, at 0.5 his place
// is fixed and he turns to face as the seat does.
TEST_F(CarSequenceTest, ClimbingInMovesToTheSeatThenSettlesIntoIt)
{
    CarComponent& c = car();
    carSequenceTo(c, PlayerCarStatus::inCar);
    glm::vec3 before = player->transform().position();
    float gap = glm::distance(before, c.sitPoint->transform().position());
    frame();
    clipAt(0.1f);
    drive->GetinCar();
    EXPECT_FALSE(c.driving) << "the car's own driver stops following the seat";
    // At 10 units a second one frame covers about 0.167. The maximum with zero handles a start
    // closer than that, where he reaches the seat and does not overshoot.
    EXPECT_NEAR(glm::distance(player->transform().position(), c.sitPoint->transform().position()),
                std::max(0.0f, gap - 10.0f / 60), 1e-3f);

    player->transform().setLocalRotation(fromEulerDegrees({0, 30, 0}));
    // Compared exactly below, without a tolerance, so even a tiny shift in the turning phase
    // fails.
    glm::vec3 place = player->transform().localPosition();
    clipAt(0.5f);
    drive->GetinCar();
    EXPECT_EQ(player->transform().localPosition(), place) << "after t 0.3 he only turns";
    // Turning at 500 degrees a second takes about 8.33 degrees off in one frame, so 30 becomes
    // about 21.67.
    EXPECT_NEAR(toEulerDegrees(player->transform().localRotation()).y, 30.0f - 500.0f / 60, 0.5f);
}

// The takeover does not wait for the end of the clip: at 0.5 the canvases and cameras have already
// switched and the car is detached from the carrier, while the step remains Sit.
TEST_F(CarSequenceTest, SeatedTheCarCanvasAndCameraTakeOverAndTheCarComesOffItsParent)
{
    SceneObject& carrier = place("Carrier");
    CarComponent& c = car();
    c.object().setParent(&carrier);
    carSequenceTo(c, PlayerCarStatus::Sit);
    frame();
    clipAt(0.5f);
    drive->GetinCar();
    EXPECT_EQ(c.object().parent(), nullptr);
    EXPECT_FALSE(drive->playerCamera->activeSelf());
    EXPECT_TRUE(drive->vehicleCamera->activeSelf());
    EXPECT_FALSE(drive->PlayerCanvas->activeSelf());
    EXPECT_TRUE(drive->CarCanvas->activeSelf());
    EXPECT_EQ(carCamera->target.get(), &c.object());
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit);
}

// GetOutCar leaves a request behind that survives the call at 0.9 and is acted on by the call at
// 1.0. The same call sets "CarStatus" to 5 and plays the door sound.
TEST_F(CarSequenceTest, AnExitIsHonouredOnlyAtTheEndOfASeatedClip)
{
    CarComponent& c = car();
    carSequenceTo(c, PlayerCarStatus::Sit);
    drive->GetOutCar();
    frame();
    clipAt(0.9f);
    drive->GetinCar();
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit);
    clipAt(1.0f);
    drive->GetinCar();
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::OutCar);
    EXPECT_EQ(carStatus(), 5.0f);
    EXPECT_TRUE(drive->openDoor->isPlaying());
}

// An exit asked for at any earlier step waits for the seat and a whole seated clip.
class EarlyExitTest : public VehicleTest, public ::testing::WithParamInterface<PlayerCarStatus> {};

TEST_P(EarlyExitTest, WaitsForAFullSeatedClip)
{
    CarComponent& c = car();
    carSequenceTo(c, GetParam());
    drive->GetOutCar();
    for (int i = 0; i < 600 && drive->playerCarStatus != PlayerCarStatus::Sit; ++i) {
        // The approach ends by reaching the handle, so forcing the clip there would achieve
        // nothing. The later steps end at 1.0, and setting the clip there on each pass hurries
        // them along to the seat.
        if (drive->playerCarStatus != PlayerCarStatus::Idle)
            clipAt(1.0f);
        frame();
        drive->GetinCar();
    }
    ASSERT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit);
    frame();
    drive->GetinCar(); // the seated clip has just restarted
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit);
    // Only with the clip put at its end does the request made before the loop take effect, without
    // GetOutCar being called again.
    clipAt(1.0f);
    drive->GetinCar();
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::OutCar);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EarlyExitTest,
                         ::testing::Values(PlayerCarStatus::Idle, PlayerCarStatus::OpenDoor, PlayerCarStatus::inCar,
                                           PlayerCarStatus::RollDoor));

// Both levels share one task tracker: level 8 must leave it at 0 for level 9 to bring it to 1.
TEST_F(CarSequenceTest, LevelCarAdvancesTheTaskOnceAtLevelNineOnly)
{
    TaskManager& tasks = tracker();
    for (int level : {8, 9}) {
        store.setInt("CurrentLevel", level);
        // The z offset puts the two cars at 80 and 90, and the player is moved along, so that he
        // is beside the new car and away from the one left at level 8.
        CarComponent& c = car(CarRole::Parked, {2.5f, 0, 10.0f * level});
        player->transform().setPosition({0, 0, 10.0f * level});
        c.LevelCar = true;
        drive->playerCarStatus = PlayerCarStatus::Idle;
        carSequenceTo(c, PlayerCarStatus::Sit);
        // Three seated calls, so that a level car which counted on each of them would show 3
        // instead of 1.
        for (int i = 0; i < 3; ++i) {
            frame();
            clipAt(0.5f);
            drive->GetinCar();
        }
        EXPECT_EQ(c.LevelCar, level != 9) << "level " << level;
        EXPECT_EQ(shownTask(tasks), level == 9 ? 1 : 0) << "level " << level;
        // He leaves the car completely before the next pass, since the sequence has to start again
        // from Idle with another car.
        drive->GetOutCar();
        carSequenceTo(c, PlayerCarStatus::Idle);
    }
}

// Parking happens in two stages. At 0.3 the controls, camera and car are already switched back
// while he is still attached to the seat; at 0.6 he is detached, set upright and placed at the
// handle.
TEST_F(CarSequenceTest, OutOfTheCarHeStandsLevelBesideItAndTheCarIsParked)
{
    CarComponent& c = car();
    c.PedestrainCollision->setActive(true);
    // A tag of its own, to show that parking writes "TrafficCar" and does not restore what the car
    // had before.
    c.object().setTag("Car1");
    carSequenceTo(c, PlayerCarStatus::CloseDoor);
    frame();
    clipAt(0.3f);
    drive->GetinCar();
    // The on-foot side is back while he is still a child of the seat.
    EXPECT_TRUE(drive->playerCamera->activeSelf());
    EXPECT_FALSE(drive->CarCanvas->activeSelf());
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(anim->getBool("DriveCar"));
    EXPECT_EQ(player->parent(), c.sitPoint.get());
    EXPECT_TRUE(c.object().compareTag("TrafficCar"));
    EXPECT_FALSE(c._carController->enabled());
    EXPECT_FALSE(c._carController->playerControl);
    EXPECT_TRUE(c._rigidbody->isKinematic());
    EXPECT_FALSE(c.PedestrainCollision->activeSelf());
    EXPECT_FALSE(c._grounChecker->enabled());

    // He is tilted by 10 degrees of pitch and 5 of roll. The last call must level both and leave
    // the heading of 50 as it is.
    player->transform().setRotation(fromEulerDegrees({10, 50, 5}));
    clipAt(0.6f);
    drive->GetinCar();
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Idle);
    EXPECT_EQ(player->parent(), nullptr);
    glm::vec3 e = toEulerDegrees(player->transform().rotation());
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    EXPECT_NEAR(e.z, 0.0f, 0.01f);
    EXPECT_NEAR(e.y, 50.0f, 0.5f);
    EXPECT_NEAR(glm::distance(player->transform().position(), c.handleTrigger->transform().position()), 0.0f, 0.05f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.05f);
}

TEST_F(CarSequenceTest, ABlockedDoorSideLetsHimOutOnTheOtherSide)
{
    CarComponent& c = car();
    // A wall where the handle point is.
    place("Wall", {0.85f, 0, 0}).add<Collider>(boxShape({0.6f, 3, 6}, {0, 1.5f, 0}));
    carSequenceTo(c, PlayerCarStatus::CloseDoor);
    frame();
    clipAt(0.6f);
    drive->GetinCar();
    // The ordinary exit would put him at the handle point, near x 0.85 and inside the wall. An x
    // above 3.5 shows that he was placed across the car instead, and y near 0 that he stands on
    // the ground.
    glm::vec3 at = player->transform().position();
    EXPECT_GT(at.x, 3.5f) << "on the car's other side, clear of the wall";
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
}

// A parked car has no traffic parts to remove, so going through the approach must leave its
// component count unchanged and its physics wheels in use.
TEST_F(CarSequenceTest, APlainCarIsDrivenWithoutStripping)
{
    CarComponent& c = car(CarRole::Parked);
    std::size_t components = c.object().components().size();
    carSequenceTo(c, PlayerCarStatus::OpenDoor);
    EXPECT_EQ(c.object().components().size(), components);
    EXPECT_TRUE(c.PhysicsWheels->activeSelf());
}

// No handle was touched beforehand, so the button's request has no car to act on. One frame must
// drop it; left pending, it would keep the car sequence active with nothing to enter.
TEST_F(CarSequenceTest, NoCarToGetIntoEndsTheRequestAndLeavesHimOnFoot)
{
    drive->GetInCarBtn();
    frame();
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_TRUE(walker->enabled());
    EXPECT_FALSE(body->isKinematic());
}

} // namespace

} // namespace dt::test
