/*
 * Plays the backend of a ranking event: it stores each player's event state as one JSON part,
 * ranks players by score and hands out results. The game syncs its state through ReSyncState,
 * reads the board through ReGetLeaderboard and marks the reward as taken through
 * ReSetCollectedReward. Two further endpoints under "_standin/" prepare a run by hand, one setting
 * the group a caller is ranked in, the other closing the event with a given result. Event states
 * live in the player store, but the groups set by hand live only in memory, shared by the two
 * leaderboard handlers.
 */
#include "RankingEventEndpoints.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "Identity.h"

namespace standin {

namespace {

using Json = nlohmann::json;

constexpr const char* kEvent = "RankingEventState";
// States are compared by size, in IsAhead and when a place is calculated, so their numeric order
// matters.
constexpr int kCalculatingRankings = 3;
constexpr int kRewardReady = 4;

Reply Failed(const std::string& why) {
    return Reply::Envelope({{"Request", false}, {"Error", why}});
}

// A missing member, a text or a fraction such as 2.5 reads as 0. Where that must not pass for a
// real 0, the caller checks the member first.
int64_t Number(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Progress digits other than 0.
int64_t PassedCount(const Json& event) {
    // "10203" counts as 3 passed levels.
    const std::string passed = event.value("PassedLevels", std::string());
    return std::count_if(passed.begin(), passed.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// The sent state is further on than the stored one: a newer event, a later state, more levels
// passed or, with as many, more points.
bool IsAhead(const Json& sent, const Json& stored) {
    // The first difference decides: event 12 in state 1 is ahead of event 11 in state 4. Equal
    // states are not ahead, and neither is one that differs only in another member such as
    // DoubleBoosterState.
    if (Number(sent, "EventId") != Number(stored, "EventId")) return Number(sent, "EventId") > Number(stored, "EventId");
    if (Number(sent, "State") != Number(stored, "State")) return Number(sent, "State") > Number(stored, "State");
    if (PassedCount(sent) != PassedCount(stored)) return PassedCount(sent) > PassedCount(stored);
    return Number(sent, "Score") > Number(stored, "Score");
}

// Missing, unreadable and non-object records all come back as null, so callers need only test
// is_null.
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

// A group set by hand, by event type and map segment: the other players the caller is ranked
// with, as the backend's matchmaking would put them.
struct SetRow {
    // "me" stands for the caller, in the rows set by hand as well as in the answer.
    std::string fbId;
    std::string name;
    int64_t score;
};

struct Groups {
    // Guards rows, since requests can arrive on several threads.
    std::mutex mutex;
    // Keyed by event type first, then map segment; the reader and the writer must build the pair
    // in the same order.
    std::map<std::pair<int64_t, int64_t>, std::vector<SetRow>> rows;
};

std::string PlayerName(PlayerStore& players, int64_t player) {
    return players.Get(player, "PlayerName").value_or("Player " + std::to_string(player));
}

// Every player in an event of this type, best score first.
std::vector<Row> Ranking(PlayerStore& players, int64_t type, int64_t eventId) {
    std::vector<Row> rows;
    // AllWith returns a copy and has released the store's lock by now, so PlayerName can query the
    // store inside the loop.
    for (const auto& [player, text] : players.AllWith(kEvent)) {
        Json event = Json::parse(text, nullptr, false);
        if (!event.is_object() || Number(event, "EventType") != type) continue;
        // A negative eventId takes in every event of the type.
        if (eventId >= 0 && Number(event, "EventId") != eventId) continue;
        rows.push_back({player, PlayerName(players, player), Number(event, "Score")});
    }
    // The rows arrive in order of player number and the sort is stable, so on equal scores the
    // lower number ranks first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return rows;
}

Reply ReSyncState(const Json& body, PlayerStore& players) {
    // The player is made before the members are checked, so a refused body can still leave a new
    // player behind.
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player) return Failed("no player named");
    for (const char* member : {"EventId", "EventType", "State", "Score", "StartLevel", "MaxLevel",
                               "DoubleBoosterActivationTime", "DoubleBoosterState"})
        if (!body.value(member, Json()).is_number_integer()) return Failed(std::string(member) + " missing");
    if (!body.value("PassedLevels", Json()).is_string()) return Failed("PassedLevels missing");

    Json stored = StoredEvent(players, *player);
    // A state that is not ahead is not stored, and the reply below then brings the device up to
    // the stored one.
    if (stored.is_null() || IsAhead(body, stored)) {
        // Worked out before stored is replaced, as the old event id is lost afterwards.
        const bool sameEvent = !stored.is_null() && Number(stored, "EventId") == Number(body, "EventId");
        // The league outlives the event; the final place and the collected mark belong to it.
        Json kept = Json::object();
        // With event 11 stored in league 3 at place 2 and its reward collected, a sync for event
        // 12 keeps only the league: the place is open again and CollectedReward starts as false.
        if (!stored.is_null() && stored.contains("League")) kept["League"] = stored["League"];
        if (sameEvent)
            for (const char* member : {"CollectedReward", "Position", "DbRankUps"})
                if (stored.contains(member)) kept[member] = stored[member];
        stored = kept;
        for (const char* member : {"EventId", "EventType", "State", "Score", "PassedLevels", "StartLevel", "MaxLevel",
                                   "DoubleBoosterActivationTime", "DoubleBoosterState"})
            stored[member] = body[member];
        if (!stored.contains("CollectedReward")) stored["CollectedReward"] = false;
        players.Set(*player, kEvent, stored.dump());
    }
    // A place given by hand stands; else the player's place among the event's players once
    // the rankings are calculated.
    int64_t position = stored.contains("Position") ? Number(stored, "Position") : -1;
    // Without a given place the position stays -1 until state 3. It is worked out anew on each
    // sync and not stored, so it can still move as other players' scores come in.
    if (!stored.contains("Position") && Number(stored, "State") >= kCalculatingRankings) {
        std::vector<Row> rows = Ranking(players, Number(stored, "EventType"), Number(stored, "EventId"));
        auto me = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.player == *player; });
        // Places count from 0: with scores 90, 70 and 40, the player with 70 gets position 1.
        if (me != rows.end()) position = me - rows.begin();
    }
    Json reply = {{"Request", true}};
    // Filled from the stored state, not from the body, which may be behind it.
    for (const char* member : {"EventId", "State", "Score", "PassedLevels", "StartLevel", "MaxLevel"})
        reply[member] = stored[member];
    reply["League"] = Number(stored, "League");
    reply["CollectedReward"] = stored.value("CollectedReward", false);
    reply["Position"] = position;
    reply["DbRankUps"] = Number(stored, "DbRankUps");
    reply["DoubleBoosterActivationTime"] = stored["DoubleBoosterActivationTime"];
    reply["DoubleBoosterState"] = stored["DoubleBoosterState"];
    return Reply::Envelope(reply);
}

Reply ReGetLeaderboard(Groups& groups, const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
    if (!player || !body.value("EventType", Json()).is_number_integer()) return Failed("EventType or player missing");
    Json mine = StoredEvent(players, *player);
    // A caller without a stored event sees the players of every event of the requested type.
    const int64_t eventId = mine.is_null() ? -1 : Number(mine, "EventId");
    std::optional<std::vector<SetRow>> set;
    {
        // The group is copied under the lock and used after it is released, so no store query runs
        // while SetLeaderboard waits.
        std::lock_guard lock(groups.mutex);
        auto it = groups.rows.find({Number(body, "EventType"), Number(body, "MapSegment")});
        if (it != groups.rows.end()) set = it->second;
    }
    Json rows = Json::array();
    if (set) {
        // The group set by hand, with the caller ranked in it by its stored score.
        std::vector<SetRow> group = *set;
        // A "me" row set by hand keeps its own name and score; the stored score is used only when
        // there is no such row.
        const bool listed = std::any_of(group.begin(), group.end(), [](const SetRow& row) { return row.fbId == "me"; });
        if (!listed) group.push_back({"me", PlayerName(players, *player), mine.is_null() ? 0 : Number(mine, "Score")});
        // The caller was added last and the sort is stable, so it comes after rows of equal score:
        // with 80 and 50 in the group, a caller with 50 is third.
        std::stable_sort(group.begin(), group.end(), [](const SetRow& a, const SetRow& b) { return a.score > b.score; });
        for (const SetRow& row : group) rows.push_back({{"FbId", row.fbId}, {"Name", row.name}, {"Score", row.score}});
    } else {
        for (const Row& row : Ranking(players, Number(body, "EventType"), eventId))
            rows.push_back({{"FbId", row.player == *player ? std::string("me") : "p" + std::to_string(row.player)},
                            {"Name", row.name},
                            {"Score", row.score}});
    }
    // Promotion for the top tenth, relegation for the bottom fifth of a full board of 50.
    return Reply::Envelope({{"Request", true}, {"NextRank", 5}, {"LowerRank", 40}, {"Leaderboard", rows}});
}

Reply ReSetCollectedReward(const Json& body, PlayerStore& players) {
    // Find and not FindOrCreate, because a player made here would have no event to mark.
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    Json stored = player ? StoredEvent(players, *player) : Json();
    if (stored.is_null() || Number(stored, "EventType") != Number(body, "EventType"))
        return Failed("no ranking event of that type");
    // Marking twice changes nothing more, and ReSyncState carries the mark along while the event
    // id stays the same.
    stored["CollectedReward"] = true;
    players.Set(*player, kEvent, stored.dump());
    return Reply::Envelope({{"Request", true}});
}

// {"EventType", "MapSegment", "Rows": [{"FbId", "Name", "Score"}]}: the group those callers
// are ranked in from now on; no rows forgets it (the event's stored players rank again).
Reply SetLeaderboard(Groups& groups, const Json& body) {
    if (!body.value("EventType", Json()).is_number_integer() || !body.value("MapSegment", Json()).is_number_integer())
        return Reply::Status(400, "expected {\"EventType\": n, \"MapSegment\": n, \"Rows\": [{FbId, Name, Score}]}");
    std::vector<SetRow> rows;
    // A missing Rows counts as an empty list and so forgets the group.
    const Json list = body.value("Rows", Json::array());
    if (!list.is_array()) return Reply::Status(400, "Rows is not a list");
    // All rows are checked before the lock is taken, so a bad row leaves the group as it was.
    for (const Json& row : list) {
        if (!row.is_object() || !row.value("FbId", Json()).is_string() || !row.value("Name", Json()).is_string() ||
            !row.value("Score", Json()).is_number_integer())
            return Reply::Status(400, "a row needs FbId and Name texts and a whole Score");
        rows.push_back({row["FbId"].get<std::string>(), row["Name"].get<std::string>(), row["Score"].get<int64_t>()});
    }
    std::lock_guard lock(groups.mutex);
    const std::pair<int64_t, int64_t> key{Number(body, "EventType"), Number(body, "MapSegment")};
    if (rows.empty())
        groups.rows.erase(key);
    else
        groups.rows[key] = std::move(rows);
    return Reply::Envelope({{"Request", true}});
}

// The player's identity with {"Position", "League", "DbRankUps", "CollectedReward"}: its stored
// event moves to RewardReady with that result, as the backend does when the window closes.
Reply SetRewardReady(const Json& body, PlayerStore& players) {
    std::optional<int64_t> player = players.Find(Identity::FromBody(body));
    Json stored = player ? StoredEvent(players, *player) : Json();
    if (stored.is_null()) return Reply::Status(404, "no ranking event stored for that player");
    // Checked before anything is changed; without a whole number the stored event stays untouched.
    for (const char* member : {"Position", "League", "DbRankUps"})
        if (!body.value(member, Json()).is_number_integer())
            return Reply::Status(400, std::string("expected a whole ") + member);
    // A later sync of the same event with a lower state is not ahead of this one, so the device
    // receives the result instead of overwriting it.
    stored["State"] = kRewardReady;
    // The stored Position also stops ReSyncState from calculating a place of its own.
    for (const char* member : {"Position", "League", "DbRankUps"}) stored[member] = body[member];
    stored["CollectedReward"] = body.value("CollectedReward", false);
    players.Set(*player, kEvent, stored.dump());
    return Reply::Envelope({{"Request", true}});
}

}  // namespace

void AddRankingEventEndpoints(Endpoints& endpoints) {
    // Both lambdas hold the shared pointer, so the groups live as long as either handler does, and
    // each call of this function starts with an empty set.
    auto groups = std::make_shared<Groups>();
    endpoints.Add("ReSyncStateWithDoubleReward", ReSyncState);
    endpoints.Add("regetleaderboard",
                  [groups](const Json& body, PlayerStore& players) { return ReGetLeaderboard(*groups, body, players); });
    endpoints.Add("resetcollectedreward", ReSetCollectedReward);
    endpoints.Add("_standin/ranking-leaderboard",
                  [groups](const Json& body, PlayerStore&) { return SetLeaderboard(*groups, body); });
    endpoints.Add("_standin/ranking-reward-ready", SetRewardReady);
}

}  // namespace standin
