#include "app/scenario_runner.h"

#include "app/scenario_commands.h"
#include "app/scenario_run.h"

#include <fmt/format.h>

#include <exception>
#include <ostream>

namespace dt {

int runScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                std::ostream& out, std::function<bool()> step)
{
    ScenarioRun run(engine, script.file, dataDirectory, out);
    if (step)
        run.setFrameStep(std::move(step));
    for (const auto& command : script.commands) {
        run.setLine(command.line);
        command.form->run(run, command.operands());
        if (run.stopped()) {
            run.fail("the script to play to its end", "stopped (the window was closed, or the run interrupted)");
            break;
        }
    }
    return run.failures();
}

std::optional<ScenarioScript> readScenarioFile(const std::filesystem::path& file, std::ostream& err)
{
    try {
        return parseScenario(file);
    } catch (const ScenarioSyntaxError& e) {
        err << e.message << "\n";
        return std::nullopt;
    }
}

int playScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                 std::ostream& err, std::function<bool()> step)
{
    int failures = 0;
    try {
        failures = runScenario(script, engine, dataDirectory, err, std::move(step));
    } catch (const std::exception& e) {
        // The count is lost with the exception, but failures found earlier were already printed to
        // the same stream.
        err << script.file.string() << ": the game stopped: " << e.what() << "\n";
        return 1;
    }
    if (failures)
        err << fmt::format("{}: {} expectation(s) failed\n", script.file.string(), failures);
    return failures ? 1 : 0;
}

} // namespace dt
