#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "social/chat/ChatMessage.h"
#include "social/chat/LioraChatHub.h"
#include "social/chat/LivesMessageHelper.h"

namespace Features::Tribe::Scripts {

// The tribe room as the home screen's my-tribe screen and the map's chat tab both show it: a hub
// of its own, the rows newest at the bottom with the helps counted on their requests, the request
// for lives once per cooldown, and the lives the player sends towards the helping reward. The
// owner is the component; it lays the room out and says what its joining and refusal do.
class TribeChatRoom {
public:
    using ChatMessage = FernhollowChat::ChatMessage;
    using ChatMessageType = FernhollowChat::ChatMessageType;
    using ChatMessageSubjectType = FernhollowChat::ChatMessageSubjectType;

    static constexpr float kChatTickSeconds = 60;
    static constexpr int32_t kHelpsPerRequest = 5;
    static constexpr int64_t kRequestCooldownHours = 8;
    // Until then no new request may be made; one for every room of the run, as they share the key.
    static inline engine::DateTime timeWhenReqActive = engine::DateTime::MinValue;

    // Whether a request may be made with `remaining` left of the cooldown: the last hour of it no
    // longer blocks.
    static bool IsRequestAllowed(engine::TimeSpan remaining);
    // "available_again_in" with the hours and minutes left.
    static std::string CooldownText(engine::TimeSpan remaining);
    // The stored cooldown; a missing or unreadable value is no cooldown.
    static engine::DateTime ReadCooldown();
    static void WriteCooldown();

    // The button's colours while a request is blocked.
    struct BlockedLook {
        engine::Color image, label;
    };

    virtual ~TribeChatRoom() = default;

    // The hub's actions.
    void ReceiveMessages(const std::vector<ChatMessage>& messages, ChatMessageSubjectType room);
    void ReceiveMessage(const ChatMessage& message, ChatMessageSubjectType room);
    virtual void ChatNotAvailable() = 0;
    virtual void OnChatConnected() = 0;

    virtual void ChatTick() = 0;
    // The input's text to the room as typed, unless it is only blanks or the room is the global one.
    void SubmitMessage();
    // A request row's send: a life for the requester, counted towards the helping reward.
    void SendLivesMessage(const std::string& messageContent, ChatMessageType messageType, const std::string& senderID);

    engine::Handle<engine::ScrollRect> chatScrollView;
    engine::Handle<engine::Button> submitBtn, requestLivesBtn;
    engine::Handle<engine::Image> requestLivesImage;
    engine::Handle<engine::Text> requestLivesLabel, requestHelpTimer;
    engine::Handle<engine::InputField> messageInputField;
    engine::Handle<engine::GameObject> chatScrollbox;
    engine::Handle<engine::RectTransform> chatRectTransform;
    std::string playerRequestedHelpGO, otherRequestedHelpGO, textMsgReceivedGO, textMsgSentGO;

    std::unique_ptr<FernhollowChat::LioraChatHub> hub;
    ChatMessageSubjectType activeRoom = ChatMessageSubjectType::Global;
    bool isWaitingForMessages = false;
    int32_t lastScrollChildInFocus = 0;
    int32_t oldestMessageDisplayed = 0;
    float messageHeight = 103.65f;
    // Newest first.
    std::vector<ChatMessage> displayList;
    std::map<std::string, engine::Handle<FernhollowChat::LivesMessageHelper>> sendLifeMessages;
    std::map<std::string, std::vector<std::string>> lifeMessages;

protected:
    // The owner while it exists; null once it is gone.
    virtual std::function<TribeChatRoom*()> Self() = 0;
    virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
    // How many helps complete a cycle, and the player's progress towards it.
    virtual int32_t HelpCycle() const = 0;
    virtual void ShowHelpProgress() = 0;

    // A new hub in place of the old one, whose connection is closed.
    void CreateHub();
    void ClearChat();
    // Joins the room when connected; the answer is awaited either way.
    void JoinRoom(bool raiseBusyCount);
    void ShowMessagesInChat(int32_t from, int32_t count);
    void ScrollToNewest();
    int32_t RowCount() const;
    // The timer text and the button's colours; true when a request is allowed now.
    bool PaintRequestButton(const BlockedLook& blocked);
    // A request to the room when allowed and connected, else the timer's flash.
    void RequestLives();
    // Ends a flash under way.
    void HideTimer();
    // Keeps the shown messages as the room's history, closes the hub and stores the cooldown.
    void LeaveRoom();

private:
    void AddMessageToChat(const ChatMessage& message, bool isNew);
    engine::GameObject* AddRequestRow(const ChatMessage& message);
    engine::Routine FlashTimer();

    uint64_t connectedToken_ = 0;
    bool timerFlashing_ = false;
    uint64_t flash_ = 0;
};

}  // namespace Features::Tribe::Scripts
