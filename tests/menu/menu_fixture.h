#pragma once

#include "content/menu_scenes.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "services/analytics_custom.h"

#include "support/game_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dt::test {

// An engine with the two menu scenes registered (and empty stand-ins for the
// scenes they lead to) and an analytics facade that outlives scene loads.
class MenuFixture : public GameTest {
protected:
    MenuFixture()
    {
        SceneTable& scenes = engine.scenes();
        scenes.add(0, "Splash", [] {});
        scenes.add(1, "Main_Menu", [this] { buildMainMenuScene(world); });
        scenes.add(2, "Selection", [this] { buildSelectionScene(world); });
        scenes.add(4, "Intro", [] {});
        SceneObject& services = engine.world().create("analytics_custom");
        services.add<analytics_custom>();
        services.keepAcrossScenes();
        engine.frame(frameSeconds);
    }

    // Loads the scene and runs its first frame, as a scene change does.
    void load(int index)
    {
        ASSERT_TRUE(engine.scenes().load(index));
        frames(2);
        ASSERT_EQ(engine.scenes().current(), index);
    }

    void wait(float s) { advance(s); }

    void moveClock(std::chrono::seconds by) { engine.application().moveClock(by); }

    SceneObject& object(std::string_view path)
    {
        SceneObject* found = engine.world().findAny(path);
        if (!found)
            throw std::runtime_error("no object " + std::string(path));
        return *found;
    }

    bool active(std::string_view path) { return object(path).activeInHierarchy(); }

    template <class T>
    T& component(std::string_view path)
    {
        T* found = object(path).get<T>();
        if (!found)
            throw std::runtime_error("no such component on " + std::string(path));
        return *found;
    }

    // A press the player could make: the button must be shown and answering.
    bool press(std::string_view path)
    {
        Button& button = component<Button>(path);
        return button.object().activeInHierarchy() && button.interactable && button.press();
    }

    template <class C>
    C& first()
    {
        C* found = engine.world().findComponent<C>(true);
        if (!found)
            throw std::runtime_error("no live component of that class");
        return *found;
    }

    bool analyticsSent(const std::string& name) const
    {
        const analytics_custom* facade = analytics_custom::instance.get();
        if (!facade)
            return false;
        for (const auto& record : facade->sdk().recorded())
            if (record.name == name)
                return true;
        return false;
    }
};

} // namespace dt::test
