#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "social/chat/ChatMessage.h"
#include "social/chat/LioraChatHub.h"
#include "social/chat/LivesMessageHelper.h"
#include "social/tribes/TribeSelection.h"

namespace Features::Tribe::Scripts {

// The tribes page's screen for a member: the tribe card, the tribe room's chat with its own hub,
// the request for lives once per cooldown, and the player's progress towards the helping reward.
class MyTribeScreen : public engine::Component {
public:
    using ChatMessage = FernhollowChat::ChatMessage;
    using ChatMessageType = FernhollowChat::ChatMessageType;
    using ChatMessageSubjectType = FernhollowChat::ChatMessageSubjectType;

    static constexpr float kChatTickSeconds = 60;
    static constexpr int32_t kHelpMax = 15;
    static constexpr int32_t kHelpsPerRequest = 5;
    static constexpr int64_t kRequestCooldownHours = 8;
    // Until then no new request may be made; shared by every screen of the run.
    static inline engine::DateTime timeWhenReqActive = engine::DateTime::MinValue;

    // Lays the screen out in the page's slot, inactive.
    static MyTribeScreen* Build(engine::GameObject* slot);
    // Whether a request may be made with `remaining` left of the cooldown: the last hour of it no
    // longer blocks.
    static bool IsRequestAllowed(engine::TimeSpan remaining);
    // "available_again_in" with the hours and minutes left.
    static std::string CooldownText(engine::TimeSpan remaining);
    // The stored cooldown; a missing or unreadable value is no cooldown.
    static engine::DateTime ReadCooldown();
    static void WriteCooldown();

    void OnEnable() override;
    void OnDestroy() override;

    void ChatTick();
    void RequestLives();
    void SubmitMessage();
    void SendLivesMessage(const std::string& messageContent, ChatMessageType messageType, const std::string& senderID);
    void ShowHelpProgress();

    // The hub's actions.
    void ChatNotAvailable();
    void ReceiveMessages(const std::vector<ChatMessage>& messages, ChatMessageSubjectType room);
    void ReceiveMessage(const ChatMessage& message, ChatMessageSubjectType room);
    void OnChatConnected();

    engine::Handle<TribeSelection> myTribe;
    engine::Handle<engine::ScrollRect> chatScrollView;
    engine::Handle<engine::Button> submitBtn, requestLivesBtn;
    engine::Handle<engine::Image> requestLivesImage;
    engine::Handle<engine::Text> requestLivesLabel;
    engine::Handle<engine::CanvasGroup> heart;
    engine::Handle<engine::InputField> messageInputField;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> lifeCount, requestHelpTimer;
    engine::Handle<engine::GameObject> chatScrollbox;
    engine::Handle<engine::RectTransform> chatRectTransform;
    std::string playerRequestedHelpGO, otherRequestedHelpGO, textMsgReceivedGO, textMsgSentGO;

    std::unique_ptr<FernhollowChat::LioraChatHub> hub;
    ChatMessageSubjectType activeRoom = ChatMessageSubjectType::Global;
    bool isWaitingForMessages = false;
    int32_t lastScrollChildInFocus = 0;
    int32_t oldestMessageDisplayed = 0;
    float messageHeight = 103.65f;
    std::vector<ChatMessage> displayList;
    std::map<std::string, engine::Handle<FernhollowChat::LivesMessageHelper>> sendLifeMessages;
    std::map<std::string, std::vector<std::string>> lifeMessages;

private:
    void ClearChat();
    void CreateHub();
    void SelectTribeRoom();
    void WireControls();
    void ShowMessagesInChat(int32_t from, int32_t count);
    void AddMessageToChat(const ChatMessage& message, bool isNew);
    engine::GameObject* AddRequestRow(const ChatMessage& message);
    void ScrollToNewest();
    int32_t RowCount() const;
    engine::Routine TickEveryMinute();
    engine::Routine FlashTimer();

    uint64_t connectedToken_ = 0;
    bool controlsWired_ = false;
    bool timerFlashing_ = false;
    engine::RoutineHandle tickRoutine_;
};

}  // namespace Features::Tribe::Scripts
