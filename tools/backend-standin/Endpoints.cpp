/*
 * Holds the table from endpoint name to handler through which requests are answered. The
 * constructor fills it, with one handler from here and the rest from the Add...Endpoints
 * functions, which register themselves on the object under construction. A caller then looks a
 * handler up with Find and runs it with the request body and the player store.
 */
#include "Endpoints.h"

#include <utility>

#include "AccountEndpoints.h"
#include "ConfigEndpoints.h"
#include "DeepLinkEndpoints.h"
#include "EventDataEndpoints.h"
#include "FriendsEndpoints.h"
#include "Identity.h"
#include "LiveOpsEndpoints.h"
#include "PlayerRecordEndpoints.h"
#include "RankingEventEndpoints.h"
#include "SegmentationEndpoints.h"
#include "TribeEndpoints.h"
#include "WelcomeBackEndpoints.h"

namespace standin {

namespace {

Reply Failed(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

// The web build's whole key-value store, kept as one text per player.
Reply SaveWebData(const nlohmann::json& body, PlayerStore& players) {
    auto data = body.find("dataToSave");
    // The data is checked before the player is looked up, so a malformed request does not reach
    // FindOrCreate.
    if (data == body.end() || !data->is_string()) return Failed("dataToSave missing");
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Failed("no player named");
    players.Set(*player, "WebSave", data->get<std::string>());
    return Reply::Envelope({{"Request", true}});
}

}  // namespace

Endpoints::Endpoints() {
    Add("SaveWebData", SaveWebData);
    AddPlayerRecordEndpoints(*this);
    AddConfigEndpoints(*this);
    AddAccountEndpoints(*this);
    AddWelcomeBackEndpoints(*this);
    AddTribeEndpoints(*this);
    AddSegmentationEndpoints(*this);
    AddLiveOpsEndpoints(*this);
    AddFriendsEndpoints(*this);
    AddRankingEventEndpoints(*this);
    AddEventDataEndpoints(*this);
    AddDeepLinkEndpoints(*this);
}

void Endpoints::Add(const std::string& name, Handler handler) {
    // Adding a name again replaces its handler, so for a shared name the later registration wins.
    handlers_[name] = std::move(handler);
}

// The pointer refers into the map. Adding other names leaves it valid, but it must not outlive
// this object.
const Endpoints::Handler* Endpoints::Find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

std::vector<std::string> Endpoints::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : handlers_) names.push_back(entry.first);
    return names;
}

}  // namespace standin
