#include "flow_fixture.h"

#include "content/flow_scenes.h"
#include "enemies/enemy_states.h"
#include "enemies/show_when_down.h"

#include <vector>

namespace dt::test {
namespace {

// Level 10: clear the gangsters, then drive to the drop-off. Its finish lies
// across a street the traffic uses; open from the start, it let the level be
// won before a shot was fired.
class LevelGatesTest : public FlowTest {
protected:
    void SetUp() override
    {
        store.setInt("Mode", 2);
        store.setInt("CurrentLevel", 10);
        world.build([this] { buildGameplayScene(world); });
        frames(3);
        world.call(*GameController::Instance, "CrossButtonOfObjectivePanel");
        frames(2);
        SceneObject& level = *world.findAny("Levels/Level10");
        for (SceneObject* child : level.children()) {
            if (child->compareTag("Enemy"))
                wave.push_back(child->get<EnemyStates>());
            else if (child->compareTag("CompletePoint"))
                finish = child;
        }
    }
    // On foot at the finish for a while, then back at the start.
    bool wonByStandingAtTheFinish()
    {
        SceneObject& player = *world.findAny("Player0");
        player.transform().setPosition(finish->transform().position());
        advance(1.5f);
        const bool won = world.findAny("CompletePanel") && world.findAny("CompletePanel")->activeInHierarchy();
        player.transform().setPosition({0, 0, 0});
        frames(2);
        return won;
    }
    void bringDown(EnemyStates& gangster)
    {
        gangster.DoDamge(500.0f, 0, 0);
        advance(0.5f);
    }

    std::vector<EnemyStates*> wave;
    SceneObject* finish = nullptr;
};

TEST_F(LevelGatesTest, TheDropOffOpensOnlyOnceTheWholeWaveIsDown)
{
    ASSERT_EQ(wave.size(), 4u);
    ASSERT_TRUE(finish);
    EXPECT_FALSE(finish->activeInHierarchy());
    EXPECT_FALSE(wonByStandingAtTheFinish()) << "the wave still stands";
    for (std::size_t i = 0; i + 1 < wave.size(); ++i)
        bringDown(*wave[i]);
    ASSERT_TRUE(wave[0]->isDead);
    EXPECT_FALSE(finish->activeInHierarchy()) << "one gangster is left";
    EXPECT_FALSE(wonByStandingAtTheFinish());
    bringDown(*wave.back());
    EXPECT_TRUE(finish->activeInHierarchy());
    EXPECT_TRUE(wonByStandingAtTheFinish());
}

TEST_F(LevelGatesTest, AWaveThatLeftTheSceneCountsAsDown)
{
    ShowWhenDown& gate = *world.findAny("Levels/Level10")->get<ShowWhenDown>();
    for (EnemyStates* gangster : wave)
        world.destroy(gangster->object());
    frames(2);
    EXPECT_TRUE(gate.shown->activeInHierarchy());
}

} // namespace
} // namespace dt::test
