#include "content/ad_services.h"
#include "content/animator_kit.h"
#include "content/city_blocks.h"
#include "content/content.h"
#include "content/flow_scenes.h"
#include "content/shapes.h"
#include "content/ui_kit.h"
#include "flow/change_scene.h"
#include "flow/dont_destroy.h"
#include "flow/door_open.h"
#include "flow/glide_path.h"
#include "flow/loading2.h"
#include "flow/loading_splash.h"
#include "flow/skip_cutscene.h"
#include "flow/start_scene_script.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"
#include "platform/ui/button.h"
#include "platform/ui/colour_gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_reveal.h"
#include "services/analytics_custom.h"

#include <fmt/format.h>

#include <array>

namespace dt {

namespace {

constexpr int characterCount = 5;
// Shared by the camera sweep, the bus drives and the intro clip. A separate value for one of them
// would end the scene before the movement is over, or leave it standing still.
constexpr float introSeconds = 12.0f;

// Points at components on the canvas's own children, so it must not be kept longer than the
// canvas.
struct ProgressBar {
    Image* fill;
    Text* percentage;
};

ProgressBar progressBar(SceneObject& canvas)
{
    ui::image("BarBack", canvas, {0, -240}, {820, 40}, {0.15f, 0.15f, 0.18f, 1.0f});
    // Ten units shorter at each end and six thinner above and below than the back, which shows as
    // a border.
    Image& fill = ui::image("slider", canvas, {0, -240}, {800, 28}, {0.96f, 0.72f, 0.16f, 1.0f});
    fill.setFillAmount(0.0f);
    Text& percentage = ui::text("progressText", canvas, {480, -240}, {120, 40}, "");
    return {&fill, &percentage};
}

// The analytics facade and a keeper that outlive every scene load.
void buildServices(World& world)
{
    SceneObject& services = world.create("Services");
    services.add<dontDestroy>();
    world.create("analytics_custom", &services).add<analytics_custom>();
    buildAdServices(services);
}

// An animator that plays the intro once and calls `SkipScene` at its end.
std::shared_ptr<const AnimatorController> introController()
{
    AnimationState intro = anim::state("Intro", introSeconds, false, {}, {{1.0f, "SkipScene", {}}});
    return anim::shared({}, {anim::baseLayer({std::move(intro)})});
}

const std::array<glm::vec4, characterCount> busColours{{{0.95f, 0.75f, 0.15f, 1},
                                                        {0.2f, 0.45f, 0.85f, 1},
                                                        {0.85f, 0.2f, 0.2f, 1},
                                                        {0.25f, 0.65f, 0.35f, 1},
                                                        {0.55f, 0.3f, 0.7f, 1}}};

// The bus door's animation: shut until the shared open request is raised.
std::shared_ptr<const AnimatorController> busDoorController()
{
    static const auto controller = anim::shared(
        {{param::DoorOpen, ParameterType::Bool}},
        {anim::baseLayer({anim::state("Shut", 1.0f, true, {anim::when("Open", {anim::is(param::DoorOpen)})}),
                          anim::state("Open", 1.0f, true, {anim::when("Shut", {anim::isNot(param::DoorOpen)})})})});
    return controller;
}

// A city bus: body, window band, wheels, and its door on the kerb side.
void buildBus(SceneObject& bus, glm::vec4 colour)
{
    SceneObject& door =
        shape("Door", bus, ShapeKind::Box, {0.06f, 2.0f, 1.2f}, {1.32f, 1.4f, 4.2f}, {0.2f, 0.25f, 0.3f, 1}).object();
    bus.add<DoorOpen>().BusDoorAnim = door.add<Animator>(busDoorController());
    shape("Body", bus, ShapeKind::Box, {2.6f, 2.8f, 11.0f}, {0, 1.8f, 0}, colour);
    shape("Windows", bus, ShapeKind::Box, {2.65f, 0.9f, 9.6f}, {0, 2.4f, 0.3f}, {0.15f, 0.2f, 0.28f, 1});
    shape("Windscreen", bus, ShapeKind::Box, {2.3f, 1.2f, 0.05f}, {0, 2.2f, 5.5f}, {0.2f, 0.28f, 0.36f, 1});
    for (float z : {-3.6f, 3.6f})
        for (float x : {-1.25f, 1.25f})
            shape("Wheel", bus, ShapeKind::Cylinder, {1.0f, 0.35f, 1.0f}, {x, 0.5f, z}, {0.08f, 0.08f, 0.08f, 1})
                .object()
                .transform()
                .setLocalEulerAngles({0, 0, 90});
}

// The splash screen's picture: title, tagline and its bar, over the whole screen.
ProgressBar splashLook(SceneObject& canvas)
{
    ui::screenBackdrop(canvas, glm::vec4(splashBackdrop, 1.0f));
    ui::text("Title", canvas, {0, 80}, {900, 140}, "DOWNTOWN", 96);
    ui::text("Tagline", canvas, {0, -20}, {900, 60}, "The city never sleeps. Neither do its gangs.", 30);
    return progressBar(canvas);
}

} // namespace

SceneObject& coverWithSplash(World& world)
{
    SceneObject& canvas = ui::canvas(world, "SplashCover", nullptr, splashCoverOrder);
    splashLook(canvas);
    return canvas;
}

void buildSplashScene(World& world)
{
    buildServices(world);
    SceneObject& canvas = ui::canvas(world, "SplashCanvas");
    ProgressBar bar = splashLook(canvas);
    auto& splash = world.create("Loading_Splash", &canvas).add<Loading_Splash>();
    splash.slider = *bar.fill;
    splash.progressText = *bar.percentage;
}

// Over the city at dusk: the camera sweeps down from the rooftops to the
// street where the chosen character's bus rolls in, under the title.
void buildIntroScene(World& world)
{
    SceneObject& city = world.create("IntroCity");
    buildCityBlocks(city);
    auto& dusk = *city.get<RenderEnvironment>();
    dusk.skyZenith = {0.16f, 0.12f, 0.32f};
    dusk.skyHorizon = {0.95f, 0.55f, 0.35f};
    dusk.lightColour = {1.0f, 0.8f, 0.62f};

    SceneObject& camera = world.create("IntroCamera");
    camera.add<Camera>().isMain = true;
    auto& sweep = camera.add<GlidePath>();
    sweep.from = {{-150, 110, -190}, lookRotation(glm::vec3(0, 0, 0) - glm::vec3(-150, 110, -190))};
    sweep.to = {{-16, 6, 30}, lookRotation(glm::vec3(-3.5f, 2, 55) - glm::vec3(-16, 6, 30))};
    sweep.seconds = introSeconds;

    SceneObject& buses = world.create("Buses");
    auto& start = buses.add<StartSceneScript>();
    for (int i = 0; i < characterCount; ++i) {
        SceneObject& bus = world.create(fmt::format("Bus{}", i), &buses);
        buildBus(bus, busColours[static_cast<std::size_t>(i)]);
        auto& drive = bus.add<GlidePath>();
        drive.from = {{-3.5f, 0, -110}, lookRotation({0, 0, 1})};
        drive.to = {{-3.5f, 0, 62}, lookRotation({0, 0, 1})};
        drive.seconds = introSeconds;
        bus.setActive(false);
        start.Buses.emplace_back(bus);
    }

    SceneObject& canvas = ui::canvas(world, "IntroCanvas");
    Text& title = ui::text("Title", canvas, {0, 180}, {900, 130}, "DOWNTOWN", 100);
    title.object().add<ColourGradient>().to = {0.95f, 0.45f, 0.2f, 1.0f};
    Text& caption =
        ui::text("Caption", canvas, {0, -260}, {1000, 60}, "Somewhere across town, a bus pulls into Downtown...", 30);
    caption.object().add<TextReveal>().charactersPerSecond = 18.0f;
    SceneObject& director = world.create("SkipCutscene", &canvas);
    auto& skip = director.add<SkipCutscene>();
    skip.SkipBtn =
        ui::button("SkipBtn", canvas, {540, 250}, "Skip", {Ref<Component>(skip), "SkipScene", {}}, {180, 64}).object();
    director.add<Animator>(introController());
    director.add<ChangeScene>();
}

void buildReloadScene(World& world)
{
    SceneObject& canvas = ui::canvas(world, "ReloadCanvas");
    ui::screenBackdrop(canvas, {0.05f, 0.06f, 0.1f, 1.0f});
    ui::text("Title", canvas, {0, 60}, {900, 100}, "Back on the streets...", 56);
    ProgressBar bar = progressBar(canvas);
    auto& reload = world.create("Loading2", &canvas).add<Loading2>();
    reload.slider = *bar.fill;
    reload.progressText = *bar.percentage;
}

} // namespace dt
