#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/show_while_active.h"
#include "support/frames.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace dt::test {
namespace {

// Each axis may be off by 1e-4 on its own. A failure prints only the first argument, so the
// computed value goes there.
void expectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

class SceneObjectTest : public ::testing::Test {
protected:
    Engine engine{};
    World& world = engine.world();
};

TEST_F(SceneObjectTest, NamesTagsAndLayers)
{
    SceneObject& a = world.create("Car");
    EXPECT_EQ(a.tag(), "Untagged");
    EXPECT_EQ(a.layer(), 0);
    LayerNames& layers = world.layerNames();
    EXPECT_EQ(layers.name(0), "Default");
    EXPECT_EQ(layers.find("Default"), 0);
    layers.set(14, "Vehicles");
    EXPECT_EQ(layers.find("Vehicles"), 14);
    EXPECT_EQ(layers.name(14), "Vehicles");
    EXPECT_EQ(layers.find("Nowhere"), -1);
    layers.set(0, "Renamed");
    EXPECT_EQ(layers.name(0), "Default") << "the default layer keeps its name";
    a.setLayer(14);
    a.setTag("TrafficCar");
    EXPECT_TRUE(a.compareTag("TrafficCar"));
    EXPECT_EQ(Layers::mask(a.layer()), 1u << 14);
    a.setLayer(40);
    EXPECT_EQ(a.layer(), 14) << "layers beyond 31 are refused";
}

TEST(LayerNamesTest, NamesBelongToTheirWorldAndANewOneStartsWithDefaultOnly)
{
    {
        Engine first;
        first.world().layerNames().set(14, "Vehicles");
        EXPECT_EQ(first.world().layerNames().find("Vehicles"), 14);
    }
    Engine second;
    EXPECT_EQ(second.world().layerNames().find("Vehicles"), -1);
    EXPECT_EQ(second.world().layerNames().name(14), "");
    EXPECT_EQ(second.world().layerNames().find("Default"), 0);
}

TEST_F(SceneObjectTest, ActivityFollowsTheWholeAncestry)
{
    SceneObject& root = world.create("Root");
    SceneObject& mid = world.create("Mid", &root);
    SceneObject& leaf = world.create("Leaf", &mid);
    root.setActive(false);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // Mid goes off while Root is still off, so switching Root back on must not revive Leaf: each
    // object keeps its own flag.
    mid.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST_F(SceneObjectTest, FindByNameAndTagSeesActiveObjectsOnlyFindAnySeesAll)
{
    SceneObject& panel = world.create("CompletePanel");
    SceneObject& button = world.create("Next", &panel);
    panel.setTag("Panel");
    panel.setActive(false);
    EXPECT_EQ(world.find("CompletePanel"), nullptr);
    EXPECT_EQ(world.findWithTag("Panel"), nullptr);
    EXPECT_EQ(world.findAny("CompletePanel"), &panel);
    // The path goes from parent to child, and a last part that does not exist gives null rather
    // than the panel found on the way.
    EXPECT_EQ(world.findAny("CompletePanel/Next"), &button);
    EXPECT_EQ(world.findAny("CompletePanel/Missing"), nullptr);
    panel.setActive(true);
    EXPECT_EQ(world.find("CompletePanel"), &panel);
    SceneObject& other = world.create("Other");
    other.setTag("Panel");
    // The comparison also fixes the order: panel was created before other.
    EXPECT_EQ(world.findAllWithTag("Panel"), (std::vector<SceneObject*>{&panel, &other}));
}

TEST_F(SceneObjectTest, HierarchyKeepsChildOrder)
{
    SceneObject& root = world.create("Root");
    SceneObject& a = world.create("A", &root);
    SceneObject& b = world.create("B", &root);
    SceneObject& c = world.create("C");
    // A child that joins later goes to the end, and moving A away leaves the order of the others
    // alone.
    c.setParent(&root);
    EXPECT_EQ(root.children(), (std::vector<SceneObject*>{&a, &b, &c}));
    a.setParent(&b);
    EXPECT_EQ(root.children(), (std::vector<SceneObject*>{&b, &c}));
    EXPECT_EQ(&a.root(), &root);
    // A is already below B, so obeying this would make each the ancestor of the other.
    b.setParent(&a);
    EXPECT_EQ(a.parent(), &b) << "a cycle is refused";
}

TEST_F(SceneObjectTest, WorldPoseComesThroughTheHierarchy)
{
    SceneObject& parent = world.create("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale(glm::vec3(2.0f));
    SceneObject& child = world.create("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0) and
    // moved by the parent's (10, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    child.transform().setPosition({10, 4, 0});
    // The child is now 4 above its parent; the turn about y leaves that alone and the scale of 2
    // halves it.
    expectNear(child.transform().localPosition(), {0, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(SceneObjectTest, ReparentingKeepsWorldPoseUnlessAskedNotTo)
{
    SceneObject& a = world.create("A");
    a.transform().setPosition({5, 0, 0});
    a.transform().setEulerAngles({0, 45, 0});
    SceneObject& b = world.create("B");
    b.transform().setPosition({1, 2, 3});
    b.transform().setEulerAngles({0, -90, 0});
    glm::vec3 before = a.transform().position();
    glm::vec3 forward = a.transform().forward();
    a.setParent(&b);
    expectNear(a.transform().position(), before);
    expectNear(a.transform().forward(), forward);
    // With false the local pose is kept and the world pose may jump; without a parent the two are
    // the same.
    a.setParent(nullptr, false);
    expectNear(a.transform().position(), a.transform().localPosition());
}

TEST_F(SceneObjectTest, EulerAnglesRoundTrip)
{
    // The angles stay within 0 to 360, so 350 must come back as 350 and not as -10. Pitch keeps
    // clear of straight up and down, where several sets of angles describe one rotation.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 100, 5}};
    for (const auto& angles : cases) {
        glm::vec3 back = toEulerDegrees(fromEulerDegrees(angles));
        expectNear(back, angles);
    }
    // Positive yaw turns +z towards +x, and positive pitch tips it downwards.
    expectNear(fromEulerDegrees({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    expectNear(fromEulerDegrees({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    expectNear(lookRotation({0, 0, -1}) * glm::vec3(0, 0, 1), {0, 0, -1});
}

TEST_F(SceneObjectTest, LookAtAndTranslateInOwnSpace)
{
    SceneObject& a = world.create("A");
    a.transform().lookAt({0, 0, -10});
    // After lookAt the object faces -z, so 2 along its own forward leads to z = -2. The
    // world-space step ignores that turn; in its own space it would have gone to x = -1.
    a.transform().translate({0, 0, 2});
    expectNear(a.transform().position(), {0, 0, -2});
    a.transform().translate({1, 0, 0}, Space::World);
    expectNear(a.transform().position(), {1, 0, -2});
}

struct Marker : Component {
    int id = 0;
};
struct OtherMarker : Component {};

TEST_F(SceneObjectTest, ComponentLookUpOnObjectParentsAndChildren)
{
    SceneObject& root = world.create("Root");
    SceneObject& mid = world.create("Mid", &root);
    SceneObject& leaf = world.create("Leaf", &mid);
    // Mid stays without a marker, so searches from it must go up to 1 or down to 3. Of the two on
    // Leaf, the one added first is returned.
    root.add<Marker>().id = 1;
    leaf.add<Marker>().id = 3;
    leaf.add<Marker>().id = 4;
    EXPECT_EQ(mid.get<Marker>(), nullptr);
    EXPECT_EQ(mid.getInParent<Marker>()->id, 1);
    EXPECT_EQ(leaf.getInParent<Marker>()->id, 3) << "self comes first";
    EXPECT_EQ(mid.getInChildren<Marker>()->id, 3);
    EXPECT_EQ(leaf.getAll<Marker>().size(), 2u);
    EXPECT_EQ(root.getAllInChildren<Marker>().size(), 3u);
    EXPECT_EQ(root.getInChildren<OtherMarker>(), nullptr);
    leaf.setActive(false);
    // Searches through children pass over inactive objects unless true is given.
    EXPECT_EQ(mid.getInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.getInChildren<Marker>(true)->id, 3);
    EXPECT_EQ(world.findComponent<Marker>()->id, 1);
    EXPECT_EQ(world.findComponents<Marker>(true).size(), 3u);
    EXPECT_EQ(world.findComponentByClass("Marker"), root.get<Marker>());
}

TEST_F(SceneObjectTest, ReferencesReadEmptyOnceTheTargetIsDestroyed)
{
    SceneObject& a = world.create("A");
    Marker& marker = a.add<Marker>();
    Ref<SceneObject> objectRef(a);
    Ref<Marker> markerRef(marker);
    Ref<Component> baseRef(markerRef);
    Ref<Marker> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    world.destroy(a);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    engine.frame(frameSeconds);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(markerRef.get(), nullptr);
}

// Game code checks a reference before it reaches through it; a debug build
// stops at one that was not checked.
TEST(RefDeathTest, ReachingThroughAnEmptyReferenceStopsADebugBuild)
{
    Ref<SceneObject> empty;
    EXPECT_DEBUG_DEATH((void)empty.operator->(), "empty Ref");
}

TEST_F(SceneObjectTest, ShowWhileActiveKeepsAnObjectElsewhereShownWithItsOwner)
{
    SceneObject& level = world.create("Level");
    SceneObject& marker = world.create("Marker");
    marker.setActive(false);
    SceneObject& owner = world.create("Owner", &level);
    level.setActive(false);
    owner.add<ShowWhileActive>().shown = marker;
    engine.frame(frameSeconds);
    EXPECT_FALSE(marker.activeSelf());
    level.setActive(true);
    EXPECT_TRUE(marker.activeSelf());
    level.setActive(false);
    EXPECT_FALSE(marker.activeSelf()) << "an ancestor going inactive takes it away too";
    level.setActive(true);
    owner.get<ShowWhileActive>()->setEnabled(false);
    EXPECT_FALSE(marker.activeSelf());
}

} // namespace
} // namespace dt::test
