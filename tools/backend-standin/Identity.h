#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace standin {

// Who a request speaks for. The backend has no session: every body names its player, either as
// "allKeys" (a list of Key/Value pairs) or as plain social-id and device-id members whose
// spelling varies by endpoint. A social id of "0" means "not signed in" and names nobody.
struct Identity {
    std::string deviceId;
    std::string socialId;
    std::string gamesServiceId;

    static Identity FromBody(const nlohmann::json& body);
    bool empty() const { return deviceId.empty() && socialId.empty() && gamesServiceId.empty(); }
};

}  // namespace standin
