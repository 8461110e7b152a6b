#include "app/scenario_runner.h"

#include "app/back_button.h"
#include "app/input_feeder.h"
#include "platform/input/input.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_script.h"
#include "platform/ui/text.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <ostream>

namespace dt {

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;
// A scene that has not appeared after this many frames is not coming.
constexpr int sceneLoadFrameLimit = 600;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

class Runner {
public:
    Runner(const ScenarioScript& script, Engine& engine, std::filesystem::path dataDirectory, std::ostream& out)
        : script_(script), engine_(engine), dataDirectory_(std::move(dataDirectory)), out_(out),
          feeder_(engine.input())
    {
    }

    int run()
    {
        for (const auto& command : script_.commands) {
            line_ = command.line;
            execute(command.name, command.args);
        }
        return failures_;
    }

private:
    void fail(const std::string& expected, const std::string& got)
    {
        ++failures_;
        out_ << fmt::format("{}:{}: expected {}, got {}\n", script_.file.string(), line_, expected, got);
    }

    void frames(long count)
    {
        for (long i = 0; i < count; ++i) {
            feeder_.finishEvents();
            engine_.frame(frameSeconds);
        }
    }

    SceneObject* object(const std::string& name)
    {
        SceneObject* found = engine_.world().findAny(name);
        if (!found)
            fail(fmt::format("an object named {}", inQuotes(name)), "none");
        return found;
    }

    template <class T>
    T* component(const std::string& objectName, const char* what)
    {
        SceneObject* o = object(objectName);
        if (!o)
            return nullptr;
        T* c = o->get<T>();
        if (!c)
            fail(fmt::format("{} on {}", what, inQuotes(objectName)), "none");
        return c;
    }

    void execute(const std::string& name, const std::vector<std::string>& a)
    {
        World& world = engine_.world();
        if (name == "seed") {
            engine_.random().seed(static_cast<std::uint32_t>(std::stoul(a[0])));
        } else if (name == "pref") {
            writePreference(a[0], a[1], a[2]);
        } else if (name == "scene") {
            loadScene(std::stoi(a[0]));
        } else if (name == "wait") {
            frames(std::lround(std::stod(a[0]) / frameSeconds));
        } else if (name == "frames") {
            frames(std::stol(a[0]));
        } else if (name == "press") {
            press(a[0]);
        } else if (name == "call") {
            callOperation(a);
        } else if (name == "drag") {
            if (SceneObject* o = object(a[0]))
                dragGesture(*o, glm::vec2(std::stof(a[1]), std::stof(a[2])));
        } else if (name == "remote") {
            engine_.services().remoteValues[a[0]] = a[1] == "true";
        } else if (name == "remote-origin") {
            engine_.services().remoteOrigin = a[0] == "Remote" ? RemoteOrigin::Remote
                                              : a[0] == "Cached" ? RemoteOrigin::Cached
                                                                 : RemoteOrigin::Default;
        } else if (name == "ads") {
            engine_.services().adsReady = a[0] == "ready";
        } else if (name == "clock") {
            engine_.application().moveClock(std::chrono::seconds(std::llround(std::stod(a[0]))));
        } else if (name == "axis") {
            engine_.input().setAxis(a[0], std::stof(a[1]));
        } else if (name == "key") {
            key(a[0], a[1] == "down");
        } else if (name == "hold") {
            hold(a[0], std::lround(std::stod(a[1]) / frameSeconds));
        } else if (name == "touch") {
            touch(a[0], std::stoi(a[1]), glm::vec2(std::stof(a[2]), std::stof(a[3])));
        } else if (name == "expect") {
            expect(a[0], std::vector<std::string>(a.begin() + 1, a.end()));
        }
        (void)world;
    }

    void writePreference(const std::string& type, const std::string& key, const std::string& value)
    {
        PreferenceStore& p = engine_.preferences();
        if (type == "int")
            p.setInt(key, std::stoi(value));
        else if (type == "float")
            p.setFloat(key, std::stof(value));
        else
            p.setString(key, value);
    }

    void loadScene(int index)
    {
        if (!engine_.scenes().load(index)) {
            fail(fmt::format("scene {} to exist", index), "no such scene");
            return;
        }
        for (int i = 0; i < sceneLoadFrameLimit; ++i) {
            engine_.frame(frameSeconds);
            if (engine_.scenes().current() == index) {
                // One frame of the new scene, so its objects have started.
                engine_.frame(frameSeconds);
                return;
            }
        }
        fail(fmt::format("scene {} to load", index), fmt::format("scene {}", engine_.scenes().current()));
    }

    void press(const std::string& name)
    {
        auto* button = component<Button>(name, "a button");
        if (!button)
            return;
        if (!button->object().activeInHierarchy())
            fail(fmt::format("{} to be active", inQuotes(name)), "inactive");
        else if (!button->interactable)
            fail(fmt::format("{} to be interactable", inQuotes(name)), "not interactable");
        else if (!button->press())
            fail(fmt::format("{} to take the press", inQuotes(name)), "refused (disabled, or a group above it is not interactable)");
    }

    // What the window would send for the key; the back key presses the back button as there.
    void key(const std::string& name, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        if (feed(event) == FrontEndRequest::Back)
            pressBackButton(engine_.world());
    }

    void hold(const std::string& name, long frameCount)
    {
        SceneObject* o = object(name);
        bool holding = o && o->activeInHierarchy();
        if (o && !holding)
            fail(fmt::format("{} to be active", inQuotes(name)), "inactive");
        if (holding)
            pointerDown(*o, layoutRectOf(*o).center());
        frames(frameCount);
        if (holding)
            pointerUp(*o);
    }

    // A finger as a touch screen would report it, at a point of the interface's
    // reference layout (origin bottom-left).
    void touch(const std::string& phase, int finger, glm::vec2 at)
    {
        const Screen& screen = engine_.screen();
        glm::vec2 pixels = at * interfaceScale();
        SDL_Event event{};
        event.type = phase == "down" ? SDL_FINGERDOWN : phase == "move" ? SDL_FINGERMOTION : SDL_FINGERUP;
        event.tfinger.fingerId = finger;
        event.tfinger.x = pixels.x / screen.size().x;
        event.tfinger.y = 1.0f - pixels.y / screen.size().y;
        feed(event);
    }

    float interfaceScale() const
    {
        if (auto* canvas = dynamic_cast<Canvas*>(engine_.world().findComponentByClass("Canvas")))
            return canvas->scaleFactor();
        return 1.0f;
    }

    FrontEndRequest feed(const SDL_Event& event)
    {
        glm::ivec2 size(engine_.screen().width(), engine_.screen().height());
        return feeder_.handle(event, size, size);
    }

    void callOperation(const std::vector<std::string>& a)
    {
        const std::string& target = a[0];
        Component* c = nullptr;
        if (auto colon = target.find(':'); colon != std::string::npos) {
            std::string objectName = target.substr(0, colon), className = target.substr(colon + 1);
            if (SceneObject* o = object(objectName)) {
                for (auto& candidate : o->components())
                    if (!candidate->destroyed() && candidate->className() == className) {
                        c = candidate.get();
                        break;
                    }
                if (!c)
                    fail(fmt::format("a {} on {}", className, inQuotes(objectName)), "none");
            }
        } else {
            c = engine_.world().findComponentByClass(target);
            if (!c)
                fail(fmt::format("a live {}", target), "none");
        }
        if (!c)
            return;
        const auto* op = c->operations().find(a[1]);
        if (!op) {
            fail(fmt::format("{} to have the operation {}", c->className(), inQuotes(a[1])), "no such operation");
            return;
        }
        Argument argument;
        bool hasArgument = a.size() > 2;
        try {
            switch (op->kind) {
            case ArgumentKind::None: break;
            case ArgumentKind::Int: argument = hasArgument ? std::stoi(a[2]) : 0; break;
            case ArgumentKind::Float: argument = hasArgument ? std::stof(a[2]) : 0.0f; break;
            case ArgumentKind::String: argument = hasArgument ? a[2] : std::string(); break;
            }
        } catch (const std::exception&) {
            fail(fmt::format("a {} argument for {}", nameOf(op->kind), a[1]), inQuotes(a[2]));
            return;
        }
        if ((op->kind == ArgumentKind::None) == hasArgument && (op->kind == ArgumentKind::None || !hasArgument)) {
            fail(fmt::format("{} for {}", nameOf(op->kind), a[1]), hasArgument ? inQuotes(a[2]) : "no argument");
            return;
        }
        engine_.world().call(*c, a[1], argument);
    }

    void expect(const std::string& what, const std::vector<std::string>& a)
    {
        if (what == "active") {
            if (SceneObject* o = object(a[0])) {
                bool expected = a[1] == "true";
                if (o->activeInHierarchy() != expected)
                    fail(fmt::format("{} active {}", inQuotes(a[0]), a[1]),
                         o->activeInHierarchy() ? "true" : "false");
            }
        } else if (what == "text") {
            if (auto* text = component<Text>(a[0], "a text"))
                if (text->text != a[1])
                    fail(inQuotes(a[1]), inQuotes(text->text));
        } else if (what == "pref") {
            expectPreference(a[0], a[1], a[2], a[3]);
        } else if (what == "scene") {
            if (engine_.scenes().current() != std::stoi(a[0]))
                fail(fmt::format("scene {}", a[0]), fmt::format("scene {}", engine_.scenes().current()));
        } else if (what == "count") {
            auto count = static_cast<double>(engine_.world().findAllNamed(a[0]).size());
            if (!compare(count, a[1], std::stod(a[2])))
                fail(fmt::format("count of {} {} {}", inQuotes(a[0]), a[1], a[2]), fmt::format("{}", count));
        } else if (what == "fill") {
            if (auto* image = component<Image>(a[0], "an image"))
                if (!compare(image->fillAmount(), a[1], std::stod(a[2])))
                    fail(fmt::format("fill of {} {} {}", inQuotes(a[0]), a[1], a[2]),
                         fmt::format("{}", image->fillAmount()));
        } else if (what == "interactable") {
            if (auto* button = component<Button>(a[0], "a button"))
                if (button->interactable != (a[1] == "true"))
                    fail(fmt::format("{} interactable {}", inQuotes(a[0]), a[1]), button->interactable ? "true" : "false");
        } else if (what == "distance") {
            SceneObject* from = object(a[0]);
            SceneObject* to = object(a[1]);
            if (from && to) {
                float d = glm::distance(from->transform().position(), to->transform().position());
                if (!compare(d, a[2], std::stod(a[3])))
                    fail(fmt::format("distance from {} to {} {} {}", inQuotes(a[0]), inQuotes(a[1]), a[2], a[3]),
                         fmt::format("{}", d));
            }
        } else if (what == "position") {
            if (SceneObject* o = object(a[0])) {
                glm::vec3 p = o->transform().position();
                float v = a[1] == "x" ? p.x : a[1] == "y" ? p.y : p.z;
                if (!compare(v, a[2], std::stod(a[3])))
                    fail(fmt::format("{} of {} {} {}", a[1], inQuotes(a[0]), a[2], a[3]), fmt::format("{}", v));
            }
        } else if (what == "param") {
            expectParameter(a[0], a[1], a[2]);
        } else if (what == "log") {
            if (!engine_.log().contains(a[0]))
                fail(fmt::format("a log line containing {}", inQuotes(a[0])), "none");
        } else if (what == "event") {
            if (!analyticsContains(a[0]))
                fail(fmt::format("an analytics event containing {}", inQuotes(a[0])), "none");
        }
    }

    void expectPreference(const std::string& type, const std::string& key, const std::string& op,
                          const std::string& value)
    {
        PreferenceStore& p = engine_.preferences();
        std::string label = fmt::format("{} {} {} {}", type, inQuotes(key), op, value);
        if (type == "string") {
            const std::string actual = p.getString(key);
            if ((actual == value) != (op == "=="))
                fail(label, inQuotes(actual));
        } else if (type == "int") {
            int actual = p.getInt(key);
            if (!compare(actual, op, std::stod(value)))
                fail(label, std::to_string(actual));
        } else {
            float actual = p.getFloat(key);
            // Compare as the stored 32-bit value would be written.
            if (!compare(actual, op, std::stof(value)))
                fail(label, fmt::format("{}", actual));
        }
    }

    void expectParameter(const std::string& objectName, const std::string& parameter, const std::string& value)
    {
        auto* animator = component<Animator>(objectName, "an animator");
        if (!animator)
            return;
        const Parameter* found = nullptr;
        if (const auto& controller = animator->controller())
            for (const auto& p : controller->parameters)
                if (p.name == parameter)
                    found = &p;
        if (!found) {
            fail(fmt::format("a parameter {} on {}", inQuotes(parameter), inQuotes(objectName)), "none");
            return;
        }
        std::string actual;
        bool same = false;
        switch (found->type) {
        case ParameterType::Float: {
            float f = animator->getFloat(parameter);
            actual = fmt::format("{}", f);
            same = value != "true" && value != "false" && f == std::stof(value);
            break;
        }
        case ParameterType::Int: {
            int i = animator->getInteger(parameter);
            actual = std::to_string(i);
            same = value != "true" && value != "false" && static_cast<double>(i) == std::stod(value);
            break;
        }
        case ParameterType::Bool:
        case ParameterType::Trigger: {
            bool b = animator->getBool(parameter);
            actual = b ? "true" : "false";
            same = actual == value;
            break;
        }
        }
        if (!same)
            fail(fmt::format("{} {} on {}", parameter, value, inQuotes(objectName)), actual);
    }

    bool analyticsContains(const std::string& text) const
    {
        std::ifstream in(dataDirectory_ / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    const ScenarioScript& script_;
    Engine& engine_;
    std::filesystem::path dataDirectory_;
    std::ostream& out_;
    InputFeeder feeder_;
    int line_ = 0;
    int failures_ = 0;
};

} // namespace

int runScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                std::ostream& out)
{
    return Runner(script, engine, dataDirectory, out).run();
}

} // namespace dt
