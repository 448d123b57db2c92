/*
 * Builds the snlogin event by moving the network id, the email and both names into its fields.
 */
#include "analytics/EvSocialNetworkLogin.h"

#include <utility>

namespace FHAnalytics {

EvSocialNetworkLogin::EvSocialNetworkLogin(std::string sn_id_, std::string email_, std::string first_name_, std::string last_name_)
    : SnowPlowFieldsEvent("snlogin", "1-0-0", 0),
      sn_id(std::move(sn_id_)),
      email(std::move(email_)),
      first_name(std::move(first_name_)),
      last_name(std::move(last_name_)) {}

}  // namespace FHAnalytics
