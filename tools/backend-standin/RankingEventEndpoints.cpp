#include "RankingEventEndpoints.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Identity.h"

namespace standin {

namespace {

using Json = nlohmann::json;

constexpr const char* kEvent = "RankingEventState";
constexpr int kCalculatingRankings = 3;

Reply Failed(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

int64_t Number(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Progress digits other than 0.
int64_t PassedCount(const Json& event) {
    const std::string passed = event.value("PassedLevels", std::string());
    return std::count_if(passed.begin(), passed.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// The sent state is further on than the stored one: a newer event, a later state, more levels
// passed or, with as many, more points.
bool IsAhead(const Json& sent, const Json& stored) {
    if (Number(sent, "EventId") != Number(stored, "EventId")) return Number(sent, "EventId") > Number(stored, "EventId");
    if (Number(sent, "State") != Number(stored, "State")) return Number(sent, "State") > Number(stored, "State");
    if (PassedCount(sent) != PassedCount(stored)) return PassedCount(sent) > PassedCount(stored);
    return Number(sent, "Score") > Number(stored, "Score");
}

Json StoredEvent(PlayerStore& players, int64_t player) {
    std::optional<std::string> text = players.Get(player, kEvent);
    Json event = text ? Json::parse(*text, nullptr, false) : Json();
    return event.is_object() ? event : Json();
}

struct Row {
    int64_t player;
    std::string name;
    int64_t score;
};

// Every player in an event of this type, best score first.
std::vector<Row> Ranking(PlayerStore& players, int64_t type, int64_t eventId) {
    std::vector<Row> rows;
    for (const auto& [player, text] : players.AllWith(kEvent)) {
        Json event = Json::parse(text, nullptr, false);
        if (!event.is_object() || Number(event, "EventType") != type) continue;
        if (eventId >= 0 && Number(event, "EventId") != eventId) continue;
        rows.push_back({player, players.Get(player, "PlayerName").value_or("Player " + std::to_string(player)),
                        Number(event, "Score")});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return rows;
}

Reply ReSyncState(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Failed("no player named");
    for (const char* member : {"EventId", "EventType", "State", "Score", "StartLevel", "MaxLevel",
                               "DoubleBoosterActivationTime", "DoubleBoosterState"})
        if (!body.value(member, Json()).is_number_integer()) return Failed(std::string(member) + " missing");
    if (!body.value("PassedLevels", Json()).is_string()) return Failed("PassedLevels missing");

    Json stored = StoredEvent(players, *player);
    if (stored.is_null() || IsAhead(body, stored)) {
        const bool collected = !stored.is_null() && Number(stored, "EventId") == Number(body, "EventId") &&
                               stored.value("CollectedReward", false);
        stored = Json::object();
        for (const char* member : {"EventId", "EventType", "State", "Score", "PassedLevels", "StartLevel", "MaxLevel",
                                   "DoubleBoosterActivationTime", "DoubleBoosterState"})
            stored[member] = body[member];
        stored["CollectedReward"] = collected;
        players.Set(*player, kEvent, stored.dump());
    }
    int64_t position = -1;
    if (Number(stored, "State") >= kCalculatingRankings) {
        std::vector<Row> rows = Ranking(players, Number(stored, "EventType"), Number(stored, "EventId"));
        auto me = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.player == *player; });
        if (me != rows.end()) position = me - rows.begin();
    }
    Json reply = {{"Request", true}};
    for (const char* member : {"EventId", "State", "Score", "PassedLevels", "StartLevel", "MaxLevel"})
        reply[member] = stored[member];
    reply["League"] = 0;
    reply["CollectedReward"] = stored.value("CollectedReward", false);
    reply["Position"] = position;
    reply["DbRankUps"] = 0;
    reply["DoubleBoosterActivationTime"] = stored["DoubleBoosterActivationTime"];
    reply["DoubleBoosterState"] = stored["DoubleBoosterState"];
    return Reply::Envelope(reply);
}

Reply ReGetLeaderboard(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player || !body.value("EventType", Json()).is_number_integer()) return Failed("EventType or player missing");
    Json mine = StoredEvent(players, *player);
    const int64_t eventId = mine.is_null() ? -1 : Number(mine, "EventId");
    Json rows = Json::array();
    for (const Row& row : Ranking(players, Number(body, "EventType"), eventId))
        rows.push_back({{"FbId", row.player == *player ? std::string("me") : "p" + std::to_string(row.player)},
                        {"Name", row.name},
                        {"Score", row.score}});
    // Promotion for the top tenth, relegation for the bottom fifth of a full board of 50.
    return Reply::Envelope({{"Request", true}, {"NextRank", 5}, {"LowerRank", 40}, {"Leaderboard", rows}});
}

Reply ReSetCollectedReward(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    Json stored = player ? StoredEvent(players, *player) : Json();
    if (stored.is_null() || Number(stored, "EventType") != Number(body, "EventType"))
        return Failed("no ranking event of that type");
    stored["CollectedReward"] = true;
    players.Set(*player, kEvent, stored.dump());
    return Reply::Envelope({{"Request", true}});
}

}  // namespace

void AddRankingEventEndpoints(Endpoints& endpoints) {
    endpoints.Add("ReSyncStateWithDoubleReward", ReSyncState);
    endpoints.Add("regetleaderboard", ReGetLeaderboard);
    endpoints.Add("resetcollectedreward", ReSetCollectedReward);
}

}  // namespace standin
