#include "menu/chosen_option.h"

#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"

namespace dt {

void ChosenOption::onEnable() { show(); }

void ChosenOption::onFrame() { show(); }

void ChosenOption::show()
{
    if (plainColours_.size() != options.size()) {
        plainColours_.clear();
        for (const Option& option : options)
            plainColours_.push_back(option.face ? option.face->colour : glm::vec4(1.0f));
    }
    const int stored = prefs().getInt(key);
    const int chosen = stored == 0 ? unsetValue : stored;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        const bool isChosen = option.value == chosen;
        if (Image* face = option.face.get())
            face->colour = isChosen ? chosenColour : plainColours_[i];
        if (SceneObject* check = option.check.get())
            check->setActive(isChosen);
    }
}

} // namespace dt
