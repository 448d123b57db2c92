#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"

namespace FernhollowChat {

enum class ChatMessageType : int32_t {
    RequestHelp = 0,  // content empty
    SendHelp = 1,     // content: the id of the request answered
    Text = 2,
};

// The kind of room a batch of messages belongs to.
enum class ChatMessageSubjectType : int32_t { Unknown = 0, Person = 1, Global = 2, Team = 3 };

// One message, as the hub sends it and the history file keeps it.
struct ChatMessage {
    std::string id;
    std::string senderID;
    std::string recieverID;
    std::string messageContent;
    ChatMessageType messageType = ChatMessageType::Text;
    // Date ticks of sending.
    int64_t date = 0;
    std::string playerName;

    ChatMessage() = default;
    ChatMessage(std::string id, std::string senderID, std::string recieverID, std::string messageContent,
                ChatMessageType messageType, engine::DateTime date, std::string playerName);

    // "tribe_now", "tribe_min_ago", "tribe_hour_ago", "tribe_hours_ago", "yesterday" or
    // "days_ago", localised, for the time from `date` to `utcNow`.
    std::string GetTimeSince(engine::DateTime utcNow) const;
    // The same against the game's UTC clock.
    std::string GetTimeSince() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("id", id);
        f.field("senderID", senderID);
        f.field("recieverID", recieverID);
        f.field("messageContent", messageContent);
        f.field("messageType", messageType);
        f.field("date", date);
        f.field("playerName", playerName);
    }
};

}  // namespace FernhollowChat
