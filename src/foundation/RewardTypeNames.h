#pragma once

#include <optional>
#include <string_view>

#include "foundation/RewardType.h"

// The enumeration name of a kind, as the records that name kinds write it ("MineField",
// "infinity_lives"); empty for a value that is not a kind.
std::string_view RewardTypeName(RewardType type);
// The kind of that name in any letter case ("gold", "GOLD"); nothing for a name of no kind.
std::optional<RewardType> RewardTypeFromName(std::string_view name);
