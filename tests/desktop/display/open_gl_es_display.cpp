#include "display_fixture.h"

#include "png_picture.h"

#include "support/temp_dir.h"

#include "app/front_end.h"
#include "app/game_session.h"
#include "app/gl.h"
#include "app/test_scenes.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// A front end on one graphics API around the game started as a launch
// starts it, in a data directory of its own.
struct GameWindow {
    explicit GameWindow(bool es, const std::string& scene, int quality = 1)
    {
        FrontEndSettings settings;
        settings.window.vsync = false;
        settings.window.es = es;
        std::string why;
        frontEnd = FrontEnd::open(settings, why);
        if (!frontEnd) {
            problem = why;
            return;
        }
        Options options;
        options.seed = 7;
        options.dataDirectory = data.path();
        engine = startGame(options, false);
        loadTestScene(*engine, scene);
        engine->frame(0.0f);
        engine->application().setQualityLevel(quality);
        frontEnd->attach(*engine);
    }
    ~GameWindow() { closeWindow(frontEnd, engine); }
    void frames(int count) { playFrames(*frontEnd, *engine, count); }
    PixelImage capture()
    {
        frontEnd->captureNextFrame();
        frames(1);
        return frontEnd->takeCapture().value_or(PixelImage{});
    }

    TempDir data{"downtown-es"};
    std::string problem;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<FrontEnd> frontEnd;
};

// How far two pictures of one moment differ: the mean over every channel of
// every pixel, in 0..255, and the share of pixels off by more than a step.
struct Difference {
    double mean = 255.0;
    double farPixels = 1.0;
};

Difference difference(const PixelImage& a, const PixelImage& b)
{
    if (a.width != b.width || a.height != b.height || a.width == 0)
        return {};
    double sum = 0.0;
    long far = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec4 d = glm::abs(glm::ivec4(a.at(x, y)) - glm::ivec4(b.at(x, y)));
            sum += d.r + d.g + d.b;
            far += std::max({d.r, d.g, d.b}) > 24;
        }
    const double pixels = static_cast<double>(a.width) * a.height;
    return {sum / (pixels * 3.0), static_cast<double>(far) / pixels};
}

// No ES context here is a failure: the game is meant to run whole on one,
// and every machine that runs these tests has Mesa, which offers it.
TEST(DisplayOpenGlEs, TheGameplayFrameOnEsMatchesTheDesktopFrame)
{
    PixelImage desktop, es;
    {
        GameWindow run(false, "gameplay", 2);
        ASSERT_TRUE(run.engine) << run.problem;
        run.frames(150);
        desktop = run.capture();
        EXPECT_TRUE(run.engine->log().contains("Graphics: OpenGL 3") ||
                    run.engine->log().contains("Graphics: OpenGL 4"));
    }
    {
        GameWindow run(true, "gameplay", 2);
        ASSERT_TRUE(run.engine) << "no OpenGL ES 3.0 context: " << run.problem;
        EXPECT_TRUE(run.engine->log().contains("Graphics: OpenGL ES 3")) << "the log names the context";
        run.frames(150);
        es = run.capture();
    }
    ASSERT_GT(sampledColours(desktop), 200u) << "the desktop frame shows the city";
    const Difference d = difference(desktop, es);
    RecordProperty("mean_difference", fmt::format("{:.3f}", d.mean));
    RecordProperty("far_pixels", fmt::format("{:.4f}", d.farPixels));
    EXPECT_LT(d.mean, 1.5);
    EXPECT_LT(d.farPixels, 0.01);
    if (HasFailure()) {
        writePng(desktop, "es-compare-desktop.png");
        writePng(es, "es-compare-es.png");
    }
}

// Every scene at every quality draws on ES without a GL error: shadows, the
// interface and the minimap included.
TEST(DisplayOpenGlEs, EverySceneAtEveryQualityDrawsOnEs)
{
    for (const char* scene : {"gameplay", "fight", "menu", "shop", "intro", "streets", "people", "colours"})
        for (int quality = 0; quality < 3; ++quality) {
            SCOPED_TRACE(fmt::format("{} at quality {}", scene, quality));
            GameWindow run(true, scene, quality);
            ASSERT_TRUE(run.engine) << "no OpenGL ES 3.0 context: " << run.problem;
            run.frames(8);
            const PixelImage picture = run.capture();
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_GT(sampledColours(picture), 20u) << "something is drawn";
            EXPECT_GT(run.frontEnd->lastStats().drawCalls, 0);
        }
}

} // namespace
} // namespace dt::test
