#pragma once

#include "platform/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <string>

namespace dt {

// A missing control does nothing.

inline void setText(const Ref<Text>& text, const std::string& value)
{
    if (Text* t = text.get())
        t->text = value;
}

// Shows or hides the button's object.
inline void setActive(const Ref<Button>& button, bool active)
{
    if (Button* b = button.get())
        b->object().setActive(active);
}

inline void setInteractable(const Ref<Button>& button, bool interactable)
{
    if (Button* b = button.get())
        b->interactable = interactable;
}

} // namespace dt
