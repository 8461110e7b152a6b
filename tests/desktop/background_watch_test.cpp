#include "app/background_watch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dt::test {
namespace {

SDL_Event app(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(BackgroundWatch, PhoneAndDesktopEventsMoveTheAppToAndFromTheBackground)
{
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        // What each event reports: a change to background (true), to
        // foreground (false), or none.
        std::vector<std::optional<bool>> reports;
    };
    const Case cases[] = {
        {"a phone call",
         {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_WILLENTERFOREGROUND),
          app(SDL_APP_DIDENTERFOREGROUND)},
         {true, std::nullopt, false, std::nullopt}},
        {"minimised and restored",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)},
         {true, false}},
        {"focus lost and won",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {true, false}},
        {"restored but still without focus",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {true, std::nullopt, std::nullopt, false}},
        {"other window events change nothing",
         {window(SDL_WINDOWEVENT_RESIZED), window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_EXPOSED)},
         {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundWatch watch;
        for (std::size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(watch.handle(c.events[i]), c.reports[i]) << "event " << i;
        EXPECT_FALSE(watch.inBackground());
    }
}

} // namespace
} // namespace dt::test
