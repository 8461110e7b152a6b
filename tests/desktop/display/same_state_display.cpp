#include "display_fixture.h"

#include "app/test_scenes.h"
#include "platform/input/input.h"

#include <fmt/format.h>

#include <vector>

namespace dt::test {
namespace {

// Every object's name and world pose, to compare two runs by.
std::vector<std::string> snapshot(Engine& engine)
{
    std::vector<std::string> out;
    for (const auto& o : engine.world().objects()) {
        glm::vec3 p = o->transform().position();
        glm::quat q = o->transform().rotation();
        // Poses are compared as text, so differences that vanish at five decimals do not count.
        out.push_back(fmt::format("{} {} {:.5f} {:.5f} {:.5f} {:.5f} {:.5f} {:.5f} {:.5f}", o->name(),
                                  o->activeInHierarchy(), p.x, p.y, p.z, q.w, q.x, q.y, q.z));
    }
    return out;
}

// The same frames and the same input, with and without the window drawing them.
void play(Engine& engine, const std::function<void()>& beforeEachFrame)
{
    loadTestScene(engine, "boxes");
    engine.frame(0.0f);
    for (int i = 0; i < 90; ++i) {
        beforeEachFrame();
        if (i == 30)
            engine.input().beginTouch(5, {640, 360});
        if (i == 40)
            engine.input().endTouch(5);
        engine.input().setAxis("Horizontal", static_cast<float>(i % 3) - 1.0f);
        engine.frame(frameSeconds);
    }
}

TEST(DisplaySameState, AWindowChangesNothingInTheGame)
{
    std::vector<std::string> headless;
    {
        EngineOptions options;
        options.seed = 7;
        Engine engine(options);
        play(engine, [] {});
        headless = snapshot(engine);
    }

    std::string why;
    FrontEndSettings settings;
    settings.window.vsync = false;
    auto frontEnd = FrontEnd::open(settings, why);
    ASSERT_TRUE(frontEnd) << why;
    std::vector<std::string> windowed;
    {
        EngineOptions options;
        options.seed = 7;
        options.headless = false;
        Engine engine(options);
        frontEnd->attach(engine);
        play(engine, [&] { frontEnd->pollEvents(); });
        windowed = snapshot(engine);
        // Detaching comes before the engine goes out of scope, while frontEnd lives on.
        frontEnd->detach();
    }
    // Two empty snapshots would also be equal, so the scene must prove it was populated.
    EXPECT_GT(headless.size(), 2000u);
    EXPECT_EQ(windowed, headless);
}

} // namespace
} // namespace dt::test
