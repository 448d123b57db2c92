/*
 * Answers the player's data-deletion and what's-new requests from values kept as text in the
 * player store. Handlers that write check the request first and only then find or create the
 * player, so a malformed request leaves no new player behind. Reading and cancelling only look
 * players up. Deletion and its cancel answer with a bare true or false, the others with an
 * enveloped object.
 */
#include "AccountEndpoints.h"

#include <optional>
#include <string>

#include "Identity.h"

namespace standin {

namespace {

constexpr const char* kRequested = "DataDeletionRequested";
constexpr const char* kTimeRequested = "DataDeletionTimeRequested";
constexpr const char* kWhatsNew = "WhatsNewData";

// "timeRequested" as the client sends it: decimal text of the local clock's ticks.
std::optional<std::string> TicksText(const nlohmann::json& body) {
    auto time = body.find("timeRequested");
    if (time == body.end() || !time->is_string()) return std::nullopt;
    const std::string text = time->get<std::string>();
    // Only digits pass, so an empty text, a sign or a space counts as no time at all.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return text;
}

Reply RequestDataDeletion(const nlohmann::json& body, PlayerStore& players) {
    std::optional<std::string> ticks = TicksText(body);
    if (!ticks) return Reply::Bare(false);
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Bare(false);
    players.Set(*player, kTimeRequested, *ticks);
    players.Set(*player, kRequested, "true");
    return Reply::Bare(true);
}

Reply CancelDataDeletion(const nlohmann::json& body, PlayerStore& players) {
    // Cancelling for an unknown player answers false and creates nobody.
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    if (!player) return Reply::Bare(false);
    // The values go back to what a player without a request reads, instead of being removed.
    players.Set(*player, kTimeRequested, "0");
    players.Set(*player, kRequested, "false");
    return Reply::Bare(true);
}

// The status as an enveloped object; a player without a request reads (0, false).
Reply GetRequestedDataStatus(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    std::optional<std::string> ticks = player ? players.Get(*player, kTimeRequested) : std::nullopt;
    std::optional<std::string> requested = player ? players.Get(*player, kRequested) : std::nullopt;
    return Reply::Envelope({{"timeRequested", std::stoll(ticks.value_or("0"))},
                            {"deleteRequested", requested.value_or("false") == "true"}});
}

Reply GetWhatsNewData(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    std::optional<std::string> record = player ? players.Get(*player, kWhatsNew) : std::nullopt;
    nlohmann::json reply = {{"Request", true}};
    if (record) {
        // Parsing without exceptions yields a discarded value for unreadable text; the reply then
        // simply has no whatsNewData.
        nlohmann::json parsed = nlohmann::json::parse(*record, nullptr, false);
        if (!parsed.is_discarded()) reply["whatsNewData"] = parsed;
    }
    return Reply::Envelope(reply);
}

Reply SetWhatsNewData(const nlohmann::json& body, PlayerStore& players) {
    auto data = body.find("whatsNewData");
    if (data == body.end() || !data->is_string())
        return Reply::Envelope({{"Request", false}, {"Error", "whatsNewData missing"}});
    // The member is a string that itself holds JSON, so it is parsed a second time.
    nlohmann::json parsed = nlohmann::json::parse(data->get<std::string>(), nullptr, false);
    // A failed parse is no object either, so this one test covers both unreadable text and a list
    // or number.
    if (!parsed.is_object())
        return Reply::Envelope({{"Request", false}, {"Error", "whatsNewData is not an object"}});
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Reply::Envelope({{"Request", false}, {"Error", "no player named"}});
    // Stores the parsed object written out again, not the text as sent. Spacing is lost and
    // members come out in key order: {"b": 1, "a": 2} is kept as {"a":2,"b":1}.
    players.Set(*player, kWhatsNew, parsed.dump());
    return Reply::Envelope({{"Request", true}});
}

}  // namespace

void AddAccountEndpoints(Endpoints& endpoints) {
    endpoints.Add("RequestDataDeletion", RequestDataDeletion);
    endpoints.Add("CancelDataDeletion", CancelDataDeletion);
    endpoints.Add("GetRequestedDataStatus", GetRequestedDataStatus);
    endpoints.Add("GetWhatsNewData", GetWhatsNewData);
    endpoints.Add("SetWhatsNewData", SetWhatsNewData);
}

}  // namespace standin
