#include "app/scenario_run.h"

#include "app/back_button.h"
#include "platform/engine.h"
#include "platform/screen.h"

#include <SDL.h>
#include <fmt/format.h>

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
    : engine_(engine), file_(std::move(file)), dataDirectory_(std::move(dataDirectory)), out_(out),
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
    for (long i = 0; i < count; ++i) {
        feeder_.finishEvents();
        engine_.frame(frameSeconds);
    }
}

void ScenarioRun::play(double seconds) { frames(std::lround(seconds / frameSeconds)); }

void ScenarioRun::loadScene(int index)
{
    if (!engine_.scenes().load(index)) {
        fail(fmt::format("scene {} to exist", index), "no such scene");
        return;
    }
    for (int i = 0; i < sceneLoadFrameLimit; ++i) {
        frames(1);
        if (engine_.scenes().current() == index) {
            // One frame of the new scene, so its objects have started.
            frames(1);
            return;
        }
    }
    fail(fmt::format("scene {} to load", index), fmt::format("scene {}", engine_.scenes().current()));
}

SceneObject* ScenarioRun::object(const std::string& name)
{
    SceneObject* found = engine_.world().findAny(name);
    if (!found)
        fail(fmt::format("an object named {}", inQuotes(name)), "none");
    return found;
}

void ScenarioRun::feed(const SDL_Event& event)
{
    glm::ivec2 size(engine_.screen().width(), engine_.screen().height());
    if (feeder_.handle(event, size, size) == FrontEndRequest::Back)
        pressBackButton(engine_.world());
}

} // namespace dt
