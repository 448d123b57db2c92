#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/Reward.h"

// A product the shop's special-offer list can show: what it is, whether it is on sale now, and
// what happens when its tile is used and after it was bought.
class IShopContent {
public:
    virtual ~IShopContent() = default;
    virtual std::string ID() const = 0;
    virtual bool IsAvailable() const = 0;
    // None when the content grants nothing by itself.
    virtual std::optional<std::vector<Reward>> GetRewards() const = 0;
    // The store's price of the product `ID`.
    virtual double GetPackagePriceFloat() const;
    virtual std::string GetPackagePriceString() const;
    virtual void Buy() = 0;
    virtual void ContentAfterPurchase() = 0;
};

// Content that may also be offered where the player continues a level.
class IContinueContent {
public:
    virtual ~IContinueContent() = default;
};

// Content on sale until a moment; negative once past.
class IExpiringOffer {
public:
    virtual ~IExpiringOffer() = default;
    virtual engine::TimeSpan RemainingTime() const = 0;
};
