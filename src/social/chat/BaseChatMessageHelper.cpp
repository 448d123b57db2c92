/*
 * Fills a chat row from a message and keeps its age text current with a repeating timer.
 */
#include "social/chat/BaseChatMessageHelper.h"

#include "engine/ui/RichText.h"
#include "social/tribes/Tribes.h"

namespace FernhollowChat {

void BaseChatMessageHelper::SetupMessage(const ChatMessage& shown) {
    // Stored first, because the time text and GetPlayerName read it.
    message = shown;
    RefreshTimeText();
    // A row set up again drops its old timer, so one loop runs.
    StopCoroutine(timeRoutine_);
    timeRoutine_ = StartCoroutine(KeepTimeFresh());
    if (auto* name = playerName.get()) {
        name->SetSupportRichText(true);
        name->SetText(GetPlayerName());
    }
    const Tribes& tribes = Tribes::Instance();
    auto member = tribes.TeamMembers.find(message.senderID);
    // Senders outside the team's member list leave the picture as it was; a member without a
    // Facebook id passes an empty one.
    if (member != tribes.TeamMembers.end())
        if (auto* picture = avatarImage.get()) picture->Init(member->second.facebookId.value_or(""));
}

std::string BaseChatMessageHelper::GetPlayerName() { return engine::RichText::Escape(message.playerName); }

void BaseChatMessageHelper::RefreshTimeText() {
    if (auto* text = timeSince.get()) text->SetText(message.GetTimeSince());
}

engine::Routine BaseChatMessageHelper::KeepTimeFresh() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(kTimeRefreshSeconds);
        RefreshTimeText();
    }
}

}  // namespace FernhollowChat
