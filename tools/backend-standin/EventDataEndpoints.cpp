/*
 * Serves simple per-player event records from one table, plus a waiting gift. For each table row a
 * Get and a Set endpoint are registered, and both share the generic GetRecord and SetRecord.
 * Setting creates the player where needed, while reading just looks for one.
 */
#include "EventDataEndpoints.h"

#include <optional>
#include <string>

#include "Identity.h"

namespace standin {

namespace {

// The member name does double duty: it is the field in the request and the reply, and also the
// name under which the text is stored. Renaming it therefore cuts off records already kept.
struct EventRecord {
    const char* getEndpoint;
    const char* setEndpoint;
    const char* member;
};

constexpr EventRecord kRecords[] = {
    {"GetCollectedGifts", "SetCollectedGifts", "collectedGiftsData"},
    {"GetMakeoverSkinsData", "SetMakeoverSkinsData", "makeoverSkinsData"},
    {"GetRazoRaviverBeastData", "SetRazoRaviverBeastData", "beastData"},
    {"GetSeasonalTicketData", "SetSeasonalTicketData", "seasonalTicketData"},
    {"GetLioraBirthdayData", "SetLioraBirthdayData", "birthdayData"},
    {"GetTreasureMapData", "SetTreasureMapData", "treasureMapData"},
};

constexpr const char* kGift = "GiftData";

Reply Failed(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

Reply SetRecord(const EventRecord& record, const nlohmann::json& body, PlayerStore& players) {
    auto text = body.find(record.member);
    if (text == body.end() || !text->is_string()) return Failed(std::string(record.member) + " missing");
    // The backend keeps JSON; text that is none would come back as garbage.
    nlohmann::json parsed = nlohmann::json::parse(text->get<std::string>(), nullptr, false);
    if (parsed.is_discarded()) return Failed(std::string(record.member) + " is not JSON");
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Failed("no player named");
    // The text is stored as it came, not as the parsed value, so the game gets back its own
    // spacing and member order.
    players.Set(*player, record.member, text->get<std::string>());
    return Reply::Envelope({{"Request", true}});
}

// An unknown player and a known one without the record get the same answer, an explicit null. A
// kept record goes out as a string holding JSON text, not as a nested object.
Reply GetRecord(const EventRecord& record, const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    std::optional<std::string> kept = player ? players.Get(*player, record.member) : std::nullopt;
    nlohmann::json reply = nlohmann::json::object();
    reply[record.member] = kept ? nlohmann::json(*kept) : nlohmann::json(nullptr);
    return Reply::Envelope(reply);
}

Reply GetGiftData(const nlohmann::json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    std::optional<std::string> gift = player ? players.Get(*player, kGift) : std::nullopt;
    nlohmann::json parsed = gift ? nlohmann::json::parse(*gift, nullptr, false) : nlohmann::json::object();
    // The gift's own members form the reply, so it has to be an object; a list or unreadable text
    // is answered like no gift.
    if (!parsed.is_object()) parsed = nlohmann::json::object();
    return Reply::Envelope(parsed);
}

}  // namespace

void AddEventDataEndpoints(Endpoints& endpoints) {
    // The handlers capture the row by reference and run long after this loop. That holds because
    // the loop variable refers to the static table; a copied row would leave them dangling.
    for (const EventRecord& record : kRecords) {
        endpoints.Add(record.getEndpoint, [&record](const nlohmann::json& body, PlayerStore& players) {
            return GetRecord(record, body, players);
        });
        endpoints.Add(record.setEndpoint, [&record](const nlohmann::json& body, PlayerStore& players) {
            return SetRecord(record, body, players);
        });
    }
    endpoints.Add("GetGiftData", GetGiftData);
}

}  // namespace standin
