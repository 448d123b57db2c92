#pragma once

#include <string>

#include "player/ListenerList.h"
#include "social/chat/BaseChatHub.h"

namespace FernhollowChat {

// The game's chat hub: the tribe room of the player, with the player's own data filled in from
// the tribes controller. Creating it loads the history and starts connecting.
class LioraChatHub : public BaseChatHub {
public:
    // The production chat host, and the one the debug switch picks: the chat stand-in's default
    // address on this machine (docs/backend.md).
    static inline std::string chatHubUrl = "https://chat.invalid/chathub";
    static inline std::string debugChatHubUrl = "http://127.0.0.1:8081/chathub";
    static std::string HubAddress();

    LioraChatHub(ChatNotAvailableAction chatNotAvailable, ReceiveMessagesAction receiveMessages,
                 ReceiveMessageAction receiveMessage);

    void OnConnected() override;
    void OnClosed(const std::string& error) override;

    using BaseChatHub::GetMoreMessages;
    using BaseChatHub::JoinChatRoom;
    using BaseChatHub::JoinTeamChat;
    using BaseChatHub::LeaveChatRoom;
    using BaseChatHub::SendMessage;
    // Each sends nothing while the player has no member record.
    void JoinTeamChat();
    void SendMessage(const std::string& messageContent, ChatMessageType messageType);
    void JoinChatRoom(ChatMessageSubjectType subjectType);
    void LeaveChatRoom(ChatMessageSubjectType subjectType);
    void GetMoreMessages(const std::optional<std::string>& fromMessageID, int64_t date);

    // The room the client talks to: the player's tribe id while the tribe room is shown.
    std::string receiver;
    ListenerList<> OnChatConnected, OnChatDisconnected;

private:
    // The player's member id, when the player has a member record.
    static std::optional<std::string> PlayerId();
};

}  // namespace FernhollowChat
