#pragma once

#include "platform/component.h"
#include "platform/template.h"

namespace dt {

// Drops one coin where it stands when it first becomes active.
class CoinSpawner : public Component {
public:
    static void bindOperations(OperationTable& t);

    TemplateRef CoinTemplate;

    void coinSpawnFunc();

protected:
    void onStart() override;
};

} // namespace dt
