#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace dt {

class Text;

// One of the task tracker's markers, made visible: shown for the task now
// due, it stands where this task of the current level is done (a beacon in
// the world, which the map marks) and writes what to do into the HUD's
// objective lines. A level this marker has no task for shows nothing.
class TaskMarker : public Component {
public:
    struct Step {
        int level = 0;
        std::string line;
        // Where it is done; none for a task done anywhere (a fight, a ride).
        bool placed = false;
        glm::vec3 position{0.0f};
    };

    std::vector<Step> steps;
    Ref<SceneObject> beacon;
    // The on-foot, car and bike HUDs' objective lines.
    std::vector<Ref<Text>> objectiveLines;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    const Step* stepNow() const;

    // What this marker wrote, cleared on hiding: by then "CurrentLevel" may
    // already name the next level, whose step is not the one shown.
    std::string shownLine;
};

} // namespace dt
