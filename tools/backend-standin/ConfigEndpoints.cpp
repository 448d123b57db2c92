#include "ConfigEndpoints.h"

#include "Identity.h"

namespace standin {

namespace {

Reply GetRemoteConfig(const nlohmann::json& body, PlayerStore&) {
    auto keys = body.find("remoteKeys");
    if (keys == body.end() || !keys->is_array()) return Reply::Status(400, "remoteKeys missing");
    return Reply::Envelope(nlohmann::json::object());
}

// Every placement keeps the client's built-in limits.
Reply GetAdSegmentation(const nlohmann::json&, PlayerStore&) {
    return Reply::Envelope({{"Request", true}, {"Segmentation", nlohmann::json::object()}});
}

}  // namespace

Endpoints::Handler RemoteConfigsInOrder(RemoteConfigList configs) {
    return [configs = std::move(configs)](const nlohmann::json& body, PlayerStore&) {
        auto keys = body.find("remoteKeys");
        if (keys == body.end() || !keys->is_array()) return Reply::Status(400, "remoteKeys missing");
        nlohmann::ordered_json reply = nlohmann::ordered_json::object();
        for (const auto& [key, text] : configs)
            for (const auto& asked : *keys)
                if (asked.is_string() && asked.get<std::string>() == key) {
                    reply[key] = text;
                    break;
                }
        return Reply::Status(200, nlohmann::json(reply.dump()).dump());
    };
}

Endpoints::Handler RemoteConfigs(std::map<std::string, std::string> configs) {
    return RemoteConfigsInOrder(RemoteConfigList(configs.begin(), configs.end()));
}

void AddConfigEndpoints(Endpoints& endpoints) {
    endpoints.Add("GetRemoteConfig", GetRemoteConfig);
    endpoints.Add("GetAdSegmentation", GetAdSegmentation);
}

}  // namespace standin
