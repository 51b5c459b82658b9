/*
 * Registers the ads layer's seven component types, each under its own class name as text.
 * AdsRuntime is not among them, because it is no component: the executor adds it to the world as a
 * service when it is needed.
 */
#include "ads/ads_types.h"

#include "ads/ad_manager.h"
#include "ads/adapter_ad_mob.h"
#include "ads/adapter_iron_source.h"
#include "ads/adapter_other_network.h"
#include "ads/adapter_vungle.h"
#include "ads/adapter_yandex_ads.h"
#include "ads/thread_save_executor.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerAdsTypes(TypeRegistry& types) {
    types.addComponent<AdManager>("AdManager");
    types.addComponent<AdapterAdMob>("AdapterAdMob");
    types.addComponent<AdapterIronSource>("AdapterIronSource");
    types.addComponent<AdapterVungle>("AdapterVungle");
    types.addComponent<AdapterYandexAds>("AdapterYandexAds");
    types.addComponent<AdapterOtherNetwork>("AdapterOtherNetwork");
    types.addComponent<ThreadSaveExecutor>("ThreadSaveExecutor");
}

}  // namespace altar
