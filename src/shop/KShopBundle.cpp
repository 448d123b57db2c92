#include "shop/KShopBundle.h"

#include <charconv>

#include "engine/Log.h"
#include "foundation/PlatformInfo.h"

void KShopBundle::SetWebglUsdPricesRemote(const platform::RemoteSettingsValues& configuration) {
    for (auto& [productId, price] : webglUsdPrices)
        price = configuration.GetString("webgl_usd_" + productId, price);
}

double KShopBundle::GetProductPriceUSD(const std::string& productId) {
    constexpr double kUnknown = 0.01;
    const auto& prices = Instance().webglUsdPrices;
    const auto found = prices.find(productId);
    if (found == prices.end()) return kUnknown;
    const std::string& text = found->second;
    const size_t start = text.find_first_of("0123456789");
    double price = 0;
    const char* end = text.data() + text.size();
    if (start != std::string::npos) {
        const auto [stop, error] = std::from_chars(text.data() + start, end, price);
        if (error == std::errc() && price > 0) return price;
    }
    engine::Log::Warning("The US dollar price of " + productId + " does not read: \"" + text + "\"");
    return kUnknown;
}

void KShopBundle::WebglSwitchCurrency() {
    if (!PlatformInfo::IsWebGLPlatform()) return;
    for (const auto& [productId, price] : webglUsdPrices) {
        if (price.empty()) continue;
        displayedPrices[productId] = price.front() == '$' ? price : "$" + price;
    }
}
