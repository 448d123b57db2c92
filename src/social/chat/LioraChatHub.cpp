/*
 * Connects the general chat hub to the game: it picks the host, supplies the player's id and name,
 * and passes connection changes on as events. The short overloads look up the player id and then
 * call the base overloads that take it explicitly. Messages and history requests go to the room in
 * receiver, which the owner has to set.
 */
#include "social/chat/LioraChatHub.h"

#include "player/KPlayer.h"
#include "shell/KDebug.h"
#include "social/tribes/Tribes.h"

namespace FernhollowChat {

std::string LioraChatHub::HubAddress() { return KDebug::isKumbaDebugActive ? debugChatHubUrl : chatHubUrl; }

LioraChatHub::LioraChatHub(ChatNotAvailableAction chatNotAvailable, ReceiveMessagesAction receiveMessages,
                           ReceiveMessageAction receiveMessage)
    : BaseChatHub(HubAddress(), std::move(chatNotAvailable), std::move(receiveMessages), std::move(receiveMessage)) {
    // Both calls run before the creator can set receiver or subscribe to the events.
    LoadHistory();
    StartConnection();
}

void LioraChatHub::OnConnected() { OnChatConnected.Invoke(); }
void LioraChatHub::OnClosed(const std::string&) { OnChatDisconnected.Invoke(); }

std::optional<std::string> LioraChatHub::PlayerId() {
    // The member's id is itself optional, so a record without an id gives an empty result too.
    const Tribes& tribes = Tribes::Instance();
    if (!tribes.Player) return std::nullopt;
    return tribes.Player->id;
}

void LioraChatHub::JoinTeamChat() {
    if (auto id = PlayerId()) JoinTeamChat(*id);
}

void LioraChatHub::SendMessage(const std::string& messageContent, ChatMessageType messageType) {
    auto id = PlayerId();
    if (!id) return;
    std::string name = KPlayer::GetPlayerName();
    // A player who has not chosen a name still appears under one.
    if (name.empty()) name = "Player";
    SendMessage(*id, name, messageContent, messageType, receiver);
}

void LioraChatHub::JoinChatRoom(ChatMessageSubjectType subjectType) {
    if (auto id = PlayerId()) JoinChatRoom(*id, subjectType);
}

void LioraChatHub::LeaveChatRoom(ChatMessageSubjectType subjectType) {
    if (auto id = PlayerId()) LeaveChatRoom(*id, subjectType);
}

void LioraChatHub::GetMoreMessages(const std::optional<std::string>& fromMessageID, int64_t date) {
    GetMoreMessages(receiver, fromMessageID, date);
}

}  // namespace FernhollowChat
