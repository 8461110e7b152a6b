#include "platform/application.h"

#include <fmt/format.h>

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace dt {

void Application::setQualityLevel(int level)
{
    if (level >= 0 && level < qualityLevels)
        quality_ = level;
}

bool Application::openAddress(const std::string& address)
{
    opened_.push_back(address);
    log_.write(fmt::format("Opening address {}", address));
    if (headless_)
        return false;
    // The address goes to the opener as one argument; no shell ever sees it.
    std::string opener = opener_;
    char* argv[] = {opener.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log_.write(fmt::format("Could not start {} for {}", opener, address));
        return false;
    }
    openers_.push_back({pid, address});
    reapOpeners();
    return true;
}

std::vector<std::string> Application::takeFailedAddresses()
{
    reapOpeners();
    return std::exchange(failed_, {});
}

// Openers hand over to the browser and exit; collect them without ever waiting.
// One that exits in failure found no browser for its address.
void Application::reapOpeners()
{
    std::erase_if(openers_, [this](const Opener& opener) {
        int status = 0;
        const pid_t done = waitpid(opener.pid, &status, WNOHANG);
        if (done == 0)
            return false;
        // Reaped elsewhere (done < 0): its outcome is unknown, so nothing is said.
        if (done > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            log_.write(fmt::format("No browser opened {}", opener.address));
            failed_.push_back(opener.address);
        }
        return true;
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
