#include "shop/KShopBundle.h"

void KShopBundle::SetWebglUsdPricesRemote(const platform::RemoteSettingsValues& configuration) {
    for (auto& [productId, price] : webglUsdPrices)
        price = configuration.GetString("webgl_usd_" + productId, price);
}
