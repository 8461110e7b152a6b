#include "content/ad_services.h"

#include "platform/configuration.h"
#include "platform/engine.h"
#include "services/ads_manager.h"
#include "services/direct_ads_manager.h"
#include "services/remote_values.h"

namespace dt {

void buildAdServices(SceneObject& services)
{
    World& world = services.world();
    // Identifiers are settings of the game, never part of the code.
    const Configuration settings = Configuration::load(world.engine().log());

    SceneObject& routerObject = world.create("RemoteValues", &services);
    auto& router = routerObject.add<RemoteValues>();

    auto& direct = world.create("DirectAdsManager", &routerObject).add<DirectAdsManager>();
    direct.AppId = settings.getString("ads.directAppId", "");
    direct.DirectInterstitialIds = settings.getString("ads.directInterstitialId", "");
    direct.setEnabled(false);

    auto& mediation = world.create("AdsManager", &routerObject).add<AdsManager>();
    mediation.AppKey = settings.getString("ads.appKey", "");
    mediation.setEnabled(false);

    router.DirectAdManager = direct;
    router.AdManager = mediation;
}

} // namespace dt
