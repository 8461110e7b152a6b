#include "mission_world_fixture.h"

#include "content/animator_kit.h"
#include "flow/check_collision_area.h"
#include "flow/coin_spawner.h"
#include "flow/destroy_objectss.h"
#include "flow/door_open.h"
#include "flow/hitand_run.h"
#include "flow/position_spawner.h"
#include "flow/water_collision_detect.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/template.h"

#include <algorithm>

namespace dt::test {
namespace {

// Outside the volumes used below, the farthest of which stands at z = 30 as the last point of the
// route.
constexpr glm::vec3 away{0, 0, 40};
constexpr glm::vec3 checkpointSpot{0, 0, 10};

// --- checkpoints ---

enum class Enters { OnFoot, PlayerAtTheWheel, Car, Bike, Thug, Stranger };

struct CheckpointCase {
    const char* label;
    Enters who;
    int level;
    bool hasNextPoint;
    bool passes; // removed, and the next point shown
    bool counts; // the checkpoint count grows
    bool releases; // the gangsters appear
    bool advancesTask;
};

// On foot the point is passed at both levels tried, but the task moves on only at 14. A car or
// bike passes at 6 and 9; at 12 only the car does, and only when a next point is set. The thug's
// row has passes false because no next point is shown, although the checkpoint goes.
const CheckpointCase checkpointCases[] = {
    {"OnFootAtLevel14", Enters::OnFoot, 14, true, true, false, true, true},
    {"OnFootAtLevel3", Enters::OnFoot, 3, true, true, false, true, false},
    {"OnFootWithoutNextPoint", Enters::OnFoot, 14, false, true, false, true, true},
    {"PlayersOwnPartsWhileHeDrivesAreIgnored", Enters::PlayerAtTheWheel, 12, true, false, false, false, false},
    {"BikeAtLevel6", Enters::Bike, 6, true, true, true, false, false},
    {"CarAtLevel6", Enters::Car, 6, true, true, true, false, false},
    {"BikeAtLevel9", Enters::Bike, 9, true, true, true, false, false},
    {"CarAtLevel9", Enters::Car, 9, true, true, true, false, false},
    {"CarAtLevel12", Enters::Car, 12, true, true, true, false, false},
    {"BikeAtLevel12IsIgnored", Enters::Bike, 12, true, false, false, false, false},
    {"CarAtLevel12WithoutNextPointStays", Enters::Car, 12, false, false, false, false, false},
    {"CarAtAnotherLevelIsIgnored", Enters::Car, 3, true, false, false, false, false},
    {"ThugRemovesIt", Enters::Thug, 6, true, false, false, false, false},
    {"StrangerIsIgnored", Enters::Stranger, 14, true, false, false, false, false},
};

class CheckpointTest : public MissionWorldTest, public ::testing::WithParamInterface<CheckpointCase> {
protected:
    SceneObject& entering(Enters who)
    {
        switch (who) {
        case Enters::OnFoot:
            return playerOnFoot(away);
        case Enters::PlayerAtTheWheel: {
            SceneObject& p = playerOnFoot(away);
            p.get<ThirdPersonController>()->setEnabled(false);
            return p;
        }
        case Enters::Car:
            return car(away);
        case Enters::Bike:
            return bike(away);
        case Enters::Thug:
            return mover("Thug", away, "Lvl1thug");
        case Enters::Stranger:
            return mover("Stranger", away, "Player");
        }
        return mover("Nobody", away);
    }
};

TEST_P(CheckpointTest, EnteringDoesWhatTheLevelAndTheVisitorCallFor)
{
    const CheckpointCase& c = GetParam();
    GameplayScene scene = buildGameplay();
    // Stored before the checkpoint is made, so the level is right whether it is read at the start
    // or on entry.
    store.setInt("CurrentLevel", c.level);
    auto& checkpoint = volume<DestroyObjectss>("Checkpoint", checkpointSpot);
    SceneObject& gangster1 = hidden("Gangster1");
    SceneObject& gangster2 = hidden("Gangster2");
    checkpoint.Level2Gangsters = {gangster1, gangster2};
    SceneObject& next = hidden("NextPoint");
    if (c.hasNextPoint)
        checkpoint.NextPoint = next;
    SceneObject& visitor = entering(c.who);
    frame();
    // Begins with the first task, so one step forward shows as tasks[1] becoming active.
    scene.tracker->StartTask();

    moveTo(visitor, checkpointSpot);

    // The thug takes the checkpoint away without passing it, so removal is worked out apart from
    // the other results.
    const bool removed = c.passes || c.who == Enters::Thug;
    EXPECT_EQ(world.findAny("Checkpoint") == nullptr, removed);
    // Without a link the object still exists in the world but must stay hidden, hence both
    // conditions.
    EXPECT_EQ(next.activeSelf(), c.passes && c.hasNextPoint);
    EXPECT_EQ(TaskManager::CheckPointCount.value(), c.counts ? 1 : 0);
    EXPECT_EQ(gangster1.activeSelf(), c.releases);
    EXPECT_EQ(gangster2.activeSelf(), c.releases);
    EXPECT_EQ(scene.tasks[1]->activeSelf(), c.advancesTask);
}

INSTANTIATE_TEST_SUITE_P(Visitors, CheckpointTest, ::testing::ValuesIn(checkpointCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MissionWorldTest, ARouteIsPassedInOrderAndCountedOncePerPoint)
{
    buildGameplay();
    // At this level a car passes a point only if a next one is set, which is why the last point
    // has to lead on to the finish.
    store.setInt("CurrentLevel", 12);
    SceneObject& finish = hidden("CompletePoint");
    std::vector<DestroyObjectss*> route;
    for (int i = 0; i < 3; ++i)
        route.push_back(&volume<DestroyObjectss>("Checkpoint" + std::to_string(i), {0, 0, 10.0f + 10.0f * i}));
    for (int i = 0; i < 3; ++i) {
        // The links are made in a second loop because each point needs the one after it to exist
        // already. The third point, with i = 2, gets the finish instead.
        route[i]->NextPoint = i + 1 < 3 ? &route[i + 1]->object() : &finish;
        if (i > 0)
            route[i]->object().setActive(false);
    }
    // Made away from the route, whose later points are hidden until the one before is passed.
    SceneObject& player = car(away);
    frame();

    for (int i = 0; i < 3; ++i) {
        moveTo(player, {0, 0, 10.0f + 10.0f * i});
        EXPECT_EQ(TaskManager::CheckPointCount.value(), i + 1);
        // The car stays inside for a while: no second count.
        settle();
        EXPECT_EQ(TaskManager::CheckPointCount.value(), i + 1);
    }
    EXPECT_TRUE(finish.activeSelf());
}

TEST_F(MissionWorldTest, TwoPartsOfThePlayerEnteringTogetherAdvanceTheTaskOnce)
{
    GameplayScene scene = buildGameplay();
    store.setInt("CurrentLevel", 14);
    volume<DestroyObjectss>("Checkpoint", checkpointSpot);
    SceneObject& player = playerOnFoot(away);
    SceneObject& secondPart = place("SecondPart", away, &player);
    secondPart.add<Collider>(sphereShape(0.4f));
    frame();
    scene.tracker->StartTask();

    moveTo(player, checkpointSpot);
    EXPECT_EQ(
        (std::vector<bool>{scene.tasks[0]->activeSelf(), scene.tasks[1]->activeSelf(), scene.tasks[2]->activeSelf()}),
        (std::vector<bool>{false, true, false}));
}

// --- hit and run ---

TEST_F(MissionWorldTest, TheThirdHitCompletesTheLevelASecondLaterAndLaterHitsDoNothing)
{
    GameplayScene scene = buildGameplay();
    auto& target = volume<HitandRun>("Informer", checkpointSpot);
    SceneObject& bumper = mover("Bumper", away, "HitAndRun");
    SceneObject& passerBy = mover("PasserBy", away, "Player");
    frame();

    // The passer-by goes in first and stays. Had he counted, the three hits by the bumper would
    // have brought the total to 4, which is ruled out after the loop.
    moveTo(passerBy, checkpointSpot);
    for (int hit = 1; hit <= 3; ++hit) {
        moveTo(bumper, checkpointSpot);
        // The bumper has to leave again, because a hit is counted on entering and not for staying
        // inside.
        moveTo(bumper, away);
        EXPECT_TRUE(engine.log().contains("Total Hits" + std::to_string(hit)));
    }
    EXPECT_FALSE(engine.log().contains("Total Hits4"));
    EXPECT_TRUE(target.isInvoking("LevelCompleteDelay"));
    // 0.9 seconds is just short of the delay and 0.2 more goes past it, which pins the wait to
    // about one second.
    advance(0.9f);
    EXPECT_FALSE(scene.controller->isInvoking("CompletePanelDelay"));
    advance(0.2f);
    EXPECT_TRUE(scene.controller->isInvoking("CompletePanelDelay"));

    advance(1.1f);
    ASSERT_TRUE(scene.completePanel->activeSelf());
    // Hidden by hand so that a second completion would be seen as the panel coming back.
    scene.completePanel->setActive(false);
    moveTo(bumper, checkpointSpot);
    EXPECT_TRUE(engine.log().contains("Total Hits4"));
    EXPECT_FALSE(target.isInvoking("LevelCompleteDelay"));
    // Longer than the 2.2 seconds waited for the first completion, so a second one would have had
    // time to show its panel.
    advance(2.5f);
    EXPECT_FALSE(scene.completePanel->activeSelf());
}

TEST_F(MissionWorldTest, OneShoveIntoATargetWithABodyAndATriggerIsOneHit)
{
    buildGameplay();
    auto& target = volume<HitandRun>("Informer", checkpointSpot, {3, 3, 3});
    target.object().add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y));
    SceneObject& bumper = mover("Bumper", away, "HitAndRun");
    // The player's bumper is a trigger itself, so it meets the body as well.
    bumper.children().front()->get<Collider>()->setTrigger(true);
    frame();

    // Through the trigger round him, then against his body.
    moveTo(bumper, checkpointSpot + glm::vec3(0, 0, -1.3f));
    moveTo(bumper, checkpointSpot);
    EXPECT_TRUE(engine.log().contains("Total Hits1"));
    EXPECT_FALSE(engine.log().contains("Total Hits2"));
    moveTo(bumper, away);
    moveTo(bumper, checkpointSpot);
    EXPECT_TRUE(engine.log().contains("Total Hits2"));
    EXPECT_FALSE(engine.log().contains("Total Hits3"));
}

// --- placement and coins ---

TEST_F(MissionWorldTest, SpawnerPlacesThePlayerOnTheSpotATenthOfASecondLater)
{
    SceneObject& player = place("Player", {1, 0, 1});
    SceneObject& spot = place("Spot", {20, 0, -5});
    spot.transform().setEulerAngles({0, 90, 0});
    world.build([&] {
        auto& spawner = place("Spawner").add<PositionSpawner>();
        spawner.player = player;
        spawner.target = spot;
    });
    frame();
    // The player has not moved after the first frame, so the move waits for its delay and is not
    // made on start-up.
    EXPECT_EQ(player.transform().position(), glm::vec3(1, 0, 1));
    advance(0.1f);
    EXPECT_NEAR(glm::distance(player.transform().position(), glm::vec3(20, 0, -5)), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared: 1 means equal, whatever the sign.
    EXPECT_NEAR(glm::abs(glm::dot(player.transform().rotation(), spot.transform().rotation())), 1.0f, 1e-4f);
}

TEST_F(MissionWorldTest, CoinSpawnerDropsOneCoinWhereItStands)
{
    auto coin = makeTemplate("Coin", [](SceneObject& root) { root.setTag("Coin"); });
    world.build([&] {
        auto& spawner = place("CoinDrop", {3, 0, 4}).add<CoinSpawner>();
        spawner.CoinTemplate = coin;
    });
    // Several frames pass so that a spawner dropping a coin in each of them would be caught.
    frames(3);
    std::vector<SceneObject*> coins = world.findAllNamed("Coin(Clone)");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->transform().position(), glm::vec3(3, 0, 4));

    // A spawner without a template must add no coin, so the count stays at the one from before,
    // and the log names the object to mend.
    world.build([&] { place("EmptyDrop").add<CoinSpawner>(); });
    frames(2);
    EXPECT_EQ(world.findAllNamed("Coin(Clone)").size(), 1u);
    EXPECT_TRUE(engine.log().contains("CoinSpawner on \"EmptyDrop\": CoinTemplate is not set; skipped"));
}

// --- water ---

TEST_F(MissionWorldTest, WaterSinksVehiclesAndFailsAPlayerAtOnce)
{
    buildGameplay();
    volume<WaterCollisionDetect>("Water", checkpointSpot, {10, 2, 10});
    SceneObject& boat = mover("Boat", away, "Vehicle");
    // Has no vehicle tag and so shows that the water leaves other things alone.
    SceneObject& crate = mover("Crate", away);
    frame();

    moveTo(boat, checkpointSpot);
    moveTo(crate, checkpointSpot);
    EXPECT_EQ(world.findAny("Boat"), nullptr) << "the whole vehicle the tagged part moves with";
    EXPECT_NE(world.findAny("Crate"), nullptr);
    // Still -1, so neither the boat nor the crate has set off the scene load that the player
    // causes below.
    EXPECT_EQ(engine.scenes().current(), -1);

    // Created only now, so that the scene change checked next can come from nobody but him.
    SceneObject& player = mover("Player", away, "Player");
    frame();
    moveTo(player, checkpointSpot);
    EXPECT_EQ(engine.scenes().current(), 5);
}

// --- spawn area ---

TEST_F(MissionWorldTest, SpawnAreaFlagFollowsTheWatchedLayerAndEitherLeavingClearsIt)
{
    CheckCollisionArea::CollisionDetected = true;
    volume<CheckCollisionArea>("SpawnArea", checkpointSpot, {4, 2, 4});
    SceneObject& first = mover("First", away);
    SceneObject& second = mover("Second", away);
    SceneObject& other = mover("Other", away);
    first.find("FirstPart")->setLayer(layer::spawnArea);
    second.find("SecondPart")->setLayer(layer::spawnArea);
    frame();
    EXPECT_FALSE(CheckCollisionArea::CollisionDetected) << "a new sensor starts clear";

    moveTo(other, checkpointSpot);
    EXPECT_FALSE(CheckCollisionArea::CollisionDetected);
    moveTo(first, checkpointSpot);
    EXPECT_TRUE(CheckCollisionArea::CollisionDetected);
    moveTo(second, checkpointSpot + glm::vec3(1, 0, 0));
    moveTo(second, away);
    EXPECT_FALSE(CheckCollisionArea::CollisionDetected) << "one value for everyone inside";
    moveTo(other, away);
    EXPECT_FALSE(CheckCollisionArea::CollisionDetected);
}

// --- door ---

TEST_F(MissionWorldTest, DoorAnimationFollowsTheSharedRequest)
{
    auto controller =
        anim::shared({{"DoorOpen", ParameterType::Bool}}, {anim::baseLayer({anim::state("Closed", 1.0f, true)})});
    SceneObject& bus = place("Bus");
    Animator& anim = bus.add<Animator>(controller);
    bus.add<DoorOpen>().BusDoorAnim = anim;
    frame();
    EXPECT_FALSE(anim.getBool("DoorOpen"));
    DoorOpen::BusDoor = true;
    frame();
    EXPECT_TRUE(anim.getBool("DoorOpen"));
    DoorOpen::BusDoor = false;
    frame();
    EXPECT_FALSE(anim.getBool("DoorOpen"));
}

} // namespace
} // namespace dt::test
