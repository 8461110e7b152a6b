#include "app/interruption.h"

#include <csignal>

#include <signal.h>
#include <time.h>

namespace dt {

namespace {

volatile std::sig_atomic_t asked = 0;
timespec firstAsked{};

long millisecondsSince(const timespec& then, const timespec& now)
{
    return (now.tv_sec - then.tv_sec) * 1000 + (now.tv_nsec - then.tv_nsec) / 1000000;
}

void onSignal(int signal)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (!asked) {
        firstAsked = now;
        asked = 1;
        return;
    }
    // One request can come twice at once (timeout signals the process and
    // its group); one a moment later means it.
    if (millisecondsSince(firstAsked, now) >= 500) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

void stopOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // No SA_RESTART: a blocked open or read gives up when the signal comes.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interrupted() { return asked != 0; }

} // namespace dt
