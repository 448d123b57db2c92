#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/HubConnection.h"
#include "social/chat/ChatMessage.h"

namespace FernhollowChat {

// The chat hub client: the hub's four server methods, its three client methods as the owner's
// actions, and the history of each kind of room kept on the device in "chatHistory.dat".
class BaseChatHub {
public:
    using ChatNotAvailableAction = std::function<void()>;
    using ReceiveMessagesAction = std::function<void(const std::vector<ChatMessage>&, ChatMessageSubjectType)>;
    using ReceiveMessageAction = std::function<void(const ChatMessage&, ChatMessageSubjectType)>;
    using History = std::map<ChatMessageSubjectType, std::vector<ChatMessage>>;
    static constexpr const char* kHistoryFileName = "chatHistory.dat";

    // Does not connect.
    BaseChatHub(const std::string& hubAddress, ChatNotAvailableAction chatNotAvailable,
                ReceiveMessagesAction receiveMessages, ReceiveMessageAction receiveMessage);
    virtual ~BaseChatHub();
    BaseChatHub(const BaseChatHub&) = delete;
    BaseChatHub& operator=(const BaseChatHub&) = delete;

    engine::HubConnectionState CurrentState() const;
    bool IsConnected() const { return CurrentState() == engine::HubConnectionState::Connected; }
    void StartConnection();
    void CloseConnection();

    void OnError(const std::string& error);
    virtual void OnClosed(const std::string& error);
    virtual void OnConnected();

    // Each starts the call and returns; a failed call is only logged.
    virtual void SendMessage(const std::string& playerID, const std::string& playerName,
                             const std::string& messageContent, ChatMessageType messageType,
                             const std::string& receiver);
    virtual void JoinTeamChat(const std::string& playerID);
    // The hub knows one room per player: both send the player id alone, whatever the kind.
    virtual void JoinChatRoom(const std::string& playerID, ChatMessageSubjectType subjectType);
    virtual void LeaveChatRoom(const std::string& playerID, ChatMessageSubjectType subjectType);
    virtual void GetMoreMessages(const std::string& receiver, const std::optional<std::string>& fromMessageID,
                                 int64_t date);

    void LoadHistory();
    void SaveHistory();
    // Replaces the room's history and saves at once.
    void AddHistory(ChatMessageSubjectType room, std::vector<ChatMessage> messages);
    // In memory only; the file follows at the next save.
    void RemoveHistory(ChatMessageSubjectType room);
    std::vector<ChatMessage>& GetRoomHistory(ChatMessageSubjectType room);

    std::unique_ptr<engine::HubConnection> connection;
    History chatHistory;
    std::string historyFilePath;

protected:
    void Invoke(const std::string& method, engine::Json arguments);
};

}  // namespace FernhollowChat
