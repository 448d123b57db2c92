/*
 * Keeps and answers what friends share: lives and asks, level scores, arena scores and gardens.
 * Requests name players by raw social id, which BySocialId resolves, and the records are JSON
 * texts in the player store. SaveFBPlayerData is the one that writes to other players, passing a
 * sender's lives and asks to the receivers through Deliver. The handlers for friends' levels and
 * gardens just read records saved elsewhere.
 */
#include "FriendsEndpoints.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "Identity.h"

namespace standin {

namespace {

using Json = nlohmann::json;

constexpr const char* kArena = "Arena";

Reply Failed(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

// The player of a raw social id; nothing for "0", an empty id or a stranger.
std::optional<int64_t> BySocialId(PlayerStore& players, const Json& id) {
    if (!id.is_string()) return std::nullopt;
    Identity identity;
    identity.socialId = id.get<std::string>();
    if (identity.socialId.empty() || identity.socialId == "0") return std::nullopt;
    return players.Find(identity);
}

// A missing record and unreadable text both give a discarded value. That is neither an array nor
// an object, so one type test by the caller covers both cases.
Json StoredJson(PlayerStore& players, int64_t player, const char* name) {
    std::optional<std::string> text = players.Get(player, name);
    return text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
}

std::optional<int64_t> Integer(const Json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

// A lives or asks entry as the game sends it to friends: the receivers' ids joined by ",". A
// JSON list is the player's own list, written as it stands.
bool IsDelivery(const std::string& key, const std::string& value) {
    // "12,34" is a delivery to two friends, while "[\"12\"]" is the player's own list. The empty
    // test must precede front(), which needs at least one character.
    return (key == "LivesFromFriends" || key == "AsksFromFriends") && !value.empty() && value.front() != '[';
}

// Each known receiver's list under `key` gains the sender once; strangers are passed over.
void Deliver(PlayerStore& players, const std::string& key, const std::string& sender, const std::string& receivers) {
    size_t start = 0;
    // "12,,34" gives the parts "12", "" and "34"; the empty one finds no player and is skipped.
    // For the last part end is the text's size, so start moves past it and the loop stops.
    while (start <= receivers.size()) {
        size_t end = receivers.find(',', start);
        if (end == std::string::npos) end = receivers.size();
        const std::string receiver = receivers.substr(start, end - start);
        start = end + 1;
        std::optional<int64_t> player = BySocialId(players, Json(receiver));
        if (!player || receiver == sender) continue;
        Json list = StoredJson(players, *player, key.c_str());
        // A receiver without a readable list starts with an empty one.
        if (!list.is_array()) list = Json::array();
        // The sender is added if not yet listed, so sending twice before the receiver clears the
        // list leaves one entry.
        if (std::find(list.begin(), list.end(), Json(sender)) == list.end()) list.push_back(sender);
        players.Set(*player, key, list.dump());
    }
}

Reply GetFBPlayerData(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = BySocialId(players, body.value("fbid", Json()));
    if (!player) return Failed("no player with that social id");
    Json reply = {{"Request", true}};
    // Both lists go out as JSON text inside a string, and a player without one gets the text "[]".
    for (const char* list : {"LivesFromFriends", "AsksFromFriends"})
        reply[list] = players.Get(*player, list).value_or("[]");
    return Reply::Envelope(reply);
}

Reply SaveFBPlayerData(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = BySocialId(players, body.value("fbid", Json()));
    // A social id not seen before is no error here: the player is then found or created from
    // whatever identity the body gives, which may be a device id alone.
    if (!player) player = players.FindOrCreate(Identity::FromBody(body));
    auto list = body.find("dataToUpdate");
    if (!player || list == body.end() || !list->is_array()) return Failed("fbid or dataToUpdate missing");
    // The whole list is checked before the first write, so a malformed entry anywhere in it
    // changes nothing. The second loop relies on this when it reads "Key" and "Value" as strings.
    for (const auto& pair : *list) {
        if (!pair.is_object() || !pair.value("Key", Json()).is_string() || !pair.value("Value", Json()).is_string())
            return Failed("dataToUpdate is not a Key/Value list");
    }
    const Json sender = body.value("fbid", Json());
    for (const auto& pair : *list) {
        const std::string key = pair["Key"].get<std::string>(), value = pair["Value"].get<std::string>();
        if (IsDelivery(key, value)) {
            // The player found above may be known by device id alone, but receivers' lists hold
            // social ids, so a delivery needs one that resolves.
            if (!sender.is_string() || !BySocialId(players, sender)) return Failed("a sender needs its social id");
            Deliver(players, key, sender.get<std::string>(), value);
        } else {
            players.Set(*player, key, value);
        }
    }
    return Reply::Envelope({{"Request", true}});
}

// Each known friend's scores of the levels asked for, with "0" as the friend's progress.
Reply GetFriendsLevels(const Json& body, PlayerStore& players) {
    std::optional<int64_t> first = Integer(body, "firstLevel"), last = Integer(body, "lastLevel");
    auto friends = body.find("friendsList");
    // The reply is a bare map of friends with no "Request" member to carry a refusal, so bad input
    // is answered with status 400.
    if (!first || !last || friends == body.end() || !friends->is_array())
        return Reply::Status(400, "firstLevel, lastLevel and friendsList expected");
    Json reply = Json::object();
    for (const Json& id : *friends) {
        std::optional<int64_t> player = BySocialId(players, id);
        if (!player) continue;
        Json levels = StoredJson(players, *player, "Levels");
        if (!levels.is_object()) continue;
        // "0" counts all saved levels, whatever range was asked for. With levels 1, 2 and 3 saved
        // and the range 2 to 3, the reply holds "0": 3 and the points of "2" and "3".
        Json scores = {{"0", static_cast<int64_t>(levels.size())}};
        for (const auto& [level, stats] : levels.items()) {
            // A key that does not start with a number reads as 0 and so falls outside a range that
            // begins at 1.
            const int64_t number = std::atoll(level.c_str());
            if (number >= *first && number <= *last && stats.is_object())
                scores[level] = stats.value("pointsCollected", 0);
        }
        // Reading the id as a string cannot fail here, because BySocialId finds a player for
        // string ids alone.
        reply[id.get<std::string>()] = scores;
    }
    return Reply::Bare(reply);
}

Reply SaveUserArena(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = BySocialId(players, body.value("FBID", Json()));
    if (!player) player = players.FindOrCreate(Identity::FromBody(body));
    auto arena = body.find("arena");
    if (!player || arena == body.end() || !arena->is_string()) return Failed("FBID or arena missing");
    Json scores = Json::parse(arena->get<std::string>(), nullptr, false);
    // An empty list is refused too, so a save cannot replace earlier scores with nothing.
    if (!scores.is_array() || scores.empty()) return Failed("arena is not a list of numbers");
    for (const Json& score : scores)
        if (!score.is_number_integer()) return Failed("arena is not a list of numbers");
    // What is stored is the checked list written out afresh, not the text that came in.
    players.Set(*player, kArena, scores.dump());
    return Reply::Envelope({{"Request", true}});
}

Reply GetArenaFriends(const Json& body, PlayerStore& players) {
    auto friends = body.find("friendsList");
    if (friends == body.end() || !friends->is_array()) return Reply::Status(400, "friendsList expected");
    Json reply = Json::object();
    for (const Json& id : *friends) {
        std::optional<int64_t> player = BySocialId(players, id);
        if (!player) continue;
        Json scores = StoredJson(players, *player, kArena);
        // A friend without readable scores is left out instead of being given an empty list.
        if (scores.is_array()) reply[id.get<std::string>()] = scores;
    }
    // The object is turned to text and wrapped as a string, so {"7":[3,5]} reaches the game as
    // "{\"7\":[3,5]}" and has to be parsed a second time.
    return Reply::Bare(Json(reply.dump()));
}

// Element name to "<name>_lvl<level>" from the friend's saved garden record; null for a
// stranger or a friend without a garden.
Reply GetFriendsGarden(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = BySocialId(players, body.value("friendsID", Json()));
    if (!player) return Reply::Bare(nullptr);
    Json garden = StoredJson(players, *player, "Garden");
    // The object test comes first because value() throws on a discarded record.
    if (!garden.is_object() || !garden.value("gardenElements", Json()).is_object()) return Reply::Bare(nullptr);
    Json states = Json::object();
    for (const auto& [name, element] : garden["gardenElements"].items()) {
        // An element that is no object or has no level counts as level 0. An element "fountain" at
        // level 2 gives "fountain": "fountain_lvl2".
        const int64_t level = element.is_object() ? element.value("level", 0) : 0;
        states[name] = name + "_lvl" + std::to_string(level);
    }
    return Reply::Bare(states);
}

}  // namespace

void AddFriendsEndpoints(Endpoints& endpoints) {
    endpoints.Add("GetFBPlayerData", GetFBPlayerData);
    endpoints.Add("SaveFBPlayerData", SaveFBPlayerData);
    endpoints.Add("GetFriendsLevels", GetFriendsLevels);
    endpoints.Add("SaveUserArena", SaveUserArena);
    endpoints.Add("GetArenaFriends", GetArenaFriends);
    endpoints.Add("GetFriendsGarden", GetFriendsGarden);
}

}  // namespace standin
