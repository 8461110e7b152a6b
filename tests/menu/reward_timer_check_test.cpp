#include "menu/reward_timer_check.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

class RewardTimerCheckTest : public ::testing::Test {
protected:
    RewardTimerCheckTest()
    {
        engine.world().build([this] {
            panel = &engine.world().create("Offer");
            timer = &panel->add<RewardTimerCheck>();
            SceneObject& text = engine.world().create("TimeText", panel);
            timer->TimeText = text.add<Text>();
            noThanks = &engine.world().create("NoThanksBtn", panel);
            noThanks->add<Button>();
            reward = &engine.world().create("RewardBtn", panel).add<Button>();
            timer->NoThanksBtn = *noThanks;
            timer->RewardBtn = reward->object();
            timer->TimerFillImg = engine.world().create("TimerFillImg", panel).add<Image>();
            running = &engine.world().create("RunningNote", panel);
            ended = &engine.world().create("EndedNote", panel);
            timer->RunningNote = *running;
            timer->EndedNote = *ended;
        });
        engine.frame(frameSeconds);
    }
    void seconds(float s) { runFor(engine, s); }
    const std::string& text() const { return timer->TimeText->text; }

    Engine engine;
    SceneObject* panel = nullptr;
    RewardTimerCheck* timer = nullptr;
    SceneObject* noThanks = nullptr;
    Button* reward = nullptr;
    SceneObject* running = nullptr;
    SceneObject* ended = nullptr;
};

// The ring drains with the count, and the line beneath tells whether the offer
// still runs or has ended with the reward button, until the panel opens again.
TEST_F(RewardTimerCheckTest, TheRingAndTheLineSayHowMuchOfTheOfferIsLeft)
{
    const Image& ring = *timer->TimerFillImg;
    seconds(1.0f);
    EXPECT_NEAR(ring.fillAmount(), 0.8f, 0.02f);
    EXPECT_TRUE(running->activeSelf());
    EXPECT_FALSE(ended->activeSelf());
    seconds(2.5f);
    EXPECT_NEAR(ring.fillAmount(), 0.3f, 0.02f);
    EXPECT_TRUE(running->activeSelf());
    seconds(0.6f);
    ASSERT_FALSE(reward->interactable);
    EXPECT_FALSE(running->activeSelf());
    EXPECT_TRUE(ended->activeSelf());
    seconds(2.0f);
    EXPECT_EQ(ring.fillAmount(), 0.0f);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(ring.fillAmount(), 1.0f);
    EXPECT_TRUE(running->activeSelf());
    EXPECT_FALSE(ended->activeSelf());
}

TEST_F(RewardTimerCheckTest, NoThanksAppearsAfterTwoSecondsAndTheRewardClosesAfterFour)
{
    EXPECT_EQ(text(), "5");
    EXPECT_FALSE(noThanks->activeSelf());
    seconds(1.9f);
    EXPECT_FALSE(noThanks->activeSelf());
    EXPECT_EQ(text(), "3");
    seconds(0.15f);
    EXPECT_TRUE(noThanks->activeSelf());
    seconds(1.85f);
    EXPECT_TRUE(reward->interactable);
    seconds(0.15f);
    EXPECT_FALSE(reward->interactable);
    seconds(1.2f);
    EXPECT_EQ(text(), "0");
}

TEST_F(RewardTimerCheckTest, CountShowsWholeSecondsAndNothingForAHalfSecondBeforeZero)
{
    struct Step {
        float after;
        const char* shown;
    };
    // Cumulative: 4.7, 4.2, 3.2, 2.2, 1.2, 0.3 and -0.2 seconds left.
    const Step steps[] = {{0.3f, "5"}, {0.5f, "4"}, {1.0f, "3"}, {1.0f, "2"}, {1.0f, "1"}, {0.9f, ""}, {0.5f, "0"}};
    for (const auto& s : steps) {
        seconds(s.after);
        EXPECT_EQ(text(), s.shown) << s.after;
    }
}

TEST_F(RewardTimerCheckTest, ShowingThePanelAgainStartsANewOffer)
{
    seconds(4.5f);
    ASSERT_FALSE(reward->interactable);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FALSE(noThanks->activeSelf());
    EXPECT_TRUE(reward->interactable);
    // This ends 5.5 s after the first showing but only 1 s into the new offer, so both old limits
    // must be forgotten.
    seconds(1.0f);
    EXPECT_TRUE(reward->interactable);
    EXPECT_FALSE(noThanks->activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(noThanks->activeSelf());
}

} // namespace
} // namespace dt::test
