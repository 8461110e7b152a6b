#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace dt {

// Glides the shop camera onto a target pose: every frame it covers the
// fraction `t` of the remaining way, and `t` reaches 1 `time2reach` seconds
// after a restart, from which moment the camera sits on the target.
class CamLerp : public Component {
public:
    static void bindOperations(OperationTable& table);

    static inline Ref<CamLerp> instance;

    // The glide target; the shop replaces it.
    Ref<SceneObject> parent;
    // 0 restarts the glide; grows without bound.
    float t = 0.0f;

    // Restart the glide and step the browsing counter, kept within the
    // target's children.
    void OnNext();
    void OnPrevious();

    int step() const { return num; }

protected:
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

private:
    float time2reach = 5.0f;
    int num = 0;
};

} // namespace dt
