#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// The player connected the game to a social-network account for the first time.
class EvSocialNetworkConnect : public FHAnalytics::SnowPlowFieldsEvent<EvSocialNetworkConnect> {
public:
    EvSocialNetworkConnect(std::string sn_id, std::string email, std::string first_name, std::string last_name);

    std::string sn_id;
    // Personal data: the collector receives it, logs never show it.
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
