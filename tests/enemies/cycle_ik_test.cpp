#include "enemy_fixture.h"

#include "enemies/cycle_ik.h"

#include <array>

namespace dt::test {
namespace {

// Must keep the same order as fields(), otherwise the checks would compare a limb with another
// limb's target.
constexpr std::array<AvatarGoal, 4> limbOrder{AvatarGoal::RightHand, AvatarGoal::LeftHand, AvatarGoal::RightFoot,
                                              AvatarGoal::LeftFoot};

class EnemyCycleIKTest : public EnemyTest {
protected:
    void SetUp() override
    {
        rider = &world.create("Rider");
        // The animator is added before the IK component, which looks for it on its own object.
        animator = &rider->add<Animator>(cyclistAnimatorController());
        ik = &rider->add<Cycle_IK>();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            targets[i] = &world.create("Target" + std::to_string(i));
            // Every target gets its own position and turn, so a limb tied to the wrong one is
            // noticed. Target 2, for example, stands at (3, 4, -2) turned by 60 degrees.
            targets[i]->transform().setPosition({float(i) + 1, float(i) * 2, -float(i)});
            targets[i]->transform().setEulerAngles({0, 20.0f * float(i + 1), 0});
        }
    }

    // The target field of each limb, in limb order.
    std::array<Ref<SceneObject>*, 4> fields()
    {
        // Returns pointers into the component, so tests can assign targets through them by index.
        // They last only as long as the component.
        return {&ik->IK_rightHandTarget, &ik->IK_leftHandTarget, &ik->IK_rightLegTarget, &ik->IK_leftLegTarget};
    }

    void expectPinned(std::size_t limb)
    {
        const AvatarGoal goal = limbOrder[limb];
        EXPECT_FLOAT_EQ(animator->getIKPositionWeight(goal), 1.0f) << limb;
        EXPECT_FLOAT_EQ(animator->getIKRotationWeight(goal), 1.0f) << limb;
        EXPECT_NEAR(glm::distance(animator->getIKPosition(goal), targets[limb]->transform().position()), 0.0f, 1e-5f)
            << limb;
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1.
        EXPECT_NEAR(std::abs(glm::dot(animator->getIKRotation(goal), targets[limb]->transform().rotation())), 1.0f,
                    1e-5f)
            << limb;
    }

    void expectUntouched(std::size_t limb)
    {
        const AvatarGoal goal = limbOrder[limb];
        EXPECT_FLOAT_EQ(animator->getIKPositionWeight(goal), 0.0f) << limb;
        EXPECT_FLOAT_EQ(animator->getIKRotationWeight(goal), 0.0f) << limb;
        // A goal that was never written still reads as the zero vector.
        EXPECT_EQ(animator->getIKPosition(goal), glm::vec3(0.0f)) << limb;
    }

    SceneObject* rider = nullptr;
    Animator* animator = nullptr;
    Cycle_IK* ik = nullptr;
    std::array<SceneObject*, 4> targets{};
};

// No frame has run at this point, so the animator must already be found when the component is
// added.
TEST_F(EnemyCycleIKTest, FindsTheAnimatorOnItsObject) { EXPECT_EQ(ik->myAnimator.get(), animator); }

TEST_F(EnemyCycleIKTest, PinsEachLimbToItsOwnTargetWithFullWeight)
{
    auto f = fields();
    for (std::size_t i = 0; i < f.size(); ++i)
        *f[i] = *targets[i];
    frame();
    for (std::size_t i = 0; i < f.size(); ++i)
        expectPinned(i);

    // Goals follow the targets every animation update.
    targets[2]->transform().setPosition({7, 8, 9});
    frame();
    expectPinned(2);
}

// The flags follow the limb order: right hand, left hand, right foot, left foot. RightSide
// therefore sets the first and third.
struct PartialCase {
    const char* label;
    std::array<bool, 4> set;
};

const PartialCase partialCases[] = {
    {"NoTargets", {false, false, false, false}},   {"HandsOnly", {true, true, false, false}},
    {"FeetOnly", {false, false, true, true}},      {"RightSide", {true, false, true, false}},
    {"LeftFootOnly", {false, false, false, true}},
};

class EnemyCycleIKPartialTest : public EnemyCycleIKTest, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(EnemyCycleIKPartialTest, LimbsWithoutATargetAreLeftToTheAnimation)
{
    const PartialCase& c = GetParam();
    auto f = fields();
    for (std::size_t i = 0; i < f.size(); ++i)
        if (c.set[i])
            *f[i] = *targets[i];
    frames(2);
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Both outcomes are checked for every case, so a target must not affect a neighbouring
        // limb.
        if (c.set[i])
            expectPinned(i);
        else
            expectUntouched(i);
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyTargets, EnemyCycleIKPartialTest, ::testing::ValuesIn(partialCases));

TEST_F(EnemyCycleIKTest, DestroyedTargetIsLeftToTheAnimation)
{
    Ref<SceneObject> gone = *targets[1];
    world.destroy(*targets[1]);
    // The frame lets the removal happen first. The field then receives a reference to an object
    // that is already gone, which must count as no target.
    frame();
    ik->IK_leftHandTarget = gone;
    frames(2);
    expectUntouched(1);
}

TEST_F(EnemyCycleIKTest, DisabledComponentSetsNoGoals)
{
    auto f = fields();
    for (std::size_t i = 0; i < f.size(); ++i)
        *f[i] = *targets[i];
    // Switched off before the first frame, so no goal has been written and the weights are still
    // zero.
    ik->setEnabled(false);
    frames(2);
    for (std::size_t i = 0; i < f.size(); ++i)
        expectUntouched(i);
}

TEST_F(EnemyCycleIKTest, GoalsStopFollowingOnceSwitchedOff)
{
    ik->IK_rightHandTarget = *targets[0];
    frame();
    const glm::vec3 pinned = animator->getIKPosition(AvatarGoal::RightHand);
    ik->setEnabled(false);
    targets[0]->transform().setPosition({-5, -5, -5});
    frames(2);
    // The goal keeps the last position written, neither following the target nor falling back to
    // zero.
    EXPECT_EQ(animator->getIKPosition(AvatarGoal::RightHand), pinned);
}

TEST_F(EnemyCycleIKTest, WithoutAnAnimatorNothingHappens)
{
    SceneObject& bare = world.create("Bare");
    auto& lone = bare.add<Cycle_IK>();
    // The target gives the component something to do, so the missing animator is really met during
    // the two frames.
    lone.IK_rightHandTarget = *targets[0];
    frames(2);
    EXPECT_FALSE(lone.myAnimator);
}

} // namespace
} // namespace dt::test
