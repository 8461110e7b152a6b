/*
 * Polls the saved coins each frame, so code that spends or pays them need not notify this text.
 */
#include "menu/coin_balance.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/text.h"

#include <string>

namespace dt {

void CoinBalance::onFrame()
{
    if (Text* text = balance.get())
        text->text = std::to_string(prefs().getInt(key::Coin));
}

} // namespace dt
