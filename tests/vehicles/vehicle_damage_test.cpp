// Car and bike health, wrecks, pickups, finish points and the traffic takeover.
#include "content/player_content.h"
#include "player/melee_attcks.h"
#include "player/rocket_target.h"
#include "vehicle_fixture.h"

namespace dt::test {

namespace {

class VehicleDamageTest : public VehicleTest {
protected:
    // Something of that tag touching the vehicle's volumes.
    Collider& thing(const std::string& tag, glm::vec3 at = {0, -30, 0})
    {
        SceneObject& o = place(tag, at);
        o.setTag(tag);
        auto& c = o.add<Collider>(sphereShape(0.2f));
        c.setTrigger(true);
        return c;
    }
    static void enter(Component& vehicle, Collider& other) { Dispatch::triggerEnter(vehicle, other); }
    static void leave(Component& vehicle, Collider& other) { Dispatch::triggerExit(vehicle, other); }
    using VehicleTest::leave;
    int wrecks(const char* name) const { return static_cast<int>(world.findAllNamed(name).size()); }
};

// One way of destroying a car and what it must leave behind: counted is the value of
// DestroyCarsCount and police that of PoliceSpawn.
struct Destruction {
    const char* label;
    bool byBullet; // else by rockets, through the per-frame check
    int mode;
    int level;
    bool traffic;
    int counted;
    bool police;
};

// In mode 2 both paths count a traffic car at level 4, but not a parked one, and the police stay
// away. In mode 1 the police are called on either path, yet a rocket still counts the level 4
// traffic car and a bullet does not. The two paths therefore cannot be folded into one without
// changing a row.
const Destruction destructions[] = {
    {"RocketMissionLevel4Traffic", false, 2, 4, true, 1, false},
    {"RocketOpenWorldLevel4Traffic", false, 1, 4, true, 1, true},
    {"RocketMissionLevel4Parked", false, 2, 4, false, 0, false},
    {"RocketMissionLevel5Traffic", false, 2, 5, true, 0, false},
    {"BulletMissionLevel4Traffic", true, 2, 4, true, 1, false},
    {"BulletOpenWorldLevel4Traffic", true, 1, 4, true, 0, true},
    {"BulletMissionLevel4Parked", true, 2, 4, false, 0, false},
    {"BulletOpenWorldLevel7", true, 1, 7, false, 0, true},
};

class CarDestructionTest : public VehicleDamageTest, public ::testing::WithParamInterface<Destruction> {};

TEST_P(CarDestructionTest, CountsAndCallsThePoliceInItsPathsOrder)
{
    const Destruction& d = GetParam();
    store.setInt("Mode", d.mode);
    store.setInt("CurrentLevel", d.level);
    CarComponent& c = car(d.traffic ? CarRole::Traffic : CarRole::Parked);
    // Two hits destroy the car on either path. Bullets take it from 100 to 50 to 0; rockets take
    // it from 100 to 40 and then past zero, since 40 - 60 = -20.
    c.CarDamage = 50;
    c.RocketDamage = 60;
    if (d.byBullet) {
        // A bullet does its work inside the exit handler, so this branch needs no frame.
        leave(c, thing("Bullet"));
        EXPECT_EQ(c.CarHealth, 50);
        Collider& last = thing("Bullet");
        leave(c, last);
        EXPECT_FALSE(last.object().activeSelf()) << "the bullet is used up";
    } else {
        RocketTarget& target = c;
        target.TakeRocketHit();
        // A rocket hit is followed by a frame because the wreck is decided in the car's per-frame
        // check.
        frame();
        EXPECT_EQ(c.CarHealth, 40);
        target.TakeRocketHit();
        frame();
    }
    EXPECT_FALSE(c.object().activeSelf());
    // The car is switched off with its health already refilled, so it can be used again; the wreck
    // is a separate object.
    EXPECT_EQ(c.CarHealth, 100);
    EXPECT_EQ(wrecks("DestroyedCar(Clone)"), 1);
    EXPECT_EQ(TaskManager::DestroyCarsCount.value(), d.counted);
    EXPECT_EQ(MeleeAttcks::PoliceSpawn.value(), d.police);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CarDestructionTest, ::testing::ValuesIn(destructions));

TEST_F(VehicleDamageTest, ABulletHurtsACarAsItLeavesNotAsItEnters)
{
    CarComponent& c = car();
    Collider& b = thing("Bullet");
    enter(c, b);
    EXPECT_EQ(c.CarHealth, 100);
    leave(c, b);
    EXPECT_EQ(c.CarHealth, 100 - c.CarDamage);
    // The amount is compared with CarDamage itself, so the test holds for whatever default the car
    // has.
    leave(c, thing("EnemyBullet"));
    EXPECT_EQ(c.CarHealth, 100 - c.CarDamage) << "only the player's bullets count";
}

TEST_F(VehicleDamageTest, ARealRocketWrecksACarAndARealBulletDentsIt)
{
    CarComponent& c = car();
    c.RocketDamage = 100;
    const PlayerTemplates shots = makePlayerTemplates();
    SceneObject& rocket = instantiate(world, *shots.rocket, Pose{{2.5f, 1.0f, -6}, {1, 0, 0, 0}});
    rocket.get<RigidBody>()->setVelocity({0, 0, 30});
    advance(1.0f);
    EXPECT_FALSE(c.object().activeSelf());
    EXPECT_EQ(wrecks("DestroyedCar(Clone)"), 1);
}

TEST_F(VehicleDamageTest, PickupsOnlyWhileTheCarIsDriven)
{
    // The pickup handler's sound is read through GameController::Instance below, so a controller
    // has to exist first.
    controller();
    CarComponent& c = car();
    enter(c, thing("Coin"));
    enter(c, thing("Cash"));
    EXPECT_EQ(store.getInt("Coin"), 0) << "a parked car collects nothing";
    // An enabled car controller is what makes the car count as driven; no player has to sit in it.
    c._carController->setEnabled(true);
    Collider& coin = thing("Coin");
    enter(c, coin);
    EXPECT_EQ(store.getInt("Coin"), 10);
    EXPECT_FALSE(coin.object().activeSelf());
    EXPECT_EQ(wrecks("CoinGetParticle(Clone)"), 1);
    enter(c, thing("Cash"));
    // A coin is worth 10 and cash 20, both kept under "Coin": 10 + 20 = 30.
    EXPECT_EQ(store.getInt("Coin"), 30);
    EXPECT_TRUE(GameController::Instance->CashPickUp->isPlaying());
}

TEST_F(VehicleDamageTest, APickupMetByTwoOfTheCarsVolumesCountsOnce)
{
    controller();
    CarComponent& c = car();
    c._carController->setEnabled(true);
    Collider& coin = thing("Coin");
    enter(c, coin);
    // The first contact switches the coin off. It is switched on again so that the second contact
    // is refused because the coin was already collected, not because it is inactive.
    coin.object().setActive(true);
    enter(c, coin);
    EXPECT_EQ(store.getInt("Coin"), 10);
}

enum class AtTheWheel { PlayerCar, TakenTrafficCar, ParkedCar, StreetTraffic, RiddenBike, ParkedBike };

struct Finish {
    const char* label;
    int level;
    AtTheWheel vehicle;
    bool wins;
};

const Finish finishes[] = {
    {"CarLevel9", 9, AtTheWheel::PlayerCar, true},
    {"CarLevel10", 10, AtTheWheel::PlayerCar, true},
    {"CarLevel12", 12, AtTheWheel::PlayerCar, true},
    {"TakenTrafficCarLevel12", 12, AtTheWheel::TakenTrafficCar, true},
    {"CarLevel6", 6, AtTheWheel::PlayerCar, false},
    {"ParkedCarLevel10", 10, AtTheWheel::ParkedCar, false},
    {"StreetTrafficLevel9", 9, AtTheWheel::StreetTraffic, false},
    {"StreetTrafficLevel10", 10, AtTheWheel::StreetTraffic, false},
    {"StreetTrafficLevel12", 12, AtTheWheel::StreetTraffic, false},
    {"BikeLevel6", 6, AtTheWheel::RiddenBike, true},
    {"ParkedBikeLevel6", 6, AtTheWheel::ParkedBike, false},
    {"BikeLevel12", 12, AtTheWheel::RiddenBike, false},
};

class FinishTest : public VehicleDamageTest, public ::testing::WithParamInterface<Finish> {
protected:
    Component& vehicle(AtTheWheel who)
    {
        switch (who) {
        case AtTheWheel::RiddenBike: {
            BikeComponents& b = bike();
            b._bikePhysics->setEnabled(true);
            return b;
        }
        case AtTheWheel::ParkedBike:
            return bike();
        case AtTheWheel::StreetTraffic:
            return car(CarRole::Traffic);
        case AtTheWheel::ParkedCar:
            return car();
        case AtTheWheel::PlayerCar:
        case AtTheWheel::TakenTrafficCar:
            break;
        }
        CarComponent& c = car(who == AtTheWheel::TakenTrafficCar ? CarRole::Traffic : CarRole::Parked);
        c._carController->setEnabled(true);
        c._carController->playerControl = true;
        return c;
    }
};

// Only what the player drives or rides wins: street traffic and parked
// vehicles pass through finish points all the time.
TEST_P(FinishTest, WinsTheLevelsThatEndThereForThePlayerOnly)
{
    store.setInt("CurrentLevel", GetParam().level);
    GameController& gc = controller();
    enter(vehicle(GetParam().vehicle), thing("CompletePoint"));
    EXPECT_EQ(gc.LevelUpSound->isPlaying(), GetParam().wins);
    advance(1.5f);
    EXPECT_EQ(gc.CompletePanel->activeSelf(), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, FinishTest, ::testing::ValuesIn(finishes));

// Unlike a car, the bike needs no enabled controller to collect. Its coin and cash still add up to
// 10 + 20 = 30.
TEST_F(VehicleDamageTest, ABikeCollectsWhetherRiddenOrNot)
{
    controller();
    BikeComponents& b = bike();
    enter(b, thing("Coin"));
    enter(b, thing("Cash"));
    EXPECT_EQ(store.getInt("Coin"), 30);
}

TEST_F(VehicleDamageTest, BikeHealth)
{
    BikeComponents& b = bike();
    b.BikeDamage = 50;
    b.LevelBike = true;
    leave(b, thing("Bullet"));
    EXPECT_EQ(b.BikeHealth, 100) << "a mission bike ignores bullets";
    // With the flag cleared the same bullets count: the next takes health from 100 to 50 and the
    // one after it to 0, which wrecks the bike and refills its health.
    b.LevelBike = false;
    leave(b, thing("Bullet"));
    EXPECT_EQ(b.BikeHealth, 50);
    Collider& last = thing("Bullet");
    leave(b, last);
    EXPECT_FALSE(last.object().activeSelf());
    EXPECT_FALSE(b.object().activeSelf());
    EXPECT_EQ(b.BikeHealth, 100);
    EXPECT_EQ(wrecks("DestroyedBike(Clone)"), 1);
    EXPECT_FALSE(MeleeAttcks::PoliceSpawn.value()) << "a bike calls nobody";
}

// The rider model reference decides between a wreck and a mere loss of health. Both bikes are
// level bikes hit by one rocket of 100, so that reference is the difference being tested.
TEST_F(VehicleDamageTest, RocketsWreckABikeOnlyWithItsRiderModelSet)
{
    BikeComponents& riderless = bike();
    riderless.driver = nullptr;
    riderless.RocketDamage = 100;
    riderless.LevelBike = true;
    static_cast<RocketTarget&>(riderless).TakeRocketHit();
    frame();
    EXPECT_TRUE(riderless.object().activeSelf());
    // The damage is still taken without a rider model, but the empty health neither switches the
    // bike off nor gets refilled.
    EXPECT_EQ(riderless.BikeHealth, 0);

    BikeComponents& ridden = bike({-4, 0, 0});
    ridden.RocketDamage = 100;
    ridden.LevelBike = true; // rockets still count on a mission bike
    static_cast<RocketTarget&>(ridden).TakeRocketHit();
    frame();
    EXPECT_FALSE(ridden.object().activeSelf());
}

// A stand-in for one of the traffic package's parts.
class TrafficPart : public Component {};

TEST_F(VehicleDamageTest, TheTakeoverSwapsTheTrafficPartsForThePhysicsOnesAndRepeatsHarmlessly)
{
    CarComponent& c = car(CarRole::Traffic);
    SceneObject& root = c.object();
    c._trafficCarDrive = root.add<TrafficPart>();
    c._trafficAI = root.add<TrafficPart>();
    c._trafficAntiRollBar = root.add<TrafficPart>();
    frame();
    EXPECT_FALSE(c.PhysicsWheels->activeSelf());
    EXPECT_FALSE(c.PhysicsCOM->activeSelf());
    EXPECT_TRUE(c.TrafficCOG->activeSelf());
    EXPECT_FALSE(c._carController->enabled());
    for (const auto& w : c.TrafficCarWheels)
        EXPECT_TRUE(w->activeSelf());

    touch(handleOf(c.handleTrigger));
    drive->DisableTrafficComponents();
    frame();
    EXPECT_TRUE(c.PhysicsWheels->activeSelf());
    EXPECT_TRUE(c.PhysicsWheelColliders->activeSelf());
    EXPECT_TRUE(c.PhysicsCOM->activeSelf());
    EXPECT_FALSE(c.TrafficCOG->activeSelf());
    for (const auto& w : c.TrafficCarWheels)
        EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(root.get<TrafficPart>(), nullptr);
    EXPECT_FALSE(c.TrafficCarAudio);
    EXPECT_TRUE(c._carController->enabled());
    EXPECT_TRUE(c._carController->playerControl);
    EXPECT_EQ(c._carController->pedals.get(), carPedals);
    EXPECT_FALSE(c._rigidbody->isKinematic());
    EXPECT_TRUE(c._grounChecker->enabled());
    EXPECT_TRUE(c.TrafficAICar) << "left set, so a later entry strips again";

    drive->DisableTrafficComponents();
    frame();
    EXPECT_TRUE(c._carController->enabled());
}

TEST_F(VehicleDamageTest, PedestrianCollisionFollowsTheRememberedCarsSpeed)
{
    CarComponent& c = car();
    touch(handleOf(c.handleTrigger));
    // A kinematic body would not move by its velocity, and gravity would add falling speed to the
    // value measured, so both are switched off.
    c._rigidbody->setKinematic(false);
    c._rigidbody->setUseGravity(false);
    // Dividing by 3.6 turns kilometres an hour into metres a second: 20 becomes about 5.56 and
    // switches the collision on, 10 becomes about 2.78 and switches it off. The limit lies
    // somewhere between them.
    c._rigidbody->setVelocity({0, 0, 20.0f / 3.6f});
    frame();
    EXPECT_TRUE(c.PedestrainCollision->activeSelf());
    leave(handleOf(c.handleTrigger));
    EXPECT_FALSE(drive->getInVehicle->activeSelf());
    c._rigidbody->setVelocity({0, 0, 10.0f / 3.6f});
    frame();
    EXPECT_FALSE(c.PedestrainCollision->activeSelf()) << "followed after the trigger was left";
}

TEST_F(VehicleDamageTest, AHandleTriggerRemembersWhatItsParentCarries)
{
    // The parent carries no vehicle component, so its handle must offer no button and leave no car
    // remembered.
    SceneObject& empty = place("Crate", {0, 0, 30});
    SceneObject& handle = place("HandleTrigger", {0, 0, 30}, &empty);
    handle.setTag("HandleTrigger");
    Collider& h = handle.add<Collider>(boxShape(glm::vec3(1)));
    h.setTrigger(true);
    touch(h);
    EXPECT_FALSE(drive->getInVehicle->activeSelf());
    EXPECT_FALSE(drive->getOnBike->activeSelf());
    EXPECT_FALSE(drive->carComponents);

    // A root with both: both buttons, and the bike's points win.
    CarComponent& c = car(CarRole::Parked, {0, 0, 40});
    // The bike's own points are set at z 45, apart from the car's, so the checks can tell whose
    // points the drive took.
    BikeComponents& b = c.object().add<BikeComponents>();
    b.handleTrigger = place("BikeHandle", {0, 0, 45});
    b.sitPoint = place("BikeSeat", {0, 0, 45});
    touch(handleOf(c.handleTrigger));
    EXPECT_TRUE(drive->getInVehicle->activeSelf());
    EXPECT_TRUE(drive->getOnBike->activeSelf());
    EXPECT_EQ(drive->carComponents.get(), &c);
    EXPECT_EQ(drive->BikeComponent.get(), &b);
    // Both components are remembered, but there is one handle point and one seat point for the
    // two, and those come from the bike. The door and the camera target still come from the car.
    EXPECT_EQ(drive->handleTrigger, b.handleTrigger);
    EXPECT_EQ(drive->sitPoint, b.sitPoint);
    EXPECT_EQ(drive->Cardoor, c.door);
    EXPECT_EQ(carCamera->target.get(), &c.object());
}

} // namespace

} // namespace dt::test
