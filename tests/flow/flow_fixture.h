#pragma once

#include "flow/game_controller.h"
#include "flow/task_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/analytics_custom.h"
#include "services/remote_values.h"

#include "content/ad_services.h"
#include "platform/ads/direct_network.h"
#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace dt::test {

// Every object a gameplay controller and its tracker refer to, built the way
// the gameplay scene lays them out: panels hidden, level roots hidden.
struct GameplayScene {
    GameController* controller = nullptr;
    TaskManager* tracker = nullptr;
    SceneObject* environment = nullptr;
    SceneObject* incomingCallPanel = nullptr;
    SceneObject* objectivePanel = nullptr;
    SceneObject* pausePanel = nullptr;
    SceneObject* completePanel = nullptr;
    SceneObject* failPanel = nullptr;
    SceneObject* loadingPanel = nullptr;
    SceneObject* gameEndPanel = nullptr;
    std::vector<Text*> coinTexts;
    std::vector<Text*> levelTexts;
    std::vector<SceneObject*> levels;
    Text* objectiveText = nullptr;
    std::vector<SceneObject*> players;
    CanvasGroup* playerControls = nullptr;
    AudioSource* music = nullptr;
    std::vector<AudioSource*> sfx;
    std::vector<SceneObject*> qualityCheckers;
    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
    SceneObject* briefcase = nullptr;
    SceneObject* carRaceBtn = nullptr;
    SceneObject* carBreakBtn = nullptr;
    std::vector<SceneObject*> tasks;
    SceneObject* targetCamera = nullptr;
    SceneObject* playerCamera = nullptr;
    SceneObject* playerCanvas = nullptr;
    SceneObject* miniMapCanvas = nullptr;
};

// The fixture fills the controller's list and the tests build their expected texts with this same
// function, so the two cannot drift apart.
inline std::string objectiveOf(int level) { return "Objective " + std::to_string(level); }

class FlowTest : public GameTest {
protected:
    // Levels count from 0, so the last one is 14. Tests write 13, 14, 15 and 20 as literal numbers
    // around this limit and have to change with it.
    static constexpr int levelCount = 15;
    static constexpr int playerCount = 3;
    static constexpr int taskCount = 3;

    FlowTest()
    {
        // Registers the scene numbers the tests expect to be loaded: 1 for the menu, 3 for
        // gameplay and 5 for the reload scene. The callbacks are empty, so loading one adds no
        // objects of its own.
        for (int index : {1, 3, 5})
            engine.scenes().add(index, "Scene" + std::to_string(index), [] {});
    }

    // The analytics facade starts on its own frame, so it is in place before
    // anything built afterwards starts.
    analytics_custom& startAnalytics()
    {
        analytics_custom& facade = world.create("Analytics").add<analytics_custom>();
        frame();
        return facade;
    }

    // Returns copies of the matching records in the order they were recorded, or an empty list
    // when there are none.
    std::vector<analytics::Record> progressions(const analytics_custom& facade, analytics::ProgressionStatus status)
    {
        std::vector<analytics::Record> out;
        for (const auto& record : facade.sdk().recorded())
            if (record.status == status)
                out.push_back(record);
        return out;
    }

    // The game's ad router with both networks, as the first scene sets it up.
    void installAdRouter()
    {
        world.build([&] { buildAdServices(world.create("Services")); });
    }
    // Interstitials and rewarded videos asked of either network.
    long adRequests()
    {
        const auto& lines = engine.log().lines();
        long asked = 0;
        for (const char* line :
             {"ovrin-script: ShowInterstitialButtonClicked", "ovrin-script: ShowRewardedVideoButtonClicked"})
            asked += std::count(lines.begin(), lines.end(), std::string(line));
        return asked + directLoadRequests();
    }
    long directLoadRequests()
    {
        auto* network = world.findComponent<ads::DirectNetwork>(true);
        return network ? network->loadRequests() : 0;
    }

    // Builds the scene; creation runs now, start on the next frame.
    GameplayScene buildGameplay()
    {
        GameplayScene s;
        // Components are added first and their fields filled afterwards, within the same build
        // callback. Keep the wiring inside it: creation already picks the selected character from
        // the players list.
        world.build([&] {
            SceneObject& root = world.create("GameController");
            GameController& c = root.add<GameController>();
            // Each object is stored twice, here for the test and in the component's field for the
            // code under test. A new field needs both lines.
            s.controller = &c;
            s.environment = &hidden("Environment");
            s.incomingCallPanel = &hidden("IncomingCallPanel");
            s.objectivePanel = &hidden("objectivePanel");
            s.pausePanel = &hidden("pausePanel");
            s.completePanel = &hidden("CompletePanel");
            s.failPanel = &hidden("FailPanel");
            s.loadingPanel = &hidden("LoadingPanel");
            s.gameEndPanel = &hidden("Gameendpanel");
            c.Environment = s.environment;
            c.IncomingCallPanel = s.incomingCallPanel;
            c.objectivePanel = s.objectivePanel;
            c.pausePanel = s.pausePanel;
            c.CompletePanel = s.completePanel;
            c.FailPanel = s.failPanel;
            c.LoadingPanel = s.loadingPanel;
            c.Gameendpanel = s.gameEndPanel;

            // The loop runs over the addresses of three fields, and writing through the pointer
            // wires each field to its own text object.
            for (Ref<Text>* field : {&c.displayScore, &c.BikescoreText, &c.CarScoreText}) {
                Text& t = world.create("CoinText").add<Text>();
                *field = t;
                s.coinTexts.push_back(&t);
            }
            for (Ref<Text>* field : {&c.LevelText, &c.BikeLeveltext, &c.CarLevelText}) {
                Text& t = world.create("LevelText").add<Text>();
                *field = t;
                s.levelTexts.push_back(&t);
            }
            // Level root and objective are added in the same pass, so both lists have levelCount
            // entries and share one index.
            for (int i = 0; i < levelCount; ++i) {
                SceneObject& level = hidden("Level" + std::to_string(i));
                s.levels.push_back(&level);
                c.levels.emplace_back(level);
                c.levelObjectives.push_back(objectiveOf(i));
            }
            s.objectiveText = &world.create("LevelObjectiveText", s.objectivePanel).add<Text>();
            // A marker text; tests that expect no objective to be written check that it is still
            // there.
            s.objectiveText->text = "unchanged";
            c.LevelObjectiveText = s.objectiveText;
            // Hidden at first, so a visible player means that the controller switched it on.
            for (int i = 0; i < playerCount; ++i) {
                SceneObject& player = hidden("Player" + std::to_string(i));
                s.players.push_back(&player);
                c.players.emplace_back(player);
            }
            s.playerControls = &world.create("PlayerControls").add<CanvasGroup>();
            c.PlayerControls = s.playerControls;
            s.music = &world.create("GameMusic").add<AudioSource>(clip());
            c.GameMusic = s.music;
            for (int i = 0; i < 2; ++i) {
                AudioSource& source = world.create("Sfx" + std::to_string(i)).add<AudioSource>(clip());
                s.sfx.push_back(&source);
                c.SoundSfx.emplace_back(source);
            }
            // The names count from 1 like the saved quality values, while the list counts from 0:
            // quality 1 belongs to entry 0.
            for (int i = 0; i < 3; ++i) {
                SceneObject& tick = hidden("QualityCheck" + std::to_string(i + 1));
                s.qualityCheckers.push_back(&tick);
                c.QualityCheckers.emplace_back(tick);
            }
            s.musicSlider = &world.create("MusicSlider").add<Slider>();
            s.soundSlider = &world.create("SoundSlider").add<Slider>();
            c.MusicSlider = s.musicSlider;
            c.SoundSlider = s.soundSlider;
            s.briefcase = &world.create("PlayerBrifecase");
            c.PlayerBrifecase = s.briefcase;
            s.carRaceBtn = &world.create("CarRaceBtn");
            s.carBreakBtn = &world.create("CarBreakBtn");
            c.CarRaceBtn = s.carRaceBtn;
            c.CarBreakBtn = s.carBreakBtn;

            // The tracker is not assigned to any controller field. Tests that close the objective
            // panel still expect its cameras to switch, so the controller has to find it by
            // itself.
            TaskManager& t = world.create("TaskManager").add<TaskManager>();
            s.tracker = &t;
            for (int i = 0; i < taskCount; ++i) {
                SceneObject& task = hidden("Task" + std::to_string(i));
                s.tasks.push_back(&task);
                t.Tasks.emplace_back(task);
            }
            t.KillCount = world.create("KillCount").add<Text>();
            s.targetCamera = &hidden("TargetCamera");
            s.playerCamera = &world.create("PlayerCamera");
            // The target preview switches off this component and leaves its object active, so the
            // component has to exist.
            s.playerCamera->add<Camera>();
            s.playerCanvas = &world.create("PlayerCanvas");
            s.miniMapCanvas = &world.create("MiniMapCanvas");
            t.TargetCamera = s.targetCamera;
            t.PlayerCamera = s.playerCamera;
            t.PlayerCanvas = s.playerCanvas;
            t.MiniMapCanvas = s.miniMapCanvas;
        });
        return s;
    }

    // Bound when the fixture is constructed, after its base class, so tests can set preferences
    // before they build the scene.
    PreferenceStore& store = engine.preferences();
};

} // namespace dt::test
