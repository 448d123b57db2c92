/*
 * Answers the tribe requests from a book of tribes, members, join requests and waiting lives that
 * is stored as one JSON text. The wrapper in AddTribeEndpoints locks the book, loads it from the
 * store, runs one handler and saves it again, so the store rather than memory carries the state
 * between requests. A handler finds the caller through the identity in the body and reaches the
 * caller's tribe through the member record. Membership is written in two places, the tribe's
 * "membersIDs" and the member's "teamID", and code that changes one must change the other.
 * SeedTribes puts tribes from a JSON list into the same stored book.
 */
#include "TribeEndpoints.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Identity.h"

namespace standin {

namespace {

using Json = nlohmann::json;

// Shared by joining, accepting, searching and seeding, so a tribe that counts as full for one
// counts as full for all of them.
constexpr size_t kTribeMaxCount = 30;

// Date ticks (100 ns since 0001-01-01 UTC) of now.
int64_t NowTicks() {
    using namespace std::chrono;
    // The Unix epoch in these ticks, added because system_clock counts from 1970 and not from year
    // 1.
    constexpr int64_t kUnixEpochTicks = 621355968000000000;
    // A microsecond is ten ticks: one second after the Unix epoch gives 1000000 * 10 = 10000000
    // ticks on top of the constant.
    return kUnixEpochTicks + duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() * 10;
}

// A missing field and one of another type both come back as empty text, so callers need no type
// check of their own.
std::string Text(const Json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Works byte by byte. The unsigned char parameter matters, as std::tolower is undefined for the
// negative values a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The whole state of the tribes. The methods take no lock themselves; whoever shares a book
// between threads holds its mutex from Load to Save.
struct TribeBook {
    std::mutex mutex;
    std::map<std::string, Json> teams;                         // by tribe id
    // Also holds the record of each applicant, under "asking:" plus the member id. The prefix
    // keeps applicants out of look-ups by plain id, so a player who has only asked does not count
    // as a member.
    std::map<std::string, Json> members;                       // by member id: who is in a tribe
    std::map<std::string, std::vector<std::string>> requests;  // tribe id -> applicant ids
    // receiver id -> (giver id, count) in the order the givers first sent
    std::map<std::string, std::vector<std::pair<std::string, int>>> lives;
    // Saved with the book, so a later run on the same database goes on counting instead of handing
    // out an id again.
    int nextTeam = 1;

    // The book lives in the stand-in's database, so a run on a file keeps its tribes and a seed
    // written there is seen by the next request.
    static constexpr const char* kStoreName = "tribes";

    // Replaces what is in memory with what is stored. Everything is cleared first, so a missing or
    // unreadable text gives an empty book and not the one of the previous request.
    void Load(PlayerStore& players) {
        teams.clear();
        members.clear();
        requests.clear();
        lives.clear();
        nextTeam = 1;
        std::optional<std::string> text = players.GetShared(kStoreName);
        if (!text) return;
        // With exceptions turned off, a text that does not parse becomes a discarded value, which
        // the is_object test then turns away.
        Json stored = Json::parse(*text, nullptr, false);
        if (!stored.is_object()) return;
        // Named, as the ranges below must outlive their loops.
        const Json storedTeams = stored.value("teams", Json::object());
        const Json storedMembers = stored.value("members", Json::object());
        const Json storedRequests = stored.value("requests", Json::object());
        const Json storedLives = stored.value("lives", Json::object());
        for (auto& [id, team] : storedTeams.items()) teams[id] = team;
        for (auto& [id, member] : storedMembers.items()) members[id] = member;
        for (auto& [id, asking] : storedRequests.items())
            if (asking.is_array())
                for (const Json& who : asking)
                    if (who.is_string()) requests[id].push_back(who.get<std::string>());
        // Waiting lives are stored as pairs in a list, such as {"p2": [["p1", 3]]} for three lives
        // from p1 to p2. A list keeps the order of the givers, which an object sorted by key would
        // lose. Entries of another shape are skipped.
        for (auto& [receiver, givers] : storedLives.items())
            if (givers.is_array())
                for (const Json& entry : givers)
                    if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_number_integer())
                        lives[receiver].emplace_back(entry[0].get<std::string>(), entry[1].get<int>());
        nextTeam = stored.value("nextTeam", 1);
    }

    // Writes the full book over the stored one. It must follow a Load of the same book, or tribes
    // that are in the store but not in memory are dropped.
    void Save(PlayerStore& players) const {
        Json stored = {{"teams", Json::object()}, {"members", Json::object()}, {"requests", Json::object()},
                       {"lives", Json::object()}, {"nextTeam", nextTeam}};
        for (const auto& [id, team] : teams) stored["teams"][id] = team;
        for (const auto& [id, member] : members) stored["members"][id] = member;
        for (const auto& [id, asking] : requests) stored["requests"][id] = asking;
        for (const auto& [receiver, givers] : lives) {
            Json list = Json::array();
            for (const auto& [giver, count] : givers) list.push_back(Json::array({giver, count}));
            stored["lives"][receiver] = list;
        }
        players.SetShared(kStoreName, stored.dump());
    }

    // The member id of the player the body names; nothing when it names nobody.
    static std::optional<std::string> Caller(const Json& body, PlayerStore& players) {
        // The member id is derived from the player's number in the store: player 7 is "p7". The
        // same identity therefore leads to the same member record as long as the store gives it
        // the same number.
        std::optional<int64_t> player = players.FindOrCreate(Identity::FromBody(body));
        if (!player) return std::nullopt;
        return "p" + std::to_string(*player);
    }

    // Builds a record without putting it in the book. Static, so applicants and seeded members get
    // the same set of fields as players who join. A captain gets both "isCaptain" and role 1,
    // which have to agree.
    static Json NewMember(const std::string& id, const Json& body, const std::string& teamId, bool captain) {
        const int64_t now = NowTicks();
        return Json{{"id", id},
                    {"facebookId", Identity::FromBody(body).socialId},
                    {"joinDate", now},
                    {"teamID", teamId},
                    {"location", nullptr},
                    {"isCaptain", captain},
                    {"livesSent", 0},
                    {"role", captain ? 1 : 0},
                    {"createDate", now},
                    {"name", "Player " + id},
                    {"levelsPassed", 0},
                    {"rewardType", 1},
                    {"lastActiveDate", now}};
    }

    // Goes from member to tribe in two look-ups; null when there is no member record or its
    // "teamID" names no stored tribe. The pointer leads into the map, where it stays valid while
    // other tribes come and go, but not once this tribe is erased.
    Json* TeamOf(const std::string& memberId) {
        auto member = members.find(memberId);
        if (member == members.end()) return nullptr;
        auto team = teams.find(member->second.value("teamID", ""));
        return team == teams.end() ? nullptr : &team->second;
    }

    // Tests the tribe as well as the flag, so a captain has no say in another tribe whose id the
    // request names.
    bool IsCaptain(const std::string& memberId, const std::string& teamId) {
        auto member = members.find(memberId);
        return member != members.end() && member->second.value("teamID", "") == teamId &&
               member->second.value("isCaptain", false);
    }

    // Takes the member out of both places. A tribe whose last member goes is erased together with
    // its join requests; a player without a tribe just loses the record, if there is one.
    void Leave(const std::string& memberId) {
        if (Json* team = TeamOf(memberId)) {
            Json& ids = (*team)["membersIDs"];
            // The ids are JSON values, so the member id is wrapped as one to be compared.
            ids.erase(std::remove(ids.begin(), ids.end(), Json(memberId)), ids.end());
            if (ids.empty()) {
                // The requests go first because the id is read from the tribe's own record, which
                // the next line destroys.
                requests.erase((*team)["id"].get<std::string>());
                teams.erase((*team)["id"].get<std::string>());
            }
        }
        members.erase(memberId);
    }

    // Puts the player in the tribe; false when it is full or the player is in one already.
    bool Join(const std::string& memberId, const Json& body, Json& team, bool captain) {
        // Both tests come before any change, so a refused join leaves the tribe and the members as
        // they were.
        if (members.count(memberId) || team["membersIDs"].size() >= kTribeMaxCount) return false;
        team["membersIDs"].push_back(memberId);
        team["lastTimeActive"] = NowTicks();
        members[memberId] = NewMember(memberId, body, team["id"].get<std::string>(), captain);
        return true;
    }

    // Keeps the order of the ids given and passes over an id that has no record.
    Json MembersOf(const std::vector<std::string>& ids) {
        Json list = Json::array();
        for (const std::string& id : ids)
            if (auto member = members.find(id); member != members.end()) list.push_back(member->second);
        return list;
    }

    // Givers whose lives are used up stay in the book with a count of 0 and are left out here, so
    // the reply lists just what can still be taken.
    Json LivesOf(const std::string& receiver) {
        Json list = Json::array();
        for (const auto& [giver, count] : lives[receiver])
            if (count > 0) list.push_back({{"playerId", giver}, {"count", count}});
        return list;
    }
};

using Book = std::shared_ptr<TribeBook>;

// The "teamData" text parsed; nothing unless it is a JSON string holding an object.
std::optional<Json> TeamData(const Json& body) {
    // "teamData" is JSON inside JSON: the field is a string that has to be parsed a second time.
    auto data = body.find("teamData");
    if (data == body.end() || !data->is_string()) return std::nullopt;
    Json team = Json::parse(data->get<std::string>(), nullptr, false);
    if (!team.is_object()) return std::nullopt;
    return team;
}

// Starts from the tribe the client describes and overwrites the fields the backend decides, so a
// sent id, score or member list has no effect. Answers null when the player is unknown, the data
// is unusable or the player already has a tribe.
Reply CreateTeam(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    std::optional<Json> data = TeamData(body);
    if (!caller || !data) return Reply::Bare(nullptr);
    if (book->members.count(*caller)) return Reply::Bare(nullptr);
    Json team = *data;
    // The number is taken after the checks above, so a refused request uses none up.
    const std::string id = "team-" + std::to_string(book->nextTeam++);
    team["id"] = id;
    team["creationTime"] = NowTicks();
    team["membersIDs"] = Json::array();
    team["bannedMembersIds"] = Json::array();
    team["weeklyHelp"] = 0;
    team["teamsScore"] = 0;
    team["isRequestSent"] = false;
    // A reference to the record in the map, not to the local copy: Join adds the creator to it,
    // and the reply then shows the tribe with its captain in "membersIDs".
    Json& stored = book->teams[id] = team;
    book->Join(*caller, body, stored, true);
    return Reply::Bare(stored);
}

Reply UpdateTeam(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    std::optional<Json> data = TeamData(body);
    if (!caller || !data) return Reply::Bare(nullptr);
    // The tribe comes from the caller's own record and not from an id in the sent data, so a
    // captain can change no tribe but their own.
    Json* team = book->TeamOf(*caller);
    if (!team || !book->IsCaptain(*caller, (*team)["id"].get<std::string>())) return Reply::Bare(nullptr);
    // Only what a captain edits; the rest is the backend's.
    for (const char* field : {"name", "description", "type", "requiredLevel", "iconId"})
        if (data->contains(field)) (*team)[field] = (*data)[field];
    return Reply::Bare(*team);
}

Reply GetMyTeam(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    if (!caller) return Reply::Bare(nullptr);
    Json* team = book->TeamOf(*caller);
    // A player without a tribe gets null. The null is wrapped as Json so that both branches have
    // one type.
    return Reply::Bare(team ? *team : Json(nullptr));
}

Reply GetTeamMemberData(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    if (!caller) return Reply::Bare(nullptr);
    auto member = book->members.find(*caller);
    return Reply::Bare(member == book->members.end() ? Json(nullptr) : member->second);
}

// Tribes whose name holds the search text, in any letter case, that are not full and that are
// of the asking region (a tribe without a location is of every region).
Reply GetTeamsToJoin(const Book& book, const Json& body, PlayerStore&) {
    // Without a search text this is empty, and an empty text is found in every name, so all names
    // match.
    const std::string search = Lower(Text(body, "search"));
    const std::string region = Text(body, "language");
    Json list = Json::array();
    for (const auto& [id, team] : book->teams) {
        const std::string name =
            team.contains("name") && team["name"].is_string() ? team["name"].get<std::string>() : "";
        // The region is compared exactly, with its letter case, unlike the name.
        const bool ofRegion = !team.contains("location") || !team["location"].is_string() ||
                              team["location"].get<std::string>() == region;
        // The tribe's "type" is not looked at, so closed tribes are listed too; JoinTeam refuses
        // them and AskToJoin is the way in.
        if (ofRegion && team["membersIDs"].size() < kTribeMaxCount && Lower(name).find(search) != std::string::npos)
            list.push_back(team);
    }
    return Reply::Bare(list);
}

Reply JoinTeam(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    if (!caller) return Reply::Bare(nullptr);
    auto team = book->teams.find(Text(body, "teamID"));
    // Type 0, which is also assumed when the field is missing, is the one kind that can be joined
    // without being accepted.
    if (team == book->teams.end() || team->second.value("type", 0) != 0) return Reply::Bare(nullptr);
    if (!book->Join(*caller, body, team->second, false)) return Reply::Bare(nullptr);
    return Reply::Bare(team->second);
}

Reply AskToJoin(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    if (!caller) return Reply::Bare(false);
    const std::string teamId = Text(body, "teamId");
    // A full tribe can still be asked; whether there is room is checked when the captain accepts.
    if (!book->teams.count(teamId) || book->members.count(*caller)) return Reply::Bare(false);
    auto& asking = book->requests[teamId];
    // Asking twice keeps one place in the list and, as emplace does not overwrite, the first
    // record. The answer is true both times.
    if (std::find(asking.begin(), asking.end(), *caller) == asking.end()) asking.push_back(*caller);
    // Kept so the captain's list shows who asks.
    book->members.emplace("asking:" + *caller, TribeBook::NewMember(*caller, body, "", false));
    return Reply::Bare(true);
}

Reply LeaveTeam(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    if (!caller) return Reply::Bare(false);
    // Leave does nothing for a stranger, so this test is what lets the reply tell false from a
    // real departure.
    if (!book->members.count(*caller)) return Reply::Bare(false);
    book->Leave(*caller);
    return Reply::Bare(true);
}

Reply GetRequests(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    const std::string teamId = Text(body, "teamId");
    // Null means the caller may not look, while a captain whose tribe has no applicants gets an
    // empty list.
    if (!caller || !book->IsCaptain(*caller, teamId)) return Reply::Bare(nullptr);
    Json list = Json::array();
    for (const std::string& id : book->requests[teamId])
        if (auto asking = book->members.find("asking:" + id); asking != book->members.end())
            list.push_back(asking->second);
    return Reply::Bare(list);
}

// Accepts (or refuses) an applicant; only the tribe's captain may.
Reply AnswerRequest(const Book& book, const Json& body, PlayerStore& players, bool allow) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    const std::string teamId = Text(body, "teamId");
    const std::string memberId = Text(body, "memberId");
    if (!caller || !book->IsCaptain(*caller, teamId)) return Reply::Bare(false);
    auto& asking = book->requests[teamId];
    auto found = std::find(asking.begin(), asking.end(), memberId);
    if (found == asking.end()) return Reply::Bare(false);
    // The request is used up whichever way it is answered, and also when the tribe proves full
    // below.
    asking.erase(found);
    auto applicant = book->members.find("asking:" + memberId);
    // Copied before the erase, which destroys the stored record. It was made by AskToJoin with no
    // captain's rights, so the accepted player becomes a plain member once the tribe's id is
    // filled in.
    Json record = applicant == book->members.end() ? Json::object() : applicant->second;
    if (applicant != book->members.end()) book->members.erase(applicant);
    if (!allow) return Reply::Bare(true);
    Json& team = book->teams[teamId];
    // Checked anew, as the applicant may have entered a tribe, or this one may have filled up,
    // since the request was made.
    if (book->members.count(memberId) || team["membersIDs"].size() >= kTribeMaxCount)
        return Reply::Bare(false);
    team["membersIDs"].push_back(memberId);
    record["teamID"] = teamId;
    record["joinDate"] = NowTicks();
    book->members[memberId] = record;
    return Reply::Bare(true);
}

Reply GetTeamMembers(const Book& book, const Json& body, PlayerStore&) {
    auto team = book->teams.find(Text(body, "teamId"));
    if (team == book->teams.end()) return Reply::Bare(nullptr);
    // Needs no membership or identity: whoever names the tribe gets its members, in the order of
    // "membersIDs".
    return Reply::Bare(book->MembersOf(team->second["membersIDs"].get<std::vector<std::string>>()));
}

Reply KickPlayer(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    const std::string kicked = Text(body, "playerId");
    // Stays null for an unknown caller, and the test of it comes first below, so *caller is never
    // read when it is empty. A captain cannot kick themselves; LeaveTeam is the way out.
    Json* team = caller ? book->TeamOf(*caller) : nullptr;
    if (!team || kicked == *caller || !book->IsCaptain(*caller, (*team)["id"].get<std::string>()) ||
        book->TeamOf(kicked) != team)
        return Reply::Bare(false);
    book->Leave(kicked);
    return Reply::Bare(true);
}

// One life from the caller to a mate of the same tribe; every 15th help completes a cycle.
Reply LifeSent(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    const std::string receiver = Text(body, "memberToSend");
    Json* team = caller ? book->TeamOf(*caller) : nullptr;
    // Comparing pointers is enough to tell that both are in one tribe, since each tribe has one
    // record in the map. A receiver without a tribe gives null, which differs from the caller's
    // tribe.
    if (!team || receiver == *caller || book->TeamOf(receiver) != team) return Reply::Bare(nullptr);
    auto& waiting = book->lives[receiver];
    // One entry per giver: a second life from the same player raises the count and keeps the
    // giver's place.
    auto entry =
        std::find_if(waiting.begin(), waiting.end(), [&](const auto& e) { return e.first == *caller; });
    if (entry == waiting.end())
        waiting.emplace_back(*caller, 1);
    else
        ++entry->second;
    Json& giver = book->members[*caller];
    // Counted over the giver's whole membership and not reset at the end of a cycle, which is why
    // the remainder by 15 marks the cycles.
    const int sent = giver.value("livesSent", 0) + 1;
    giver["livesSent"] = sent;
    (*team)["weeklyHelp"] = (*team).value("weeklyHelp", 0) + 1;
    const int oldReward = giver.value("rewardType", 1);
    // The reward changes on helps 15, 30 and so on. From a reward of 1, help 14 answers 1 and 1,
    // help 15 answers 1 and 2, and help 30 answers 2 and 1. A reward other than 1, such as 32 set
    // by SetReward, goes back to 1 when the cycle completes.
    const int newReward = sent % 15 == 0 ? (oldReward == 1 ? 2 : 1) : oldReward;
    giver["rewardType"] = newReward;
    return Reply::Bare({{"OldReward", oldReward}, {"NewReward", newReward}});
}

// The reward a member's next completed cycle brings, so that every kind can be answered.
Reply SetReward(const Book& book, const Json& body, PlayerStore&) {
    const std::string memberId = Text(body, "memberId");
    auto member = book->members.find(memberId);
    if (member == book->members.end()) return Reply::Status(404, "no member " + memberId);
    // A missing field is read as null, which is no integer either, so it gets the same 400.
    if (!body.value("rewardType", Json()).is_number_integer()) return Reply::Status(400, "expected a whole rewardType");
    // Replies of LifeSent show the value at once: set to 32 after three helps, the fourth answers
    // 32 and 32, and the fifteenth 32 and 1.
    member->second["rewardType"] = body["rewardType"];
    return Reply::Bare({{"Request", true}});
}

Reply GetTribeLives(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    if (!caller) return Reply::Bare(nullptr);
    return Reply::Bare(book->LivesOf(*caller));
}

// "livesUsed" holds one giver id per life taken; what still waits comes back.
Reply LivesUsed(const Book& book, const Json& body, PlayerStore& players) {
    std::optional<std::string> caller = TribeBook::Caller(body, players);
    auto used = body.find("livesUsed");
    if (!caller || used == body.end() || !used->is_string()) return Reply::Bare(nullptr);
    // Like "teamData", the list arrives as text inside the body and is parsed on its own.
    Json ids = Json::parse(used->get<std::string>(), nullptr, false);
    if (!ids.is_array()) return Reply::Bare(nullptr);
    auto& waiting = book->lives[*caller];
    // With 3 lives waiting from p1 and 1 from p2, ["p1", "p1", "p2"] leaves one from p1, and p2
    // drops out of the reply. Ids of players with nothing waiting are ignored, so a count never
    // goes below 0.
    for (const Json& id : ids) {
        if (!id.is_string()) continue;
        for (auto& [giver, count] : waiting)
            if (giver == id.get<std::string>() && count > 0) {
                --count;
                break;
            }
    }
    return Reply::Bare(book->LivesOf(*caller));
}

}  // namespace

void AddTribeEndpoints(Endpoints& endpoints) {
    // Each registered handler holds a share of this one book, so they all use the same mutex and
    // the book lives as long as the last of them.
    Book book = std::make_shared<TribeBook>();
    // Takes a plain function pointer, so a lambda passed here may capture nothing.
    auto add = [&](const char* name, Reply (*handler)(const Book&, const Json&, PlayerStore&)) {
        endpoints.Add(name, [book, handler](const Json& body, PlayerStore& players) {
            // Held from Load to Save. Otherwise two requests could load the same book, and the
            // later Save would undo what the other changed.
            std::lock_guard lock(book->mutex);
            book->Load(players);
            Reply reply = handler(book, body, players);
            // Runs after refused and reading requests too. If a handler throws, this is skipped:
            // the stored tribes stay as they were, and the next Load discards the half-made
            // changes.
            book->Save(players);
            return reply;
        });
    };
    add("CreateTeamMultiKey", CreateTeam);
    add("UpdateTeamMultiKey", UpdateTeam);
    add("GetMyTeamMultiKey", GetMyTeam);
    add("GetTeamMemberDataMultikey", GetTeamMemberData);
    add("GetTeamsToJoinMultiKey", GetTeamsToJoin);
    add("JoinTeamMultiKey", JoinTeam);
    add("AskToJoinMultiKey", AskToJoin);
    add("LeaveTeamMultiKey", LeaveTeam);
    add("TeamsGetRequestsMultiKey", GetRequests);
    // The lambdas here and below fix the last argument, so accepting and refusing share one
    // function and still fit the handler's signature.
    add("TeamsAllowJoinMultiKey", [](const Book& b, const Json& body, PlayerStore& players) {
        return AnswerRequest(b, body, players, true);
    });
    add("TeamsRejectJoinMultiKey", [](const Book& b, const Json& body, PlayerStore& players) {
        return AnswerRequest(b, body, players, false);
    });
    add("GetTeamMembers", GetTeamMembers);
    add("KickPLayerMultiKey", KickPlayer);
    add("LifeSentMultiKey", LifeSent);
    add("GetTribeLivesMultiKey", GetTribeLives);
    add("LivesUsedTribesMultiKey", LivesUsed);
    add("_standin/tribe-reward", SetReward);
}

// Adds to the tribes already stored and returns nothing on success. It uses a book of its own and
// not the endpoints' mutex, so call it while no tribe request is being answered, or one of the two
// Saves overwrites the other.
std::optional<std::string> SeedTribes(PlayerStore& players, const Json& tribes) {
    if (!tribes.is_array()) return "\"tribes\" is not a list";
    TribeBook book;
    book.Load(players);
    const int64_t now = NowTicks();
    // 3600 seconds of 10000000 ticks. A tribe seeded with "hoursSinceActive" 2 was last active
    // 72000000000 ticks before now.
    constexpr int64_t kTicksPerHour = 36000000000;
    // An error returns before the Save at the end, so one bad tribe or member means that nothing
    // of the list is stored.
    for (const Json& seed : tribes) {
        if (!seed.is_object() || !seed.contains("name") || !seed["name"].is_string())
            return "a seeded tribe has no name";
        const Json members = seed.value("members", Json::array());
        if (!members.is_array() || members.size() > kTribeMaxCount) return "a seeded tribe's members are no list of at most 30";
        // The default is worked out even when the seed has an id, so the number moves on with each
        // tribe. In an empty book, a first tribe with its own id and a second without one make the
        // second "team-2".
        const std::string id = seed.value("id", "team-" + std::to_string(book.nextTeam++));
        Json team = {{"id", id},
                     {"name", seed["name"]},
                     {"iconId", seed.value("iconId", 0)},
                     {"type", seed.value("type", 0)},
                     {"requiredLevel", seed.value("requiredLevel", 25)},
                     {"creationTime", now},
                     {"lastTimeActive", now - seed.value("hoursSinceActive", 0) * kTicksPerHour},
                     {"description", seed.value("description", Json(nullptr))},
                     {"membersIDs", Json::array()},
                     {"location", seed.value("location", Json(nullptr))},
                     {"bannedMembersIds", Json::array()},
                     {"weeklyHelp", seed.value("weeklyHelp", 0)},
                     {"teamsScore", seed.value("teamsScore", 0)},
                     {"isRequestSent", false}};
        int index = 0;
        for (const Json& given : members) {
            if (!given.is_object()) return "a seeded member is no object";
            // The index also counts members that bring their own id: the second member of
            // "team-2", given without one, is "team-2-m2".
            const std::string memberId = given.value("id", id + "-m" + std::to_string(++index));
            Json member = TribeBook::NewMember(memberId, Json::object(), id, given.value("isCaptain", false));
            // Given fields replace the defaults, and new ones are added. The id and the tribe are
            // set again afterwards, so a "teamID" in the seed cannot part the member from the
            // tribe that lists it.
            for (auto& [key, value] : given.items()) member[key] = value;
            member["id"] = memberId;
            member["teamID"] = id;
            team["membersIDs"].push_back(memberId);
            book.members[memberId] = member;
        }
        // A tribe already stored under this id is replaced, not merged.
        book.teams[id] = team;
    }
    book.Save(players);
    return std::nullopt;
}

}  // namespace standin
