/*
 * Subscribes to the event hub at start and turns each reported hit-point value into an image fill.
 * Until the first change the image keeps the fill it had.
 */
#include "platform/kit/kit_health_display.h"

#include "platform/kit/kit_event_hub.h"
#include "platform/kit/kit_player.h"
#include "platform/ui/image.h"

namespace dt {

void KitHealthDisplay::onStart()
{
    if (KitEventHub* hub = KitEventHub::Instance.get())
        hub->PlayerHpChanged.subscribe(*this, [this](int hitPoints) {
            if (Image* image = fill.get())
                image->setFillAmount(static_cast<float>(hitPoints) / KitPlayer::maxHitPoints);
        });
}

} // namespace dt
