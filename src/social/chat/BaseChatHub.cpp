/*
 * Connects the chat hub's calls to the owner's actions and keeps a copy of the room histories in a
 * file. The constructor registers the handlers, and StartConnection then opens the connection;
 * outgoing calls share Invoke, which sends the arguments by position and logs failures. History
 * lives in memory between LoadHistory and SaveHistory, and a file that cannot be used is dropped
 * so the chat starts empty.
 */
#include "social/chat/BaseChatHub.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "shell/KDebug.h"

namespace FernhollowChat {

namespace {

constexpr int kHistoryVersion = 1;

// The file's content: {"version": 1, "rooms": {"<room kind>": [message, ...]}}.
struct HistoryFile {
    // Raise the constant when the format changes: LoadHistory accepts only an equal version and
    // deletes other files.
    int32_t version = kHistoryVersion;
    BaseChatHub::History rooms;

    template <class F>
    void JsonFields(F& f) {
        f.field("version", version);
        f.field("rooms", rooms);
    }
};

}  // namespace

BaseChatHub::BaseChatHub(const std::string& hubAddress, ChatNotAvailableAction chatNotAvailable,
                         ReceiveMessagesAction receiveMessages, ReceiveMessageAction receiveMessage)
    : connection(std::make_unique<engine::HubConnection>(hubAddress)),
      historyFilePath(engine::Paths::DataFolder() + "/" + kHistoryFileName) {
    // Called through this, so a derived class's OnConnected and OnClosed overrides run.
    // Registering here, before any start, means no early event is missed.
    connection->OnError([this](const std::string& error) { OnError(error); });
    connection->OnConnected([this] { OnConnected(); });
    connection->OnClosed([this](const std::string& error) { OnClosed(error); });
    connection->On("ChatNotAvailable", [chatNotAvailable](const engine::Json&) {
        // Each of the owner's actions may be empty and is tested before its call, as calling an
        // empty std::function throws.
        if (chatNotAvailable) chatNotAvailable();
    });
    // Read message by message: one that does not read is skipped, not the whole batch.
    connection->On("ReceiveMessages", [receiveMessages](const engine::Json& arguments) {
        // The shape is tested before arguments[1] is read; a wrong shape becomes a failure that
        // shares the warning path below.
        auto room = arguments.is_array() && arguments.size() == 2
                        ? engine::JsonRecord::FromJson<ChatMessageSubjectType>(arguments[1])
                        : engine::Result<ChatMessageSubjectType>(engine::Failure{"expected a list and a room kind"});
        if (!room || !arguments[0].is_array()) {
            engine::Log::Warning("ChatHub: skipped a ReceiveMessages call: " +
                                 (room ? std::string("the messages are no list") : room.error()));
            return;
        }
        std::vector<ChatMessage> messages;
        for (const engine::Json& item : arguments[0]) {
            auto message = engine::JsonRecord::FromJson<ChatMessage>(item);
            if (message)
                messages.push_back(std::move(*message));
            else
                engine::Log::Warning("ChatHub: skipped a message that does not read: " + message.error());
        }
        // Runs even when no message could be read, so the owner may get an empty list.
        if (receiveMessages) receiveMessages(messages, *room);
    });
    connection->On<ChatMessage, ChatMessageSubjectType>(
        "ReceiveMessage", [receiveMessage](ChatMessage message, ChatMessageSubjectType room) {
            if (receiveMessage) receiveMessage(message, room);
        });
}

BaseChatHub::~BaseChatHub() = default;

engine::HubConnectionState BaseChatHub::CurrentState() const { return connection->State(); }
void BaseChatHub::StartConnection() { connection->Start(); }
void BaseChatHub::CloseConnection() { connection->Stop(); }

void BaseChatHub::OnError(const std::string& error) { KDebug::LogError("Hub Error: " + error); }
void BaseChatHub::OnClosed(const std::string&) { KDebug::LogError("ChatHub connection closed"); }
void BaseChatHub::OnConnected() { KDebug::Log("Connected to chat hub"); }

void BaseChatHub::Invoke(const std::string& method, engine::Json arguments) {
    // The answer can come after this method returned, so the continuation holds its own copy of
    // the name and does not touch the hub.
    connection->Invoke(method, std::move(arguments)).ContinueWith([method](const engine::Task<engine::Json>& done) {
        if (done.IsFaulted()) KDebug::LogError("ChatHub " + method + " failed: " + done.ErrorMessage());
    });
}

void BaseChatHub::SendMessage(const std::string& playerID, const std::string& playerName,
                              const std::string& messageContent, ChatMessageType messageType,
                              const std::string& receiver) {
    // The hub takes arguments by position, so their order must stay; the message type travels as
    // its number.
    Invoke("SendMessage", engine::Json::array({playerID, playerName, messageContent,
                                               static_cast<int32_t>(messageType), receiver}));
}

void BaseChatHub::JoinTeamChat(const std::string& playerID) { Invoke("JoinTeamChat", engine::Json::array({playerID})); }

void BaseChatHub::JoinChatRoom(const std::string& playerID, ChatMessageSubjectType) {
    Invoke("JoinTeamChat", engine::Json::array({playerID}));
}

void BaseChatHub::LeaveChatRoom(const std::string& playerID, ChatMessageSubjectType) {
    Invoke("LeaveTeamChat", engine::Json::array({playerID}));
}

void BaseChatHub::GetMoreMessages(const std::string& receiver, const std::optional<std::string>& fromMessageID,
                                  int64_t date) {
    // Without an id an empty value holds the second place, so the date stays third.
    engine::Json from = fromMessageID ? engine::Json(*fromMessageID) : engine::Json();
    Invoke("GetMoreMessages", engine::Json::array({receiver, std::move(from), date}));
}

void BaseChatHub::LoadHistory() {
    // Cleared first, so every early return below leaves an empty history rather than the previous
    // one.
    chatHistory.clear();
    std::error_code ec;
    if (!std::filesystem::exists(historyFilePath, ec)) return;
    std::ifstream in(historyFilePath, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    const std::string content = text.str();
    // A blank file counts as no history and stays without a warning. The stream is tested too,
    // because a file that failed to open also gives empty text and must reach the warning.
    if (in && content.find_first_not_of(" \t\r\n") == std::string::npos) return;
    auto read = in ? engine::JsonRecord::Parse<HistoryFile>(content)
                   : engine::Result<HistoryFile>(engine::Failure{"cannot be read"});
    if (read && read->version == kHistoryVersion) {
        chatHistory = std::move(read->rooms);
        return;
    }
    engine::Log::Warning("The chat history " + historyFilePath + " is unreadable (" +
                     (read ? "version " + std::to_string(read->version) : read.error()) + "); it is deleted");
    // Closed before the removal, since Windows can refuse to delete an open file.
    in.close();
    std::filesystem::remove(historyFilePath, ec);
}

void BaseChatHub::SaveHistory() {
    HistoryFile file;
    file.rooms = chatHistory;
    // Written beside and moved over, so a crash mid-write keeps the previous history.
    const std::string temporary = historyFilePath + ".tmp";
    {
        // The inner block closes the stream before the rename, which needs the complete file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << engine::JsonRecord::ToText(file);
        // Flushing brings out write errors still held in the buffer; on failure the return leaves
        // the previous history in place.
        if (!out.flush()) {
            engine::Log::Warning("The chat history cannot be written to " + temporary);
            return;
        }
    }
    std::error_code ec;
    // Replaces an existing file. The error code overload reports a failure instead of throwing.
    std::filesystem::rename(temporary, historyFilePath, ec);
    if (ec) engine::Log::Warning("The chat history cannot be saved: " + ec.message());
}

void BaseChatHub::AddHistory(ChatMessageSubjectType room, std::vector<ChatMessage> messages) {
    chatHistory[room] = std::move(messages);
    SaveHistory();
}

void BaseChatHub::RemoveHistory(ChatMessageSubjectType room) { chatHistory.erase(room); }

// A room without history gets an empty entry here. Edits through the reference reach the file only
// with the next save, and removing the room or loading again invalidates it.
std::vector<ChatMessage>& BaseChatHub::GetRoomHistory(ChatMessageSubjectType room) { return chatHistory[room]; }

}  // namespace FernhollowChat
