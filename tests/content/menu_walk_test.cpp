#include "app/back_button.h"
#include "content/content.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int mainMenu = 1;
constexpr int shop = 2;

std::string pathOf(const SceneObject& object)
{
    return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

// One fresh game played from a menu scene through a list of presses.
class MenuSession {
public:
    MenuSession(int scene, const std::vector<std::string>& presses)
    {
        registerContent(*engine_);
        engine_->scenes().load(scene);
        frames(3);
        for (const std::string& path : presses)
            press(path);
    }

    // The buttons a finger can press now (nothing lies over their middle), by
    // path; they tell one screen from another.
    std::vector<std::string> buttons() const
    {
        std::vector<std::string> out;
        for (const Button* b : engine_->world().findComponents<Button>()) {
            const UiRect* rect = b->object().get<UiRect>();
            if (!rect || !b->activeAndEnabled() || !b->interactable)
                continue;
            SceneObject* hit = topmostUnder(engine_->world(), rect->screenRect().center());
            if (hit && pointerReceiverFor(*hit) == &b->object())
                out.push_back(pathOf(b->object()));
        }
        std::ranges::sort(out);
        return out;
    }

    std::string screen() const
    {
        if (left())
            return fmt::format("left for scene {}", engine_->scenes().current());
        std::string out = fmt::format("scene {}:", engine_->scenes().current());
        for (const std::string& b : buttons())
            out += " " + b;
        return out;
    }

    void press(const std::string& path)
    {
        for (Button* b : engine_->world().findComponents<Button>())
            if (pathOf(b->object()) == path && b->activeAndEnabled()) {
                b->press();
                break;
            }
        frames(3);
    }

    bool back()
    {
        bool pressed = pressBackButton(engine_->world());
        frames(3);
        return pressed;
    }

    // Out of the menus: another scene, or the application asked to quit.
    bool left() const
    {
        int scene = engine_->scenes().current();
        return engine_->application().quitRequested() || (scene != mainMenu && scene != shop);
    }
    int scene() const { return engine_->scenes().current(); }

private:
    void frames(int count) { playFrames(*engine_, count); }

    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
};

// The main panel as a first launch shows it once the daily reward that pops up is closed.
MenuSession mainPanel()
{
    MenuSession session(mainMenu, {"DailyRewardCanvas/DailyRewardPanel/CloseButton"});
    return session;
}

struct Reached {
    int scene;
    std::vector<std::string> presses;
};

// Every screen of the two menu scenes that some sequence of presses reaches,
// by the shortest such sequence.
std::map<std::string, Reached> everyScreen()
{
    std::map<std::string, Reached> seen;
    std::deque<Reached> queue;
    for (int scene : {mainMenu, shop}) {
        MenuSession start(scene, {});
        seen.emplace(start.screen(), Reached{scene, {}});
        queue.push_back({scene, {}});
    }
    while (!queue.empty()) {
        const Reached from = queue.front();
        queue.pop_front();
        const std::vector<std::string> buttons = MenuSession(from.scene, from.presses).buttons();
        for (const std::string& button : buttons) {
            Reached next = from;
            next.presses.push_back(button);
            MenuSession session(from.scene, next.presses);
            if (session.left() || session.scene() != from.scene)
                continue;
            if (seen.emplace(session.screen(), next).second)
                queue.push_back(next);
        }
    }
    return seen;
}

// From every screen the back key leads, one step at a time, back to the main
// panel (from the shop through the main menu), and each step changes the screen.
TEST(MenuWalk, EveryScreenEveryButtonReachesCanBeLeftByTheBackKey)
{
    const std::map<std::string, Reached> screens = everyScreen();
    ASSERT_GT(screens.size(), 8u) << "the walk reaches the menu's panels";
    const std::string root = mainPanel().screen();
    for (const auto& [screen, how] : screens) {
        SCOPED_TRACE(fmt::format("{} after {}", screen, fmt::join(how.presses, ", ")));
        MenuSession session(how.scene, how.presses);
        EXPECT_FALSE(session.buttons().empty()) << "a screen with nothing to press";
        std::set<std::string> visited{session.screen()};
        int steps = 0;
        while (session.screen() != root && steps < 8) {
            ASSERT_TRUE(session.back()) << "the back key found no way back";
            ++steps;
            const std::string now = session.screen();
            ASSERT_FALSE(session.left()) << "the back key left the menus before the main panel";
            ASSERT_TRUE(visited.insert(now).second) << "the back key went round in a circle at " << now;
        }
        EXPECT_EQ(session.screen(), root) << "not back at the main panel after " << steps << " steps";
    }
}

// The main panel is where the back key asks before quitting; it shows no back button.
TEST(MenuWalk, TheMainPanelHasNoBackButtonAndItsBackKeyAsksBeforeQuitting)
{
    MenuSession session = mainPanel();
    for (const std::string& button : session.buttons())
        EXPECT_EQ(button.find("Back"), std::string::npos) << button;
    ASSERT_TRUE(session.back());
    const std::vector<std::string> offered = session.buttons();
    EXPECT_NE(std::ranges::find(offered, "MenuCanvas/ExitPanel/YesBtn"), offered.end());
}

// The gameplay scene's panels: the back key leaves each one for play, for the
// menu's way or for the next panel of the mission, never for nothing.
TEST(MenuWalk, EveryGameplayPanelGivesTheBackKeyAWayOn)
{
    struct Case {
        const char* panel;
        // What the back key leaves showing (pause when the panel has no way of its own).
        const char* then;
    };
    const Case cases[] = {
        {"pausePanel", ""},
        {"CompletePanel", "LoadingPanel"},
        {"FailPanel", "LoadingPanel"},
        {"objectivePanel", "pausePanel"},
        {"IncomingCallPanel", "pausePanel"},
        // A finished briefing goes on to the objective.
        {"ContinueBtn", "objectivePanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Engine engine;
        registerContent(engine);
        engine.preferences().setInt("Mode", 2);
        engine.preferences().setInt("Quality", 2);
        engine.scenes().load(3);
        playFrames(engine, 3);
        SceneObject* panel = engine.world().findAny(c.panel);
        ASSERT_TRUE(panel);
        for (SceneObject* shown = panel; shown; shown = shown->parent())
            shown->setActive(true);
        engine.frame(frameSeconds);
        ASSERT_TRUE(pressBackButton(engine.world()));
        engine.frame(frameSeconds);
        if (*c.then)
            EXPECT_TRUE(engine.world().findAny(c.then)->activeInHierarchy());
        else
            EXPECT_FALSE(panel->activeInHierarchy());
    }
}

// The pause panel marks the saved quality the first time it opens.
TEST(MenuWalk, ThePausePanelShowsTheSavedQualityAtOnce)
{
    Engine engine;
    registerContent(engine);
    engine.preferences().setInt("Quality", 3);
    engine.scenes().load(3);
    playFrames(engine, 3);
    engine.world().findAny("pausePanel")->setActive(true);
    engine.frame(frameSeconds);
    EXPECT_TRUE(engine.world().findAny("Quality3/Tick")->activeInHierarchy());
    EXPECT_FALSE(engine.world().findAny("Quality2/Tick")->activeInHierarchy());
}

} // namespace
} // namespace dt::test
