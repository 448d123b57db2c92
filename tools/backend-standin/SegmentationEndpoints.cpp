/*
 * Answers requests about player segments, behaviour counters, the survey, the support form and the
 * games-service id. The handlers take the parsed body, resolve the player through an Identity and
 * read or write parts of that player's record. Numbers are stored as decimal text, so a value set
 * by one request is parsed again by a later one. Pure lookups use Find and leave unknown players
 * unknown, while the writers, and GetUserSegmentation too, use FindOrCreate.
 */
#include "SegmentationEndpoints.h"

#include <optional>
#include <string>

#include "Identity.h"

namespace standin {

namespace {

using Json = nlohmann::json;

// Names of record parts shared by the handlers that write and read them; changing one cuts off
// values already stored under it.
constexpr const char* kSessions = "LifetimeSessions";
constexpr const char* kAdImpressions = "LifetimeAdImpressions";
constexpr const char* kSurveyStatus = "SurveyStatus";
constexpr const char* kFeedbackCount = "FeedbackCount";
constexpr int kSurveyNotDone = 2;

// Takes JSON integers only: 12 passes, while 12.0, "12" and a missing member give nothing, which
// callers can tell from a real 0.
std::optional<int64_t> Integer(const Json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

int64_t StoredInteger(PlayerStore& players, int64_t player, const char* name, int64_t otherwise) {
    std::optional<std::string> text = players.Get(player, name);
    if (!text) return otherwise;
    // std::stoll throws on text without a leading number and on overflow; both count as not
    // stored. Trailing text is ignored, so "12x" reads as 12.
    try {
        return std::stoll(*text);
    } catch (...) {
        return otherwise;
    }
}

// The motives follow how far the device's player got: every player explores, the further ones
// compete.
Reply GetPlayerMotiveSegmentation(const Json& body, PlayerStore& players) {
    auto device = body.find("deviceId");
    if (device == body.end() || !device->is_string() || device->get<std::string>().empty())
        return Reply::Status(400, "deviceId missing");
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    // A player the store does not know counts as 0 sessions; achiever turns true at 10, so 9 still
    // gives false.
    const int64_t sessions = player ? StoredInteger(players, *player, kSessions, 0) : 0;
    const bool social = body.contains("facebookId") && body["facebookId"].is_string();
    return Reply::Bare(Json{{"explorer", true}, {"achiever", sessions >= 10}, {"socialiser", social}});
}

// Placements and packs by how many levels the player has passed.
Reply GetUserSegmentation(const Json& body, PlayerStore& players) {
    std::optional<int64_t> level = Integer(body, "levelPassed");
    if (!level) return Reply::Status(400, "levelPassed missing");
    // When no player can be found or created, the answer is a JSON null with status 200, not an
    // error status.
    if (!players.FindOrCreate(Identity::FromBody(body))) return Reply::Bare(nullptr);
    // Level 9 gives segment 0, 10 to 49 give 1 and 50 gives 2. Level 12 thus gets a rewind
    // noPerDay of 5 and neither pack.
    const int segment = *level >= 50 ? 2 : *level >= 10 ? 1 : 0;
    Json placements = {{"rewind", {{"cooldown", 300}, {"noPerDay", segment == 0 ? 3 : 5}}},
                       {"chakra", {{"cooldown", 600}, {"noPerDay", -1}}}};
    return Reply::Bare(Json{{"AdPlacementsMap", placements},
                            {"PacksMap", {{"starter", segment == 0}, {"mega", segment == 2}}},
                            {"StartingSegment", segment},
                            {"SegStage", segment}});
}

Reply SetSegmentationBehvaiourData(const Json& body, PlayerStore& players) {
    std::optional<int64_t> sessions = Integer(body, "totalLifetimeSessions");
    std::optional<int64_t> ads = Integer(body, "totalAdImpressions");
    // Both counters must be there before either is written, so a partial request changes nothing.
    if (!sessions || !ads) return Reply::Bare(false);
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Bare(false);
    players.Set(*player, kSessions, std::to_string(*sessions));
    players.Set(*player, kAdImpressions, std::to_string(*ads));
    return Reply::Bare(true);
}

// Only the counters the backend has heard of; none for a player it does not know.
Reply GetSegmentationBehaviourData(const Json& body, PlayerStore& players) {
    Json counters = Json::object();
    if (std::optional<int64_t> player = players.Find(Identity::FromBody(body))) {
        if (auto sessions = players.Get(*player, kSessions))
            counters["totalLifetimeSessions"] = std::stoll(*sessions);
        if (auto ads = players.Get(*player, kAdImpressions))
            counters["totalAdImpressions"] = std::stoll(*ads);
    }
    return Reply::Bare(counters);
}

// The status as the backend sends it: a number inside quotes.
Reply GetPlayerSurveyRemoteStatus(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    const int64_t status =
        player ? StoredInteger(players, *player, kSurveyStatus, kSurveyNotDone) : kSurveyNotDone;
    return Reply::Bare(std::to_string(status));
}

Reply SetPlayerSurveyRemoteStatus(const Json& body, PlayerStore& players) {
    std::optional<int64_t> status = Integer(body, "status");
    if (!status || *status < 0 || *status > 5) return Reply::Status(400, "status missing or out of range");
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Status(400, "no player named");
    players.Set(*player, kSurveyStatus, std::to_string(*status));
    return Reply::Bare(true);
}

// A form needs a message and an address to answer to.
Reply SubmitCustomerSupportForm(const Json& body, PlayerStore& players) {
    auto form = body.find("feedback");
    if (form == body.end() || !form->is_object()) return Reply::Bare(false);
    auto text = [&](const char* name) {
        auto it = form->find(name);
        return it != form->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (text("Description").empty() || text("Email").find('@') == std::string::npos)
        return Reply::Bare(false);
    Identity who;
    who.deviceId = text("DeviceId");
    // "0" stands for no social id, so such forms are not all counted on one player.
    who.socialId = text("FacebookId") == "0" ? "" : text("FacebookId");
    // A form without a usable id is still accepted, it is just not counted. The first one counted
    // stores 0 + 1 = "1".
    if (std::optional<int64_t> player = players.FindOrCreate(who))
        players.Set(*player, kFeedbackCount,
                    std::to_string(StoredInteger(players, *player, kFeedbackCount, 0) + 1));
    return Reply::Bare(true);
}

Reply AddGPGS(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Status(400, "no player named");
    // The id is optional: without a text here the stored one stays as it is and the answer is
    // still true.
    if (auto id = body.find("gpgsId"); id != body.end() && id->is_string())
        players.Set(*player, "GPGS", id->get<std::string>());
    return Reply::Bare(true);
}

}  // namespace

void AddSegmentationEndpoints(Endpoints& endpoints) {
    // Requests are looked up by the last part of their path, so these spellings are the ones
    // callers must send; an unregistered name gets 404.
    endpoints.Add("GetPlayerMotiveSegmentation", GetPlayerMotiveSegmentation);
    endpoints.Add("GetUserSegmentation", GetUserSegmentation);
    endpoints.Add("SetSegmentationBehvaiourData", SetSegmentationBehvaiourData);
    endpoints.Add("GetSegmentationBehaviourData", GetSegmentationBehaviourData);
    endpoints.Add("GetPlayerSurveyRemoteStatus", GetPlayerSurveyRemoteStatus);
    endpoints.Add("SetPlayerSurveyRemoteStatus", SetPlayerSurveyRemoteStatus);
    endpoints.Add("SubmitCustomerSupportForm", SubmitCustomerSupportForm);
    endpoints.Add("AddGPGS", AddGPGS);
}

}  // namespace standin
