#include "support/game_test.h"

#include <functional>
#include <ostream>
#include <string>

namespace dt::test {
namespace {

// Destroys something else when it goes, as a spawner that takes its spawn along.
struct TakesAlong : Component {
    std::function<void()> onGone;
    void onDestroy() override
    {
        if (onGone)
            onGone();
    }
};

struct Plain : Component {};

struct SweepCase {
    const char* name;
    // Asks for a destruction of "Doomed" (or a component on it) after idle frames.
    std::function<void(World&, SceneObject& doomed, SceneObject& keeper)> destroy;
    bool objectGoes;
    friend void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }
};

class DestructionSweepTest : public GameTest, public ::testing::WithParamInterface<SweepCase> {};

// The lists are only walked after a frame that destroyed something; whatever
// way the destruction came, it must still leave them.
TEST_P(DestructionSweepTest, WhatIsDestroyedAfterIdleFramesLeavesTheLists)
{
    SceneObject& keeper = place("Keeper");
    keeper.add<Plain>();
    SceneObject& doomed = place("Doomed");
    doomed.add<Plain>();
    doomed.add<TakesAlong>();
    frames(5);
    const std::size_t objectsBefore = world.objects().size();

    GetParam().destroy(world, doomed, keeper);
    frames(4);
    if (GetParam().objectGoes) {
        EXPECT_EQ(world.findAny("Doomed"), nullptr);
        EXPECT_EQ(world.objects().size(), objectsBefore - 1);
    } else {
        ASSERT_EQ(world.findAny("Doomed"), &doomed);
        EXPECT_EQ(doomed.components().size(), 1u);
        EXPECT_EQ(doomed.get<TakesAlong>(), nullptr);
    }
    EXPECT_EQ(world.findComponents<TakesAlong>(true).size(), 0u);
    EXPECT_EQ(world.findComponent<Plain>(true), keeper.get<Plain>());
    frames(3);
    EXPECT_EQ(keeper.components().size(), 1u) << "the keeper loses nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, DestructionSweepTest,
    ::testing::Values(SweepCase{"Object", [](World& w, SceneObject& d, SceneObject&) { w.destroy(d); }, true},
                      SweepCase{"Component",
                                [](World& w, SceneObject& d, SceneObject&) { w.destroy(*d.get<TakesAlong>()); }, false},
                      SweepCase{"Delayed", [](World& w, SceneObject& d, SceneObject&) { w.destroy(d, 0.05f); }, true},
                      // A component's onDestroy asks for another destruction within the same sweep.
                      SweepCase{"ChainedFromOnDestroy",
                                [](World& w, SceneObject& d, SceneObject& keeper) {
                                    keeper.add<TakesAlong>().onGone = [&w, &d] { w.destroy(d); };
                                    w.destroy(*keeper.get<TakesAlong>());
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dt::test
