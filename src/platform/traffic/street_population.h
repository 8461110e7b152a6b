#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"
#include "platform/traffic/street_agent.h"

#include <memory>
#include <vector>

namespace dt {

// Keeps a steady number of street agents (cars on the lanes or people on the
// sidewalks) around the player: copies of the templates are placed out of
// sight, preferably ahead of him, and those left far behind, hidden (killed,
// wrecked), knocked out of the traffic or stuck out of sight are moved to a new
// place out of sight, so the streets never drain or lock up. An agent taken over for good (its
// StreetAgent removed) is let go and replaced.
class StreetPopulation : public Component {
public:
    static void bindOperations(OperationTable& t);

    std::shared_ptr<const RoadGraph> graph;
    // Copied in turn; each must carry a StreetAgent on its root.
    std::vector<TemplateRef> templates;
    int count = 40;
    // Agents are counted within `radius`, placed no nearer than `hiddenDistance`
    // (`firstDistance` when the streets are first filled) and taken away beyond
    // `farDistance`.
    float radius = 150.0f;
    float hiddenDistance = 60.0f;
    float firstDistance = 20.0f;
    float farDistance = 170.0f;
    // Agents stuck this long out of sight (in a queue the player holds up) go elsewhere.
    float stuckLimit = 15.0f;
    // Free room asked for around a new agent.
    float spacing = 8.0f;
    float checkInterval = 0.25f;
    // No agent is placed within `keepClearRadius` of these points (where a
    // level starts and its own vehicles wait).
    std::vector<glm::vec3> keepClear;
    float keepClearRadius = 0.0f;
    // For this many seconds from the start no agent chooses a way through
    // them either, and one already bound there goes elsewhere once out of
    // sight: the start of a level stays clear while the player is not yet
    // in control.
    float keepClearFor = 0.0f;
    // Where the copies go in the hierarchy; none puts them at the root.
    Ref<SceneObject> parent;

    // Empties the streets for good: every agent still moving with the traffic is
    // hidden and none is placed again (for trials of a route on its own).
    void Vacate();
    // Starts the time the kept-clear points stay closed anew (a level begun
    // again in the same scene, behind a cover): agents standing in them or
    // bound into them are moved elsewhere at once, seen or not.
    void KeepStartClear();

    const std::vector<Ref<StreetAgent>>& agents() const { return agents_; }
    int aroundPlayer() const;

protected:
    void onStart() override;
    void onFrame() override;

private:
    void keepUp(bool firstFill);
    bool findPlace(glm::vec3 centre, glm::vec3 ahead, float nearest, GraphPoint& place) const;
    bool roomAt(glm::vec3 point) const;
    bool inKeptClear(glm::vec3 point) const;
    bool startKeptClear() const { return sinceStart_ < keepClearFor; }
    std::vector<ClosedArea> closedAreas() const;
    void reopenKeptClear();
    StreetAgent* make();
    SceneObject* findPlayer();

    std::vector<Ref<StreetAgent>> agents_;
    Ref<SceneObject> player_;
    float untilCheck_ = 0.0f;
    std::size_t nextTemplate_ = 0;
    bool reportedMissing_ = false;
    std::size_t poolSize_ = 0;
    glm::vec3 lastPlayerPosition_{0.0f};
    float sinceStart_ = 0.0f;
    bool reopened_ = false;
    bool clearingUnseen_ = false;
};

} // namespace dt
