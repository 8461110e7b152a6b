#include "platform/application.h"

#include <fmt/format.h>

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace dt {

void Application::setQualityLevel(int level)
{
    if (level >= 0 && level < qualityLevels)
        quality_ = level;
}

void Application::openAddress(const std::string& address)
{
    opened_.push_back(address);
    log_.write(fmt::format("Opening address {}", address));
    if (headless_)
        return;
    // The address goes to the opener as one argument; no shell ever sees it.
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log_.write(fmt::format("Could not start {} for {}", opener, address));
        return;
    }
    openers_.push_back(pid);
    reapOpeners();
}

// Openers hand over to the browser and exit; collect them without ever waiting.
void Application::reapOpeners()
{
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

std::string Application::engineVersion() { return "Downtown Runtime 0.1.0"; }

void Application::moveClock(std::chrono::seconds offset)
{
    // Clamped before adding, so the sum itself cannot overflow.
    offset = std::clamp(offset, -maxClockOffset - clockOffset_, maxClockOffset - clockOffset_);
    clockOffset_ += offset;
}

} // namespace dt
