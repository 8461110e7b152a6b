#include "display_fixture.h"

#include "platform/input/input.h"
#include "platform/recorder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

#include <SDL.h>

#include <algorithm>
#include <functional>

namespace dt::test {
namespace {

// Events go through SDL's own queue, as the window system's would.
class DisplayInput : public DisplayTest {
public:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A fatal failure in the base setup returns only from that function, so without this check
        // the code below could use an engine that was not created.
        if (HasFatalFailure())
            return;
        recorder = &engine->world().create("Target").add<Recorder>(journal, "r");
        SceneObject& canvas = engine->world().create("Canvas");
        canvas.add<Canvas>();
        SceneObject& o = engine->world().create("Press", &canvas);
        auto& rect = o.add<UiRect>();
        // Equal anchors pin the button to one point in the upper left quarter, well clear of the
        // corner point (5, 5) that the tests use as a miss.
        rect.anchorMin = rect.anchorMax = {0.25f, 0.75f};
        rect.size = {200, 100};
        o.add<Image>();
        button = &o.add<Button>();
        button->onClick = {{*recorder, "Ping", {}}};
        frames(2);
    }
    int pings() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "r:Ping")); }

    // Screen pixels (origin bottom-left) to the window's mouse coordinates.
    glm::ivec2 windowPoint(glm::vec2 screen) const
    {
        glm::vec2 scale = glm::vec2(frontEnd->window().size()) / glm::vec2(frontEnd->window().drawableSize());
        return glm::ivec2(glm::vec2(screen.x, static_cast<float>(frontEnd->window().drawableSize().y) - screen.y) *
                          scale);
    }
    void mouse(Uint32 type, glm::vec2 screen, Uint32 which = 0) { pushMouse(type, windowPoint(screen), which); }
    void finger(Uint32 type, glm::vec2 screen, SDL_TouchID device = 1)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = 77;
        glm::vec2 size = frontEnd->window().drawableSize();
        e.tfinger.x = screen.x / size.x;
        e.tfinger.y = 1.0f - screen.y / size.y;
        SDL_PushEvent(&e);
    }
    glm::vec2 centre() const { return button->object().get<UiRect>()->screenRect().center(); }

    std::vector<std::string> journal;
    Recorder* recorder = nullptr;
    Button* button = nullptr;
};

TEST_F(DisplayInput, APressAtTheButtonReachesItsBoundOperation)
{
    struct Case {
        const char* name;
        std::function<void(DisplayInput&)> gesture;
        int pings;
    };
    const glm::vec2 away{5, 5};
    const Case cases[] = {
        {"mouse click",
         [](DisplayInput& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, t.centre());
             t.frames(1);
             t.mouse(SDL_MOUSEBUTTONUP, t.centre());
         },
         1},
        {"click within one frame",
         [](DisplayInput& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, t.centre());
             t.mouse(SDL_MOUSEBUTTONUP, t.centre());
         },
         1},
        {"finger tap",
         [](DisplayInput& t) {
             t.finger(SDL_FINGERDOWN, t.centre());
             t.frames(1);
             t.finger(SDL_FINGERUP, t.centre());
         },
         1},
        // SDL copies a touch as a mouse click and, where asked to, a click as
        // a touch: one tap is still one press.
        {"finger tap with its mouse copy",
         [](DisplayInput& t) {
             t.finger(SDL_FINGERDOWN, t.centre());
             t.mouse(SDL_MOUSEBUTTONDOWN, t.centre(), SDL_TOUCH_MOUSEID);
             t.frames(1);
             t.finger(SDL_FINGERUP, t.centre());
             t.mouse(SDL_MOUSEBUTTONUP, t.centre(), SDL_TOUCH_MOUSEID);
         },
         1},
        {"mouse click with its touch copy",
         [](DisplayInput& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, t.centre());
             t.finger(SDL_FINGERDOWN, t.centre(), SDL_MOUSE_TOUCHID);
             t.frames(1);
             t.mouse(SDL_MOUSEBUTTONUP, t.centre());
             t.finger(SDL_FINGERUP, t.centre(), SDL_MOUSE_TOUCHID);
         },
         1},
        {"mouse dragged off before release",
         [away](DisplayInput& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, t.centre());
             t.frames(1);
             t.mouse(SDL_MOUSEMOTION, away);
             t.frames(1);
             t.mouse(SDL_MOUSEBUTTONUP, away);
         },
         0},
        {"click beside the button",
         [away](DisplayInput& t) {
             t.mouse(SDL_MOUSEBUTTONDOWN, away);
             t.frames(1);
             t.mouse(SDL_MOUSEBUTTONUP, away);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        c.gesture(*this);
        frames(3);
        EXPECT_EQ(pings(), c.pings);
    }
}

TEST_F(DisplayInput, KeysDriveTheAxesAndEscapePressesPause)
{
    auto key = [](Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_w);
    key(SDL_KEYDOWN, SDLK_a);
    frames(1);
    EXPECT_EQ(engine->input().axis("Vertical"), 1.0f);
    EXPECT_EQ(engine->input().axis("Horizontal"), -1.0f);
    key(SDL_KEYUP, SDLK_w);
    key(SDL_KEYUP, SDLK_a);
    frames(1);
    EXPECT_EQ(engine->input().axis("Vertical"), 0.0f);

    // Escape finds its button by name, so the fixture's button takes that name and its ping shows
    // the press.
    button->object().setName("PauseButton");
    journal.clear();
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    frames(1);
    EXPECT_EQ(pings(), 1);
}

} // namespace
} // namespace dt::test
