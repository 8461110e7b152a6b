#include "app/game_session.h"

#include "content/content.h"
#include "platform/configuration.h"
#include "platform/engine.h"
#include "platform/screen.h"

namespace dt {

void applyDisplayChoice(Engine& engine, const DisplayChoice& choice)
{
    if (choice.insets)
        engine.screen().setSafeAreaInsets(*choice.insets);
    if (choice.dotsPerInch)
        engine.screen().setDotsPerInch(*choice.dotsPerInch);
}

bool wantsOpenGlEs(const Options& options)
{
    if (options.display.openGlEs)
        return *options.display.openGlEs;
    // A bad value is logged once the game's own log is there.
    Log quiet;
    return withSettings({}, Configuration::load(quiet), quiet).openGlEs.value_or(false);
}

std::unique_ptr<Engine> startGame(const Options& options, bool headless)
{
    EngineOptions engineOptions;
    engineOptions.dataDirectory = options.dataDirectory;
    // A script is a test: without a seed of its own it plays the same streets every run.
    const std::uint32_t unseeded = options.scenario ? 0u : static_cast<std::uint32_t>(std::random_device{}());
    engineOptions.seed = options.seed.value_or(unseeded);
    engineOptions.headless = headless;
    engineOptions.unknownOperation = UnknownOperation::Log;
    // Autoplay prints its own lines only.
    engineOptions.echoLog = !options.scenario && !options.autoplay;
    auto engine = std::make_unique<Engine>(engineOptions);
    applyDisplayChoice(*engine, withSettings(options.display, Configuration::load(engine->log()), engine->log()));
    registerContent(*engine);
    // The first frame builds scene 0, the second starts it.
    engine->scenes().load(0);
    engine->frame(0.0f);
    engine->frame(0.0f);
    return engine;
}

} // namespace dt
