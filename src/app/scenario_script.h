#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace dt {

struct ScenarioCommandForm;

// One command line of a scenario script: the command word and its arguments,
// quoted arguments already unquoted, and the form it was checked against.
struct ScenarioCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    const ScenarioCommandForm* form = nullptr;

    // The arguments the form takes: those after an expectation's second word.
    std::vector<std::string> operands() const;
};

struct ScenarioScript {
    std::filesystem::path file;
    std::vector<ScenarioCommand> commands;
};

// Thrown for a script that cannot run: "FILE:LINE: message".
struct ScenarioSyntaxError {
    std::string message;
};

// Reads and checks the whole script before anything runs. Only a regular
// file of text lines is a script; lines may end in "\r\n".
ScenarioScript parseScenario(const std::filesystem::path& file);
ScenarioScript parseScenario(std::istream& in, const std::filesystem::path& file);
ScenarioScript parseScenarioText(const std::string& text, const std::filesystem::path& file);

} // namespace dt
