#include "app/front_end.h"

#include "app/back_button.h"
#include "app/input_feeder.h"
#include "app/interruption.h"
#include "app/render_quality.h"
#include "app/sound_output.h"
#include "app/ui_renderer.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/screen.h"

#include <SDL.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace dt {

std::unique_ptr<FrontEnd> FrontEnd::open(const FrontEndSettings& settings, std::string& why)
{
    std::unique_ptr<Window> window = Window::open(settings.window, why);
    if (!window)
        return nullptr;
    try {
        // The constructor is private, so make_unique cannot call it. If a renderer throws a
        // runtime_error, the window is released again and the caller gets null with the reason.
        return std::unique_ptr<FrontEnd>(new FrontEnd(settings, std::move(window)));
    } catch (const std::runtime_error& e) {
        why = e.what();
        return nullptr;
    }
}

// Members are initialised in the order they are declared, so window_ is ready when the renderers
// ask for its dialect; the parameter has been moved from by then.
FrontEnd::FrontEnd(const FrontEndSettings& settings, std::unique_ptr<Window> window)
    : settings_(settings),
      window_(std::move(window)),
      scene_(std::make_unique<SceneRenderer>(window_->dialect())),
      ui_(std::make_unique<UiRenderer>(window_->dialect()))
{
}

FrontEnd::~FrontEnd() { detach(); }

void FrontEnd::attach(Engine& engine, Feed feed)
{
    detach();
    engine_ = &engine;
    sound_ = std::make_unique<SoundOutput>(engine.log());
    engine.log().write("Graphics: " + window_->contextName());
    if (feed == Feed::Input) {
        feeder_ = std::make_unique<InputFeeder>(engine.input());
        glm::ivec2 size = window_->drawableSize();
        engine.screen().setSize(size.x, size.y);
        // A density given by option or setting stands over the display's.
        if (engine.screen().dotsPerInch() <= 0.0f)
            engine.screen().setDotsPerInch(window_->reportedDotsPerInch());
        const SafeAreaInsets& safe = engine.screen().safeAreaInsets();
        engine.log().write(fmt::format("Screen: {}x{} pixels, {:.0f} dpi, safe area insets {},{},{},{}", size.x, size.y,
                                       engine.screen().dotsPerInch(), safe.left, safe.top, safe.right, safe.bottom));
    }
    engine.setDrawHook([this] { draw(); });
}

void FrontEnd::detach()
{
    // A repeated call does nothing, as when the destructor follows an explicit detach.
    if (!engine_)
        return;
    // The hook holds this, so it must be cleared while the engine is still alive and before this
    // object goes.
    engine_->setDrawHook({});
    if (feeder_)
        engine_->input().setPointerFollowsTouch(false);
    sound_.reset();
    feeder_.reset();
    engine_ = nullptr;
}

bool FrontEnd::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!feeder_) {
            closed_ = closed_ || event.type == SDL_QUIT;
            continue;
        }
        if (auto background = background_.handle(event))
            goToBackground(*background);
        const FrontEndRequest request = feeder_->handle(event, window_->size(), window_->drawableSize());
        const bool playerInput = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
                                 (event.type == SDL_KEYDOWN && request == FrontEndRequest::None);
        playerTookOver_ = playerTookOver_ || playerInput;
        switch (request) {
        case FrontEndRequest::Quit:
            closed_ = true;
            break;
        case FrontEndRequest::Back:
            pressBackButton(engine_->world());
            break;
        case FrontEndRequest::ToggleFullscreen:
            window_->toggleFullscreen();
            break;
        case FrontEndRequest::ToggleOverlay:
            overlay_ = !overlay_;
            break;
        case FrontEndRequest::Screenshot:
            screenshotRequested_ = true;
            break;
        case FrontEndRequest::None:
            break;
        }
    }
    if (feeder_) {
        feeder_->finishEvents();
        glm::ivec2 size = window_->drawableSize();
        engine_->screen().setSize(size.x, size.y);
    }
    // Ctrl+C and SIGTERM close the window too (SDL leaves them to our handler).
    closed_ = closed_ || interrupted();
    return !closed_;
}

void FrontEnd::goToBackground(bool background)
{
    // Keys held when the window lost focus never come up in it.
    if (background)
        feeder_->releaseAll();
    engine_->setApplicationPaused(background);
    if (background)
        sound_->silence();
}

std::optional<PixelImage> FrontEnd::takeCapture()
{
    // Moving from an optional leaves it holding a moved-from value, so without the reset a second
    // call would return a hollow picture instead of nothing.
    std::optional<PixelImage> out = std::move(capture_);
    capture_.reset();
    return out;
}

void FrontEnd::redraw()
{
    if (engine_)
        draw();
}

void FrontEnd::draw()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (lastDraw_)
        frameTimes_.add(1000.0 * static_cast<double>(now - lastDraw_) /
                        static_cast<double>(SDL_GetPerformanceFrequency()));
    lastDraw_ = now;

    const glm::ivec2 size = window_->drawableSize();
    const World& world = engine_->world();
    scene_->drawOffscreen(world, size, engine_->application().qualityLevel());
    // The last frame goes to the screen only now: a software rasteriser has
    // drawn it while the game stepped this one.
    if (framePending_)
        window_->swap();
    stats_ = scene_->drawOnScreen();
    interfaceStats_ = ui_->draw(world, size, overlay_ ? overlayLines() : std::vector<std::string>{});
    if (captureRequested_ || screenshotRequested_) {
        PixelImage picture = readFramebuffer(size);
        if (screenshotRequested_)
            saveScreenshot(picture);
        if (captureRequested_)
            capture_ = std::move(picture);
        captureRequested_ = screenshotRequested_ = false;
    }
    sound_->update(engine_->audio());
    window_->submit();
    framePending_ = true;
}

void FrontEnd::saveScreenshot(const PixelImage& image)
{
    // With an error code the call does not throw; a directory that cannot be made shows up as a
    // failed write in the log.
    std::error_code ec;
    std::filesystem::create_directories(settings_.screenshotDirectory, ec);
    auto file = settings_.screenshotDirectory /
                fmt::format("screenshot-{:%Y%m%d-%H%M%S}.png", fmt::localtime(std::time(nullptr)));
    engine_->log().write(writePng(image, file) ? "Screenshot saved to " + file.string()
                                               : "Screenshot could not be written to " + file.string());
}

std::vector<std::string> FrontEnd::overlayLines() const
{
    const FrameTimeSummary t = frameTimes_.summary();
    const glm::ivec2 size = window_->drawableSize();
    const int quality = engine_->application().qualityLevel();
    return {
        fmt::format("frame {:.2f} ms  ({:.0f} fps)", t.median, t.median > 0.0 ? 1000.0 / t.median : 0.0),
        fmt::format("95% {:.2f} ms  max {:.2f} ms", t.p95, t.maximum),
        fmt::format("draw calls {}  shapes {}", stats_.drawCalls, stats_.shapesDrawn),
        fmt::format("quality {}  {}x{}  3D at {:.0f}%", quality, size.x, size.y,
                    renderQuality(quality).resolutionScale * 100.0f),
    };
}

} // namespace dt
