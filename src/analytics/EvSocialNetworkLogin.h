/*
 * Declares an event that carries a social-network id and the account's personal details, and lists
 * them for a JSON visitor.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The player signed in to the social network again.
class EvSocialNetworkLogin : public SnowPlowFieldsEvent<EvSocialNetworkLogin> {
public:
    EvSocialNetworkLogin(std::string sn_id, std::string email, std::string first_name, std::string last_name);

    std::string sn_id;
    // Personal data, as are the two names below; JsonFields passes them on unchanged.
    std::string email;
    std::string first_name;
    std::string last_name;

    template <class F>
    void JsonFields(F& f) {
        f.field("sn_id", sn_id);
        f.field("email", email);
        f.field("first_name", first_name);
        f.field("last_name", last_name);
    }
};

}  // namespace FHAnalytics
