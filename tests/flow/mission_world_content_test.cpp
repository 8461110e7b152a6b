#include "flow_fixture.h"

#include "content/dialogue_content.h"
#include "content/flow_scenes.h"
#include "content/mission_levels.h"
#include "flow/cheat_code_control.h"
#include "flow/destroy_objectss.h"
#include "flow/dialogue_manager.h"
#include "game/mission_table.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/text_reveal.h"

#include <set>

namespace dt::test {
namespace {

class MissionWorldContentTest : public FlowTest {
protected:
    void build(int mode, int level, int selected = 0)
    {
        store.setInt("Mode", mode);
        store.setInt("CurrentLevel", level);
        store.setInt("SelectedPlayer", selected);
        world.build([this] { buildGameplayScene(world); });
        frames(3);
    }
    void startLevel()
    {
        world.call(*GameController::Instance, "CrossButtonOfObjectivePanel");
        frames(2);
    }
    SceneObject& player(int index = 0) { return *world.findAny("Player" + std::to_string(index)); }
};

TEST_F(MissionWorldContentTest, EveryMissionLevelHasABriefingWithNamedSpeakers)
{
    const auto& briefings = missionBriefings();
    // One briefing per level lets a level number index the table directly, as the phone test does
    // with 4.
    ASSERT_EQ(briefings.size(), static_cast<std::size_t>(missionLevelCount));
    for (std::size_t level = 0; level < briefings.size(); ++level) {
        const Briefing& b = briefings[level];
        EXPECT_FALSE(b.messages.empty()) << level;
        for (const Message& m : b.messages) {
            // These two checks are fatal because actorId indexes the actors just below.
            ASSERT_GE(m.actorId, 0) << level;
            ASSERT_LT(static_cast<std::size_t>(m.actorId), b.actors.size()) << level;
            EXPECT_FALSE(b.actors[m.actorId].name.empty()) << level;
            EXPECT_FALSE(m.message.empty()) << level;
        }
    }
}

// Follows a route from the point now out to its end.
std::vector<SceneObject*> routeFrom(SceneObject* point)
{
    // The limit of 20 ends the walk if points link back in a ring; the result is then 20 entries
    // long and the test does not hang.
    std::vector<SceneObject*> visited;
    while (point && visited.size() < 20) {
        visited.push_back(point);
        // A point without this component ends the route, as does a checkpoint with an empty
        // NextPoint. Either way the last point is already in the result.
        DestroyObjectss* checkpoint = point->get<DestroyObjectss>();
        point = checkpoint ? checkpoint->NextPoint.get() : nullptr;
    }
    return visited;
}

class RouteContentTest : public MissionWorldContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(RouteContentTest, OneCheckpointAtATimeLeadsThroughTheStreetsToTheCompletionPoint)
{
    const int level = GetParam();
    build(2, level);
    startLevel();
    SceneObject& root = *world.findAny("Level" + std::to_string(level));
    DestroyObjectss* first = DestroyObjectss::active(world);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().isDescendantOf(root));
    EXPECT_EQ(world.findComponents<DestroyObjectss>().size(), 1u) << "only the first point is out";

    std::vector<SceneObject*> route = routeFrom(&first->object());
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(route.back()->tag(), "CompletePoint");
    int checkpoints = 0;
    for (DestroyObjectss* c : world.findComponents<DestroyObjectss>(true))
        checkpoints += c->object().isDescendantOf(root) ? 1 : 0;
    EXPECT_EQ(route.size() - 1, static_cast<std::size_t>(checkpoints)) << "every checkpoint is on it";
    float length = glm::length(route.front()->transform().position());
    for (std::size_t i = 1; i < route.size(); ++i) {
        EXPECT_FALSE(route[i]->activeSelf()) << i;
        length += glm::distance(route[i - 1]->transform().position(), route[i]->transform().position());
    }
    // Even run on foot at 5.5 m/s it fits the countdown with time to spare.
    EXPECT_LT(length / 5.5f, missionLevel(level).countdown * 0.75f);
}

INSTANTIATE_TEST_SUITE_P(TimedLevels, RouteContentTest, ::testing::Values(6, 9, 12));

TEST_F(MissionWorldContentTest, TheWaterFailsALevelAtOnce)
{
    build(2, 0);
    startLevel();
    // Sets the player down in the water directly; the frames that follow carry the contact through
    // to the scene change.
    player().transform().setPosition({150, 0, 0});
    frames(3);
    EXPECT_EQ(engine.scenes().current(), 5);
}

TEST_F(MissionWorldContentTest, AnsweringThePhoneOpensTheLevelsBriefingAndContinueShowsTheObjective)
{
    build(2, 4);
    advance(3.1f);
    world.findAny("IncomingCallPanel/Accept")->get<Button>()->press();
    EXPECT_TRUE(world.findAny("DialogueBox")->activeSelf());
    EXPECT_FALSE(world.findAny("objectivePanel")->activeSelf());
    EXPECT_EQ(world.findAny("messageText")->get<Text>()->text, missionBriefings()[4].messages[0].message);
    // The wait grows with the briefing: one secondsPerLine for each message, and 0.1 s more to be
    // past the last one.
    advance(DialogueManager::secondsPerLine * static_cast<float>(missionBriefings()[4].messages.size()) + 0.1f);
    ASSERT_TRUE(world.findAny("ContinueBtn")->get<Button>()->press());
    EXPECT_FALSE(world.findAny("DialogueBox")->activeSelf());
    EXPECT_TRUE(world.findAny("objectivePanel")->activeSelf());
}

// The longest lines of all the briefings: each is whole within a second of
// showing, so it reads in full for two of its three seconds; a tap on the
// box shows the line at once.
TEST_F(MissionWorldContentTest, EveryBriefingLineReadsInFullForTwoSecondsAndATapShowsItAtOnce)
{
    build(2, 13);
    advance(3.1f);
    world.findAny("IncomingCallPanel/Accept")->get<Button>()->press();
    const TextReveal& reveal = *world.findAny("messageText")->get<TextReveal>();
    const auto& lines = missionBriefings()[13].messages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].message);
        ASSERT_EQ(world.findAny("messageText")->get<Text>()->text, lines[i].message);
        frames(2);
        EXPECT_FALSE(reveal.finished()) << "the line is revealed, not dropped in whole";
        advance(DialogueManager::secondsPerLine - 2.0f);
        EXPECT_TRUE(reveal.finished());
        advance(2.0f - 2 * frameSeconds);
        frames(1);
    }
    build(2, 13);
    advance(3.1f);
    world.findAny("IncomingCallPanel/Accept")->get<Button>()->press();
    frames(2);
    engine.pointers().press(0, {200, 650});
    engine.pointers().release(0);
    frames(1);
    EXPECT_TRUE(world.findAny("messageText")->get<TextReveal>()->finished()) << "a tap anywhere on the box";
}

TEST_F(MissionWorldContentTest, ThePhoneButtonOfTheChosenCharacterOpensTheNumberPad)
{
    build(1, 0, 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(world.findAny("PhoneBtn" + std::to_string(i))->activeSelf(), i == 3) << i;
    ASSERT_TRUE(world.findAny("PhoneBtn3")->get<Button>()->press());
    EXPECT_TRUE(world.findAny("CheatCodePanel")->activeSelf());
    for (const char* key : {"3", "9", "1", "7"})
        world.findAny(std::string("CheatCodePanel/") + key)->get<Button>()->press();
    EXPECT_EQ(world.findAny("CheatCodePanel/TextBox")->get<Text>()->text, "3917");
    CheatCodeControl* phone = world.findComponent<CheatCodeControl>();
    ASSERT_NE(phone, nullptr);
    // The pad has to be tied to the chosen player, so a spawn point under another player fails
    // here.
    EXPECT_TRUE(phone->SpawnPoint->isDescendantOf(player(3)));
}

TEST_F(MissionWorldContentTest, TheNumberPadClosesFromItsCornerAsHangingUpDoes)
{
    build(1, 0, 0);
    ASSERT_TRUE(world.findAny("PhoneBtn0")->get<Button>()->press());
    // One digit is entered first, so the empty box at the end shows that closing cleared it.
    world.findAny("CheatCodePanel/5")->get<Button>()->press();
    ASSERT_TRUE(world.findAny("CheatCodePanel/CloseBtn")->get<Button>()->press());
    EXPECT_FALSE(world.findAny("CheatCodePanel")->activeSelf());
    EXPECT_EQ(world.findAny("CheatCodePanel/TextBox")->get<Text>()->text, "") << "the half-dialled code is dropped";
}

} // namespace
} // namespace dt::test
