/*
 * Tests spheres against the view volume of one perspective camera, with cases inside, outside and
 * across its planes.
 */
#include "app/frustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// A camera at the origin looking along +z, as Camera::projectionMatrix builds it.
TEST(DesktopFrustum, KeepsWhatTheViewCanSeeAndDropsTheRest)
{
    const Frustum view(glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f));
    struct Case {
        const char* name;
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    // At depth 10 the view reaches about 10.3 to each side. A centre at x = -14 is about 2.6 from
    // the slanted left plane, so a radius of 5 reaches in and a radius of 2 does not.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, 0.5f, true},
        {"behind", {0, 0, -10}, 0.5f, false},
        {"beyond the far plane", {0, 0, 120}, 1.0f, false},
        {"far off to the right", {50, 0, 10}, 1.0f, false},
        {"above the top", {0, 30, 10}, 1.0f, false},
        {"reaching in across the left edge", {-14, 0, 10}, 5.0f, true},
        {"just outside the left edge", {-14, 0, 10}, 2.0f, false},
        {"straddling the near plane", {0, 0, 0}, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.mayContain(c.centre, c.radius), c.seen);
    }
}

} // namespace
} // namespace dt::test
