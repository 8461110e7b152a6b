#include "app/scenario_run.h"

#include "app/back_button.h"
#include "platform/engine.h"
#include "platform/screen.h"

#include <SDL.h>
#include <fmt/format.h>
#include <glm/glm.hpp>

#include <cmath>
#include <ostream>

namespace dt {

namespace {
// A scene that has not appeared after this many frames is not coming.
constexpr int sceneLoadFrameLimit = 600;
} // namespace

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

ScenarioRun::ScenarioRun(Engine& engine, std::filesystem::path file, std::filesystem::path dataDirectory,
                         std::ostream& out)
    : engine_(engine),
      file_(std::move(file)),
      dataDirectory_(std::move(dataDirectory)),
      out_(out),
      feeder_(engine.input())
{
}

void ScenarioRun::fail(const std::string& expected, const std::string& got)
{
    ++failures_;
    out_ << fmt::format("{}:{}: expected {}, got {}\n", file_.string(), line_, expected, got);
}

void ScenarioRun::frames(long count)
{
    for (long i = 0; i < count && !stopped_; ++i) {
        feeder_.finishEvents();
        if (!step_)
            engine_.frame(frameSeconds);
        else if (!step_())
            stopped_ = true;
    }
}

// Rounds to the nearest frame: 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame and gives
// none.
void ScenarioRun::play(double seconds) { frames(std::lround(seconds / frameSeconds)); }

void ScenarioRun::loadScene(int index)
{
    if (!engine_.scenes().load(index)) {
        fail(fmt::format("scene {} to exist", index), "no such scene");
        return;
    }
    for (int i = 0; i < sceneLoadFrameLimit && !stopped_; ++i) {
        frames(1);
        if (engine_.scenes().current() == index) {
            // One frame of the new scene, so its objects have started.
            frames(1);
            return;
        }
    }
    // A stopped run also leaves the loop early, but that says nothing about the scene, so it is
    // not reported as a failed load.
    if (!stopped_)
        fail(fmt::format("scene {} to load", index), fmt::format("scene {}", engine_.scenes().current()));
}

SceneObject* ScenarioRun::object(const std::string& name)
{
    const auto at = name.find('@');
    SceneObject* found =
        at == std::string::npos ? engine_.world().findAny(name) : nearest(name.substr(0, at), name.substr(at + 1));
    if (!found)
        fail(fmt::format("an object named {}", inQuotes(name)), "none");
    return found;
}

// Copies of one template share a name; the one by a known object tells them apart.
SceneObject* ScenarioRun::nearest(const std::string& name, const std::string& near)
{
    SceneObject* centre = engine_.world().findAny(near);
    // An unknown reference object ends in the same report as an unknown name: object() prints the
    // full "NAME@OTHER" text.
    if (!centre)
        return nullptr;
    SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (SceneObject* candidate : engine_.world().findAllNamed(name)) {
        if (!candidate->activeInHierarchy())
            continue;
        const float d = glm::distance(candidate->transform().position(), centre->transform().position());
        // The first active candidate is taken whatever its distance, since bestDistance means
        // nothing until then. On a tie the earlier one stays.
        if (!best || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

void ScenarioRun::feed(const SDL_Event& event)
{
    glm::ivec2 size(engine_.screen().width(), engine_.screen().height());
    if (feeder_.handle(event, size, size) == FrontEndRequest::Back)
        pressBackButton(engine_.world());
}

} // namespace dt
