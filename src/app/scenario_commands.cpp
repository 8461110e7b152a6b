#include "app/scenario_commands.h"

#include "app/scenario_numbers.h"
#include "app/scenario_run.h"
#include "autoplay/autoplay.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_script.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace dt {

namespace {

// Bounds on what one line may ask for, so no count or clock overflows.
constexpr double maxPlaySeconds = 3600.0;
// The same hour as maxPlaySeconds, in frames: 3600 x 60.
constexpr long long maxFrames = 216000;
// Ten years of 365 days, 315,360,000 seconds.
constexpr double maxClockSeconds = 10 * 365 * 86400.0;
// Small enough for intOf to narrow without loss, as the scene command does.
constexpr long long maxSceneIndex = 9999;
constexpr long long maxFinger = 99;
// Applies in both directions: drags and finger positions may run from -100000 to 100000, so points
// off the screen are allowed.
constexpr double maxPixels = 100000.0;
constexpr double maxAxis = 1.0e6;

using Problem = std::string;

// ---- Checking the arguments.

Problem whole(const std::string& text, std::string_view what, long long low, long long high)
{
    // Both limits are included. An empty Problem means the argument is fine, here and in the
    // checks below.
    if (auto n = wholeNumber(text); n && *n >= low && *n <= high)
        return {};
    return fmt::format("{} must be a whole number from {} to {}, got {}", what, low, high, inQuotes(text));
}

Problem real(const std::string& text, std::string_view what, double low, double high)
{
    // Text that is not a number and a number out of range get the same message, as it names both
    // the kind and the limits.
    if (auto n = realNumber(text); n && *n >= low && *n <= high)
        return {};
    return fmt::format("{} must be a number from {} to {}, got {}", what, low, high, inQuotes(text));
}

// For values that are only compared and never drive a clock or a count, so no range is needed.
Problem anyReal(const std::string& text, std::string_view what)
{
    return realNumber(text) ? Problem() : fmt::format("{} must be a finite number, got {}", what, inQuotes(text));
}

Problem oneOf(const std::string& text, std::string_view what, std::initializer_list<std::string_view> choices)
{
    if (std::ranges::find(choices, text) != choices.end())
        return {};
    std::string all;
    for (std::string_view c : choices) {
        if (!all.empty())
            all += '|';
        all += c;
    }
    return fmt::format("{} must be {}, got {}", what, all, inQuotes(text));
}

// compare() takes whatever it does not recognise as ">=", so an operator added here needs its own
// branch there.
Problem comparison(const std::string& text) { return oneOf(text, "OP", {"==", "!=", "<", "<=", ">", ">="}); }
Problem boolean(const std::string& text) { return oneOf(text, "the value", {"true", "false"}); }

// Reports the earliest problem only. All the checks in the list have run by the time this is
// called, so each must cope with arguments that an earlier one has refused.
Problem first(std::initializer_list<Problem> problems)
{
    for (const Problem& p : problems)
        if (!p.empty())
            return p;
    return {};
}

// Limits the value to what the preference's type can store. Text may be anything, and an unknown
// type passes too, because preferenceType reports that one.
Problem preferenceValue(const std::string& type, const std::string& value)
{
    if (type == "int")
        return whole(value, "VALUE", INT_MIN, INT_MAX);
    if (type == "float")
        return real(value, "VALUE", -FLT_MAX, FLT_MAX);
    return {};
}

// Asks SDL, so the accepted names are the ones the key command can later turn into a key code.
bool isKeyName(const std::string& s) { return !s.empty() && SDL_GetKeyFromName(s.c_str()) != SDLK_UNKNOWN; }

Problem preferenceType(const std::string& type) { return oneOf(type, "the type", {"int", "float", "string"}); }

// ---- Reading checked arguments.

double realOf(const std::string& text) { return realNumber(text).value_or(0.0); }
// The fallback of 0 hides a bad number, so use these readers only on text that has passed its
// check.
long long wholeOf(const std::string& text) { return wholeNumber(text).value_or(0); }
// Rounds to the nearest float, which the preference and parameter expectations use to match values
// stored as floats.
float floatOf(const std::string& text) { return static_cast<float>(realOf(text)); }
// The cast keeps the value only if the check's limits lie within int, as they do for scenes and
// int preferences.
int intOf(const std::string& text) { return static_cast<int>(wholeOf(text)); }

// Compares exactly, with no tolerance. The operator has been checked, so the last return stands
// for ">=".
bool compare(double actual, const std::string& op, double expected)
{
    if (op == "==")
        return actual == expected;
    if (op == "!=")
        return actual != expected;
    if (op == "<")
        return actual < expected;
    if (op == "<=")
        return actual <= expected;
    if (op == ">")
        return actual > expected;
    return actual >= expected;
}

// ---- Running.

void writePreference(ScenarioRun& run, const ScenarioArgs& a)
{
    PreferenceStore& p = run.engine().preferences();
    // The type has been checked, so the last branch is left with "string".
    if (a[0] == "int")
        p.setInt(a[1], intOf(a[2]));
    else if (a[0] == "float")
        p.setFloat(a[1], floatOf(a[2]));
    else
        p.setString(a[1], a[2]);
}

void press(ScenarioRun& run, const ScenarioArgs& a)
{
    const std::string& name = a[0];
    auto* button = run.component<Button>(name, "a button");
    if (!button)
        return;
    // Goes from the plainest cause to the least visible one, so the failure names what actually
    // stopped the press. The button itself is asked last, as press() is what sets off its effect.
    if (!button->object().activeInHierarchy())
        run.fail(fmt::format("{} to be active", inQuotes(name)), "inactive");
    else if (!button->interactable)
        run.fail(fmt::format("{} to be interactable", inQuotes(name)), "not interactable");
    else if (!button->press())
        run.fail(fmt::format("{} to take the press", inQuotes(name)),
                 "refused (disabled, or a group above it is not interactable)");
}

// Finds the component to call, by class alone or on a named object: "Door:Animator" splits at the
// first colon into the object Door and the class Animator. A null result ends the command.
Component* callTarget(ScenarioRun& run, const std::string& target)
{
    auto colon = target.find(':');
    if (colon == std::string::npos) {
        Component* c = run.engine().world().findComponentByClass(target);
        if (!c)
            run.fail(fmt::format("a live {}", target), "none");
        return c;
    }
    std::string objectName = target.substr(0, colon), className = target.substr(colon + 1);
    SceneObject* o = run.object(objectName);
    if (!o)
        return nullptr;
    // Passes over components already destroyed but still listed. Disabled ones do count, unlike in
    // expectComponent.
    for (auto& candidate : o->components())
        if (!candidate->destroyed() && candidate->className() == className)
            return candidate.get();
    run.fail(fmt::format("a {} on {}", className, inQuotes(objectName)), "none");
    return nullptr;
}

// The argument as the operation takes it, or what is wrong with it.
std::optional<Argument> callArgument(ArgumentKind kind, const ScenarioArgs& a)
{
    const bool given = a.size() > 2;
    // Rejects both mismatches at once. An operation without a parameter that is given one compares
    // true with true, and an Int operation given nothing compares false with false.
    if ((kind == ArgumentKind::None) == given)
        return std::nullopt;
    switch (kind) {
    case ArgumentKind::None:
        // An empty Argument, not an empty optional: it means that the call is right and passes
        // nothing.
        return Argument();
    case ArgumentKind::Int:
        // The name is left blank because the message is thrown away; only whether there is one
        // matters, and callOperation words the failure itself.
        if (!whole(a[2], "", INT_MIN, INT_MAX).empty())
            return std::nullopt;
        return Argument(intOf(a[2]));
    case ArgumentKind::Float:
        if (!real(a[2], "", -FLT_MAX, FLT_MAX).empty())
            return std::nullopt;
        return Argument(floatOf(a[2]));
    case ArgumentKind::String:
        return Argument(a[2]);
    }
    return std::nullopt;
}

// Checks the argument while running rather than in the table, since the kind it must have is known
// only once the component and its operation have been found.
void callOperation(ScenarioRun& run, const ScenarioArgs& a)
{
    Component* c = callTarget(run, a[0]);
    if (!c)
        return;
    const auto* op = c->operations().find(a[1]);
    if (!op) {
        run.fail(fmt::format("{} to have the operation {}", c->className(), inQuotes(a[1])), "no such operation");
        return;
    }
    auto argument = callArgument(op->kind, a);
    if (!argument) {
        // Names the kind the operation takes against what the line gave, or "no argument" when the
        // third word is absent.
        run.fail(fmt::format("{} for {}", nameOf(op->kind), a[1]), a.size() > 2 ? inQuotes(a[2]) : "no argument");
        return;
    }
    run.engine().world().call(*c, a[1], *argument);
}

// Builds the event SDL would send for a real key and feeds it to the run. Down and up are separate
// commands, so a key stays held over the lines between them.
void key(ScenarioRun& run, const ScenarioArgs& a)
{
    const bool down = a[1] == "down";
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDL_GetKeyFromName(a[0].c_str());
    // SDL derives the physical key from the key code through the current keyboard layout, so the
    // event carries both.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    run.feed(event);
}

void hold(ScenarioRun& run, const ScenarioArgs& a)
{
    SceneObject* o = run.object(a[0]);
    // Decided once, before any time passes, so the release below matches the press even if the
    // object becomes inactive meanwhile.
    const bool holding = o && o->activeInHierarchy();
    if (o && !holding)
        run.fail(fmt::format("{} to be active", inQuotes(a[0])), "inactive");
    if (holding)
        pointerDown(*o, layoutRectOf(*o).center());
    // Plays the time even when nothing could be pressed, which keeps the timing of the script the
    // same.
    run.play(realOf(a[1]));
    if (holding)
        pointerUp(*o);
}

// Reference units of a 1280 x 720 interface over the whole screen to screen
// pixels: at that size a scenario's coordinates are pixels.
float interfaceScale(const Screen& screen) { return std::min(screen.size().x / 1280.0f, screen.size().y / 720.0f); }

// A finger as a touch screen reports it: 0..1 of the screen, origin top-left.
void touch(ScenarioRun& run, const ScenarioArgs& a)
{
    // On a 1920 x 1080 screen the scale is 1.5, so a finger at 640, 180 lands on pixel 960, 270
    // and is sent as 0.5, 0.75.
    const glm::vec2 screen = run.engine().screen().size();
    const glm::vec2 pixels = glm::vec2(floatOf(a[2]), floatOf(a[3])) * interfaceScale(run.engine().screen());
    SDL_Event event{};
    // The phase has been checked, so what is neither "down" nor "move" is "up".
    event.type = a[0] == "down" ? SDL_FINGERDOWN : a[0] == "move" ? SDL_FINGERMOTION : SDL_FINGERUP;
    event.tfinger.fingerId = wholeOf(a[1]);
    event.tfinger.x = pixels.x / screen.x;
    // Turned over because the script measures y from the bottom and SDL from the top.
    event.tfinger.y = 1.0f - pixels.y / screen.y;
    run.feed(event);
}

void expectActive(ScenarioRun& run, const ScenarioArgs& a)
{
    // Judges the object together with its parents: one that is switched on below an inactive
    // parent counts as inactive.
    if (SceneObject* o = run.object(a[0]))
        if (o->activeInHierarchy() != (a[1] == "true"))
            run.fail(fmt::format("{} active {}", inQuotes(a[0]), a[1]), o->activeInHierarchy() ? "true" : "false");
}

void expectText(ScenarioRun& run, const ScenarioArgs& a)
{
    if (auto* text = run.component<Text>(a[0], "a text"))
        if (text->text != a[1])
            run.fail(inQuotes(a[1]), inQuotes(text->text));
}

void expectPreference(ScenarioRun& run, const ScenarioArgs& a)
{
    const std::string &type = a[0], &key = a[1], &op = a[2], &value = a[3];
    PreferenceStore& p = run.engine().preferences();
    std::string label = fmt::format("{} {} {} {}", type, inQuotes(key), op, value);
    if (type == "string") {
        const std::string actual = p.getString(key);
        // Strings know only equality. With "!=" and two equal texts this compares true with false,
        // so the expectation fails; with "==" it compares true with true and holds.
        if ((actual == value) != (op == "=="))
            run.fail(label, inQuotes(actual));
    } else if (type == "int") {
        int actual = p.getInt(key);
        // A double holds every 32-bit int exactly, so comparing as doubles loses nothing.
        if (!compare(actual, op, realOf(value)))
            run.fail(label, std::to_string(actual));
    } else {
        float actual = p.getFloat(key);
        // Compared as the stored 32-bit value would be written.
        if (!compare(actual, op, floatOf(value)))
            run.fail(label, fmt::format("{}", actual));
    }
}

void expectScene(ScenarioRun& run, const ScenarioArgs& a)
{
    int current = run.engine().scenes().current();
    if (current != wholeOf(a[0]))
        run.fail(fmt::format("scene {}", a[0]), fmt::format("scene {}", current));
}

void expectCount(ScenarioRun& run, const ScenarioArgs& a)
{
    // Made a double to suit compare(); counts of this size stay exact.
    auto count = static_cast<double>(run.engine().world().findAllNamed(a[0]).size());
    if (!compare(count, a[1], realOf(a[2])))
        run.fail(fmt::format("count of {} {} {}", inQuotes(a[0]), a[1], a[2]), fmt::format("{}", count));
}

void expectFill(ScenarioRun& run, const ScenarioArgs& a)
{
    if (auto* image = run.component<Image>(a[0], "an image"))
        if (!compare(image->fillAmount(), a[1], realOf(a[2])))
            run.fail(fmt::format("fill of {} {} {}", inQuotes(a[0]), a[1], a[2]),
                     fmt::format("{}", image->fillAmount()));
}

void expectInteractable(ScenarioRun& run, const ScenarioArgs& a)
{
    // Looks at the button's own flag only. The press command also wants the object active and can
    // still be refused by a group above it, so true here does not promise that a press succeeds.
    if (auto* button = run.component<Button>(a[0], "a button"))
        if (button->interactable != (a[1] == "true"))
            run.fail(fmt::format("{} interactable {}", inQuotes(a[0]), a[1]), button->interactable ? "true" : "false");
}

void expectParameter(ScenarioRun& run, const ScenarioArgs& a)
{
    const std::string &objectName = a[0], &parameter = a[1], &value = a[2];
    auto* animator = run.component<Animator>(objectName, "an animator");
    if (!animator)
        return;
    // The declared type decides how the value is read, so the parameter is first looked up in the
    // controller. Without a controller, or with no parameter of that name, the expectation fails
    // with "none".
    const Parameter* found = nullptr;
    if (const auto& controller = animator->controller())
        for (const auto& p : controller->parameters)
            if (p.name == parameter)
                found = &p;
    if (!found) {
        run.fail(fmt::format("a parameter {} on {}", inQuotes(parameter), inQuotes(objectName)), "none");
        return;
    }
    // floatOf and realOf turn "true" into 0, so without this guard a number parameter at 0 would
    // match the word "true".
    const bool numeric = value != "true" && value != "false";
    std::string actual;
    bool same = false;
    switch (found->type) {
    case ParameterType::Float: {
        float f = animator->getFloat(parameter);
        actual = fmt::format("{}", f);
        // Both sides are floats, so 0.1 in the script equals a parameter that was set to 0.1f.
        same = numeric && f == floatOf(value);
        break;
    }
    case ParameterType::Int: {
        int i = animator->getInteger(parameter);
        actual = std::to_string(i);
        // Compared as doubles so that 2.5 does not match an integer 2, as it would if the script's
        // number were cut to an int.
        same = numeric && static_cast<double>(i) == realOf(value);
        break;
    }
    // A trigger is read like a bool. The comparison is by word, so writing 1 or 0 for either type
    // does not match.
    case ParameterType::Bool:
    case ParameterType::Trigger: {
        actual = animator->getBool(parameter) ? "true" : "false";
        same = actual == value;
        break;
    }
    }
    if (!same)
        run.fail(fmt::format("{} {} on {}", parameter, value, inQuotes(objectName)), actual);
}

void expectComponent(ScenarioRun& run, const ScenarioArgs& a)
{
    SceneObject* o = run.object(a[0]);
    if (!o)
        return;
    const bool carried = std::ranges::any_of(
        o->components(), [&](const auto& c) { return !c->destroyed() && c->enabled() && c->className() == a[1]; });
    if (carried != (a[2] == "true"))
        run.fail(fmt::format("an enabled {} on {} {}", a[1], inQuotes(a[0]), a[2]), carried ? "true" : "false");
}

void expectLog(ScenarioRun& run, const ScenarioArgs& a)
{
    if (!run.engine().log().contains(a[0]))
        run.fail(fmt::format("a log line containing {}", inQuotes(a[0])), "none");
}

void expectEvent(ScenarioRun& run, const ScenarioArgs& a)
{
    for (const analytics::Record& record : analytics::readFile(run.dataDirectory() / analytics::Sdk::fileName))
        if (analytics::toJsonLine(record).find(a[0]) != std::string::npos)
            return;
    run.fail(fmt::format("an analytics event containing {}", inQuotes(a[0])), "none");
}

void expectDistance(ScenarioRun& run, const ScenarioArgs& a)
{
    SceneObject* from = run.object(a[0]);
    SceneObject* to = run.object(a[1]);
    if (!from || !to)
        return;
    // The straight line between the two positions in all three axes, so a difference in height
    // adds to it.
    float d = glm::distance(from->transform().position(), to->transform().position());
    if (!compare(d, a[2], realOf(a[3])))
        run.fail(fmt::format("distance from {} to {} {} {}", inQuotes(a[0]), inQuotes(a[1]), a[2], a[3]),
                 fmt::format("{}", d));
}

void expectPosition(ScenarioRun& run, const ScenarioArgs& a)
{
    SceneObject* o = run.object(a[0]);
    if (!o)
        return;
    glm::vec3 p = o->transform().position();
    // The axis has been checked, so the last case is z.
    float v = a[1] == "x" ? p.x : a[1] == "y" ? p.y : p.z;
    if (!compare(v, a[2], realOf(a[3])))
        run.fail(fmt::format("{} of {} {} {}", a[1], inQuotes(a[0]), a[2], a[3]), fmt::format("{}", v));
}

// The game plays the level itself, from loading it to its result panel.
void autoplay(ScenarioRun& run, const ScenarioArgs& a)
{
    const int level = autoplayLevel(a[0]).value_or(0);
    // playLevel drives the loop and calls back for each step, which plays one frame and returns
    // false once the run has stopped, for instance to end the level early.
    const LevelPlay play = playLevel(run.engine(), level, [&run] {
        run.frames(1);
        return !run.stopped();
    });
    // Only a finished play is judged. One that was broken off adds no failure of its own here.
    if (play.finished && play.result != LevelResult::Won)
        run.fail(fmt::format("{} won by the autoplay", levelLabel(level)), describe(play));
}

// Uses the same autoplayLevel as the action, so whatever passes here has a level when the command
// runs.
Problem autoplayLevelArgument(const ScenarioArgs& a)
{
    return autoplayLevel(a[0]) ? Problem() : fmt::format("LEVEL must be 0 to 14 or kit, got {}", inQuotes(a[0]));
}

// For commands that take any text or, like "call", can judge it only while running.
Problem none(const ScenarioArgs&) { return {}; }

} // namespace

// A command without arguments shows just its name, with no blank after it.
std::string ScenarioCommandForm::usage() const
{
    return arguments.empty() ? std::string(name) : fmt::format("{} {}", name, arguments);
}

const std::vector<ScenarioCommandForm>& scenarioCommands()
{
    using A = const ScenarioArgs&;
    static const std::vector<ScenarioCommandForm> all = {
        {"seed", "N", "fix the random numbers", 1, 1, [](A a) { return whole(a[0], "N", 0, UINT32_MAX); },
         [](ScenarioRun& r, A a) { r.engine().random().seed(static_cast<std::uint32_t>(wholeOf(a[0]))); }},
        {"pref", "int|float|string KEY VALUE", "write a saved preference", 3, 3,
         [](A a) {
             return first({preferenceType(a[0]), preferenceValue(a[0], a[2])});
         },
         writePreference},
        {"scene", "N", "load scene N and play its first frame", 1, 1,
         [](A a) { return whole(a[0], "N", 0, maxSceneIndex); }, [](ScenarioRun& r, A a) { r.loadScene(intOf(a[0])); }},
        {"wait", "SECONDS", "play that long, in frames of 1/60 s", 1, 1,
         [](A a) { return real(a[0], "SECONDS", 0, maxPlaySeconds); },
         [](ScenarioRun& r, A a) { r.play(realOf(a[0])); }},
        {"frames", "N", "play N frames of 1/60 s", 1, 1, [](A a) { return whole(a[0], "N", 0, maxFrames); },
         [](ScenarioRun& r, A a) { r.frames(static_cast<long>(wholeOf(a[0]))); }},
        {"press", "OBJECT", "press the button on an active object", 1, 1, none, press},
        {"call", "[OBJECT:]CLASS OPERATION [ARG]", "call a bound operation", 2, 3, none, callOperation},
        {"drag", "OBJECT DX DY", "drag from the object's centre by DX, DY pixels", 3, 3,
         [](A a) {
             return first({real(a[1], "DX", -maxPixels, maxPixels), real(a[2], "DY", -maxPixels, maxPixels)});
         },
         [](ScenarioRun& r, A a) {
             if (SceneObject* o = r.object(a[0]))
                 dragGesture(*o, glm::vec2(floatOf(a[1]), floatOf(a[2])));
         }},
        {"remote", "KEY true|false", "set a remote setting", 2, 2, [](A a) { return boolean(a[1]); },
         [](ScenarioRun& r, A a) { r.engine().services().remoteValues[a[0]] = a[1] == "true"; }},
        {"remote-origin", "Remote|Cached|Default", "say where remote settings came from", 1, 1,
         [](A a) {
             return oneOf(a[0], "the origin", {"Remote", "Cached", "Default"});
         },
         [](ScenarioRun& r, A a) {
             r.engine().services().remoteOrigin = a[0] == "Remote"   ? RemoteOrigin::Remote
                                                  : a[0] == "Cached" ? RemoteOrigin::Cached
                                                                     : RemoteOrigin::Default;
         }},
        {"ads", "ready|empty", "whether ad networks have an ad to show", 1, 1,
         [](A a) {
             return oneOf(a[0], "the state", {"ready", "empty"});
         },
         [](ScenarioRun& r, A a) { r.engine().services().adsReady = a[0] == "ready"; }},
        {"clock", "SECONDS", "move the wall clock ahead", 1, 1,
         [](A a) { return real(a[0], "SECONDS", 0, maxClockSeconds); },
         [](ScenarioRun& r, A a) {
             r.engine().application().moveClock(std::chrono::seconds(std::llround(realOf(a[0]))));
         }},
        {"app", "background|foreground", "the application sent to the background or brought back, as a phone does", 1,
         1,
         [](A a) {
             return oneOf(a[0], "the move", {"background", "foreground"});
         },
         [](ScenarioRun& r, A a) { r.engine().setApplicationPaused(a[0] == "background"); }},
        {"axis", "NAME VALUE", "hold a named input axis at VALUE (0 releases it)", 2, 2,
         [](A a) { return real(a[1], "VALUE", -maxAxis, maxAxis); },
         [](ScenarioRun& r, A a) { r.engine().input().setAxis(a[0], floatOf(a[1])); }},
        {"key", "NAME down|up", "a window key (W, Space, Escape, Up...) held or released", 2, 2,
         [](A a) {
             return first({isKeyName(a[0]) ? Problem() : fmt::format("no key is named {}", inQuotes(a[0])),
                           oneOf(a[1], "the state", {"down", "up"})});
         },
         key},
        {"hold", "OBJECT SECONDS", "pointer down on the object, play SECONDS, pointer up", 2, 2,
         [](A a) { return real(a[1], "SECONDS", 0, maxPlaySeconds); }, hold},
        {"touch", "down|move|up FINGER X Y", "a finger at X, Y of the interface layout (origin bottom-left)", 4, 4,
         [](A a) {
             return first({oneOf(a[0], "the phase", {"down", "move", "up"}), whole(a[1], "FINGER", 0, maxFinger),
                           real(a[2], "X", -maxPixels, maxPixels), real(a[3], "Y", -maxPixels, maxPixels)});
         },
         touch},
        {"autoplay", "LEVEL|kit",
         "the game plays the mission level (or the kit district) to its result; fails unless won", 1, 1,
         autoplayLevelArgument, autoplay},
        {"expect active", "OBJECT true|false", "the object is active in the hierarchy, or not", 2, 2,
         [](A a) { return boolean(a[1]); }, expectActive},
        {"expect text", "OBJECT \"TEXT\"", "the object's text", 2, 2, none, expectText},
        {"expect pref", "int|float|string KEY OP VALUE", "a saved preference (strings: == or !=)", 4, 4,
         [](A a) {
             return first({preferenceType(a[0]), comparison(a[2]), preferenceValue(a[0], a[3]),
                           a[0] == "string" ? oneOf(a[2], "OP for text", {"==", "!="}) : Problem()});
         },
         expectPreference},
        {"expect scene", "N", "the current scene", 1, 1, [](A a) { return whole(a[0], "N", 0, maxSceneIndex); },
         expectScene},
        {"expect count", "NAME OP N", "how many objects have the name", 3, 3,
         [](A a) {
             return first({comparison(a[1]), whole(a[2], "N", 0, INT_MAX)});
         },
         expectCount},
        {"expect fill", "OBJECT OP VALUE", "the fill amount of the object's image", 3, 3,
         [](A a) {
             return first({comparison(a[1]), anyReal(a[2], "VALUE")});
         },
         expectFill},
        {"expect interactable", "OBJECT true|false", "whether the object's button takes presses", 2, 2,
         [](A a) { return boolean(a[1]); }, expectInteractable},
        {"expect param", "OBJECT PARAM VALUE", "an animator parameter (a number, true or false)", 3, 3,
         [](A a) { return a[2] == "true" || a[2] == "false" ? Problem() : anyReal(a[2], "VALUE"); }, expectParameter},
        {"expect component", "OBJECT CLASS true|false", "the object carries an enabled component of the class, or not",
         3, 3, [](A a) { return boolean(a[2]); }, expectComponent},
        {"expect log", "\"TEXT\"", "a debug-log line containing the text", 1, 1, none, expectLog},
        {"expect event", "\"TEXT\"", "an analytics event containing the text", 1, 1, none, expectEvent},
        {"expect distance", "OBJECT1 OBJECT2 OP METRES", "the distance between two objects", 4, 4,
         [](A a) {
             return first({comparison(a[2]), anyReal(a[3], "METRES")});
         },
         expectDistance},
        {"expect position", "OBJECT x|y|z OP VALUE", "one coordinate of an object's world position", 4, 4,
         [](A a) {
             return first({oneOf(a[1], "the axis", {"x", "y", "z"}), comparison(a[2]), anyReal(a[3], "VALUE")});
         },
         expectPosition},
    };
    return all;
}

// Needs the full name: "expect active" is a single name with a space in it, so "expect" alone
// finds nothing and gives null.
const ScenarioCommandForm* findScenarioCommand(std::string_view name)
{
    const auto& all = scenarioCommands();
    auto found = std::ranges::find(all, name, &ScenarioCommandForm::name);
    return found == all.end() ? nullptr : &*found;
}

std::string scenarioCommandList()
{
    // A first pass finds the longest usage, so that the second can pad each one to it and line up
    // the meanings in a column.
    std::size_t width = 0;
    for (const auto& form : scenarioCommands())
        width = std::max(width, form.usage().size());
    std::string out;
    for (const auto& form : scenarioCommands())
        out += fmt::format("  {:<{}}  {}\n", form.usage(), width, form.meaning);
    return out;
}

} // namespace dt
