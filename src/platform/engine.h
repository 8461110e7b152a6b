#pragma once

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "platform/services.h"
#include "platform/world.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace dt {

class AnimationSystem;
class AudioSystem;
class Input;
class PhysicsWorld;
class PointerRouter;
class PreferenceStore;
class Screen;

struct EngineOptions {
    // Where saved progress, analytics and caches live; empty keeps preferences in memory.
    std::filesystem::path dataDirectory;
    std::uint32_t seed = 1;
    bool headless = true;
    // Tests want a wrong operation name to fail loudly; play only logs it.
    UnknownOperation unknownOperation = UnknownOperation::Throw;
    bool echoLog = false;
};

// The engine runtime: owns every subsystem and runs the frame loop. One engine
// is current at a time; game code reaches it through the accessors below.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    // Inline so that every layer reaches the running engine without linking
    // the layer that builds it.
    static Engine& current()
    {
        if (!current_)
            throw std::logic_error("no engine is running");
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    // One frame of `realSeconds` real time.
    void frame(float realSeconds);
    // Called while drawing, between the late step and the frame's destructions.
    void setDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }
    // The application going to or coming back from the background, where a
    // phone may kill it without a word: sound stops, every finger and the
    // pointer let go of what they hold, components get their application
    // pause step, and the store is folded into its main file.
    void setApplicationPaused(bool paused);

    const EngineOptions& options() const { return options_; }
    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    World& world() { return world_; }
    SceneTable& scenes() { return scenes_; }
    Random& random() { return random_; }
    Application& application() { return application_; }
    ServiceSimulation& services() { return services_; }
    PreferenceStore& preferences() { return *preferences_; }
    PhysicsWorld& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    AudioSystem& audio() { return *audio_; }
    Input& input() { return *input_; }
    Screen& screen() { return *screen_; }
    PointerRouter& pointers() { return *pointers_; }

private:
    void switchScene(int index);

    EngineOptions options_;
    Log log_;
    Clock clock_;
    Random random_;
    Application application_;
    ServiceSimulation services_;
    SceneTable scenes_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<PointerRouter> pointers_;
    World world_;
    std::function<void()> draw_;
    float physicsAccumulator_ = 0.0f;

    static inline Engine* current_ = nullptr;
};

// Game code's way in.
inline Engine& engine() { return Engine::current(); }
inline World& world() { return engine().world(); }
inline Clock& gameClock() { return engine().clock(); }
inline SceneTable& scenes() { return engine().scenes(); }
inline Log& debugLog() { return engine().log(); }
inline Random& rng() { return engine().random(); }
inline Application& app() { return engine().application(); }
inline PreferenceStore& prefs() { return engine().preferences(); }
inline PhysicsWorld& physics() { return engine().physics(); }
inline Input& input() { return engine().input(); }
inline Screen& screen() { return engine().screen(); }
inline PointerRouter& pointers() { return engine().pointers(); }

} // namespace dt
