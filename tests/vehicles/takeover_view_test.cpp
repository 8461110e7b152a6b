#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/traffic/street_population.h"
#include "platform/traffic/traffic_car_drive.h"
#include "platform/ui/button.h"
#include "player/gun_switch.h"
#include "vehicles/car_component.h"
#include "vehicles/drive_vehicleee.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <string>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;
constexpr float frame = 1.0f / 60;
int framesIn(float seconds) { return static_cast<int>(seconds / frame + 0.5f); }

// The open world's streets: the player walks up to traffic cars standing in
// queues and at junctions all over the city, takes each, drives off and gets
// out, now with fists, now aiming a pistol.
class TakeoverViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.preferences().setInt(key::Mode, mode::openWorld);
        ASSERT_TRUE(engine.scenes().load(gameplayScene));
        frames(5);
        // Nobody else about, so only the cars can come between him and the eye.
        SceneObject* walkers = engine.world().findAny("Pedestrians");
        SceneObject* fighters = engine.world().findAny("OpenWorldCorners");
        ASSERT_TRUE(walkers && fighters);
        engine.world().call(*walkers->get<StreetPopulation>(), "Vacate");
        fighters->setActive(false);
        frames(115);
        player = engine.world().findAny("Player0");
        ASSERT_NE(player, nullptr);
        drive = player->get<DriveVehicleee>();
        ASSERT_NE(drive, nullptr);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.frame(frame);
    }

    // A traffic car standing within reach of the streets around him, not yet taken.
    CarComponent* standingCar()
    {
        for (int wait = 0; wait < 600; ++wait, frames(1))
            for (CarComponent* car : engine.world().findComponents<CarComponent>()) {
                const auto* traffic = dynamic_cast<const TrafficCarDrive*>(car->_trafficCarDrive.get());
                if (traffic && traffic->activeAndEnabled() && std::abs(traffic->speed()) < 0.3f && !taken.contains(car))
                    return car;
            }
        return nullptr;
    }

    // At its driver's door, facing the way it faces, the view settled behind him.
    void walkUpTo(CarComponent& car)
    {
        player->transform().setPosition(car.handleTrigger->transform().position() - car.transform().right() * 0.3f);
        player->transform().setRotation(car.transform().rotation());
        engine.world().findComponent<ThirdPersonCamera>()->LookAlongTarget();
        frames(60);
    }

    // Whether the picture shows him: his middle inside it, in front of an eye
    // that is not down at the ground.
    std::string unseen()
    {
        const Camera* view = Camera::main(engine.screen());
        if (!view)
            return "no camera";
        const glm::vec3 eye = view->transform().position();
        const glm::vec3 middle = player->transform().position() + glm::vec3(0, 1.0f, 0);
        const glm::vec3 at = view->worldToViewportPoint(middle);
        const bool inPicture = at.z > 0.5f && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
        if (inPicture && eye.y > middle.y - 0.3f)
            return {};
        return fmt::format("{} at ({:.2f}, {:.2f}, {:.2f}) shows him at ({:.2f}, {:.2f}) {:.2f} m ahead",
                           view->object().name(), eye.x, eye.y, eye.z, at.x, at.y, at.z);
    }

    Engine engine{};
    SceneObject* player = nullptr;
    DriveVehicleee* drive = nullptr;
    std::set<const CarComponent*> taken;
};

TEST_F(TakeoverViewTest, FromWalkingUpToTheDoorToStandingBesideTheCarAgainHeIsInTheView)
{
    int takes = 0;
    for (int round = 0; round < 10; ++round) {
        CarComponent* car = standingCar();
        ASSERT_NE(car, nullptr) << "a standing car to take";
        taken.insert(car);
        walkUpTo(*car);
        if (round % 2 == 1) {
            GunSwitch& weapons = *engine.world().findComponent<GunSwitch>();
            engine.world().call(weapons, "Gun1");
            engine.world().call(weapons, "GunAiming");
            frames(30);
        }
        Button* getIn = engine.world().findAny("GetInCarBtn")->get<Button>();
        // A car against a wall, where even walking up the view comes in close, is left.
        if (!getIn->object().activeInHierarchy() || drive->carComponents.get() != car || !unseen().empty())
            continue;
        getIn->press();
        ++takes;
        // In, seated, out again and on his feet.
        for (int f = 0; f < framesIn(9.0f); ++f) {
            frames(1);
            if (f == framesIn(6.0f))
                engine.world().call(*drive, "GetOutCar");
            const std::string missing = unseen();
            ASSERT_TRUE(missing.empty()) << fmt::format("{} at {:.2f} s into taking car {}, step {}: {}",
                                                        car->object().name(), (f + 1) * frame, round,
                                                        static_cast<int>(drive->playerCarStatus), missing);
        }
        frames(60);
    }
    EXPECT_GE(takes, 6) << "most of the cars found were taken";
}

} // namespace
} // namespace dt::test
