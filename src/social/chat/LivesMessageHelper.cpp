/*
 * Runs the row of a request for lives: it shows how many have helped and lets the player send one
 * life. A click on the send button checks the connection, hands the request's id to the
 * sendMessage callback and hides the button. The count does not change at that point; it grows
 * only through IncrementHelpCount.
 */
#include "social/chat/LivesMessageHelper.h"

#include "engine/GameObject.h"
#include "engine/ui/RichText.h"
#include "foundation/Extensions.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"

namespace FernhollowChat {

bool LivesMessageHelper::IsPlayer(const std::string& memberId) {
    const Tribes& tribes = Tribes::Instance();
    return tribes.Player && tribes.Player->id && *tribes.Player->id == memberId;
}

void LivesMessageHelper::SetupMessage(const ChatMessage& shown) {
    // The base call comes first because the code below reads the stored message.
    BaseChatMessageHelper::SetupMessage(shown);
    // The listeners hold a handle and look the row up at each click, so a click after the row is
    // gone does nothing.
    auto self = handle<LivesMessageHelper>();
    if (auto* info = btnInfo.get())
        Extensions::SetListener(info->onClick, std::function<void()>([self] {
                                    if (auto* row = self.get())
                                        if (auto* a = row->animator.get()) a->SetTrigger("ShowInfo");
                                }));
    ShowProgress();
    if (auto* button = sendHelpBtn.get()) {
        button->gameObject().SetActive(!IsPlayer(message.senderID));
        Extensions::SetListener(button->onClick, std::function<void()>([self] {
                                    auto* row = self.get();
                                    if (!row) return;
                                    if (InternetConnectivity::Check())
                                        row->SendHelp();
                                    else
                                        Features::Tribe::Scripts::TribeMainScreen::ShowNoInternetAlert();
                                }));
    }
}

std::string LivesMessageHelper::GetPlayerName() {
    // The name is escaped so that markup in it stays plain text; only the colour tag added here
    // takes effect.
    return engine::RichText::Escape(message.playerName) + " <color=#D8A3FF>" + KLocalization::Get("requesting_lives") +
           "</color>";
}

void LivesMessageHelper::SendHelp() {
    if (sendMessage) sendMessage(message.id, ChatMessageType::SendHelp, message.senderID);
    // Hidden at once, without waiting for an answer, so that a second click cannot send again.
    HideSendButton();
}

bool LivesMessageHelper::IncrementHelpCount(const std::string& helpSenderID) {
    // Every call counts, whoever helped. With 4 of 5 already there, the next call returns true and
    // hides the button for everyone.
    ++helpedCount;
    const bool full = helpedCount >= maxHelpCount;
    if (IsPlayer(helpSenderID) || full) HideSendButton();
    ShowProgress();
    return full;
}

void LivesMessageHelper::HideSendButton() {
    if (auto* button = sendHelpBtn.get()) {
        button->SetInteractable(false);
        button->gameObject().SetActive(false);
    }
}

void LivesMessageHelper::ShowProgress() {
    // Two helpers of five fill the bar to 0.4; a maximum of zero shows an empty bar instead of
    // dividing by zero.
    if (auto* bar = progressBar.get())
        bar->SetValue(maxHelpCount > 0 ? static_cast<float>(helpedCount) / static_cast<float>(maxHelpCount) : 0.f);
    if (auto* count = helpCountTxt.get())
        count->SetText(std::to_string(helpedCount) + "/" + std::to_string(maxHelpCount));
}

}  // namespace FernhollowChat
