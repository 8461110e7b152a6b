#include "app/scenario_runner.h"

#include "app/scenario_commands.h"
#include "app/scenario_run.h"

namespace dt {

int runScenario(const ScenarioScript& script, Engine& engine, const std::filesystem::path& dataDirectory,
                std::ostream& out)
{
    ScenarioRun run(engine, script.file, dataDirectory, out);
    for (const auto& command : script.commands) {
        run.setLine(command.line);
        command.form->run(run, command.operands());
    }
    return run.failures();
}

} // namespace dt
