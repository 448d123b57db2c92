/*
 * Holds the text side of a chat message: the sending time is stored as ticks, and its age is the
 * difference to a given clock, reduced to one localised phrase.
 */
#include "social/chat/ChatMessage.h"

#include "engine/TimeSpan.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"

namespace FernhollowChat {

namespace {
std::string WithNumber(const char* key, int number) {
    std::string text = KLocalization::Get(key);
    const std::string placeholder = "[number]";
    // Only the first placeholder is replaced, and a translation without one is returned as it is.
    if (size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), std::to_string(number));
    return text;
}
}  // namespace

ChatMessage::ChatMessage(std::string id, std::string senderID, std::string recieverID, std::string messageContent,
                         ChatMessageType messageType, engine::DateTime date, std::string playerName)
    : id(std::move(id)),
      senderID(std::move(senderID)),
      recieverID(std::move(recieverID)),
      messageContent(std::move(messageContent)),
      messageType(messageType),
      date(date.Ticks()),
      playerName(std::move(playerName)) {}

std::string ChatMessage::GetTimeSince(engine::DateTime utcNow) const {
    const engine::TimeSpan since(utcNow.Ticks() - date);
    // The largest unit that has been reached picks the phrase: 90 minutes give one hour and so
    // "tribe_hour_ago". A date ahead of the clock gives negative values and falls through to
    // "tribe_now".
    const int days = since.Days(), hours = since.Hours(), minutes = since.Minutes();
    if (days < 1 && hours < 1) return minutes < 1 ? KLocalization::Get("tribe_now") : WithNumber("tribe_min_ago", minutes);
    if (days < 1) return WithNumber(hours > 1 ? "tribe_hours_ago" : "tribe_hour_ago", hours);
    if (days == 1) return KLocalization::Get("yesterday");
    return WithNumber("days_ago", days);
}

std::string ChatMessage::GetTimeSince() const { return GetTimeSince(TimeProvider::Current().UtcNow()); }

}  // namespace FernhollowChat
