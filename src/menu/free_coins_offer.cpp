#include "menu/free_coins_offer.h"

#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "services/remote_values.h"

namespace dt {

void FreeCoinsOffer::bindOperations(OperationTable& table)
{
    table.add("WatchForCoins", &FreeCoinsOffer::WatchForCoins);
}

void FreeCoinsOffer::WatchForCoins()
{
    prefs().setInt(key::RewardedAdsID, 0);
    if (RemoteValues* ads = RemoteValues::Instance.get())
        ads->ShowRewardedVideo();
}

} // namespace dt
