/*
 * Ties each scene number and name to the function that builds that scene, after reserving the top
 * strip of the screen for the banner.
 */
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
    table.add(0, "Splash", buildSplashScene);
    table.add(1, "Main_Menu", buildMainMenuScene);
    table.add(2, "Selection", buildSelectionScene);
    table.add(3, "Gameplay", buildGameplayScene);
    table.add(4, "Intro", buildIntroScene);
    table.add(5, "Reload", buildReloadScene);
    // Its number and name come from shared constants, so code that opens this scene need not
    // repeat either value.
    table.add(scene::kitDistrict, kitSceneName, buildKitScene);
}

} // namespace dt
