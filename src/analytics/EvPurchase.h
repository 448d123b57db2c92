#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// A completed purchase: what was bought, for what, where the shop was opened and the player's
// segments. The package's contents are looked up when the record is sent.
class EvPurchase : public SnowPlowFieldsEvent<EvPurchase> {
public:
    EvPurchase(std::string transaction_type, std::string transaction_id, std::string package_name, int32_t gold,
               std::string paid_currency, double paid_amount, std::string screen, std::string place_of_shop_opening,
               std::string game_mode, std::string status, bool first);

    std::string transaction_type;
    std::string transaction_id;
    std::string package_name;
    // Filled by Parameters; absent when nothing is known of the package.
    std::optional<std::map<std::string, int32_t>> package_contents;
    int32_t gold = 0;
    std::string paid_currency;
    double paid_amount = 0;
    std::string screen;
    std::string place_of_shop_opening;
    std::string game_mode;
    std::string status;
    bool first = false;
    int32_t segment_1 = 0;
    std::string segment_2;
    int32_t balancy_segment = 0;

    engine::Json Parameters() const override;
    // The package's price in US dollars.
    static double PaidAmountUSD(const std::string& package_name);

    template <class F>
    void JsonFields(F& f) {
        f.field("transaction_type", transaction_type);
        f.field("transaction_id", transaction_id);
        f.field("package_name", package_name);
        f.field("package_contents", package_contents);
        f.field("gold", gold);
        f.field("paid_currency", paid_currency);
        f.field("paid_amount", paid_amount);
        f.field("screen", screen);
        f.field("place_of_shop_opening", place_of_shop_opening);
        f.field("game_mode", game_mode);
        f.field("status", status);
        f.field("first", first);
        f.field("segment_1", segment_1);
        f.field("segment_2", segment_2);
        f.field("balancy_segment", balancy_segment);
    }
};

}  // namespace FHAnalytics
