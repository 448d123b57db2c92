#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HubServer.h"
#include "PlayerStore.h"

namespace standin {

// The chat hub at "/chathub" on 127.0.0.1. Its rooms are the tribes of the backend stand-in:
// it reads who belongs where from the same player store, and keeps the rooms' messages there
// too, so a run on a database file keeps them.
//
//   "JoinTeamChat"(playerID): "ReceiveMessages"(the room's newest messages, newest first, 3),
//       or "ChatNotAvailable" for a player without a tribe.
//   "SendMessage"(playerID, playerName, content, type, room): "ReceiveMessage"(message, 3) to
//       every peer in the room. Only a member of that room, joined on this connection, may send.
//   "GetMoreMessages"(room, fromMessageID or null, ticks): "ReceiveMessages" with the messages
//       before that one (by date when the id is unknown; the newest when both are empty).
//   "LeaveTeamChat"(playerID): the connection leaves its room.
class ChatStandIn {
public:
    using Json = engine::Json;
    static constexpr int kTeamRoom = 3;
    static constexpr size_t kPageSize = 20;

    explicit ChatStandIn(PlayerStore& players);
    ~ChatStandIn();
    ChatStandIn(const ChatStandIn&) = delete;
    ChatStandIn& operator=(const ChatStandIn&) = delete;

    int Start(int port = 0);
    void Stop();
    std::string Url() const;
    HubServer& hub() { return hub_; }

    // Stores a message in the room as its sender had sent it (the fields of a chat message;
    // "date" in ticks defaults to now) and hands it to the room's peers. Returns its id.
    std::string Post(const std::string& room, Json message);
    // The room's messages, oldest first.
    std::vector<Json> Messages(const std::string& room);

    // A fault by name, as the tool's control asks for it:
    //   {"fault": "drop" | "refuse" | "accept" | "delay" | "broken" | "drop-mid-record",
    //    "times": N (broken, drop-mid-record; default 1), "ms": M (delay)}
    // Returns why it was refused.
    std::optional<std::string> ApplyFault(const Json& request);

    // Adds messages to the rooms of tribes named in JSON: {"rooms": [{"tribe": NAME,
    // "messages": [{"sender": MEMBER NAME, "messageContent", "messageType", "minutesAgo"}]}]}.
    // Returns why the description was refused.
    std::optional<std::string> Seed(const Json& description);
    std::optional<std::string> SeedFromFile(const std::string& path);

private:
    struct Peer {
        std::string playerID;
        std::string room;
    };

    // The member's tribe id, from the tribes the backend stand-in keeps.
    std::optional<std::string> TribeOf(const std::string& playerID);
    Json JoinTeamChat(HubServer::PeerId peer, const Json& arguments);
    Json SendMessage(HubServer::PeerId peer, const Json& arguments);
    Json GetMoreMessages(HubServer::PeerId peer, const Json& arguments);
    Json LeaveTeamChat(HubServer::PeerId peer, const Json& arguments);
    Json LoadRooms();
    void SaveRooms(const Json& rooms);
    std::string Store(const std::string& room, Json message);
    void Broadcast(const std::string& room, const Json& message);

    PlayerStore& players_;
    HubServer hub_;
    std::mutex mutex_;
    std::map<HubServer::PeerId, Peer> peers_;
};

}  // namespace standin
