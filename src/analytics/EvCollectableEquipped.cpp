/*
 * Builds the event from the id alone, deriving equipped from it.
 */
#include "analytics/EvCollectableEquipped.h"

#include <utility>

#include "events/skins/PlayerSkinData.h"

// equipped is declared before collectable_id, so the comparison reads the argument before it is
// moved away.
EvCollectableEquipped::EvCollectableEquipped(std::string collectable_id_)
    : SnowPlowFieldsEvent("collectable_equipped", "1-0-0", 0),
      equipped(collectable_id_ != PlayerSkinData::defaultSkinID),
      collectable_id(std::move(collectable_id_)) {}
