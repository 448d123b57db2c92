#pragma once

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "social/chat/BaseChatMessageHelper.h"

namespace FernhollowChat {

// A tribe mate's request for lives: how many helped out of five, and the button that sends one.
class LivesMessageHelper : public BaseChatMessageHelper {
public:
    // (content: the request's id, type: SendHelp, receiver: the requester's id)
    using SendAction = std::function<void(const std::string& messageContent, ChatMessageType messageType,
                                          const std::string& receiverId)>;

    void SetupMessage(const ChatMessage& shown) override;
    std::string GetPlayerName() override;

    void SendHelp();
    // Counts a help from `helpSenderID`; true once the count has reached the maximum.
    bool IncrementHelpCount(const std::string& helpSenderID);

    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Button> sendHelpBtn, btnInfo;
    engine::Handle<engine::Text> helpCountTxt;
    engine::Handle<engine::Animator> animator;
    int32_t helpedCount = 0;
    int32_t maxHelpCount = 5;
    SendAction sendMessage;

private:
    void HideSendButton();
    void ShowProgress();
    static bool IsPlayer(const std::string& memberId);
};

}  // namespace FernhollowChat
