#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace dt {

class Image;

// Marks the option whose value the preference store holds for `key`: its
// picture takes the chosen colour and its check mark shows; the others keep
// their own colour. Looked at on opening and every frame, so it follows the
// choice however it is made.
class ChosenOption : public Component {
public:
    struct Option {
        Ref<Image> face;
        Ref<SceneObject> check;
        int value = 0;
    };

    std::string key;
    std::vector<Option> options;
    // The value a never-stored key (0) stands for: the default the game plays with.
    int unsetValue = 0;
    glm::vec4 chosenColour{0.35f, 0.85f, 0.4f, 1.0f};

protected:
    void onEnable() override;
    void onFrame() override;

private:
    void show();
    // Each face's own colour, taken when first shown.
    std::vector<glm::vec4> plainColours_;
};

} // namespace dt
