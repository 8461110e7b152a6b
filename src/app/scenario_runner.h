#pragma once

#include "app/scenario_script.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace dt {

class Engine;

// Runs a checked script against a running engine. Failed expectations are
// printed to `out` as "FILE:LINE: expected ..., got ..."; the run goes on.
// `step` steps one frame (by default the engine's frame of 1/60 s); when it
// returns false the script stops there, which counts as a failure.
// Returns the number of failures.
int runScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                std::ostream& out, std::function<bool()> step = {});

// The script of FILE, checked whole; a malformed one is reported to `err`
// ("FILE:LINE: message") and gives nothing.
std::optional<ScenarioScript> readScenarioFile(const std::filesystem::path& file, std::ostream& err);

// Runs the script as --scenario does, with the summary line on `err`: the
// exit status, 0 only when every expectation held.
int playScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                 std::ostream& err, std::function<bool()> step = {});

} // namespace dt
