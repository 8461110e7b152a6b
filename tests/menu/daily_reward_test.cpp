#include "menu_fixture.h"
#include "time_zone.h"

#include "content/people_content.h"
#include "menu/daily_reward_script.h"
#include "menu/local_ticks.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <climits>

namespace dt::test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// Has to equal the wait the script applies, because the tests place the clock just before or just
// after its end.
const seconds period = hours(24);

class DailyRewardTest : public MenuFixture {
protected:
    // No daylight-saving jumps: moving the clock a day moves the local ticks a day.
    TimeZone zone{"UTC0"};

    Button& claimButton() { return component<Button>("ClickButton"); }
    std::string timeText() { return component<Text>("Time").text; }
    // Reads the objects' own flags, not the hierarchy's, so the count also works while the
    // calendar is closed.
    int ticksShown()
    {
        int shown = 0;
        for (int day = 1; day <= 7; ++day)
            shown += object(fmt::format("Day{}Checked", day)).activeSelf() ? 1 : 0;
        return shown;
    }
    // The claim, as the player makes it: open the calendar, claim, collect.
    void claimAndCollect()
    {
        // Not asserted, because the calendar has already popped up when a reward waits. The
        // assertions below return from this helper only; the calling test carries on after a
        // failure.
        press("DailyRewardBtn");
        ASSERT_TRUE(press("ClickButton"));
        ASSERT_TRUE(press("CollectBtn"));
    }
    // Uses the engine's clock, so it follows moveClock.
    std::uint64_t ticksNow() { return localTicks(engine.application().now()); }
};

TEST_F(DailyRewardTest, FirstLaunchOffersTheFirstRewardAtOnce)
{
    load(1);
    EXPECT_TRUE(active("DailyRewardCanvas")) << "the calendar pops up while a reward waits";
    EXPECT_TRUE(claimButton().interactable);
    // The text stays blank when the button was already on; a button that starts switched off gets
    // "Ready!" instead.
    EXPECT_EQ(timeText(), "");
    EXPECT_EQ(ticksShown(), 0);
}

TEST_F(DailyRewardTest, SevenDaysPayTheirRewardsInOrderAndAnEighthClaimEndsTheCalendar)
{
    struct Day {
        int coinsAfter;
        bool player2, player4, coinBurst;
        const char* picture;
    };
    const Day days[] = {
        {500, false, false, true, "CoinStack500"},  {1500, false, false, true, "CoinStack1000"},
        {4000, false, false, true, "CoinBag2500"},  {4000, true, false, true, "CharacterMara"},
        {9000, true, false, true, "CoinBag5000"},   {19000, true, false, true, "CoinCase10000"},
        {39000, true, true, false, "VaultBigTony"},
    };
    load(1);
    for (int day = 1; day <= 7; ++day) {
        const Day& d = days[day - 1];
        const auto& reward = first<DailyRewardScript>();
        SCOPED_TRACE(fmt::format("day {}", day));
        ASSERT_TRUE(active("DailyRewardCanvas"));
        ASSERT_TRUE(press("ClickButton"));
        EXPECT_EQ(engine.preferences().getInt("Days"), day);
        EXPECT_FALSE(claimButton().interactable);
        EXPECT_FALSE(active("DailyRewardPanel"));
        EXPECT_TRUE(active("RewardPanel"));
        EXPECT_EQ(component<Image>("RewardImage").sprite, d.picture);
        frames(1);
        for (const SceneObject* picture : object("RewardImage").children())
            EXPECT_EQ(picture->activeSelf(), picture->name() == d.picture) << picture->name();
        const std::string* captions[] = {&reward.Day1RewardText, &reward.Day2RewardText, &reward.Day3RewardText,
                                         &reward.Day4RewardText, &reward.Day5RewardText, &reward.Day6RewardText,
                                         &reward.Day7RewardText};
        EXPECT_EQ(component<Text>("RewardedText").text, *captions[day - 1]);
        EXPECT_TRUE(press("CollectBtn"));
        EXPECT_EQ(engine.preferences().getInt("Coin"), d.coinsAfter);
        EXPECT_EQ(engine.preferences().getInt("Player2"), d.player2 ? 1 : 0);
        EXPECT_EQ(engine.preferences().getInt("Player4"), d.player4 ? 1 : 0);
        EXPECT_FALSE(active("DailyRewardCanvas"));
        EXPECT_EQ(engine.world().findAllNamed("CoinAnim(Clone)").size(), d.coinBurst ? 1u : 0u);
        wait(2.0f);
        EXPECT_TRUE(engine.world().findAllNamed("CoinAnim(Clone)").empty());
        EXPECT_EQ(ticksShown(), day);
        moveClock(period + seconds(1));
        load(1);
    }
    // The seventh reward is taken: no pop-up, and the claim button is gone.
    EXPECT_FALSE(active("DailyRewardCanvas"));
    press("DailyRewardBtn");
    EXPECT_TRUE(active("DailyRewardCanvas"));
    EXPECT_EQ(ticksShown(), 7);
    EXPECT_FALSE(active("ClickButton"));
    EXPECT_TRUE(active("CloseButton"));

    first<DailyRewardScript>().Click();
    EXPECT_EQ(engine.preferences().getInt("Days"), 8);
    EXPECT_TRUE(press("CollectBtn"));
    EXPECT_EQ(engine.preferences().getInt("Coin"), 39000);
    moveClock(period + seconds(1));
    load(1);
    press("DailyRewardBtn");
    EXPECT_FALSE(active("ClickButton"));
    EXPECT_TRUE(active("CloseButton"));
}

TEST_F(DailyRewardTest, EachDayIsPicturedAsTheCoinsOrTheCharacterItPays)
{
    struct Day {
        bool coin;
        int character;
    };
    // Character 0 means none; 2 and 4 are the characters unlocked by Player2 and Player4. Day 7
    // pays both kinds, so its coin hangs under the character's badge.
    const Day days[] = {{true, 0}, {true, 0}, {true, 0}, {false, 2}, {true, 0}, {true, 0}, {true, 4}};
    load(1);
    for (int day = 1; day <= 7; ++day) {
        const Day& d = days[day - 1];
        SCOPED_TRACE(fmt::format("day {}", day));
        const std::string path = fmt::format("Day{}", day);
        SceneObject* character = object(path).find("CharacterBadge");
        // A coin beside a character sits on the character's badge.
        SceneObject* coin = object(path).find(character ? "CharacterBadge/CoinBadge" : "CoinBadge");
        EXPECT_EQ(coin != nullptr, d.coin);
        ASSERT_EQ(character != nullptr, d.character != 0);
        if (coin) {
            EXPECT_EQ(coin->get<Image>()->sprite, "Circle") << "a coin is round";
        }
        if (character) {
            // The badge has to be drawn in the colours of the very character that is paid, so the
            // expected values come from the same outfit lookup.
            const Outfit looks = playerOutfit(d.character);
            EXPECT_EQ(character->find("Shoulders")->get<Image>()->colour, looks.top);
            EXPECT_EQ(character->find("Head")->get<Image>()->colour, looks.skin);
        }
    }
}

TEST_F(DailyRewardTest, ReopeningAfterAClaimShowsTheCalendarNotTheCollectedReward)
{
    // Each way out of the claimed day's panel, then the menu's button again.
    const char* const closers[] = {"CollectBtn", "RewardPanel/CloseBtn"};
    for (const char* closer : closers) {
        SCOPED_TRACE(closer);
        engine.preferences().setString("LastTimeClicked", "");
        load(1);
        const int coinsBefore = engine.preferences().getInt("Coin");
        ASSERT_TRUE(press("ClickButton"));
        ASSERT_TRUE(active("RewardPanel"));
        ASSERT_TRUE(press(closer));
        EXPECT_FALSE(active("DailyRewardCanvas"));
        EXPECT_GT(engine.preferences().getInt("Coin"), coinsBefore)
            << "the claimed day is paid however the panel is left";

        ASSERT_TRUE(press("DailyRewardBtn"));
        EXPECT_TRUE(active("DailyRewardPanel"));
        EXPECT_FALSE(active("RewardPanel")) << "the collected reward is not left over the calendar";
        EXPECT_FALSE(claimButton().interactable) << "the next day still waits";
        EXPECT_TRUE(press("CloseButton"));
        EXPECT_FALSE(active("DailyRewardCanvas"));
    }
}

TEST_F(DailyRewardTest, ANewClaimWaitsForTheWholePeriod)
{
    load(1);
    claimAndCollect();
    moveClock(period - seconds(60));
    load(1);
    EXPECT_FALSE(active("DailyRewardCanvas"));
    press("DailyRewardBtn");
    EXPECT_FALSE(claimButton().interactable);
    EXPECT_TRUE(active("CloseButton"));
    EXPECT_EQ(timeText(), "0h01m 00s");
    first<DailyRewardScript>().Click();
    EXPECT_EQ(engine.preferences().getInt("Days"), 1) << "a claim inside the period is refused";

    moveClock(seconds(61));
    load(1);
    EXPECT_TRUE(active("DailyRewardCanvas"));
    EXPECT_TRUE(claimButton().interactable);
    EXPECT_TRUE(press("ClickButton"));
    EXPECT_EQ(engine.preferences().getInt("Days"), 2);
    first<DailyRewardScript>().Click();
    EXPECT_EQ(engine.preferences().getInt("Days"), 2) << "nor is a second claim right after the first";
}

TEST_F(DailyRewardTest, RemainingTimeReadsHoursMinutesAndSeconds)
{
    struct Case {
        seconds left;
        const char* text;
    };
    const Case cases[] = {{hours(5) + std::chrono::minutes(7) + seconds(9), "5h07m 09s"},
                          {hours(23) + std::chrono::minutes(59) + seconds(59), "23h59m 59s"},
                          {seconds(42), "0h00m 42s"},
                          {hours(10), "10h00m 00s"}};
    // The calendar reads the wall clock and rounds to the second, so a case
    // whose scene took half a second or more to load would read one second
    // short; it is run again rather than read.
    for (const auto& c : cases) {
        std::string shown;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const auto started = std::chrono::steady_clock::now();
            engine.preferences().setString("LastTimeClicked", std::to_string(ticksNow()));
            moveClock(period - c.left);
            load(1);
            shown = timeText();
            moveClock(c.left - period);
            if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(400))
                break;
        }
        EXPECT_EQ(shown, c.text);
    }
}

TEST_F(DailyRewardTest, AClaimIsCollectedOnce)
{
    load(1);
    claimAndCollect();
    EXPECT_EQ(engine.preferences().getInt("Coin"), 500);
    press("DailyRewardBtn");
    EXPECT_FALSE(active("CollectBtn")) << "the collected day's panel is gone from the calendar";
    object("RewardPanel").setActive(true);
    EXPECT_TRUE(press("CollectBtn"));
    first<DailyRewardScript>().rewardedClick();
    EXPECT_EQ(engine.preferences().getInt("Coin"), 500);
}

TEST_F(DailyRewardTest, AnUnreadableClaimTimeStartsAFullPeriodNow)
{
    for (const char* stored : {"soon", "12x", "-5", " 42", "+42", "99999999999999999999999", "1.5"}) {
        SCOPED_TRACE(stored);
        engine.preferences().setString("LastTimeClicked", stored);
        engine.preferences().setInt("Days", 2);
        engine.log().clear();
        load(1);
        EXPECT_FALSE(active("DailyRewardCanvas"));
        EXPECT_FALSE(claimButton().interactable);
        EXPECT_EQ(timeText(), "24h00m 00s");
        auto rewritten = parseTicks(engine.preferences().getString("LastTimeClicked"));
        ASSERT_TRUE(rewritten.has_value());
        EXPECT_LE(*rewritten, ticksNow());
        EXPECT_GT(*rewritten + 60 * ticksPerSecond, ticksNow());
        EXPECT_TRUE(engine.log().contains("LastTimeClicked was not a tick count"));
        first<DailyRewardScript>().Click();
        EXPECT_EQ(engine.preferences().getInt("Days"), 2);

        load(1);
        EXPECT_FALSE(claimButton().interactable) << "a restart does not shorten the wait";
        moveClock(period + seconds(1));
        load(1);
        EXPECT_TRUE(claimButton().interactable);
        EXPECT_TRUE(active("DailyRewardCanvas"));
    }
}

TEST_F(DailyRewardTest, AClockSetBeforeTheLastClaimMakesTheRewardReady)
{
    engine.preferences().setString("LastTimeClicked", std::to_string(ticksNow() + 3600 * ticksPerSecond));
    load(1);
    EXPECT_TRUE(active("DailyRewardCanvas"));
    EXPECT_TRUE(claimButton().interactable);
}

TEST_F(DailyRewardTest, AClaimButtonThatStartsOffIsSwitchedOnWhenReady)
{
    engine.scenes().add(1, "Main_Menu", [this] {
        buildMainMenuScene(world);
        world.findAny("ClickButton")->get<Button>()->interactable = false;
    });
    load(1);
    EXPECT_TRUE(claimButton().interactable);
    EXPECT_EQ(timeText(), "Ready!");
    // Claimed, the calendar tells the wait for the next day instead.
    claimAndCollect();
    EXPECT_FALSE(claimButton().interactable);
    EXPECT_EQ(timeText(), "24h00m 00s");
}

TEST_F(DailyRewardTest, FinishedCalendarsKeepTheClaimButtonHidden)
{
    struct Case {
        int days;
        bool popUp;
        int ticks;
    };
    const Case cases[] = {{7, false, 7}, {8, true, 0}, {12, true, 0}};
    for (const auto& c : cases) {
        engine.preferences().setInt("Days", c.days);
        load(1);
        EXPECT_EQ(active("DailyRewardCanvas"), c.popUp) << c.days;
        press("DailyRewardBtn");
        EXPECT_FALSE(active("ClickButton")) << c.days;
        EXPECT_TRUE(active("CloseButton")) << c.days;
        EXPECT_EQ(ticksShown(), c.ticks) << c.days;
    }
}

TEST_F(DailyRewardTest, TicksFollowTheClaimedDaysEveryFrame)
{
    load(1);
    for (int days : {3, 0, 7, 5}) {
        engine.preferences().setInt("Days", days);
        frames(1);
        EXPECT_EQ(ticksShown(), days);
    }
}

// The calendar marks the day the player is on: the next to claim when it is
// ready, the day claimed last while the next one waits, none once the week is done.
TEST_F(DailyRewardTest, TheCalendarMarksTheCurrentDay)
{
    load(1);
    const std::pair<int, int> cases[] = {{0, 1}, {3, 4}, {6, 7}, {7, 0}, {8, 0}};
    for (auto [claimed, today] : cases) {
        engine.preferences().setInt("Days", claimed);
        frames(1);
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(active(fmt::format("Day{}/Today", day)), day == today) << claimed << " claimed, day " << day;
    }
    engine.preferences().setInt("Days", 2);
    engine.preferences().setString("LastTimeClicked", "");
    frames(1);
    ASSERT_TRUE(press("ClickButton"));
    ASSERT_TRUE(press("CollectBtn"));
    ASSERT_TRUE(press("DailyRewardBtn"));
    frames(1);
    EXPECT_TRUE(active("Day3/Today")) << "the day just claimed stays today while the next waits";
    EXPECT_FALSE(active("Day4/Today"));
    moveClock(period + seconds(1));
    frames(1);
    EXPECT_TRUE(active("Day4/Today")) << "the next day is today once it can be claimed";
    EXPECT_FALSE(active("Day3/Today"));
}

TEST_F(DailyRewardTest, TheLastDayPaysCoinsAndKeepsAnOwnedCharacter)
{
    engine.preferences().setInt("Days", 6);
    engine.preferences().setInt("Player4", 1);
    engine.preferences().setInt("Coin", 100);
    load(1);
    claimAndCollect();
    EXPECT_EQ(engine.preferences().getInt("Coin"), 20100);
    EXPECT_EQ(engine.preferences().getInt("Player4"), 1);
}

TEST_F(DailyRewardTest, AHugeBalanceStopsAtTheLargestCount)
{
    engine.preferences().setInt("Days", 6);
    engine.preferences().setInt("Coin", INT_MAX - 100);
    load(1);
    claimAndCollect();
    EXPECT_EQ(engine.preferences().getInt("Coin"), INT_MAX);
}

} // namespace
} // namespace dt::test
