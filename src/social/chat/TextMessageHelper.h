#pragma once

#include "social/chat/BaseChatMessageHelper.h"

namespace FernhollowChat {

// A chat text, shown as its sender wrote it.
class TextMessageHelper : public BaseChatMessageHelper {
public:
    void SetupMessage(const ChatMessage& shown) override;

    engine::Handle<engine::Text> messageText;
};

}  // namespace FernhollowChat
