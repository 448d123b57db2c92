/*
 * Fills a collectable_change event from the caller's values; stash is taken as given and not
 * worked out from amount.
 */
#include "analytics/EvCollectableChange.h"

EvCollectableChange::EvCollectableChange(int32_t stash_, int32_t amount_, std::string collectable_id_,
                                         std::string group_id_, std::string reason_, bool equipped_)
    : SnowPlowFieldsEvent("collectable_change", "1-0-0", 100),
      stash(stash_),
      amount(amount_),
      collectable_id(std::move(collectable_id_)),
      group_id(std::move(group_id_)),
      reason(std::move(reason_)),
      equipped(equipped_) {}
