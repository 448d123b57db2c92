/*
 * Builds a purchase record and its JSON. The player's segments are read at construction, so they
 * stay as they were then, while the package contents are looked up by package_name on each call of
 * Parameters.
 */
#include "analytics/EvPurchase.h"

#include <utility>

#include "analytics/SnowPlowAnalyticsManager.h"
#include "player/KPlayer.h"
#include "shop/BalancyManager.h"
#include "shop/KShopBundle.h"
#include "shop/SegmentationManager.h"

namespace FHAnalytics {

EvPurchase::EvPurchase(std::string transaction_type_, std::string transaction_id_, std::string package_name_,
                       int32_t gold_, std::string paid_currency_, double paid_amount_, std::string screen_,
                       std::string place_of_shop_opening_, std::string game_mode_, std::string status_, bool first_)
    : SnowPlowFieldsEvent("purchase", "1-0-1", 100),
      transaction_type(std::move(transaction_type_)),
      transaction_id(std::move(transaction_id_)),
      package_name(std::move(package_name_)),
      gold(gold_),
      paid_currency(std::move(paid_currency_)),
      paid_amount(paid_amount_),
      screen(std::move(screen_)),
      place_of_shop_opening(std::move(place_of_shop_opening_)),
      game_mode(std::move(game_mode_)),
      status(std::move(status_)),
      first(first_),
      segment_1(KPlayer::Segmentation()),
      segment_2(SegmentationManager::GetSegmentationStage()),
      balancy_segment(BalancyManager::GetSegmentation()) {}

// Works on the base's JSON and leaves the package_contents member as it is.
engine::Json EvPurchase::Parameters() const {
    engine::Json data = SnowPlowFieldsEvent::Parameters();
    engine::Json contents = nullptr;
    // A package that is found but empty gives an empty object; one that is not found leaves null.
    if (auto found = SnowPlowAnalyticsManager::GetPackageContents(package_name)) {
        contents = engine::Json::object();
        for (const auto& [name, amount] : *found) contents[name] = amount;
    }
    // Set under the same key JsonFields uses, so the looked-up contents replace any value already
    // there.
    data["package_contents"] = contents;
    return data;
}

// Independent of a record: paid_amount is whatever the caller passed, not this price.
double EvPurchase::PaidAmountUSD(const std::string& package_name) { return KShopBundle::GetProductPriceUSD(package_name); }

}  // namespace FHAnalytics
