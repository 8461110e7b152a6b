#include "enemy_fixture.h"

#include "enemies/destroy_cash_template.h"
#include "enemies/destroy_object.h"
#include "enemies/destroy_wasted_object.h"

#include <functional>

namespace dt::test {
namespace {

// attach adds and sets up the component under test, and lifetime is the delay in seconds expected
// from it.
struct CleanUpCase {
    const char* label;
    std::function<void(SceneObject&)> attach;
    float lifetime;
};

const CleanUpCase cleanUpCases[] = {
    {"CashAfterItsTime", [](SceneObject& o) { o.add<DestroyCashTemplate>().DestroyTime = 2.5f; }, 2.5f},
    {"CashShortTime", [](SceneObject& o) { o.add<DestroyCashTemplate>().DestroyTime = 0.5f; }, 0.5f},
    {"ObjectWholeSeconds", [](SceneObject& o) { o.add<DestroyObject>().WaitTimeBeforeDestroy = 3; }, 3.0f},
    {"ObjectOneSecond", [](SceneObject& o) { o.add<DestroyObject>().WaitTimeBeforeDestroy = 1; }, 1.0f},
    {"WastedObjectFiveSeconds", [](SceneObject& o) { o.add<DestroyWastedObject>(); }, 5.0f},
};

class EnemyCleanUpTest : public EnemyTest, public ::testing::WithParamInterface<CleanUpCase> {
protected:
    // Built with a child, started on the first frame.
    Ref<SceneObject> spawned()
    {
        SceneObject& o = world.create("Spawned");
        // The child is there to show that removal takes the whole subtree.
        child = world.create("Part", &o);
        GetParam().attach(o);
        frame();
        return o;
    }

    Ref<SceneObject> child;
};

TEST_P(EnemyCleanUpTest, RemovesItsObjectWhenItsTimeIsUp)
{
    Ref<SceneObject> o = spawned();
    // The two steps bracket the moment: still there 0.1 seconds before it, gone 0.05 seconds
    // after.
    advance(GetParam().lifetime - 0.1f);
    EXPECT_TRUE(o);
    advance(0.15f);
    EXPECT_FALSE(o);
    EXPECT_FALSE(child);
}

TEST_P(EnemyCleanUpTest, DeactivationDoesNotCancelTheRemoval)
{
    Ref<SceneObject> o = spawned();
    o->setActive(false);
    advance(GetParam().lifetime + 0.05f);
    EXPECT_FALSE(o);
}

TEST_P(EnemyCleanUpTest, FrozenTimeHoldsTheRemoval)
{
    Ref<SceneObject> o = spawned();
    engine.clock().setTimeScale(0.0f);
    // More than the full lifetime passes in frames, but at scale 0 none of it counts towards the
    // delay.
    advance(GetParam().lifetime + 1.0f);
    EXPECT_TRUE(o);
    engine.clock().setTimeScale(1.0f);
    advance(GetParam().lifetime + 0.05f);
    EXPECT_FALSE(o);
}

INSTANTIATE_TEST_SUITE_P(EnemyComponents, EnemyCleanUpTest, ::testing::ValuesIn(cleanUpCases));

TEST(EnemyCleanUpImmediateTest, DestroyObjectWithZeroWaitGoesOnTheNextFrame)
{
    Engine engine;
    SceneObject& o = engine.world().create("Spawned");
    o.add<DestroyObject>();
    Ref<SceneObject> ref = o;
    engine.frame(frameSeconds);
    engine.frame(frameSeconds);
    EXPECT_FALSE(ref);
}

TEST(EnemyCleanUpImmediateTest, DestroyThisIsBoundForDelayedCalls)
{
    Engine engine;
    SceneObject& o = engine.world().create("Spawned");
    auto& d = o.add<DestroyObject>();
    d.WaitTimeBeforeDestroy = 100;
    Ref<SceneObject> ref = o;
    engine.frame(frameSeconds);
    EXPECT_TRUE(d.isInvoking("DestroyThis"));
    engine.world().call(d, "DestroyThis");
    engine.frame(frameSeconds);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace dt::test
