// Getting on, riding and leaving a motorbike, step by step.
#include "vehicle_fixture.h"
#include "vehicles/seat_motion.h"

namespace dt::test {

namespace {

using BikeSequenceTest = VehicleTest;

TEST_F(BikeSequenceTest, ApproachWakesTheBikeAndMountsOnArrival)
{
    BikeComponents& b = bike();
    bikeSequenceTo(b, PlayerBikeStatus::Idle);
    frame();
    drive->GetOnBike();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(walker->enabled());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(b._bikePhysics->enabled());
    EXPECT_EQ(b._bikePhysics->pedals.get(), bikePedals) << "the bike canvas's pedals ride it";
    EXPECT_TRUE(b.BikeAudio->enabled());
    EXPECT_FALSE(b._rigidbody->isKinematic());
    EXPECT_TRUE(b._grounChecker->enabled());
    EXPECT_EQ(bikeCamera->lookAt.get(), b._bikePhysics->settings.rider.get());
    EXPECT_EQ(bikeCamera->target.get(), &b.object());
    EXPECT_TRUE(b.object().compareTag("Player"));
    EXPECT_EQ(player->parent(), b.sitPoint.get());
    EXPECT_TRUE(b.AllBikeAudios[0]->get<AudioSource>()->isPlaying());
    for (int i = 0; i < 120 && drive->PlayerbikeStatus == PlayerBikeStatus::Idle; ++i) {
        frame();
        drive->GetOnBike();
    }
    EXPECT_EQ(drive->PlayerbikeStatus, PlayerBikeStatus::GettingOn);
    EXPECT_EQ(bikeStatus(), 1.0f);
    EXPECT_TRUE(anim->getBool("DriveBike"));
    EXPECT_TRUE(anim->isInState(0, "Drive Bike"));
    EXPECT_TRUE(drive->openDoor->isPlaying());
}

// One GetOnBike call with the mounting clip at normalized time t: moves tells whether the player
// must shift in that call, next which state it must leave behind.
struct Mount {
    const char* label;
    float t;
    bool moves;
    PlayerBikeStatus next;
};

// At 0.3 the clip has not reached the threshold, so he stays put; at 0.5 he slides toward the
// seat. At 1.0 the call goes on to Sit and does not move him as well.
const Mount mounts[] = {
    {"Early", 0.3f, false, PlayerBikeStatus::GettingOn},
    {"Late", 0.5f, true, PlayerBikeStatus::GettingOn},
    {"End", 1.0f, false, PlayerBikeStatus::Sit},
};

class BikeMountTest : public VehicleTest, public ::testing::WithParamInterface<Mount> {};

TEST_P(BikeMountTest, MovesToTheSeatOnlyAfterT04)
{
    const Mount& m = GetParam();
    BikeComponents& b = bike();
    bikeSequenceTo(b, PlayerBikeStatus::GettingOn);
    // Measured on the seat: the woken bike settles on its springs under him.
    frame();
    glm::vec3 before = player->transform().localPosition();
    // Set after the frame, not before it, so that the frame cannot advance the clip and GetOnBike
    // reads the time given here.
    clipAt(m.t);
    drive->GetOnBike();
    EXPECT_FALSE(b.driving);
    EXPECT_EQ(glm::distance(player->transform().localPosition(), before) > 1e-4f, m.moves);
    EXPECT_EQ(drive->PlayerbikeStatus, m.next);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, BikeMountTest, ::testing::ValuesIn(mounts));

// Camera and canvas switch on the first seated call, but the swap from the player's meshes to the
// bike's rider model waits for the position to match. He starts half a unit off the seat, and the
// 30 further calls give him time to close that gap.
TEST_F(BikeSequenceTest, TheRiderModelShowsOnlyOnceHeIsExactlyOnTheSeat)
{
    BikeComponents& b = bike();
    bikeSequenceTo(b, PlayerBikeStatus::Sit);
    player->transform().setPosition(b.sitPoint->transform().position() + glm::vec3(0, 0, 0.5f));
    frame();
    clipAt(1.0f);
    drive->GetOnBike();
    EXPECT_FALSE(b.driver->activeSelf()) << "still on his way to the seat";
    EXPECT_TRUE(meshes->activeSelf());
    EXPECT_TRUE(drive->bikeCamera->activeSelf());
    EXPECT_TRUE(drive->bikeCanvas->activeSelf());
    for (int i = 0; i < 30; ++i) {
        frame();
        clipAt(1.0f);
        drive->GetOnBike();
    }
    EXPECT_TRUE(b.driver->activeSelf());
    EXPECT_FALSE(meshes->activeSelf());
}

// counts tells whether sitting down on a level bike at that level moves the task on.
struct LevelBikeCase {
    const char* label;
    int level;
    bool counts;
};

const LevelBikeCase levelBikes[] = {{"Level6", 6, true}, {"Level9", 9, true}, {"Level12", 12, false}};

class LevelBikeTest : public VehicleTest, public ::testing::WithParamInterface<LevelBikeCase> {};

TEST_P(LevelBikeTest, AdvancesTheTaskOnceAtItsLevels)
{
    store.setInt("CurrentLevel", GetParam().level);
    TaskManager& tasks = tracker();
    BikeComponents& b = bike();
    b.LevelBike = true;
    bikeSequenceTo(b, PlayerBikeStatus::Sit);
    // Forty seated calls in a row: a bike that went on counting would push the task well past 1.
    for (int i = 0; i < 40; ++i) {
        frame();
        clipAt(1.0f);
        drive->GetOnBike();
    }
    // The flag on the bike is what makes it count once. It is cleared at levels 6 and 9, while at
    // level 12 it stays set and the task stays at 0.
    EXPECT_EQ(b.LevelBike, !GetParam().counts);
    EXPECT_EQ(shownTask(tasks), GetParam().counts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, LevelBikeTest, ::testing::ValuesIn(levelBikes));

TEST_F(BikeSequenceTest, DismountGivesTheFeetBackAtOnceAndParksTheBike)
{
    BikeComponents& b = bike();
    // Switched on beforehand so that finding it off later shows the dismount did it.
    b.PedestrainCollision->setActive(true);
    bikeSequenceTo(b, PlayerBikeStatus::GettingOff);
    frame();
    // At 0.1 the clip has barely begun, yet the on-foot controls, camera and meshes must be back
    // and the bike parked, with the state still GettingOff.
    clipAt(0.1f);
    drive->GetOnBike();
    EXPECT_TRUE(drive->playerCamera->activeSelf());
    EXPECT_FALSE(drive->bikeCanvas->activeSelf());
    EXPECT_TRUE(meshes->activeSelf());
    EXPECT_FALSE(b.driver->activeSelf());
    EXPECT_EQ(bikeCamera->lookAt.get(), nullptr);
    EXPECT_TRUE(walker->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(b._bikePhysics->enabled());
    EXPECT_FALSE(b.BikeAudio->enabled());
    EXPECT_TRUE(b._rigidbody->isKinematic());
    EXPECT_FALSE(b.PedestrainCollision->activeSelf());
    EXPECT_FALSE(b._grounChecker->enabled());
    EXPECT_EQ(player->parent(), nullptr);
    EXPECT_TRUE(b.object().compareTag("Bike"));
    EXPECT_FALSE(drive->getOnBike->activeSelf());
    EXPECT_EQ(drive->PlayerbikeStatus, PlayerBikeStatus::GettingOff);

    // Toward the handle point only while 0.4 < t <= 0.5.
    player->transform().setPosition(b.sitPoint->transform().position());
    glm::vec3 before = player->transform().position();
    clipAt(0.45f);
    drive->GetOnBike();
    // One call moves him one frame's share of 3 units a second: 3 / 60 = 0.05.
    EXPECT_NEAR(glm::distance(player->transform().position(), before), 3.0f / 60, 1e-3f);
    EXPECT_FALSE(anim->getBool("DriveBike"));

    clipAt(0.6f);
    // He is given a heading of 70 degrees and a roll of 20. The call that ends the dismount has to
    // remove the roll and keep the heading.
    player->transform().setRotation(fromEulerDegrees({0, 70, 20}));
    drive->GetOnBike();
    EXPECT_EQ(drive->PlayerbikeStatus, PlayerBikeStatus::Idle);
    EXPECT_FALSE(drive->gettingOnBike);
    EXPECT_NEAR(toEulerDegrees(player->transform().rotation()).z, 0.0f, 0.01f);
    EXPECT_NEAR(toEulerDegrees(player->transform().rotation()).y, 70.0f, 0.5f);
}

// A new request to ride made during the dismount does not restart the mounting; it keeps the
// sequence in GettingOff until GetOffBike cancels it.
TEST_F(BikeSequenceTest, ARideAgainRequestHoldsTheDismountUntilItIsWithdrawn)
{
    BikeComponents& b = bike();
    bikeSequenceTo(b, PlayerBikeStatus::GettingOff);
    drive->GetOnBikeBtn();
    for (int i = 0; i < 5; ++i) {
        frame();
        // 0.8 lies beyond the 0.6 at which the dismount in the test above ends, so here it is the
        // pending request that holds the state.
        clipAt(0.8f);
        drive->GetOnBike();
    }
    EXPECT_EQ(drive->PlayerbikeStatus, PlayerBikeStatus::GettingOff);
    EXPECT_TRUE(walker->enabled()) << "on foot meanwhile";
    // No frame and no new clip time come between the two calls, so withdrawing the request is
    // enough for the next GetOnBike to finish.
    drive->GetOffBike();
    drive->GetOnBike();
    EXPECT_EQ(drive->PlayerbikeStatus, PlayerBikeStatus::Idle);
}

// Both requests are pending, the bike's made first. The frames run the component's own update
// instead of calls made by hand, and the car's sequence has to be the one that advances.
TEST_F(BikeSequenceTest, ACarSequenceHoldsTheBikeSequenceStill)
{
    CarComponent& c = car(CarRole::Parked, {-3, 0, 0});
    BikeComponents& b = bike();
    touch(handleOf(b.handleTrigger));
    drive->GetOnBikeBtn();
    touch(handleOf(c.handleTrigger));
    drive->GetInCarBtn();
    frames(5);
    EXPECT_EQ(drive->PlayerbikeStatus, PlayerBikeStatus::Idle);
    EXPECT_FALSE(b._bikePhysics->enabled()) << "the bike sequence never ran";
    EXPECT_TRUE(c._carController->enabled());
}

} // namespace

} // namespace dt::test
