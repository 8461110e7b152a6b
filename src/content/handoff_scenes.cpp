#include "content/ad_services.h"
#include "content/flow_scenes.h"
#include "content/ui_kit.h"
#include "flow/change_scene.h"
#include "flow/dont_destroy.h"
#include "flow/loading2.h"
#include "flow/loading_splash.h"
#include "flow/skip_cutscene.h"
#include "flow/start_scene_script.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics_custom.h"

#include <fmt/format.h>

namespace dt {

namespace {

constexpr int characterCount = 5;
constexpr float introSeconds = 12.0f;

struct ProgressBar {
    Image* fill;
    Text* percentage;
};

ProgressBar progressBar(SceneObject& canvas)
{
    ui::image("BarBack", canvas, {0, -240}, {820, 40}, {0.15f, 0.15f, 0.18f, 1.0f});
    Image& fill = ui::image("slider", canvas, {0, -240}, {800, 28}, {0.96f, 0.72f, 0.16f, 1.0f});
    fill.setFillAmount(0.0f);
    Text& percentage = ui::text("progressText", canvas, {480, -240}, {120, 40}, "");
    return {&fill, &percentage};
}

// The analytics facade and a keeper that outlive every scene load.
void buildServices()
{
    SceneObject& services = world().create("Services");
    services.add<dontDestroy>();
    world().create("analytics_custom", &services).add<analytics_custom>();
    buildAdServices(services);
}

// An animator that plays the intro once and calls `SkipScene` at its end.
std::shared_ptr<const AnimatorController> introController()
{
    AnimationState intro;
    intro.name = "Intro";
    intro.clipLength = introSeconds;
    intro.events.push_back(AnimationEvent{1.0f, "SkipScene", {}});
    AnimatorLayer layer;
    layer.name = "Base";
    layer.states.push_back(intro);
    AnimatorController controller;
    controller.layers.push_back(layer);
    return std::make_shared<const AnimatorController>(std::move(controller));
}

} // namespace

void buildSplashScene()
{
    buildServices();
    SceneObject& canvas = ui::canvas("SplashCanvas");
    ui::image("Backdrop", canvas, {0, 0}, {1280, 720}, {0.05f, 0.06f, 0.1f, 1.0f});
    ui::text("Title", canvas, {0, 80}, {900, 140}, "DOWNTOWN", 96);
    ui::text("Tagline", canvas, {0, -20}, {900, 60}, "The city never sleeps. Neither do its gangs.", 30);
    ProgressBar bar = progressBar(canvas);
    auto& splash = world().create("Loading_Splash", &canvas).add<Loading_Splash>();
    splash.slider = *bar.fill;
    splash.progressText = *bar.percentage;
}

void buildIntroScene()
{
    world().create("IntroCamera").add<Camera>().isMain = true;
    SceneObject& buses = world().create("Buses");
    auto& start = buses.add<StartSceneScript>();
    for (int i = 0; i < characterCount; ++i) {
        SceneObject& bus = world().create(fmt::format("Bus{}", i), &buses);
        bus.transform().setPosition({0, 0, 20.0f * i});
        bus.setActive(false);
        start.Buses.emplace_back(bus);
    }

    SceneObject& canvas = ui::canvas("IntroCanvas");
    ui::text("Caption", canvas, {0, -280}, {1000, 60}, "Somewhere across town, a bus pulls into Downtown...", 30);
    SceneObject& director = world().create("SkipCutscene", &canvas);
    auto& skip = director.add<SkipCutscene>();
    skip.SkipBtn = ui::button("SkipBtn", canvas, {540, 300}, "Skip", {Ref<Component>(skip), "SkipScene", {}}, {180, 64})
                       .object();
    director.add<Animator>(introController());
    director.add<ChangeScene>();
}

void buildReloadScene()
{
    SceneObject& canvas = ui::canvas("ReloadCanvas");
    ui::image("Backdrop", canvas, {0, 0}, {1280, 720}, {0.05f, 0.06f, 0.1f, 1.0f});
    ui::text("Title", canvas, {0, 60}, {900, 100}, "Back on the streets...", 56);
    ProgressBar bar = progressBar(canvas);
    auto& reload = world().create("Loading2", &canvas).add<Loading2>();
    reload.slider = *bar.fill;
    reload.progressText = *bar.percentage;
}

} // namespace dt
