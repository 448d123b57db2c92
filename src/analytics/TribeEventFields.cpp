/*
 * The constructor takes its strings by value and moves them into the members, so temporaries are
 * handed over without a copy.
 */
#include "analytics/TribeEventFields.h"

#include <utility>

TribeEventFields::TribeEventFields(std::string tribe_name_, std::string tribe_id_, bool is_public_,
                                   int32_t min_level_required_, std::string group_id_)
    : tribe_name(std::move(tribe_name_)),
      tribe_id(std::move(tribe_id_)),
      is_public(is_public_),
      min_level_required(min_level_required_),
      group_id(std::move(group_id_)) {}
