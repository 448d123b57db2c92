/*
 * Keeps the shop's price texts and gift table, and answers price queries from them or from the
 * platform's store. The web prices flow one way: the table is filled, remote settings override it,
 * and WebglSwitchCurrency copies it into displayedPrices, so a later override shows only after
 * another switch.
 */
#include "shop/KShopBundle.h"

#include <charconv>

#include "engine/Log.h"
#include "foundation/PlatformInfo.h"
#include "platform/Store.h"

void KShopBundle::SetWebglUsdPricesRemote(const platform::RemoteSettingsValues& configuration) {
    // Only products already in the table are looked up, so it must be filled before the remote
    // settings are applied.
    for (auto& [productId, price] : webglUsdPrices)
        price = configuration.GetString("webgl_usd_" + productId, price);
}

std::map<std::string, std::map<std::string, int32_t>> KShopBundle::ShippedGifts() {
    return {
        {"stickeroffer_1", {{"gold", 15}, {"booster2", 1}, {"booster3", 1}}},
        {"stickeroffer_2", {{"gold", 50}, {"booster2", 1}, {"booster3", 1}, {"infinitylives", 120}}},
        {"stickeroffer_3", {{"gold", 100}, {"booster2", 3}, {"booster3", 3}, {"infinitylives", 180}}},
    };
}

std::map<std::string, std::map<std::string, int32_t>> KShopBundle::ProductGifts = KShopBundle::ShippedGifts();

std::string KShopBundle::GetPackageValueByID(const std::string& productId) {
    const auto& shown = Instance().displayedPrices;
    if (auto found = shown.find(productId); found != shown.end()) return found->second;
    return platform::Store().GetPrice(productId);
}

double KShopBundle::GetPackageFloatValueByID(const std::string& productId) {
    platform::StoreProduct product;
    if (!platform::Store().FindProduct(productId, product)) return 0;
    return product.price;
}

double KShopBundle::GetProductPriceUSD(const std::string& productId) {
    constexpr double kUnknown = 0.01;
    const auto& prices = Instance().webglUsdPrices;
    const auto found = prices.find(productId);
    if (found == prices.end()) return kUnknown;
    const std::string& text = found->second;
    // Parsing starts at the first digit and stops where the number ends: "$4.99" starts at index 1
    // and gives 4.99. A text without digits, or a price of 0, falls through to the warning.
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
        // A product without a text gets no entry here, so GetPackageValueByID can still fall back
        // to the store's price.
        if (price.empty()) continue;
        displayedPrices[productId] = price.front() == '$' ? price : "$" + price;
    }
}
