#include "app/desktop.h"
#include "app/game_session.h"
#include "app/headless.h"
#include "app/interruption.h"
#include "app/options.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    dt::Options options;
    try {
        options = dt::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "downtown: %s\n\n%s", e.what(), dt::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(dt::usage().c_str(), stdout);
        return 0;
    }
    // Before any file is opened: a window polls it as the headless runs do.
    dt::stopOnInterrupt();
    if (options.scenario)
        return options.window ? dt::runScenarioInWindow(options) : dt::runScenarioFile(options);
    if (options.replay && options.headless)
        return dt::runReplayHeadless(options);
    if (options.autoplay && options.headless)
        return dt::runAutoplayHeadless(options);
    if (!options.headless) {
        if (auto status = dt::runDesktop(options))
            return *status;
        std::puts("No display available: running headless (Ctrl+C to stop).");
    }
    if (options.replay)
        return dt::runReplayHeadless(options);
    return options.autoplay ? dt::runAutoplayHeadless(options) : dt::runHeadless(options);
}
