#pragma once

#include "app/game_session.h"
#include "app/options.h"
#include "autoplay/autoplay.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "support/frames.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace dt::bench {

// The game started headless as a launch starts it, on a fresh save of its
// own that goes with it. With `autoplay`, it is started to play those levels.
struct FreshGame {
    explicit FreshGame(std::uint32_t seed, std::optional<std::vector<int>> autoplay = {})
    {
        Options options;
        options.dataDirectory = data.path();
        options.seed = seed;
        options.autoplay = std::move(autoplay);
        engine = startGame(options, true);
    }

    test::TempDir data{"downtown-bench"};
    std::unique_ptr<Engine> engine;
};

// The gameplay scene in open-world mode, as a player who picked it in the
// menu gets it: loaded, with the player standing at the start.
inline void enterOpenWorld(Engine& engine)
{
    engine.preferences().setInt(key::Mode, mode::openWorld);
    engine.scenes().load(scene::gameplay);
    while (engine.scenes().current() != scene::gameplay)
        engine.frame(test::frameSeconds);
}

// The autoplay through `levels` at its own frame rate, as fast as the machine
// goes; its lines go to `out`. Gives the frames it took.
inline long autoplay(Engine& engine, const std::vector<int>& levels, std::ostream& out)
{
    long frames = 0;
    playLevels(
        engine, levels,
        [&] {
            engine.frame(static_cast<float>(autoplayFrameSeconds));
            ++frames;
            return true;
        },
        out);
    return frames;
}

} // namespace dt::bench
