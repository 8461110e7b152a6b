#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/run_static.h"
#include "platform/template.h"

#include <vector>

namespace dt {

// Sits with the player: takes the level objects the player touches (cash,
// briefcases, gates, car pointers) and offers the level's police spawners,
// which scene events call.
class LevelObjectsControl : public Component {
public:
    static void bindOperations(OperationTable& t);

    // Every copy of PoliceCar carries this name.
    static constexpr const char* policeCarName = "PoliceCarNav(Clone)";

    TemplateRef CashTemplateAnim;
    TemplateRef PoliceCar;
    std::vector<Ref<SceneObject>> PoliceSpawnPoints;
    int NoOfElements = 5;
    TemplateRef SpawnObject;
    // Found by its tag when the component starts.
    Ref<SceneObject> Player;
    float DistFromPlayer = 10.0f;

    // The first one created; later ones leave it as it is.
    static inline Ref<LevelObjectsControl> Instance;

    void SpawnPoliceCar();
    void SpawnPoliceMan();
    void InstataintiatePoliceObj();

protected:
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(Collider& other) override;

private:
    void collectCash(SceneObject& cash);

    int generateElementsCount = 0;
};

} // namespace dt
