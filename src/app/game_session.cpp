#include "app/game_session.h"

#include "content/content.h"
#include "platform/engine.h"

namespace dt {

std::unique_ptr<Engine> startGame(const Options& options, bool headless)
{
    EngineOptions engineOptions;
    engineOptions.dataDirectory = options.dataDirectory;
    engineOptions.seed = options.seed.value_or(static_cast<std::uint32_t>(std::random_device{}()));
    engineOptions.headless = headless;
    engineOptions.unknownOperation = UnknownOperation::Log;
    // Autoplay prints its own lines only.
    engineOptions.echoLog = !options.scenario && !options.autoplay;
    auto engine = std::make_unique<Engine>(engineOptions);
    registerContent(*engine);
    // The first frame builds scene 0, the second starts it.
    engine->scenes().load(0);
    engine->frame(0.0f);
    engine->frame(0.0f);
    return engine;
}

} // namespace dt
