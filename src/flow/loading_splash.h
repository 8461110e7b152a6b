#pragma once

#include "game/vocabulary.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scenes.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <memory>

namespace dt {

// Scene 0: fills the bar over about 10 s, then loads the main menu in the
// background; 3 s in it reports the launch to analytics.
class Loading_Splash : public Component {
public:
    Ref<Image> slider;
    Ref<Text> progressText;

    static constexpr float stepSeconds = 0.05f;
    static constexpr int steps = 200;
    static constexpr float analyticsDelaySeconds = 3.0f;

    static void bindOperations(OperationTable& t);

    // Loads that scene in the background and polls it each frame until done.
    void LoadLevel(int scene);
    // "Splash Scene" once "User" is set, else "First time Game Started" and "User" = 1.
    void Analytics_Delay();

protected:
    void onStart() override;

private:
    Routine fillBar();
    Routine awaitLoad(std::shared_ptr<const SceneLoad> load);
};

} // namespace dt
