#pragma once

#include "app/scenario_script.h"

#include <filesystem>
#include <iosfwd>

namespace dt {

class Engine;

// Runs a checked script against a running engine. Failed expectations are
// printed to `out` as "FILE:LINE: expected ..., got ..."; the run goes on.
// Returns the number of failures.
int runScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                std::ostream& out);

} // namespace dt
