#include "social/chat/TextMessageHelper.h"

namespace FernhollowChat {

void TextMessageHelper::SetupMessage(const ChatMessage& shown) {
    BaseChatMessageHelper::SetupMessage(shown);
    if (auto* text = messageText.get()) {
        // Another player's words: markup in them takes no effect.
        text->SetSupportRichText(false);
        text->SetText(message.messageContent);
    }
}

}  // namespace FernhollowChat
