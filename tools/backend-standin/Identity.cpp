/*
 * Collects the ids that name a request's player from the different places and spellings in the
 * body. The "allKeys" list is read first and plain members fill what it left empty, since Assign
 * keeps the first non-empty value.
 */
#include "Identity.h"

#include <array>
#include <string_view>

namespace standin {

namespace {

constexpr std::array<std::string_view, 4> kSocialMembers = {"fbid", "fbId", "FbId", "FBID"};
constexpr std::array<std::string_view, 4> kDeviceMembers = {"deviceID", "deviceId", "DeviceId", "deviceid"};

// A missing member and one that is not a string both read as empty, which Assign treats as not
// given.
std::string TextMember(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void Assign(std::string& target, std::string value) {
    if (target.empty()) target = std::move(value);
}

}  // namespace

Identity Identity::FromBody(const nlohmann::json& body) {
    Identity id;
    if (!body.is_object()) return id;

    auto keys = body.find("allKeys");
    if (keys != body.end() && keys->is_array()) {
        for (const auto& pair : *keys) {
            if (!pair.is_object()) continue;
            std::string key = TextMember(pair, "Key");
            std::string value = TextMember(pair, "Value");
            if (key == "deviceId")
                Assign(id.deviceId, value);
            else if (key == "facebookId")
                Assign(id.socialId, value);
            else if (key == "gpgsId")
                Assign(id.gamesServiceId, value);
        }
    }
    for (std::string_view member : kSocialMembers) Assign(id.socialId, TextMember(body, member));
    for (std::string_view member : kDeviceMembers) Assign(id.deviceId, TextMember(body, member));

    // This runs last, so a "0" met first keeps its place against later spellings and the social id
    // ends up empty.
    if (id.socialId == "0") id.socialId.clear();
    return id;
}

}  // namespace standin
