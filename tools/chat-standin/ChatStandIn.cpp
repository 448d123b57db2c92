/*
 * Runs a chat hub whose rooms are tribes, with both the tribes and the messages kept as JSON texts
 * in the shared part of a PlayerStore. A client call arrives through the HubServer, has its
 * arguments checked, and then works on the stored rooms and on peers_, which maps a connection to
 * the player and room it joined. Message lists and new messages go back as calls of the client's
 * own methods, so the handlers return null. One mutex covers peers_ and the load, change and save
 * of the rooms. Tribes have to be in the store before a player can join or a chat seed can be
 * applied.
 */
#include "ChatStandIn.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

namespace standin {

namespace {

using Json = engine::Json;
constexpr const char* kRoomsName = "chatRooms";
constexpr const char* kTribesName = "tribes";

int64_t NowTicks() {
    using namespace std::chrono;
    // A tick is 100 ns, so a microsecond counts as ten. The constant shifts a count from the Unix
    // epoch to one from the start of year 1.
    constexpr int64_t kUnixEpochTicks = 621355968000000000;
    return kUnixEpochTicks + duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() * 10;
}

// Throws HubError for a missing argument or one of another type, which the hub turns into the
// error of the caller's completion. It also proves that the arguments are an array, so handlers
// call it before they index further themselves.
std::string TextArgument(const Json& arguments, size_t index, const char* name) {
    if (!arguments.is_array() || arguments.size() <= index || !arguments[index].is_string())
        throw HubError(std::string("argument ") + name + " must be a text");
    return arguments[index].get<std::string>();
}

// Newest first, at most a page.
Json NewestFirst(const std::vector<Json>& oldestFirst, size_t end) {
    // The end is exclusive and may be 0, which gives an empty list. With 25 messages and end 25
    // the loop takes indexes 24 down to 5; testing i before using i - 1 keeps the unsigned index
    // from wrapping.
    Json list = Json::array();
    for (size_t i = end; i > 0 && list.size() < ChatStandIn::kPageSize; --i) list.push_back(oldestFirst[i - 1]);
    return list;
}

}  // namespace

// The handlers hold this object by plain pointer, so it must stay where it is; the deleted copy
// operations in the class help to keep that so. Registering here means the methods are known
// before Start lets a client in.
ChatStandIn::ChatStandIn(PlayerStore& players) : players_(players) {
    hub_.AddMethod("JoinTeamChat", [this](HubServer::PeerId peer, const Json& a) { return JoinTeamChat(peer, a); });
    hub_.AddMethod("SendMessage", [this](HubServer::PeerId peer, const Json& a) { return SendMessage(peer, a); });
    hub_.AddMethod("GetMoreMessages",
                   [this](HubServer::PeerId peer, const Json& a) { return GetMoreMessages(peer, a); });
    hub_.AddMethod("LeaveTeamChat", [this](HubServer::PeerId peer, const Json& a) { return LeaveTeamChat(peer, a); });
    // Forgets a connection that ended without LeaveTeamChat, so that Broadcast no longer picks it
    // as a target.
    hub_.OnPeerClosed([this](HubServer::PeerId peer) {
        std::lock_guard lock(mutex_);
        peers_.erase(peer);
    });
}

// The hub has to stop before any member goes. Members are destroyed in reverse order, so peers_
// and mutex_ would vanish before hub_, while its handlers could still use them.
ChatStandIn::~ChatStandIn() { Stop(); }

int ChatStandIn::Start(int port) { return hub_.Start(port, "/chathub"); }
void ChatStandIn::Stop() { hub_.Stop(); }
std::string ChatStandIn::Url() const { return hub_.Url(); }

// Reads the store anew at each call, so a change of tribe shows at once. A missing or unparsable
// text, an unknown player and an empty teamID all give nullopt. It leaves mutex_ alone, which lets
// SendMessage call it with the lock held.
std::optional<std::string> ChatStandIn::TribeOf(const std::string& playerID) {
    std::optional<std::string> text = players_.GetShared(kTribesName);
    if (!text) return std::nullopt;
    Json tribes = Json::parse(*text, nullptr, false);
    if (!tribes.is_object() || !tribes.contains("members") || !tribes["members"].is_object()) return std::nullopt;
    auto member = tribes["members"].find(playerID);
    if (member == tribes["members"].end() || !member->is_object()) return std::nullopt;
    auto team = member->find("teamID");
    if (team == member->end() || !team->is_string() || team->get<std::string>().empty()) return std::nullopt;
    return team->get<std::string>();
}

// Parses without exceptions: a text that is missing, broken or not an object gives a fresh
// document with no rooms, counting from 1. A caller that goes on to save must hold mutex_ from
// here until SaveRooms, or two writers could overwrite each other's messages.
Json ChatStandIn::LoadRooms() {
    std::optional<std::string> text = players_.GetShared(kRoomsName);
    Json rooms = text ? Json::parse(*text, nullptr, false) : Json();
    if (!rooms.is_object()) rooms = Json{{"nextId", 1}, {"rooms", Json::object()}};
    return rooms;
}

void ChatStandIn::SaveRooms(const Json& rooms) { players_.SetShared(kRoomsName, rooms.dump()); }

std::vector<Json> ChatStandIn::Messages(const std::string& room) {
    std::lock_guard lock(mutex_);
    Json rooms = LoadRooms();
    std::vector<Json> out;
    // Indexing a room that is not there would add a null entry to the loaded copy, hence the check
    // first.
    if (rooms["rooms"].contains(room))
        for (const Json& message : rooms["rooms"][room]) out.push_back(message);
    return out;
}

// Appends one message and saves the whole document; the caller holds mutex_. The counter is shared
// by all rooms, so an id is not used twice: with nextId 7 the message becomes "m7" and 8 is saved
// for the next, whichever room that is in.
std::string ChatStandIn::Store(const std::string& room, Json message) {
    Json rooms = LoadRooms();
    const int64_t next = rooms.value("nextId", int64_t{1});
    const std::string id = "m" + std::to_string(next);
    rooms["nextId"] = next + 1;
    message["id"] = id;
    message["recieverID"] = room;
    if (!message.contains("date")) message["date"] = NowTicks();
    // Always all seven, in the record's order.
    Json record{{"id", id},
                {"senderID", message.value("senderID", "")},
                {"recieverID", room},
                {"messageContent", message.value("messageContent", "")},
                {"messageType", message.value("messageType", 2)},
                {"date", message["date"]},
                {"playerName", message.value("playerName", "")}};
    // The first message of a room creates its array, as push_back on a null value makes one.
    rooms["rooms"][room].push_back(record);
    SaveRooms(rooms);
    return id;
}

// Needs mutex_ held, for peers_. Invoke only queues the call, so a slow client does not hold up
// the lock. The sender of a message is a peer of the room as well and gets its own message back.
void ChatStandIn::Broadcast(const std::string& room, const Json& message) {
    std::vector<HubServer::PeerId> targets;
    for (const auto& [peer, state] : peers_)
        if (state.room == room) targets.push_back(peer);
    for (HubServer::PeerId peer : targets) hub_.Invoke(peer, "ReceiveMessage", Json::array({message, kTeamRoom}));
}

std::string ChatStandIn::Post(const std::string& room, Json message) {
    std::lock_guard lock(mutex_);
    const std::string id = Store(room, std::move(message));
    // Loads again to send the record as stored, with its id, date and all seven fields. The lock
    // is still held, so the last message of the room is the one just added.
    Json rooms = LoadRooms();
    Broadcast(room, rooms["rooms"][room].back());
    return id;
}

// The list is queued by Invoke before the hub queues the completion, so a client sees
// "ReceiveMessages" or "ChatNotAvailable" ahead of the answer to its call.
Json ChatStandIn::JoinTeamChat(HubServer::PeerId peer, const Json& arguments) {
    const std::string playerID = TextArgument(arguments, 0, "playerID");
    std::optional<std::string> room = TribeOf(playerID);
    std::lock_guard lock(mutex_);
    if (!room) {
        // A connection that had joined earlier loses that room too, once its player has no tribe.
        peers_.erase(peer);
        hub_.Invoke(peer, "ChatNotAvailable", Json::array());
        return nullptr;
    }
    // One entry per connection: joining again replaces the player and the room instead of adding a
    // second one.
    peers_[peer] = Peer{playerID, *room};
    Json rooms = LoadRooms();
    std::vector<Json> messages;
    if (rooms["rooms"].contains(*room))
        for (const Json& message : rooms["rooms"][*room]) messages.push_back(message);
    hub_.Invoke(peer, "ReceiveMessages", Json::array({NewestFirst(messages, messages.size()), kTeamRoom}));
    return nullptr;
}

Json ChatStandIn::SendMessage(HubServer::PeerId peer, const Json& arguments) {
    const std::string playerID = TextArgument(arguments, 0, "playerID");
    const std::string playerName = TextArgument(arguments, 1, "playerName");
    const std::string content = TextArgument(arguments, 2, "messageContent");
    // The first three reads have proved that this is an array. The size check covers the receiver
    // as well, so four arguments are refused here with the text about messageType.
    if (arguments.size() < 5 || !arguments[3].is_number_integer()) throw HubError("argument messageType must be a number");
    const int type = arguments[3].get<int>();
    const std::string room = TextArgument(arguments, 4, "receiver");
    // The sender is named by the client: it must be the one who joined on this connection and
    // still belong to the room.
    std::lock_guard lock(mutex_);
    // The tribe is read again for each message, so a player who changed tribe after joining is
    // refused until the next join. A player with no tribe gives nullopt, which equals no room.
    auto joined = peers_.find(peer);
    if (joined == peers_.end() || joined->second.playerID != playerID || joined->second.room != room ||
        TribeOf(playerID) != room)
        throw HubError("only a member of the room may send to it");
    Json message{{"senderID", playerID}, {"playerName", playerName}, {"messageContent", content}, {"messageType", type}};
    Store(room, std::move(message));
    Json rooms = LoadRooms();
    Broadcast(room, rooms["rooms"][room].back());
    return nullptr;
}

// Finds the end of the wanted page in the oldest-first list and sends what comes before it. With
// messages m1 to m30 and from "m11", the end is index 10 and the client gets m10 down to m1. From
// "m1" the end is 0 and an empty list is sent.
Json ChatStandIn::GetMoreMessages(HubServer::PeerId peer, const Json& arguments) {
    const std::string room = TextArgument(arguments, 0, "receiver");
    if (arguments.size() < 3 || !(arguments[1].is_string() || arguments[1].is_null()) ||
        !arguments[2].is_number_integer())
        throw HubError("GetMoreMessages takes a room, a message id or null, and ticks");
    const std::string from = arguments[1].is_string() ? arguments[1].get<std::string>() : std::string();
    const int64_t date = arguments[2].get<int64_t>();
    std::lock_guard lock(mutex_);
    auto joined = peers_.find(peer);
    if (joined == peers_.end() || joined->second.room != room) throw HubError("join the room first");
    Json rooms = LoadRooms();
    std::vector<Json> messages;
    if (rooms["rooms"].contains(room))
        for (const Json& message : rooms["rooms"][room]) messages.push_back(message);
    // Stays in force when the id is empty and the date is 0 or less, which gives the newest page.
    size_t end = messages.size();
    auto byId = std::find_if(messages.begin(), messages.end(),
                             [&](const Json& m) { return !from.empty() && m.value("id", "") == from; });
    if (byId != messages.end()) {
        end = static_cast<size_t>(byId - messages.begin());
    } else if (date > 0) {
        // Counts messages in stored order and stops at the first that is not older than the date,
        // so a message with exactly that date is left out.
        end = 0;
        while (end < messages.size() && messages[end].value("date", int64_t{0}) < date) ++end;
    }
    hub_.Invoke(peer, "ReceiveMessages", Json::array({NewestFirst(messages, end), kTeamRoom}));
    return nullptr;
}

Json ChatStandIn::LeaveTeamChat(HubServer::PeerId peer, const Json& arguments) {
    const std::string playerID = TextArgument(arguments, 0, "playerID");
    std::lock_guard lock(mutex_);
    // A call naming another player than the one who joined changes nothing, yet still completes
    // without an error.
    if (auto joined = peers_.find(peer); joined != peers_.end() && joined->second.playerID == playerID)
        peers_.erase(joined);
    return nullptr;
}

// Returns nullopt when the fault was applied. "refuse" lasts until "accept", and a delay until
// another is set; 0 ms ends it, and a negative value counts as 0.
std::optional<std::string> ChatStandIn::ApplyFault(const Json& request) {
    if (!request.is_object() || !request.contains("fault") || !request["fault"].is_string())
        return "a fault is {\"fault\": NAME, \"times\": N, \"ms\": M}";
    const std::string fault = request["fault"].get<std::string>();
    const int times = request.value("times", 1);
    if (fault == "drop") {
        hub_.DropAll();
    } else if (fault == "refuse") {
        hub_.SetRefusing(true);
    } else if (fault == "accept") {
        hub_.SetRefusing(false);
    } else if (fault == "delay") {
        hub_.SetAnswerDelay(std::chrono::milliseconds(std::max(0, request.value("ms", 0))));
    } else if (fault == "broken") {
        hub_.SendBrokenRecords(times);
    } else if (fault == "drop-mid-record") {
        hub_.DropMidRecord(times);
    } else {
        return "unknown chat fault '" + fault + "' (drop, refuse, accept, delay, broken, drop-mid-record)";
    }
    return std::nullopt;
}

// Goes through the rooms in order and stores each message as soon as its sender is found, so
// messages ahead of a refused entry stay stored. Post takes mutex_ for each message, so it must
// not be held here.
std::optional<std::string> ChatStandIn::Seed(const Json& description) {
    if (!description.is_object() || !description.contains("rooms") || !description["rooms"].is_array())
        return "a chat seed is {\"rooms\": [{\"tribe\": NAME, \"messages\": [...]}]}";
    std::optional<std::string> text = players_.GetShared(kTribesName);
    const Json tribes = text ? Json::parse(*text, nullptr, false) : Json();
    if (!tribes.is_object()) return "the chat seed needs the tribes seeded first";
    // Named, as the ranges below must outlive their loops.
    const Json teams = tribes.value("teams", Json::object());
    const Json members = tribes.value("members", Json::object());
    for (const Json& room : description["rooms"]) {
        const std::string name = room.value("tribe", "");
        std::string teamId;
        // The seed uses names while the store is keyed by id. If two tribes share a name, the last
        // one in the list is taken.
        for (const auto& [id, team] : teams.items())
            if (team.value("name", "") == name) teamId = id;
        if (teamId.empty()) return "the chat seed names an unknown tribe '" + name + "'";
        const Json messages = room.value("messages", Json::array());
        for (const Json& message : messages) {
            const std::string sender = message.value("sender", "");
            std::string senderID;
            // Name and tribe must both match, so a player of the same name in another tribe is not
            // taken for the sender.
            for (const auto& [id, member] : members.items())
                if (member.value("name", "") == sender && member.value("teamID", "") == teamId) senderID = id;
            if (senderID.empty()) return "the chat seed names '" + sender + "', who is not in '" + name + "'";
            const int64_t minutesAgo = message.value("minutesAgo", int64_t{0});
            // A minute is 600,000,000 ticks, so minutesAgo 5 dates the message 3,000,000,000 ticks
            // back. Post also hands it to peers already in the room.
            Post(teamId, Json{{"senderID", senderID},
                              {"playerName", sender},
                              {"messageContent", message.value("messageContent", "")},
                              {"messageType", message.value("messageType", 2)},
                              {"date", NowTicks() - minutesAgo * 600000000}});
        }
    }
    return std::nullopt;
}

std::optional<std::string> ChatStandIn::SeedFromFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    Json description = Json::parse(text.str(), nullptr, false);
    // A text that fails to parse is reported with its path here; JSON of the wrong shape is left
    // for Seed to refuse.
    if (description.is_discarded()) return path + " is not JSON";
    return Seed(description);
}

}  // namespace standin
