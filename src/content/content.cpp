#include "content/content.h"

#include "content/flow_scenes.h"
#include "content/kit_scene.h"
#include "content/menu_scenes.h"
#include "content/touch_controls_content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/screen.h"

namespace dt {

void registerContent(Engine& engine)
{
    // The banner shows at the top in every scene; no interface goes there.
    engine.screen().setInterfaceInsets({.top = bannerStripHeight, .bottom = 0.0f});
    SceneTable& table = engine.scenes();
    World& world = engine.world();
    const auto into = [&world](void (*build)(World&)) { return [&world, build] { build(world); }; };
    table.add(0, "Splash", into(buildSplashScene));
    table.add(1, "Main_Menu", into(buildMainMenuScene));
    table.add(2, "Selection", into(buildSelectionScene));
    table.add(3, "Gameplay", into(buildGameplayScene));
    table.add(4, "Intro", into(buildIntroScene));
    table.add(5, "Reload", into(buildReloadScene));
    table.add(scene::kitDistrict, kitSceneName, into(buildKitScene));
}

} // namespace dt
