#include "content/gun_models.h"
#include "platform/engine.h"
#include "platform/render/render_shape.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace dt::test {
namespace {

// A part's box in the gun's frame, from its corners (round parts by their
// bounding box).
struct Extent {
    glm::vec3 low{1e9f};
    glm::vec3 high{-1e9f};
    bool contains(glm::vec3 p, float slack) const
    {
        return glm::all(glm::greaterThanEqual(p, low - slack)) && glm::all(glm::lessThanEqual(p, high + slack));
    }
};

Extent extentOf(const RenderShape& part)
{
    const Transform& t = part.object().transform();
    const glm::quat turn = t.localRotation();
    Extent e;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const glm::vec3 p = t.localPosition() + turn * (part.centre + sign * part.size * 0.5f);
        e.low = glm::min(e.low, p);
        e.high = glm::max(e.high, p);
    }
    return e;
}

struct Built {
    GunFrame frame;
    std::vector<Extent> parts;
};

Built build(World& world, GunModel model)
{
    SceneObject& gun = world.create("Gun");
    Built b{buildGunModel(gun, model), {}};
    for (const RenderShape* part : gun.getAllInChildren<RenderShape>(true))
        b.parts.push_back(extentOf(*part));
    return b;
}

const std::array<GunModel, 7> everyModel{GunModel::Pistol, GunModel::Uzi,     GunModel::Shotgun,       GunModel::Rifle,
                                         GunModel::Sniper, GunModel::Minigun, GunModel::RocketLauncher};

// Shots leave from the muzzle, so it must be the gun's front: nothing of the
// gun ahead of it for a shot to start inside, and the barrel right behind it.
TEST(GunModels, EachMuzzleIsTheFrontOfItsBarrel)
{
    Engine engine{};
    for (GunModel model : everyModel) {
        SCOPED_TRACE(static_cast<int>(model));
        const Built gun = build(engine.world(), model);
        ASSERT_GE(gun.parts.size(), 5u) << "built of parts, not one box";
        float front = -1e9f;
        for (const Extent& part : gun.parts)
            front = std::max(front, part.high.z);
        const glm::vec3 muzzle = gun.frame.muzzle;
        EXPECT_NEAR(muzzle.z, front, 0.01f) << "the muzzle is the frontmost point";
        const glm::vec3 inBarrel = muzzle - glm::vec3(0, 0, 0.01f);
        EXPECT_TRUE(std::ranges::any_of(gun.parts, [&](const Extent& p) { return p.contains(inBarrel, 0.0f); }))
            << "a barrel leads up to it";
    }
}

// The hands find the gun where they take it: the fist round its grip at the
// origin, the other hand on a part of it.
TEST(GunModels, BothHandsHoldSomethingOfTheGun)
{
    Engine engine{};
    for (GunModel model : everyModel) {
        SCOPED_TRACE(static_cast<int>(model));
        const Built gun = build(engine.world(), model);
        EXPECT_TRUE(std::ranges::any_of(gun.parts, [](const Extent& p) { return p.contains({}, 0.01f); }))
            << "a grip in the fist";
        EXPECT_TRUE(std::ranges::any_of(gun.parts, [&](const Extent& p) {
            return p.contains(gun.frame.foreGrip, 0.06f);
        })) << "the other hand on the gun";
        EXPECT_TRUE(std::ranges::any_of(gun.parts, [&](const Extent& p) {
            return p.contains(gun.frame.shellPort, 0.02f);
        })) << "cases leave from its side";
    }
}

} // namespace
} // namespace dt::test
