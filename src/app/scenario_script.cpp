#include "app/scenario_script.h"

#include <SDL.h>
#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace dt {

namespace {

// The shape of each command: how many arguments, and a check of them.
struct Shape {
    std::size_t minArgs;
    std::size_t maxArgs;
    const char* usage;
};

const std::map<std::string, Shape, std::less<>>& shapes()
{
    static const std::map<std::string, Shape, std::less<>> all = {
        {"seed", {1, 1, "seed N"}},
        {"pref", {3, 3, "pref int|float|string KEY VALUE"}},
        {"scene", {1, 1, "scene N"}},
        {"wait", {1, 1, "wait SECONDS"}},
        {"frames", {1, 1, "frames N"}},
        {"press", {1, 1, "press OBJECT"}},
        {"call", {2, 3, "call [OBJECT:]CLASS OPERATION [ARG]"}},
        {"drag", {3, 3, "drag OBJECT DX DY"}},
        {"remote", {2, 2, "remote KEY true|false"}},
        {"remote-origin", {1, 1, "remote-origin Remote|Cached|Default"}},
        {"ads", {1, 1, "ads ready|empty"}},
        {"clock", {1, 1, "clock SECONDS"}},
        {"axis", {2, 2, "axis NAME VALUE"}},
        {"key", {2, 2, "key NAME down|up"}},
        {"hold", {2, 2, "hold OBJECT SECONDS"}},
        {"touch", {4, 4, "touch down|move|up FINGER X Y"}},
        {"expect", {2, 6, "expect WHAT ..."}},
    };
    return all;
}

const std::map<std::string, Shape, std::less<>>& expectShapes()
{
    static const std::map<std::string, Shape, std::less<>> all = {
        {"active", {2, 2, "expect active OBJECT true|false"}},
        {"text", {2, 2, "expect text OBJECT \"TEXT\""}},
        {"pref", {4, 4, "expect pref int|float|string KEY OP VALUE"}},
        {"scene", {1, 1, "expect scene N"}},
        {"count", {3, 3, "expect count NAME OP N"}},
        {"fill", {3, 3, "expect fill OBJECT OP VALUE"}},
        {"interactable", {2, 2, "expect interactable OBJECT true|false"}},
        {"param", {3, 3, "expect param OBJECT PARAM VALUE"}},
        {"log", {1, 1, "expect log \"TEXT\""}},
        {"event", {1, 1, "expect event \"TEXT\""}},
        {"distance", {4, 4, "expect distance OBJECT1 OBJECT2 OP METRES"}},
        {"position", {4, 4, "expect position OBJECT x|y|z OP VALUE"}},
    };
    return all;
}

bool isInteger(const std::string& s)
{
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

bool isNumber(const std::string& s)
{
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool isBool(const std::string& s) { return s == "true" || s == "false"; }

} // namespace

bool isKeyName(const std::string& s) { return !s.empty() && SDL_GetKeyFromName(s.c_str()) != SDLK_UNKNOWN; }

namespace {

// Splits a line into words; "quoted text" is one word, with \" and \\ escapes.
std::vector<std::string> split(const std::string& line, std::string& error)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// An empty string when the command is well formed, otherwise what is wrong.
std::string check(const ScenarioCommand& c)
{
    auto shape = shapes().find(c.name);
    if (shape == shapes().end())
        return fmt::format("unknown command \"{}\"", c.name);
    const auto& a = c.args;
    auto usage = [&](const Shape& s) { return fmt::format("malformed line, expected: {}", s.usage); };
    if (a.size() < shape->second.minArgs || a.size() > shape->second.maxArgs)
        return usage(shape->second);

    auto isType = [](const std::string& t) { return t == "int" || t == "float" || t == "string"; };
    auto valueFits = [](const std::string& type, const std::string& value) {
        return type == "string" || (type == "int" ? isInteger(value) : isNumber(value));
    };

    const std::string& n = c.name;
    if (n == "seed" || n == "scene" || n == "frames")
        return isInteger(a[0]) && std::stoll(a[0]) >= 0 ? "" : usage(shape->second);
    if (n == "wait" || n == "clock")
        return isNumber(a[0]) && std::stod(a[0]) >= 0 ? "" : usage(shape->second);
    if (n == "pref")
        return isType(a[0]) && valueFits(a[0], a[2]) ? "" : usage(shape->second);
    if (n == "drag")
        return isNumber(a[1]) && isNumber(a[2]) ? "" : usage(shape->second);
    if (n == "remote")
        return isBool(a[1]) ? "" : usage(shape->second);
    if (n == "remote-origin")
        return a[0] == "Remote" || a[0] == "Cached" || a[0] == "Default" ? "" : usage(shape->second);
    if (n == "axis")
        return isNumber(a[1]) ? "" : usage(shape->second);
    if (n == "key")
        return isKeyName(a[0]) && (a[1] == "down" || a[1] == "up") ? "" : usage(shape->second);
    if (n == "hold")
        return isNumber(a[1]) && std::stod(a[1]) >= 0 ? "" : usage(shape->second);
    if (n == "touch")
        return (a[0] == "down" || a[0] == "move" || a[0] == "up") && isInteger(a[1]) && std::stoll(a[1]) >= 0 &&
                       isNumber(a[2]) && isNumber(a[3])
                   ? ""
                   : usage(shape->second);
    if (n == "ads")
        return a[0] == "ready" || a[0] == "empty" ? "" : usage(shape->second);
    if (n == "expect") {
        auto what = expectShapes().find(a[0]);
        if (what == expectShapes().end())
            return fmt::format("unknown expectation \"{}\"", a[0]);
        std::vector<std::string> rest(a.begin() + 1, a.end());
        const Shape& s = what->second;
        if (rest.size() < s.minArgs || rest.size() > s.maxArgs)
            return usage(s);
        const std::string& w = a[0];
        if (w == "active" || w == "interactable")
            return isBool(rest[1]) ? "" : usage(s);
        if (w == "pref")
            return isType(rest[0]) && isComparison(rest[2]) && valueFits(rest[0], rest[3]) &&
                           (rest[0] != "string" || rest[2] == "==" || rest[2] == "!=")
                       ? ""
                       : usage(s);
        if (w == "scene")
            return isInteger(rest[0]) ? "" : usage(s);
        if (w == "count")
            return isComparison(rest[1]) && isInteger(rest[2]) ? "" : usage(s);
        if (w == "fill")
            return isComparison(rest[1]) && isNumber(rest[2]) ? "" : usage(s);
        if (w == "distance")
            return isComparison(rest[2]) && isNumber(rest[3]) ? "" : usage(s);
        if (w == "position")
            return (rest[1] == "x" || rest[1] == "y" || rest[1] == "z") && isComparison(rest[2]) && isNumber(rest[3])
                       ? ""
                       : usage(s);
        if (w == "param")
            return isBool(rest[2]) || isNumber(rest[2]) ? "" : usage(s);
    }
    return "";
}

} // namespace

bool isComparison(const std::string& op)
{
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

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

ScenarioScript parseScenarioText(const std::string& text, const std::filesystem::path& file)
{
    ScenarioScript script{file, {}};
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        auto words = split(line, error);
        if (!error.empty())
            throw ScenarioSyntaxError{fmt::format("{}:{}: {}", file.string(), number, error)};
        if (words.empty())
            continue;
        ScenarioCommand command{number, words.front(), {words.begin() + 1, words.end()}};
        if (auto problem = check(command); !problem.empty())
            throw ScenarioSyntaxError{fmt::format("{}:{}: {}", file.string(), number, problem)};
        script.commands.push_back(std::move(command));
    }
    return script;
}

ScenarioScript parseScenario(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ScenarioSyntaxError{fmt::format("{}: cannot read the scenario", file.string())};
    std::stringstream text;
    text << in.rdbuf();
    return parseScenarioText(text.str(), file);
}

} // namespace dt
