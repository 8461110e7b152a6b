#include "platform/engine.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace dt::test {
namespace {

// The world matrix worked out from the local placements up the chain, as a
// transform that kept nothing would.
glm::mat4 freshMatrix(const SceneObject& o)
{
    const Transform& t = o.transform();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return o.parent() ? freshMatrix(*o.parent()) * local : local;
}

glm::quat freshRotation(const SceneObject& o)
{
    const glm::quat local = o.transform().localRotation();
    return o.parent() ? glm::normalize(freshRotation(*o.parent()) * local) : local;
}

glm::vec3 freshScale(const SceneObject& o)
{
    const glm::vec3 local = o.transform().localScale();
    return o.parent() ? freshScale(*o.parent()) * local : local;
}

bool near(const glm::mat4& a, const glm::mat4& b)
{
    for (int c = 0; c < 4; ++c)
        if (!glm::all(glm::epsilonEqual(a[c], b[c], 1e-4f)))
            return false;
    return true;
}

// A chain Root > Arm > Hand > Finger, a second branch Root > Leg, and Other
// on its own. Each case changes them in a few steps, reading some objects in
// between and leaving others stale, so that marking meets stale objects.
struct Objects {
    SceneObject* root;
    SceneObject* arm;
    SceneObject* hand;
    SceneObject* finger;
    SceneObject* leg;
    SceneObject* other;
    std::array<SceneObject*, 6> all() const { return {root, arm, hand, finger, leg, other}; }
};

struct Step {
    std::function<void(Objects&)> change;
    // Read straight after the change (nullptr: nothing read).
    SceneObject* Objects::*read = nullptr;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const glm::quat quarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

const Case cases[] = {
    {"RootMovedOnce", {{[](Objects& o) {
         o.root->transform().setPosition({4, 0, -2});
     }}}},
    {"RootTurnedThenChildMovedUnread",
     {{[](Objects& o) { o.root->transform().setRotation(quarterTurnY); }}, {[](Objects& o) {
          o.hand->transform().setLocalPosition({0, -1, 0.5f});
      }}}},
    {"ChildReadThenParentScaled",
     {{[](Objects& o) { o.arm->transform().setLocalRotation(quarterTurnY); }, &Objects::finger}, {[](Objects& o) {
          o.root->transform().setLocalScale({2, 1, 0.5f});
      }}}},
    {"WorldSettersUnderATurnedScaledParent",
     {{[](Objects& o) {
          o.root->transform().setPose({{1, 2, 3}, quarterTurnY});
          o.root->transform().setLocalScale({1, 2, 1});
      }},
      {[](Objects& o) {
           o.hand->transform().setPosition({0, 5, 0});
       },
       &Objects::hand},
      {[](Objects& o) { o.finger->transform().setRotation(glm::angleAxis(0.3f, glm::vec3(1, 0, 0))); }}}},
    {"EulerTranslateRotateLookAt",
     {{[](Objects& o) {
          o.arm->transform().setLocalEulerAngles({10, 20, 30});
      }},
      {[](Objects& o) {
           o.arm->transform().translate({0, 0, 2});
       },
       &Objects::arm},
      {[](Objects& o) {
          o.hand->transform().rotate({0, 45, 0}, Space::World);
      }},
      {[](Objects& o) {
          o.finger->transform().lookAt({5, 0, 5});
      }}}},
    {"ReparentedKeepingTheWorldPose",
     {{[](Objects& o) {
           o.root->transform().setPosition({3, 0, 0});
       },
       &Objects::hand},
      {[](Objects& o) { o.hand->setParent(o.other); }},
      {[](Objects& o) {
          o.other->transform().setPosition({0, 0, 7});
      }}}},
    {"ReparentedUnderAStaleParentWithoutKeepingThePose",
     {{[](Objects& o) { o.leg->transform().setLocalRotation(quarterTurnY); }},
      {[](Objects& o) { o.hand->setParent(o.leg, false); }},
      {[](Objects& o) {
          o.root->transform().setPosition({0, 1, 0});
      }}}},
    {"MovedToTheTopOfTheHierarchy",
     {{[](Objects& o) {
          o.arm->transform().setPosition({-2, 0, 0});
      }},
      {[](Objects& o) { o.arm->setParent(nullptr); }},
      {[](Objects& o) {
          o.root->transform().setPosition({9, 9, 9});
      }}}},
    {"DeactivatedAndMovedWhileInactive",
     {{[](Objects& o) { o.arm->setActive(false); }},
      {[](Objects& o) {
          o.root->transform().setPosition({0, 0, 4});
      }},
      {[](Objects& o) {
          o.hand->transform().setLocalPosition({1, 1, 1});
      }},
      {[](Objects& o) { o.arm->setActive(true); }, &Objects::finger}}},
    {"ChildCreatedUnderAStaleParent",
     {{[](Objects& o) {
          o.leg->transform().setPosition({5, 0, 5});
      }},
      {[](Objects& o) {
          SceneObject& toe = o.leg->world().create("Toe", o.leg);
          toe.transform().setLocalPosition({0, -1, 0});
          o.other = &toe;
      }}}},
};

class TransformCacheTest : public ::testing::TestWithParam<Case> {
protected:
    Engine engine{};
    Objects objects{};

    void SetUp() override
    {
        World& world = engine.world();
        objects.root = &world.create("Root");
        objects.arm = &world.create("Arm", objects.root);
        objects.hand = &world.create("Hand", objects.arm);
        objects.finger = &world.create("Finger", objects.hand);
        objects.leg = &world.create("Leg", objects.root);
        objects.other = &world.create("Other");
        objects.arm->transform().setLocalPosition({0.5f, 1.5f, 0});
        objects.hand->transform().setLocalPosition({0, -0.6f, 0.1f});
        objects.finger->transform().setLocalPosition({0, -0.1f, 0});
        objects.leg->transform().setLocalPosition({-0.2f, 0, 0});
        objects.other->transform().setPosition({-3, 0, 1});
    }

    void expectAgreement(const char* when)
    {
        for (const SceneObject* o : objects.all()) {
            const Transform& t = o->transform();
            SCOPED_TRACE(std::string(when) + ", " + o->name());
            const glm::mat4 matrix = freshMatrix(*o);
            EXPECT_TRUE(near(t.localToWorld(), matrix));
            EXPECT_TRUE(near(t.worldToLocal(), glm::inverse(matrix)));
            EXPECT_TRUE(glm::all(glm::epsilonEqual(t.position(), glm::vec3(matrix[3]), 1e-4f)));
            EXPECT_GT(std::abs(glm::dot(t.rotation(), freshRotation(*o))), 0.9999f);
            EXPECT_TRUE(glm::all(glm::epsilonEqual(t.lossyScale(), freshScale(*o), 1e-4f)));
        }
    }
};

TEST_P(TransformCacheTest, EveryCachedReadAgreesWithAFreshComputation)
{
    expectAgreement("at the start");
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        step.change(objects);
        if (step.read)
            (void)(objects.*step.read)->transform().position();
        expectAgreement(("after step " + std::to_string(i + 1)).c_str());
    }
}

// A stamp changes exactly when the world pose may have: with the object's own
// placement, an ancestor's, or a move in the hierarchy; never for a sibling's
// or a descendant's move.
TEST_P(TransformCacheTest, StampsChangeWithTheChainAboveOnly)
{
    for (const Step& step : GetParam().steps) {
        std::array<std::uint32_t, 6> before{};
        std::array<glm::mat4, 6> matrices{};
        const auto all = objects.all();
        for (std::size_t k = 0; k < all.size(); ++k) {
            before[k] = all[k]->transform().worldStamp();
            matrices[k] = all[k]->transform().localToWorld();
        }
        step.change(objects);
        for (std::size_t k = 0; k < all.size(); ++k) {
            if (all[k] != objects.all()[k])
                continue; // a case that puts a new object in the slot
            const Transform& t = all[k]->transform();
            if (!near(t.localToWorld(), matrices[k])) {
                EXPECT_NE(t.worldStamp(), before[k]) << all[k]->name() << " moved without a new stamp";
            }
        }
    }
    // Moving the finger leaves everything above and beside it as it was.
    const auto all = objects.all();
    std::array<std::uint32_t, 6> before{};
    for (std::size_t k = 0; k < all.size(); ++k)
        before[k] = all[k]->transform().worldStamp();
    objects.finger->transform().setLocalPosition({0, -0.3f, 0});
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k] == objects.finger || all[k]->isDescendantOf(*objects.finger))
            EXPECT_NE(all[k]->transform().worldStamp(), before[k]);
        else
            EXPECT_EQ(all[k]->transform().worldStamp(), before[k]) << all[k]->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, TransformCacheTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dt::test
