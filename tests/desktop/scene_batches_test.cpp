#include "app/scene_batches.h"

#include "platform/engine.h"
#include "support/frames.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace dt::test {
namespace {

// Walks the full product of the key's fields. With the slots in range and as many distinct ones as
// batchSlots, the mapping has neither gaps nor clashes, so a slot can index an array directly.
// Transparent keys take the upper half.
TEST(DesktopBatchKeys, EveryKeyHasItsOwnSlotAndOpaqueOnesComeFirst)
{
    std::set<int> slots;
    for (int shape = 0; shape < shapeKinds; ++shape)
        for (int pattern = 0; pattern < surfacePatterns; ++pattern)
            for (bool transparent : {false, true})
                for (int detail = 0; detail < meshDetails; ++detail)
                    for (bool shadowed : {false, true}) {
                        BatchKey key{static_cast<ShapeKind>(shape), static_cast<SurfacePattern>(pattern), transparent,
                                     detail, shadowed};
                        int slot = slotOf(key);
                        EXPECT_GE(slot, 0);
                        EXPECT_LT(slot, batchSlots);
                        EXPECT_EQ(keyOfSlot(slot), key);
                        EXPECT_EQ(slot >= batchSlots / 2, transparent);
                        slots.insert(slot);
                    }
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(batchSlots));
}

TEST(DesktopBatchKeys, PlanesAreDrawnFirstAndSeeThroughBatchesLast)
{
    const auto& order = drawingOrder();
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), static_cast<std::size_t>(batchSlots))
        << "every slot once";
    bool seenSeeThrough = false, seenOtherOpaque = false;
    for (int slot : order) {
        const BatchKey key = keyOfSlot(slot);
        SCOPED_TRACE(slot);
        if (key.transparent) {
            seenSeeThrough = true;
            continue;
        }
        EXPECT_FALSE(seenSeeThrough) << "an opaque batch after a see-through one";
        if (key.shape == ShapeKind::Plane) {
            EXPECT_FALSE(seenOtherOpaque) << "a plane after another opaque shape";
        } else {
            seenOtherOpaque = true;
        }
    }
    EXPECT_TRUE(seenSeeThrough);
    EXPECT_TRUE(seenOtherOpaque);
}

TEST(DesktopBatchKeys, InstancesCarryShapeSizeScaleAndColours)
{
    Engine engine;
    SceneObject& o = engine.world().create("Pill");
    o.transform().setPosition({1, 2, 3});
    o.transform().setLocalScale({2, 2, 2});
    auto& capsule = o.add<RenderShape>();
    capsule.shape = ShapeKind::Capsule;
    capsule.size = {1, 3, 1};
    capsule.centre = {0, 1.5f, 0};
    capsule.colour = {1, 0, 0, 1};
    capsule.patternScale = 0.0f;
    ShapeInstance i = makeInstance(capsule, o.transform().localToWorld());
    // modelRows holds the matrix by rows, so w of row 1 is the height: 2 from the position plus
    // the offset 1.5 scaled by 2, which makes 5.
    EXPECT_EQ(i.modelRows[1].w, 2.0f + 2.0f * 1.5f) << "the centre offset is scaled with the object";
    EXPECT_EQ(glm::vec3(i.size), glm::vec3(1, 1, 1)) << "the round part of a capsule";
    // (3 - 1) / 2 = 1, in the shape's own units, before the object's scale of 2.
    EXPECT_EQ(i.size.w, 1.0f) << "each cap moves out by half of height minus diameter";
    EXPECT_EQ(glm::vec3(i.scale), glm::vec3(2, 2, 2));
    EXPECT_GT(i.scale.w, 0.0f) << "pattern scale kept above zero";
    // Red sits in the lowest byte and alpha in the highest.
    EXPECT_EQ(i.colour, 0xff0000ffu);
    // Half the diagonal of the 1 by 3 by 1 box times the scale of 2 is the whole diagonal, about
    // 3.32.
    EXPECT_NEAR(boundingSphere(capsule, i).w, glm::length(glm::vec3(1, 3, 1)), 1e-5f);

    capsule.shape = ShapeKind::Plane;
    // The height of 0 turns into 1 in the instance, and w is 0 as there are no caps to move.
    capsule.size = {4, 0, 4};
    EXPECT_EQ(makeInstance(capsule, glm::mat4(1.0f)).size, glm::vec4(4, 1, 4, 0)) << "a plane has no height";
}

// A camera at the origin looking along +z over a row of boxes.
class DesktopGatherTest : public ::testing::Test {
protected:
    RenderShape& shape(const std::string& name, glm::vec3 at, SceneObject* parent = nullptr)
    {
        SceneObject& o = engine.world().create(name, parent);
        o.transform().setPosition(at);
        return o.add<RenderShape>();
    }
    GatheredScene gather(bool blobs = false, std::optional<CasterVolume> casters = std::nullopt)
    {
        GatheredScene scene;
        gatherShapes(engine.world(), view, casters, blobs, scene);
        return scene;
    }
    std::size_t inSlot(const ShapeBatches& b, BatchKey key)
    {
        return b.slots[static_cast<std::size_t>(slotOf(key))].size();
    }

    Engine engine;
    ViewVolume view{
        Frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f)), {0, 0, 0}, 200.0f};
    const BatchKey plainBox{ShapeKind::Box, SurfacePattern::None, false};
};

TEST_F(DesktopGatherTest, IdenticalShapesShareOneBatchHoweverMany)
{
    for (int count : {1, 500}) {
        SCOPED_TRACE(count);
        // The engine outlives each turn of the loop, so the boxes of the previous count have to go
        // first.
        engine.world().destroyAll();
        for (int i = 0; i < count; ++i)
            shape("Box", {0, 0, 10.0f + static_cast<float>(i) * 0.1f});
        // Even the last of 500 boxes stands at z 59.9, inside the draw distance, so none is culled
        // and the count must match exactly.
        GatheredScene scene = gather();
        EXPECT_EQ(scene.visible.batchCount(), 1);
        EXPECT_EQ(inSlot(scene.visible, plainBox), static_cast<std::size_t>(count));
    }
}

// B, C and D each differ from A in one property alone, so each has to open a batch of its own. An
// alpha of 0.5 is enough to make D see-through.
TEST_F(DesktopGatherTest, ShapePatternAndSeeThroughnessSplitBatches)
{
    shape("A", {0, 0, 10});
    shape("B", {1, 0, 10}).pattern = SurfacePattern::Windows;
    shape("C", {2, 0, 10}).shape = ShapeKind::Sphere;
    shape("D", {3, 0, 10}).colour.a = 0.5f;
    GatheredScene scene = gather();
    EXPECT_EQ(scene.visible.batchCount(), 4);
    EXPECT_EQ(inSlot(scene.visible, {ShapeKind::Box, SurfacePattern::Windows, false}), 1u);
    EXPECT_EQ(inSlot(scene.visible, {ShapeKind::Sphere, SurfacePattern::None, false}), 1u);
    EXPECT_EQ(inSlot(scene.visible, {ShapeKind::Box, SurfacePattern::None, true}), 1u);
}

TEST_F(DesktopGatherTest, HiddenAndUnseenShapesAreLeftOut)
{
    struct Case {
        const char* name;
        std::function<void(RenderShape&)> hide;
    };
    const Case cases[] = {
        {"object inactive", [](RenderShape& s) { s.object().setActive(false); }},
        {"parent inactive", [](RenderShape& s) { s.object().parent()->setActive(false); }},
        {"component disabled", [](RenderShape& s) { s.setEnabled(false); }},
        {"behind the camera",
         [](RenderShape& s) {
             s.transform().setPosition({0, 0, -10});
         }},
        {"beyond the draw distance",
         [](RenderShape& s) {
             s.transform().setPosition({0, 0, 400});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.world().destroyAll();
        SceneObject& parent = engine.world().create("Parent");
        RenderShape& s = shape("Box", {0, 0, 10}, &parent);
        ASSERT_EQ(gather().visible.instanceCount(), 1u);
        c.hide(s);
        EXPECT_EQ(gather().visible.instanceCount(), 0u);
    }
}

TEST_F(DesktopGatherTest, OpaqueShapesComeNearestFirstAndSeeThroughOnesFarthestFirst)
{
    // Added in neither of the expected orders, so the result has to come from sorting. Nearest
    // first lets the depth test reject covered pixels of opaque shapes early; see-through shapes
    // need the farther ones drawn first to blend correctly.
    for (float z : {30.0f, 10.0f, 20.0f}) {
        shape("Solid", {0, 0, z});
        shape("Glass", {0, 0, z}).colour.a = 0.5f;
    }
    GatheredScene scene = gather();
    auto zs = [&](BatchKey key) {
        std::vector<float> out;
        // w of row 2 is the shape's world z.
        for (const ShapeInstance& i : scene.visible.slots[static_cast<std::size_t>(slotOf(key))])
            out.push_back(i.modelRows[2].w);
        return out;
    };
    EXPECT_EQ(zs(plainBox), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(zs({ShapeKind::Box, SurfacePattern::None, true}), (std::vector<float>{30, 20, 10}));
}

// Blobs are limited by distance from the camera, casters by their volume: of the six shapes only
// Near gets a blob, yet Far and Beyond join it as casters.
TEST_F(DesktopGatherTest, ShadowsComeFromOpaqueCastersOnly)
{
    shape("Near", {0, 1, 10});
    shape("Far", {0, 1, 150});
    shape("Beyond", {0, 1, blobShadowReach + 5.0f});
    shape("Ground", {0, 0, 10}).shape = ShapeKind::Plane;
    shape("Glass", {2, 1, 10}).colour.a = 0.5f;
    shape("Shy", {-2, 1, 10}).castShadow = false;
    GatheredScene scene = gather(true);
    ASSERT_EQ(scene.blobs.size(), 1u) << "near enough, opaque, casting, not a plane";
    // A box of height 1 centred at y 1 has its underside at 0.5; the tolerance lets the blob lie
    // slightly off it.
    EXPECT_NEAR(scene.blobs[0].centreRadius.y, 0.5f, 0.05f) << "at the foot of the box";
    EXPECT_NEAR(scene.blobs[0].centreRadius.z, 10.0f, 1e-4f);
    EXPECT_TRUE(gather(false).blobs.empty());

    const CasterVolume everywhere{Frustum(glm::ortho(-500.0f, 500.0f, -500.0f, 500.0f, -500.0f, 500.0f))};
    GatheredScene lit = gather(false, everywhere);
    EXPECT_EQ(lit.casters.instanceCount(), 3u) << "near, beyond and far; not the ground, the glass or the shy one";
    EXPECT_EQ(inSlot(lit.casters, plainBox), 3u);
}

TEST_F(DesktopGatherTest, OnlyShapesInsideTheShadowMapsVolumeAreDrawnWithIt)
{
    shape("Inside", {0, 1, 10});
    // The bounding sphere of a unit box has a radius of about 0.87, so this one begins near z
    // 19.5, short of the volume's edge at 20.
    shape("Touching", {0, 1, 20.4f});
    shape("Outside", {0, 1, 60});
    shape("Ground", {0, 0, 10}).shape = ShapeKind::Plane;
    // A box from z 0 to 20 around the camera's line of sight.
    const CasterVolume nearby{Frustum(glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, -20.0f))};
    // Reads the order within a slot as well as its contents, so the shadowed boxes must also come
    // nearest first.
    auto zsOf = [](const ShapeBatches& b, BatchKey key) {
        std::vector<float> out;
        for (const ShapeInstance& i : b.slots[static_cast<std::size_t>(slotOf(key))])
            out.push_back(i.modelRows[2].w);
        return out;
    };
    BatchKey shadowedBox = plainBox;
    shadowedBox.shadowed = true;
    GatheredScene lit = gather(false, nearby);
    EXPECT_EQ(zsOf(lit.visible, shadowedBox), (std::vector<float>{10.0f, 20.4f})) << "its sphere reaches in";
    EXPECT_EQ(zsOf(lit.visible, plainBox), (std::vector<float>{60.0f}));
    // A plane's detail level follows from its size, so the count goes over all levels instead of
    // naming one.
    std::size_t shadowedPlanes = 0;
    for (int detail = 0; detail < meshDetails; ++detail)
        shadowedPlanes += inSlot(lit.visible, {ShapeKind::Plane, SurfacePattern::None, false, detail, true});
    EXPECT_EQ(shadowedPlanes, 1u) << "planes take shadows";

    GatheredScene unlit = gather();
    EXPECT_EQ(inSlot(unlit.visible, plainBox), 3u) << "no shadow map, nothing drawn with it";
    EXPECT_EQ(inSlot(unlit.visible, shadowedBox), 0u);
}

// A 720-pixel-high picture with a 60 degree field of view.
constexpr float fullHeightPixels = 0.5f * 720.0f * 1.7320508f;

TEST_F(DesktopGatherTest, RoundShapesFarOffGetCoarserMeshesAndSpecksAreLeftOut)
{
    // Half the height divided by tan(30 degrees) is about 623.5, the pixels a metre covers when it
    // is one metre away. Dividing by the distance gives the figure further off.
    view.pixelsAtOneMetre = fullHeightPixels;
    struct Case {
        const char* name;
        ShapeKind shape;
        glm::vec3 size;
        float distance;
        int detail; // -1: left out
    };
    // Round shapes go by their radius in pixels. The head's 0.125 m shows as about 39 pixels at 2
    // m, 3.9 at 20 m and 1.3 at 60 m. The post counts by its 0.1 m radius, about 2.5 pixels, and
    // not by its 6 m height. Planes take their level from their size in metres, whatever the
    // distance.
    const Case cases[] = {
        {"a head close by", ShapeKind::Sphere, glm::vec3(0.25f), 2.0f, 0},
        {"a head down the street", ShapeKind::Sphere, glm::vec3(0.25f), 20.0f, 1},
        {"a head a block away", ShapeKind::Sphere, glm::vec3(0.25f), 60.0f, 2},
        {"a tall thin post nearby is thin", ShapeKind::Cylinder, {0.2f, 6.0f, 0.2f}, 25.0f, 2},
        {"an arm far off", ShapeKind::Capsule, {0.1f, 0.5f, 0.1f}, 120.0f, 2},
        {"a finger far off", ShapeKind::Box, glm::vec3(0.02f), 150.0f, -1},
        {"a street the length of the city", ShapeKind::Plane, {14.0f, 0.0f, 254.0f}, 150.0f, planeDetailFor({14, 254})},
        {"a crossing", ShapeKind::Plane, {1.0f, 0.0f, 14.0f}, 5.0f, planeDetailFor({1, 14})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.world().destroyAll();
        RenderShape& s = shape("Shape", {0, 0, c.distance});
        s.shape = c.shape;
        s.size = c.size;
        GatheredScene scene = gather();
        if (c.detail < 0) {
            EXPECT_EQ(scene.visible.instanceCount(), 0u);
            // Zero turns the size test off. The view is shared with the cases that follow, so the
            // value has to be put back before going on.
            view.pixelsAtOneMetre = 0.0f;
            EXPECT_EQ(gather().visible.instanceCount(), 1u) << "kept when sizes are not weighed";
            view.pixelsAtOneMetre = fullHeightPixels;
            continue;
        }
        EXPECT_EQ(inSlot(scene.visible, {c.shape, SurfacePattern::None, false, c.detail}), 1u);
        if (c.shape == ShapeKind::Plane) {
            EXPECT_EQ(planeCellsAt(c.detail).x, 1) << "cut along its length only";
        }
    }
}

TEST_F(DesktopGatherTest, ShadowCastersGetTheDetailTheShadowMapCanShow)
{
    view.pixelsAtOneMetre = fullHeightPixels;
    // A large sphere close to the eye, a pebble, and a speck the map cannot hold.
    RenderShape& ball = shape("Ball", {0, 1, 5});
    ball.shape = ShapeKind::Sphere;
    ball.size = glm::vec3(4.0f);
    RenderShape& pebble = shape("Pebble", {1, 0, 5});
    pebble.shape = ShapeKind::Sphere;
    pebble.size = glm::vec3(0.3f);
    shape("Speck", {2, 0, 5}).size = glm::vec3(0.02f);
    // The second value is texels per metre, about 11.4. The ball spans some 45 texels and keeps
    // full detail, the pebble 3.4 and gets the coarsest mesh, the speck 0.23 and is dropped. On
    // screen the pebble's radius is near 19 pixels, so a level chosen for the view would not do
    // for the shadow map.
    const CasterVolume lit{Frustum(glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f)), 1024.0f / 90.0f};
    GatheredScene scene = gather(false, lit);
    EXPECT_EQ(inSlot(scene.casters, {ShapeKind::Sphere, SurfacePattern::None, false, 0}), 1u) << "the big ball";
    EXPECT_EQ(inSlot(scene.casters, {ShapeKind::Sphere, SurfacePattern::None, false, roundDetails - 1}), 1u)
        << "the pebble, a few texels across";
    EXPECT_EQ(scene.casters.instanceCount(), 2u) << "not the speck";
    // The speck is a little over 2 pixels wide on screen, so the two size tests must be made
    // separately.
    EXPECT_EQ(inSlot(scene.visible, {ShapeKind::Box, SurfacePattern::None, false, 0, true}), 1u)
        << "the speck still shows on screen, close by";
}

TEST_F(DesktopGatherTest, WorldMatricesMatchTheTransformsDownAChainOfParents)
{
    SceneObject& hips = engine.world().create("Hips");
    hips.transform().setPosition({1, 2, 3});
    hips.transform().setEulerAngles({0, 40, 0});
    hips.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    SceneObject& thigh = engine.world().create("Thigh", &hips);
    thigh.transform().setLocalPosition({0.2f, -0.1f, 0});
    thigh.transform().setLocalEulerAngles({-30, 0, 10});
    // An uneven scale above the shin's own rotation shears the result, which a position, rotation
    // and scale could not express, so whole matrices are compared.
    thigh.transform().setLocalScale({1, 0.5f, 2});
    SceneObject& shin = engine.world().create("Shin", &thigh);
    shin.transform().setLocalPosition({0, -0.45f, 0});
    shin.transform().setLocalEulerAngles({45, 5, 0});

    WorldMatrices matrices;
    // Starting with the shin asks for a child before its parents have been worked out; asking
    // again at the end checks the stored result.
    for (const SceneObject* o : {&shin, &hips, &thigh, &shin}) {
        SCOPED_TRACE(o->name());
        const glm::mat4 expected = o->transform().localToWorld();
        const glm::mat4& got = matrices.of(*o);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(got[c][r], expected[c][r], 1e-6f) << "column " << c << " row " << r;
    }
    // Stored matrices do not notice a moved parent, so clear has to come between changing
    // transforms and reading them again.
    hips.transform().setPosition({5, 0, 0});
    EXPECT_NE(matrices.of(shin), shin.transform().localToWorld()) << "kept until cleared";
    matrices.clear();
    EXPECT_NEAR(matrices.of(shin)[3].x, shin.transform().localToWorld()[3].x, 1e-6f);
}

// One gatherer frame after frame, as the renderer keeps it: it must see shapes
// that came, went, moved or were hidden since the last frame.
TEST_F(DesktopGatherTest, AGathererKeptAcrossFramesFollowsTheWorld)
{
    ShapeGatherer gatherer;
    auto gathered = [&] {
        GatheredScene scene;
        gatherer.gather(engine.world(), view, std::nullopt, false, scene);
        return scene.visible.instanceCount();
    };
    RenderShape& first = shape("First", {0, 0, 10});
    ASSERT_EQ(gathered(), 1u);
    RenderShape& second = shape("Second", {1, 0, 10});
    EXPECT_EQ(gathered(), 2u) << "a shape added since";

    second.transform().setPosition({0, 0, -10});
    EXPECT_EQ(gathered(), 1u) << "moved behind the camera";
    second.transform().setPosition({0, 0, 10});
    second.object().setActive(false);
    EXPECT_EQ(gathered(), 1u) << "its object switched off";
    second.object().setActive(true);
    EXPECT_EQ(gathered(), 2u);

    engine.world().destroy(first.object());
    engine.frame(frameSeconds);
    EXPECT_EQ(gathered(), 1u) << "destroyed at the end of the frame";
    shape("Third", {2, 0, 10});
    EXPECT_EQ(gathered(), 2u) << "a shape added after that";
}

} // namespace
} // namespace dt::test
