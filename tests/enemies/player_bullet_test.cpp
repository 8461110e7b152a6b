#include "content/enemy_content.h"
#include "content/player_content.h"
#include "enemies/enemy_states.h"
#include "platform/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/template.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// A player bullet glances off a gangster's body, leaves his hit volume and so
// deals the trigger damage; a pedestrian template would take it the same way.
TEST(PlayerBulletOnGangster, GlancesOffTheBodyAndHurtsOnLeavingTheHitVolume)
{
    Engine engine;
    EnemyTemplates enemies = makeEnemyTemplates();
    PlayerTemplates player = makePlayerTemplates();
    SceneObject& gangster = instantiate(engine.world(), *enemies.gangsterFighter, Pose{{0, 0, 10}, {1, 0, 0, 0}});
    auto* states = gangster.get<EnemyStates>();
    ASSERT_NE(states, nullptr);
    engine.frame(frameSeconds);

    SceneObject& bullet = instantiate(engine.world(), *player.bullet, Pose{{0, 1.2f, 7}, {1, 0, 0, 0}});
    bullet.get<RigidBody>()->setVelocity({0, 0, 60});
    Ref<SceneObject> flying(bullet);
    // It strikes three units on and springs straight back out: a sixth of a
    // second is plenty. A bullet that stops dead on the body only falls out late.
    playFrames(engine, 10);
    EXPECT_LT(states->health, 100.0f);
    EXPECT_FALSE(flying) << "the bullet is used up by the hit";
}

} // namespace
} // namespace dt::test
