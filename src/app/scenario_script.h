#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dt {

// One command line of a scenario script: the command word and its arguments,
// quoted arguments already unquoted.
struct ScenarioCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct ScenarioScript {
    std::filesystem::path file;
    std::vector<ScenarioCommand> commands;
};

// Thrown for a script that cannot run: "FILE:LINE: message".
struct ScenarioSyntaxError {
    std::string message;
};

// Reads and checks the whole script before anything runs.
ScenarioScript parseScenario(const std::filesystem::path& file);
ScenarioScript parseScenarioText(const std::string& text, const std::filesystem::path& file);

// A desktop key as the window names it ("W", "Space", "Escape", "Up"...).
bool isKeyName(const std::string& s);

// Comparison operators of expect commands.
bool isComparison(const std::string& op);
bool compare(double actual, const std::string& op, double expected);

} // namespace dt
