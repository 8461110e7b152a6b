/*
 * Checks how EnemyTarget is bound to an enemy: Init stores the enemy's states and animator and
 * looks up the bones listed in h_bones below it, while GetTarget returns the component's own
 * transform whatever its argument. The list has to be filled before Init is called.
 */
#include "enemy_fixture.h"

#include "enemies/enemy_target.h"

namespace dt::test {
namespace {

class EnemyTargetTest : public EnemyTest {};

TEST_F(EnemyTargetTest, InitCollectsTheNamedBonesUnderTheAnimator)
{
    EnemyStates& e = character("Thug", {0, 0, 0});
    SceneObject& spine = world.create("Spine", &e.object());
    SceneObject& head = world.create("Head", &spine);
    world.create("Hand", &spine);
    frame();

    auto& aim = world.create("Aim").add<EnemyTarget>();
    // The results follow the order of this list, not the hierarchy, so Head comes before its
    // parent Spine. Tail matches no object and is left out without leaving a gap.
    aim.h_bones = {"Head", "Spine", "Tail"};
    aim.Init(e);
    EXPECT_EQ(aim.eStates.get(), &e);
    EXPECT_EQ(aim.anim.get(), e.object().get<Animator>());
    ASSERT_EQ(aim.targets.size(), 2u);
    EXPECT_EQ(aim.targets[0].get(), &head);
    EXPECT_EQ(aim.targets[1].get(), &spine);
}

TEST_F(EnemyTargetTest, InitWithoutAnAnimatorCollectsNothing)
{
    // It has states and a matching bone but no Animator, so the states are stored and the bone
    // search finds nothing.
    SceneObject& bare = world.create("Bare");
    auto& states = bare.add<EnemyStates>();
    world.create("Head", &bare);
    frame();
    auto& aim = bare.add<EnemyTarget>();
    aim.h_bones = {"Head"};
    aim.Init(states);
    EXPECT_EQ(aim.eStates.get(), &states);
    EXPECT_TRUE(aim.targets.empty());
}

TEST_F(EnemyTargetTest, TargetIsAlwaysItsOwnTransform)
{
    SceneObject& o = world.create("Aim");
    auto& aim = o.add<EnemyTarget>();
    EXPECT_EQ(&aim.GetTarget(true), &o.transform());
    EXPECT_EQ(&aim.GetTarget(false), &o.transform());
}

} // namespace
} // namespace dt::test
