#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "social/chat/ChatMessage.h"
#include "social/network/ProfileImageGetter.h"

namespace FernhollowChat {

// The view of one chat message on its row: sender's picture and name, and how long ago it was
// sent, kept fresh every minute while the row exists.
class BaseChatMessageHelper : public engine::Component {
public:
    static constexpr float kTimeRefreshSeconds = 60;

    virtual void SetupMessage(const ChatMessage& shown);
    // The sender's name, as rich text that shows it as written.
    virtual std::string GetPlayerName();
    void RefreshTimeText();

    engine::Handle<ProfileImageGetter> avatarImage;
    engine::Handle<engine::Text> playerName, timeSince;
    ChatMessage message;

private:
    engine::Routine KeepTimeFresh();
    engine::RoutineHandle timeRoutine_;
};

}  // namespace FernhollowChat
