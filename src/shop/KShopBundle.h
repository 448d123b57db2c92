#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/Singleton.h"
#include "platform/RemoteSettingsValues.h"

// The store listener. For now its web price table, which the remote settings can override.
class KShopBundle : public Singleton<KShopBundle> {
public:
    // The shop's gift table: product id -> (item name -> count). Starts with the shipped
    // catalogue's offers.
    static std::map<std::string, std::map<std::string, int32_t>> ShippedGifts();
    static std::map<std::string, std::map<std::string, int32_t>> ProductGifts;

    // The store's price of a product as text, empty when unknown: the shop's own displayed text
    // first, else the store's.
    static std::string GetPackageValueByID(const std::string& productId);
    // The same as a number; 0 when unknown.
    static double GetPackageFloatValueByID(const std::string& productId);

    // Product id to the price text shown on the web build. Filled with the shop's catalogue.
    std::map<std::string, std::string> webglUsdPrices;

    // Each product's price becomes the configuration's text under "webgl_usd_" + product id;
    // a product without one keeps its price.
    void SetWebglUsdPricesRemote(const platform::RemoteSettingsValues& configuration);

    // The product's price in US dollars from the table above ("4.99" or "$4.99"); 0.01 for a
    // product without a readable price, so a purchase is never reported as free.
    static double GetProductPriceUSD(const std::string& productId);

    // Product id to the price text the shop shows.
    std::map<std::string, std::string> displayedPrices;
    // The web build shows the US dollar texts of the products that have one.
    void WebglSwitchCurrency();

    void ResetForTests() {
        displayedPrices.clear();
        webglUsdPrices.clear();
        ProductGifts = ShippedGifts();
    }
};
