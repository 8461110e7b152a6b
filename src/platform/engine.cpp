#include "platform/engine.h"

#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/preference_store.h"
#include "platform/run_static.h"
#include "platform/screen.h"
#include "platform/ui/pointer_router.h"

#include <stdexcept>

namespace dt {

namespace {
// Static flags and counters of the game belong to one run, so runs do not overlap.
bool engineRunning = false;

std::unique_ptr<PreferenceStore> openPreferences(const EngineOptions& options, Log& log)
{
    if (options.dataDirectory.empty())
        return std::make_unique<PreferenceStore>(PreferenceStore::inMemory(log));
    return std::make_unique<PreferenceStore>(options.dataDirectory, log);
}
} // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      application_(log_, options_.headless),
      world_(*this, log_, clock_, options_.unknownOperation)
{
    if (engineRunning)
        throw std::logic_error("only one engine runs at a time");
    engineRunning = true;
    // A new game run: no flag or counter of an earlier run carries over.
    resetRunStatics();
    log_.setEcho(options_.echoLog);
    preferences_ = openPreferences(options_, log_);
    physics_ = std::make_unique<PhysicsWorld>(log_);
    animation_ = std::make_unique<AnimationSystem>(log_);
    audio_ = std::make_unique<AudioSystem>();
    input_ = std::make_unique<Input>();
    screen_ = std::make_unique<Screen>();
    pointers_ = std::make_unique<PointerRouter>(world_);
}

Engine::~Engine()
{
    // Components leave their subsystems while those still exist.
    world_.destroyAll();
    engineRunning = false;
}

void Engine::frame(float realSeconds)
{
    clock_.beginFrame(realSeconds);
    input_->beginFrame();
    // Pointer steps reach interface components before their frame step.
    pointers_->follow(*input_);

    physicsAccumulator_ += clock_.deltaTime();
    // The remainder carries over: a 0.05 s frame at time scale 1, starting from zero, runs two
    // steps and keeps about 0.01 s. The factor just below 1 stops rounding from putting off a step
    // that is due.
    while (physicsAccumulator_ >= Clock::physicsStep * 0.9999f) {
        physicsAccumulator_ -= Clock::physicsStep;
        clock_.setInPhysics(true);
        world_.physicsStep();
        physics_->step(Clock::physicsStep);
        clock_.setInPhysics(false);
    }

    world_.startNewComponents();
    world_.frameStep();
    world_.runDueCalls();
    animation_->update(clock_.deltaTime());
    audio_->update(clock_.unscaledDeltaTime());
    world_.lateFrameStep();
    if (draw_)
        draw_();
    world_.endOfFrame();
    input_->endFrame();

    // A due scene change waits until the frame's steps are over, so the old scene is not torn down
    // while its components are being stepped.
    if (auto index = scenes_.takeDueLoad())
        switchScene(*index);
    input_->frameFinished();
}

void Engine::setApplicationPaused(bool paused)
{
    if (application_.paused() == paused)
        return;
    application_.setPaused(paused);
    input_->noteApplicationPause(paused);
    audio_->pauseAll(paused);
    if (paused) {
        input_->cancelAll();
        pointers_->cancelAll();
    }
    world_.setApplicationPaused(paused);
    // Last, so that what components wrote on their way out is in it too.
    if (paused)
        preferences_->foldIntoMainFile();
}

void Engine::switchScene(int index)
{
    // A scene change is a natural pause: progress so far goes into the main file.
    preferences_->checkpoint();
    world_.destroyScene();
    scenes_.markLoaded(index);
    world_.build(scenes_.builderOf(index));
}

} // namespace dt
