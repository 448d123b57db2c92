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

void AddConfigEndpoints(Endpoints& endpoints) {
    endpoints.Add("GetRemoteConfig", GetRemoteConfig);
    endpoints.Add("GetAdSegmentation", GetAdSegmentation);
}

}  // namespace standin
