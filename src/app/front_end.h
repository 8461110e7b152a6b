#pragma once

#include "app/background_watch.h"
#include "app/frame_stats.h"
#include "app/scene_renderer.h"
#include "app/screenshot.h"
#include "app/window.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace dt {

class Engine;
class InputFeeder;
class SoundOutput;
class UiRenderer;

struct FrontEndSettings {
    WindowSettings window;
    // Where F12 saves its screenshots.
    std::filesystem::path screenshotDirectory;
};

// The desktop around one running engine: the window, the scene and interface
// drawn from its draw hook, sound, and the player's input fed into it. Only
// Input and the screen size pass from here into the game, so a game run
// behaves the same with or without it.
class FrontEnd {
public:
    // Null when no display or GL context can be had; `why` says which.
    static std::unique_ptr<FrontEnd> open(const FrontEndSettings& settings, std::string& why);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Draws every frame of `engine` from now on and, unless only watching (a
    // replay), feeds it the window's input and size; the engine must stay
    // alive until detach() or destruction.
    enum class Feed { Input, WatchOnly };
    void attach(Engine& engine, Feed feed = Feed::Input);
    void detach();

    // Takes the window's events into the game; false once the window was
    // closed. Also brings the engine's screen to the window's drawable size.
    bool pollEvents();

    // Whether the player has pressed a game key, clicked or touched since the
    // window opened (the front end's own keys do not count).
    bool playerTookOver() const { return playerTookOver_; }

    // The next frame drawn is kept as a picture for takeCapture().
    void captureNextFrame() { captureRequested_ = true; }
    // Draws the attached engine's world again as it stands, without a frame
    // of the game: the picture of a moment already reached.
    void redraw();
    std::optional<PixelImage> takeCapture();

    Window& window() { return *window_; }
    // The last frame's scene, and its interface on top.
    const SceneStats& lastStats() const { return stats_; }
    const SceneStats& lastInterfaceStats() const { return interfaceStats_; }

private:
    FrontEnd(const FrontEndSettings& settings, std::unique_ptr<Window> window);
    void draw();
    void goToBackground(bool background);
    void saveScreenshot(const PixelImage& image);
    std::vector<std::string> overlayLines() const;

    FrontEndSettings settings_;
    std::unique_ptr<Window> window_;
    // After the window: GL objects go before the context it owns.
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    Engine* engine_ = nullptr;
    std::unique_ptr<InputFeeder> feeder_;
    std::unique_ptr<SoundOutput> sound_;
    BackgroundWatch background_;
    SceneStats stats_;
    SceneStats interfaceStats_;
    FrameTimeWindow frameTimes_{120};
    std::uint64_t lastDraw_ = 0;
    // A frame drawn and handed to the driver, not yet swapped onto the screen.
    bool framePending_ = false;
    bool overlay_ = false;
    bool closed_ = false;
    bool captureRequested_ = false;
    bool playerTookOver_ = false;
    bool screenshotRequested_ = false;
    std::optional<PixelImage> capture_;
};

} // namespace dt
