#include "app/interruption.h"

#include <csignal>

#include <signal.h>

namespace dt {

namespace {

volatile std::sig_atomic_t asked = 0;

void onSignal(int signal)
{
    if (asked) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    asked = 1;
}

} // namespace

void stopOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocked open or read gives up when the signal comes.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool interrupted() { return asked != 0; }

} // namespace dt
