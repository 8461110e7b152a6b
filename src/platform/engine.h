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

// The engine runtime: owns every subsystem and the world, and runs the frame
// loop. Nothing reaches it from the process: whoever builds it passes it on,
// and components reach it through their world. One runs at a time, since
// the game's static flags and counters are reset for each.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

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
};

} // namespace dt
