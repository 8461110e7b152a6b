#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

class ScenarioRun;

using ScenarioArgs = std::vector<std::string>;

// One kind of scenario line, the single place that defines it: the words that
// start it, its usage, how its arguments are checked and how it runs. The
// parser, the runner and the usage text all read the table below.
struct ScenarioCommandForm {
    // "wait", or "expect text" for an expectation (its second word picks it).
    std::string_view name;
    // The arguments after the name, as the usage shows them.
    std::string_view arguments;
    std::string_view meaning;
    std::size_t minArgs;
    std::size_t maxArgs;
    // What is wrong with the arguments after the name; empty when nothing is.
    std::string (*check)(const ScenarioArgs& args);
    void (*run)(ScenarioRun& run, const ScenarioArgs& args);

    // "wait SECONDS".
    std::string usage() const;
};

const std::vector<ScenarioCommandForm>& scenarioCommands();
const ScenarioCommandForm* findScenarioCommand(std::string_view name);

// Every command's usage and meaning, one a line, for the help text.
std::string scenarioCommandList();

} // namespace dt
