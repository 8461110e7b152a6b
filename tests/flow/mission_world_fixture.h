#pragma once

#include "flow_fixture.h"

#include "flow/player_ride.h"
#include "platform/character/third_person_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

#include <string>

namespace dt::test {

// Marks a stand-in for the vehicle packages' controllers.
class StandInCar : public Component {};
class StandInBike : public Component {};

// The gameplay objects, plus movers that tests push into trigger volumes.
class MissionWorldTest : public FlowTest {
protected:
    MissionWorldTest()
    {
        setPlayerRideProbe([](const SceneObject& o) {
            if (o.getInParent<StandInCar>(true))
                return PlayerRide::Car;
            if (o.getInParent<StandInBike>(true))
                return PlayerRide::Bike;
            return PlayerRide::None;
        });
    }

    // Physics runs every 0.02 s; two frames always hold a step.
    void settle() { frames(2); }

    // A static trigger volume with `C` on it.
    template <class C>
    C& volume(const std::string& name, glm::vec3 position, glm::vec3 size = {2, 2, 2})
    {
        SceneObject& o = place(name, position);
        o.add<Collider>(boxShape(size)).setTrigger(true);
        return o.add<C>();
    }

    // A kinematic body that code moves about, with a part under it (the
    // entering collider, tagged like its body), so tests see whether
    // ancestors are looked at.
    SceneObject& mover(const std::string& name, glm::vec3 position, const std::string& tag = "Untagged")
    {
        SceneObject& root = place(name, position);
        root.setTag(tag);
        BodySettings settings;
        settings.kinematic = true;
        root.add<RigidBody>(settings);
        SceneObject& part = place(name + "Part", position, &root);
        part.setTag(tag);
        part.add<Collider>(sphereShape(0.4f));
        return root;
    }
    SceneObject& playerOnFoot(glm::vec3 position)
    {
        SceneObject& p = mover("Player", position, "Player");
        p.add<ThirdPersonController>();
        return p;
    }
    SceneObject& car(glm::vec3 position)
    {
        SceneObject& c = mover("Car", position, "Vehicle");
        c.add<StandInCar>();
        return c;
    }
    SceneObject& bike(glm::vec3 position)
    {
        SceneObject& b = mover("Bike", position, "Vehicle");
        b.add<StandInBike>();
        return b;
    }

    void moveTo(SceneObject& o, glm::vec3 position)
    {
        o.transform().setPosition(position);
        settle();
    }

    int countNamed(const std::string& name) const
    {
        int n = 0;
        for (SceneObject* o : world.findAllNamed(name))
            n += o->destroyed() ? 0 : 1;
        return n;
    }
};

} // namespace dt::test
