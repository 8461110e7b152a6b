#include "flow_fixture.h"

#include "content/animator_kit.h"
#include "flow/dialogue_manager.h"
#include "flow/dialogue_trigger.h"
#include "flow/mission_briefings.h"
#include "platform/animation/animator.h"
#include "platform/ui/image.h"

namespace dt::test {
namespace {

// A message names its speaker by index into this list, so 0 is Vince and 1 is Rook.
const std::vector<Actor> speakers{{"Vince", {"", {1, 0, 0, 1}}}, {"Rook", {"rook", {0, 0, 1, 1}}}};
// The speakers alternate 0, 1, 0, so a step to the next line changes the name as well as the text.
const std::vector<Message> threeLines{{0, "Line one"}, {1, "Line two"}, {0, "Line three"}};

// The HUD test casts these values to an index into its hudOf array, so both must keep the same
// order.
enum class Hud { None, OnFoot, Car, Bike };

class DialogueTest : public FlowTest {
protected:
    void SetUp() override
    {
        auto controller =
            anim::shared({{"TakingCall", ParameterType::Bool}}, {anim::baseLayer({anim::state("Idle", 1.0f, true)})});
        world.build([&] {
            SceneObject& root = world.create("DialogueManager");
            manager = &root.add<DialogueManager>();
            box = &hidden("DialogueBox", &root);
            manager->DialogueBox = box;
            manager->actorImage = world.create("actorImage", box).add<Image>();
            manager->actorName = world.create("actorName", box).add<Text>();
            manager->messageText = world.create("messageText", box).add<Text>();
            continueBtn = &world.create("ContinueBtn", box);
            manager->ContinueBtn = continueBtn;
            playerCanvas = &world.create("PlayerCanvas");
            carCanvas = &hidden("CarCanvas");
            bikeCanvas = &hidden("BikeCanvas");
            manager->PlayerCanvas = playerCanvas;
            manager->CarCanvas = carCanvas;
            manager->BikeCanvas = bikeCanvas;
            SceneObject& player = world.create("Player");
            anim = &player.add<Animator>(controller);
            manager->PlayerAnim = *anim;
            trigger = &world.create("DialogueTrigger").add<DialogueTrigger>();
            trigger->messages = threeLines;
            trigger->actors = speakers;
        });
        frame();
    }

    // Hud::None equals none of the three compared values, so passing it hides every canvas.
    void showOnly(Hud hud)
    {
        playerCanvas->setActive(hud == Hud::OnFoot);
        carCanvas->setActive(hud == Hud::Car);
        bikeCanvas->setActive(hud == Hud::Bike);
    }
    const std::string& line() const { return manager->messageText->text; }

    // Plain pointers into the world, filled by SetUp. Once a test destroys an object, its pointer
    // here must not be used again.
    DialogueManager* manager = nullptr;
    DialogueTrigger* trigger = nullptr;
    SceneObject* box = nullptr;
    SceneObject* continueBtn = nullptr;
    SceneObject* playerCanvas = nullptr;
    SceneObject* carCanvas = nullptr;
    SceneObject* bikeCanvas = nullptr;
    Animator* anim = nullptr;
};

TEST_F(DialogueTest, LinesAdvanceEveryThreeSecondsToTheContinueButton)
{
    EXPECT_TRUE(world.call(*trigger, "StartDialogueFunc"));
    EXPECT_TRUE(box->activeSelf());
    EXPECT_FALSE(continueBtn->activeSelf());
    EXPECT_TRUE(DialogueManager::isActive);
    EXPECT_EQ(line(), "Line one");
    EXPECT_EQ(manager->actorName->text, "Vince");
    EXPECT_EQ(manager->actorImage->colour, glm::vec4(1, 0, 0, 1));

    struct Step {
        float at;
        const char* line;
        const char* speaker;
        bool continueShown;
    };
    const Step steps[] = {
        {2.9f, "Line one", "Vince", false},   {3.1f, "Line two", "Rook", false},    {5.9f, "Line two", "Rook", false},
        {6.1f, "Line three", "Vince", false}, {8.9f, "Line three", "Vince", false}, {9.1f, "Line three", "Vince", true},
        {15.1f, "Line three", "Vince", true},
    };
    float now = 0.0f;
    for (const Step& s : steps) {
        advance(s.at - now);
        now = s.at;
        EXPECT_EQ(line(), s.line) << s.at;
        EXPECT_EQ(manager->actorName->text, s.speaker) << s.at;
        EXPECT_EQ(continueBtn->activeSelf(), s.continueShown) << s.at;
    }
    EXPECT_FALSE(DialogueManager::isActive);
    EXPECT_EQ(manager->actorImage->sprite, "");
}

TEST_F(DialogueTest, TheSpeakersFaceShowsOnThePortraitAndNoOtherOne)
{
    SceneObject& portrait = manager->actorImage->object();
    SceneObject& rookFace = world.create("rook", &portrait);
    SceneObject& otherFace = world.create("vince", &portrait);
    world.call(*trigger, "StartDialogueFunc");
    EXPECT_FALSE(rookFace.activeSelf()) << "Vince's line: he names no face";
    EXPECT_FALSE(otherFace.activeSelf());
    advance(3.1f);
    EXPECT_EQ(manager->actorName->text, "Rook");
    EXPECT_TRUE(rookFace.activeSelf());
    EXPECT_FALSE(otherFace.activeSelf());
    advance(3.0f);
    EXPECT_FALSE(rookFace.activeSelf()) << "hidden again when the next speaker talks";
}

TEST_F(DialogueTest, PausedGameHoldsTheLine)
{
    trigger->StartDialogueFunc();
    engine.clock().setTimeScale(0.0f);
    // Ten seconds would cover three line changes, but at scale 0 none of them happens. No time is
    // made up later either: the next line still needs its full 3 s after the scale returns to 1.
    advance(10.0f);
    EXPECT_EQ(line(), "Line one");
    engine.clock().setTimeScale(1.0f);
    advance(3.1f);
    EXPECT_EQ(line(), "Line two");
}

// backAtOnce means visible right after Continue, backAfterDelay visible only once 1.5 s have
// passed. A HUD that is back at once stays visible, so its second flag can be false.
struct HudCase {
    const char* label;
    Hud shown;
    bool backAtOnce;
    bool backAfterDelay;
};

class DialogueHudTest : public DialogueTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(DialogueHudTest, TheActiveHudIsHiddenAndComesBackOnContinue)
{
    const HudCase& c = GetParam();
    // Indexed by the Hud value; the null entry stands for Hud::None and selects the branch that
    // returns early.
    SceneObject* hudOf[] = {nullptr, playerCanvas, carCanvas, bikeCanvas};
    SceneObject* hud = hudOf[static_cast<int>(c.shown)];
    showOnly(c.shown);
    anim->setBool("TakingCall", true);
    trigger->StartDialogueFunc();
    if (hud) {
        EXPECT_FALSE(hud->activeSelf());
    }
    // Three lines of 3 s each end at 9 s, so the conversation has run out before Continue is
    // called.
    advance(9.1f);

    EXPECT_TRUE(world.call(*manager, "Continue"));
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(anim->getBool("TakingCall"));
    // With no HUD visible at the opening, Continue must not bring up one that was hidden before.
    if (!hud) {
        EXPECT_FALSE(playerCanvas->activeSelf() || carCanvas->activeSelf() || bikeCanvas->activeSelf());
        return;
    }
    EXPECT_EQ(hud->activeSelf(), c.backAtOnce);
    // 1.4 s is just short of the 1.5 s delay, and the 0.2 s that follow bring the total to 1.6 s,
    // just past it.
    advance(1.4f);
    EXPECT_EQ(hud->activeSelf(), c.backAtOnce);
    advance(0.2f);
    EXPECT_EQ(hud->activeSelf(), c.backAtOnce || c.backAfterDelay);

    // A second continue restores nothing more.
    hud->setActive(false);
    manager->Continue();
    // Longer than the 1.5 s delay, so a restore scheduled by the second Continue would have shown
    // itself by now.
    advance(2.0f);
    EXPECT_FALSE(hud->activeSelf());
}

const HudCase hudCases[] = {
    {"OnFootComesBackAfterOneAndAHalfSeconds", Hud::OnFoot, false, true},
    {"CarComesBackAtOnce", Hud::Car, true, false},
    {"BikeComesBackAtOnce", Hud::Bike, true, false},
    {"NoHudOnlyClosesTheBox", Hud::None, false, false},
};

INSTANTIATE_TEST_SUITE_P(Huds, DialogueHudTest, ::testing::ValuesIn(hudCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Each opening starts its own 3 s rhythm and both move the same conversation. Opened at 0 s and 1
// s, the lines change at 3 s, 4 s and 6 s, which the checks at 3.1, 4.1 and 6.1 s see as "2", "3"
// and "4". Six messages keep the end out of reach.
TEST_F(DialogueTest, OpeningTwiceAdvancesUpToTwiceEveryThreeSeconds)
{
    trigger->messages = {{0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}, {0, "5"}, {0, "6"}};
    trigger->StartDialogueFunc();
    advance(1.0f);
    trigger->StartDialogueFunc();
    advance(2.1f);
    EXPECT_EQ(line(), "2");
    advance(1.0f);
    EXPECT_EQ(line(), "3");
    advance(2.0f);
    EXPECT_EQ(line(), "4");
}

TEST_F(DialogueTest, ContinueAndNextLineAreReachableByName)
{
    trigger->StartDialogueFunc();
    EXPECT_TRUE(world.call(*manager, "NextMassage"));
    EXPECT_EQ(line(), "Line two");
    EXPECT_TRUE(world.call(*manager, "ContinueDialogue"));
    EXPECT_EQ(line(), "Line three");
    // The third line is the last, so this step shows the Continue button instead of new text, and
    // a further step changes nothing.
    manager->ContinueDialogue();
    EXPECT_TRUE(continueBtn->activeSelf());
    manager->ContinueDialogue();
    EXPECT_EQ(line(), "Line three");
}

TEST_F(DialogueTest, UpdateTaskDelayAdvancesTheTracker)
{
    // This adds a second set of objects to the world; scene.playerCanvas is not the fixture's own
    // playerCanvas. The manager gets no reference to the tracker, yet its call must move it from
    // task 0 to task 1.
    GameplayScene scene = buildGameplay();
    frame();
    scene.tracker->StartTask();
    EXPECT_TRUE(world.call(*manager, "UpdateTaskDelay"));
    EXPECT_TRUE(scene.tasks[1]->activeSelf());
}

TEST_F(DialogueTest, BadConversationsAreShownWithoutCrashingAndCanBeClosed)
{
    // Only indexes 0 and 1 exist in the speaker list. The text must still appear, with a blank
    // name and a log entry.
    trigger->messages = {{5, "Who is speaking?"}};
    trigger->StartDialogueFunc();
    EXPECT_EQ(line(), "Who is speaking?");
    EXPECT_EQ(manager->actorName->text, "");
    EXPECT_TRUE(engine.log().contains("names speaker 5"));

    trigger->messages.clear();
    trigger->StartDialogueFunc();
    EXPECT_TRUE(continueBtn->activeSelf()) << "nothing to say: continue at once";
    EXPECT_FALSE(DialogueManager::isActive);
}

TEST_F(DialogueTest, MissingManagerIsLoggedAndSkipped)
{
    // The frame after this lets the removal take effect before the trigger looks for a manager.
    // From here on the manager pointer must not be used.
    world.destroy(manager->object());
    frame();
    trigger->StartDialogueFunc();
    EXPECT_TRUE(engine.log().contains("DialogueTrigger on \"DialogueTrigger\": DialogueManager is not set; skipped"));
}

TEST_F(DialogueTest, BriefingsOpenTheConversationOfTheSavedLevelInPlaceOfTheRingingPhone)
{
    MissionBriefings* briefings = nullptr;
    world.build([&] {
        briefings = &world.create("MissionBriefings").add<MissionBriefings>();
        // The position in Briefings is the level number, so the triggers have to be added in level
        // order.
        for (int level = 0; level < 3; ++level) {
            auto& t = world.create("Briefing" + std::to_string(level)).add<DialogueTrigger>();
            t.messages = {{0, "Briefing for level " + std::to_string(level)}};
            t.actors = speakers;
            briefings->Briefings.emplace_back(t);
        }
    });
    store.setInt("Mode", 2);
    GameplayScene scene = buildGameplay();
    scene.controller->dialogueTrigger = briefings;
    briefings->IncomingCallPanel = scene.incomingCallPanel;
    frame();

    store.setInt("CurrentLevel", 2);
    // Opens the call panel by hand in place of waiting for the ring, so the test can see
    // StartDialogue close it.
    scene.incomingCallPanel->setActive(true);
    EXPECT_TRUE(world.call(*scene.controller, "StartDialogue"));
    EXPECT_EQ(line(), "Briefing for level 2");
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
    EXPECT_FALSE(scene.objectivePanel->activeSelf());
}

TEST_F(DialogueTest, ALevelWithoutABriefingGoesStraightOnToItsObjective)
{
    MissionBriefings* briefings = nullptr;
    world.build([&] { briefings = &world.create("MissionBriefings").add<MissionBriefings>(); });
    store.setInt("Mode", 2);
    GameplayScene scene = buildGameplay();
    scene.controller->dialogueTrigger = briefings;
    briefings->IncomingCallPanel = scene.incomingCallPanel;
    frame();

    store.setInt("CurrentLevel", 7);
    // A marker text: if any conversation opened, it would be overwritten.
    manager->messageText->text = "before";
    scene.incomingCallPanel->setActive(true);
    scene.controller->StartDialogue();
    EXPECT_EQ(line(), "before");
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(scene.incomingCallPanel->activeSelf());
    EXPECT_TRUE(scene.objectivePanel->activeSelf());
    EXPECT_EQ(scene.objectiveText->text, objectiveOf(7));
    EXPECT_TRUE(engine.log().contains("MissionBriefings on \"MissionBriefings\": Briefings[7] is not set; skipped"));
}

} // namespace
} // namespace dt::test
