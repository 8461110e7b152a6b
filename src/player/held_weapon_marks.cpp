#include "player/held_weapon_marks.h"

#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/gun_switch.h"

namespace dt {

namespace {

void paint(SceneObject& button, const glm::vec4& fill, const glm::vec4& label)
{
    if (Image* image = button.get<Image>())
        image->colour = fill;
    for (SceneObject* child : button.children())
        if (Text* text = child->get<Text>())
            text->colour = label;
}

} // namespace

int HeldWeaponMarks::held() const
{
    const GunSwitch* hands = weapons.get();
    const int gun = hands ? hands->heldGun() : -1;
    return gun >= 0 ? gun : fists;
}

void HeldWeaponMarks::onFrame()
{
    const int now = held();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (SceneObject* button = buttons[i].get())
            paint(*button, i == now ? heldColour : otherColour, i == now ? heldLabelColour : otherLabelColour);
}

} // namespace dt
