#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/preference_store.h"
#include "platform/render/render_shape.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace dt::test {
namespace {

// The solid box trigger of a marker object (its own, not its children's).
const Collider* triggerBox(const SceneObject& marker)
{
    for (const Collider* c : marker.getAll<Collider>())
        if (c->isTrigger() && c->shape().kind == ColliderShape::Kind::Box)
            return c;
    return nullptr;
}

// Every pad on the road covers exactly the ground its trigger box covers:
// the player who stands on the pad is inside, and one beside it is not.
TEST(MarkerFootprint, EveryPadCoversItsTriggerBoxExactly)
{
    Engine engine{};
    registerContent(engine);
    engine.preferences().setInt(key::Mode, mode::mission);
    ASSERT_TRUE(engine.scenes().load(scene::gameplay));
    engine.frame(frameSeconds);
    int pads = 0;
    for (const auto& o : engine.world().objects()) {
        if (o->name() != "Pad" || !o->parent())
            continue;
        const SceneObject& marker = *o->parent();
        SCOPED_TRACE(marker.name());
        const RenderShape* pad = o->get<RenderShape>();
        ASSERT_TRUE(pad);
        if (const Collider* box = triggerBox(marker)) {
            EXPECT_FLOAT_EQ(pad->size.x, box->shape().size.x);
            EXPECT_FLOAT_EQ(pad->size.z, box->shape().size.z);
            EXPECT_FLOAT_EQ(o->transform().localPosition().x, box->shape().center.x);
            EXPECT_FLOAT_EQ(o->transform().localPosition().z, box->shape().center.z);
            ++pads;
        }
    }
    EXPECT_GE(pads, 10) << "the route checkpoints, their finishes and the meeting point";
}

} // namespace
} // namespace dt::test
