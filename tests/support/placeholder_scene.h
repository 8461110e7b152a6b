#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <string>

namespace dt {

class Image;
class Text;

// A stand-in scene for the runner's own tests: a title, a counter button
// that saves its count, a panel to toggle, a bar that fills, and a way on.
class PlaceholderScene : public Component {
public:
    static void bindOperations(OperationTable& t);

    int sceneIndex = 0;
    Ref<Text> countText;
    Ref<Image> progressBar;
    Ref<SceneObject> panel;
    // Seconds the bar takes to fill.
    float fillSeconds = 10.0f;

    void CountPress();
    void TogglePanel();
    void LoadScene(int index);

protected:
    void onStart() override;
    void onFrame() override;

private:
    void showCount();
};

// The whole scene around one PlaceholderScene: title, count, buttons, panel, bar.
void buildPlaceholderScene(World& world, int index, const std::string& name);

} // namespace dt
