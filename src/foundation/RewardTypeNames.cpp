#include "foundation/RewardTypeNames.h"

std::string_view RewardTypeName(RewardType type) {
    for (const auto& [name, value] : engine::JsonEnumNames<RewardType>::names)
        if (value == type) return name;
    return {};
}
