#pragma once

#include "platform/log.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace dt {

// The application's own services: quality level, outbound addresses, quitting,
// identity and the local wall clock.
class Application {
public:
    static constexpr int qualityLevels = 3;

    // `opener` is the program handed each address (the desktop's own by default).
    Application(Log& log, bool headless, std::string opener = "xdg-open")
        : log_(log), headless_(headless), opener_(std::move(opener))
    {
    }

    int qualityLevel() const { return quality_; }
    // Levels outside 0..2 are ignored.
    void setQualityLevel(int level);

    // Opens an address in the system's browser: an argument vector, never a shell.
    // Headless runs only log it. False when nothing could be started for it
    // (headless, or no opener on this system).
    bool openAddress(const std::string& address);
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    // The addresses whose opener has since ended in failure (no browser took
    // them), each reported once; never waits.
    std::vector<std::string> takeFailedAddresses();

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    static std::string packageIdentifier() { return "com.downtown.city.gangster"; }
    static std::string engineVersion();

    // The clock counts nanoseconds in 64 bits, which run out under 300 years
    // from 1970; a moved clock stays within this of the real one.
    static constexpr std::chrono::seconds maxClockOffset{std::chrono::hours(24 * 365 * 100)};

    // Local date and time; scenarios move it forward.
    std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now() + clockOffset_; }
    // Moves it by `offset`, held within maxClockOffset of the real clock.
    void moveClock(std::chrono::seconds offset);

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

private:
    void reapOpeners();

    struct Opener {
        pid_t pid;
        std::string address;
    };

    Log& log_;
    bool headless_;
    std::string opener_;
    int quality_ = 1;
    bool quitRequested_ = false;
    bool paused_ = false;
    std::vector<std::string> opened_;
    std::vector<Opener> openers_;
    std::vector<std::string> failed_;
    std::chrono::seconds clockOffset_{0};
};

} // namespace dt
