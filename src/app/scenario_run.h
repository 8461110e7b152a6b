#pragma once

#include "app/input_feeder.h"
#include "platform/scene_object.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

union SDL_Event;

namespace dt {

class Engine;
class SceneObject;

// What a running script works with: the engine, time in frames of 1/60 s,
// the front end's input path, and the report of failed expectations.
class ScenarioRun {
public:
    static constexpr float frameSeconds = 1.0f / 60.0f;

    ScenarioRun(Engine& engine, std::filesystem::path file, std::filesystem::path dataDirectory, std::ostream& out);

    Engine& engine() { return engine_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    void setLine(int line) { line_ = line; }
    // Prints "FILE:LINE: expected ..., got ..." and counts the failure.
    void fail(const std::string& expected, const std::string& got);
    int failures() const { return failures_; }

    // How a frame is stepped: by default the engine's frame of 1/60 s; a
    // window draws it too and keeps real time. A step that returns false
    // (the window was closed, Ctrl+C) stops the run: no frame is stepped after it.
    void setFrameStep(std::function<bool()> step) { step_ = std::move(step); }
    bool stopped() const { return stopped_; }

    void frames(long count);
    // Frames of 1/60 s nearest to `seconds`.
    void play(double seconds);
    void loadScene(int index);

    // The named object, or null after reporting that there is none.
    // "NAME@OTHER" is the active object of that name nearest the object OTHER.
    SceneObject* object(const std::string& name);
    template <class T>
    T* component(const std::string& objectName, const char* what);

    // An event as the window would deliver it; the back key presses the back button as there.
    void feed(const SDL_Event& event);

private:
    SceneObject* nearest(const std::string& name, const std::string& near);

    Engine& engine_;
    std::filesystem::path file_;
    std::filesystem::path dataDirectory_;
    std::ostream& out_;
    InputFeeder feeder_;
    std::function<bool()> step_;
    int line_ = 0;
    int failures_ = 0;
    bool stopped_ = false;
};

std::string inQuotes(const std::string& s);

template <class T>
T* ScenarioRun::component(const std::string& objectName, const char* what)
{
    SceneObject* o = object(objectName);
    if (!o)
        return nullptr;
    T* c = o->template get<T>();
    if (!c)
        fail(std::string(what) + " on " + inQuotes(objectName), "none");
    return c;
}

} // namespace dt
