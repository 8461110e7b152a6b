#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/render/render_shape.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <vector>

namespace dt::test {
namespace {

// The pointers toward level 9's car read as what they are: each an arrow
// (two arms meeting at a tip) aimed at the car, not a floating box.
TEST(CarPointers, EachIsAnArrowAimedAtTheLevelsCar)
{
    Engine engine{};
    registerContent(engine);
    engine.preferences().setInt(key::Mode, mode::mission);
    engine.preferences().setInt(key::CurrentLevel, 9);
    ASSERT_TRUE(engine.scenes().load(scene::gameplay));
    engine.frame(frameSeconds);
    // The level's objects wait, hidden, for its objective to be closed.
    const SceneObject* car = nullptr;
    std::vector<const SceneObject*> pointers;
    for (const auto& o : engine.world().objects()) {
        if (o->name() == "Level9Car")
            car = o.get();
        if (o->compareTag(tag::CarPointer) && o->parent() && o->parent()->name() == "Level9")
            pointers.push_back(o.get());
    }
    ASSERT_TRUE(car);
    ASSERT_EQ(pointers.size(), 3u);
    for (const SceneObject* pointer : pointers) {
        SCOPED_TRACE(pointer->transform().position().z);
        EXPECT_EQ(pointer->get<RenderShape>(), nullptr) << "no box of its own";
        int arms = 0;
        for (const SceneObject* child : pointer->children())
            if (child->name() == "Arm" && child->get<RenderShape>())
                ++arms;
        EXPECT_EQ(arms, 2);
        glm::vec3 toCar = car->transform().position() - pointer->transform().position();
        toCar.y = 0.0f;
        EXPECT_GT(glm::dot(glm::normalize(toCar), pointer->transform().forward()), 0.99f);
    }
}

} // namespace
} // namespace dt::test
