#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/template.h"

#include <vector>

namespace dt {

// Places one vehicle, drawn at random from its templates, at the spawn point.
class SpawnRandomVehicle : public Component {
public:
    static void bindOperations(OperationTable& t);

    Ref<SceneObject> SpawnPoint;
    std::vector<TemplateRef> SpawnObjects;

    void SpawnVehicle();

protected:
    void onStart() override;
};

} // namespace dt
