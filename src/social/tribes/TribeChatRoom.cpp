/*
 * Runs the tribe chat on top of a hub that delivers message batches and single messages.
 * displayList keeps the messages newest first, and oldestMessageDisplayed counts how many entries
 * from its front have been handed to the view. CreateHub wires the callbacks, JoinRoom asks for
 * the team's messages, and LeaveRoom gives the list back to the hub as history. Life requests are
 * matched with their answers through sendLifeMessages, the request rows on show, and lifeMessages,
 * the helpers whose request has no row yet. Requesting lives starts a cooldown kept in the
 * preferences, while sending them counts towards a reward.
 */
#include "social/tribes/TribeChatRoom.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "analytics/EvGiftSent.h"
#include "analytics/EvTribeInteraction.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/chat/TextMessageHelper.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"

namespace Features::Tribe::Scripts {

namespace {

using engine::Color;
using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using FernhollowChat::LivesMessageHelper;

const Color kAllowed{1, 1, 1, 1};

engine::DateTime UtcNow() { return TimeProvider::Current().UtcNow(); }

std::string GroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

void LogInteraction(const std::string& type) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvTribeInteraction(type, pipeline->GetGroupId("", -1)));
}

// Until the player and their id are known, every sender counts as somebody else.
bool IsPlayer(const std::string& memberId) {
    const Tribes& tribes = Tribes::Instance();
    return tribes.Player && tribes.Player->id && *tribes.Player->id == memberId;
}

void SetAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    Color c = text->color();
    c.a = alpha;
    text->SetColor(c);
}

}  // namespace

// Looks at the hours only: with 0h 45m left a request is already allowed, with 1h 5m it is not. A
// cooldown that has passed gives a negative span and is allowed too.
bool TribeChatRoom::IsRequestAllowed(engine::TimeSpan remaining) { return remaining.Hours() < 1; }

// Puts the time in place of the first "[timer]" in the localised text, for example "2h 5m",
// without zero padding. A text lacking the mark is returned unchanged.
std::string TribeChatRoom::CooldownText(engine::TimeSpan remaining) {
    std::string text = KLocalization::Get("available_again_in");
    const std::string left = std::to_string(remaining.Hours()) + "h " + std::to_string(remaining.Minutes()) + "m";
    const std::string mark = "[timer]";
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), left);
    return text;
}

engine::DateTime TribeChatRoom::ReadCooldown() {
    const std::string stored = engine::Prefs::GetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, "");
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    // The whole string must be one non-negative number: "12x" parses as 12 but stops before the
    // end, so it is rejected. MinValue lies in the past, which leaves requests allowed.
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size() || ticks < 0) {
        if (!stored.empty()) KDebug::LogWarning("The stored life request cooldown \"" + stored + "\" is no date; none is kept");
        return engine::DateTime::MinValue;
    }
    return engine::DateTime(ticks);
}

void TribeChatRoom::WriteCooldown() {
    engine::Prefs::SetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, std::to_string(timeWhenReqActive.Ticks()));
    engine::Prefs::Save();
}

void TribeChatRoom::CreateHub() {
    if (hub) {
        // connectedToken_ belongs to the old hub, so it must be used up here, before the new hub's
        // token overwrites it.
        hub->OnChatConnected.RemoveListener(connectedToken_);
        hub->CloseConnection();
    }
    // The hub callbacks look the room up through this on each call, so an event that arrives after
    // the room is gone does nothing.
    const auto self = Self();
    hub = std::make_unique<FernhollowChat::LioraChatHub>(
        [self] {
            if (TribeChatRoom* room = self()) room->ChatNotAvailable();
        },
        [self](const std::vector<ChatMessage>& messages, ChatMessageSubjectType kind) {
            if (TribeChatRoom* room = self()) room->ReceiveMessages(messages, kind);
        },
        [self](const ChatMessage& message, ChatMessageSubjectType kind) {
            if (TribeChatRoom* room = self()) room->ReceiveMessage(message, kind);
        });
    connectedToken_ = hub->OnChatConnected.AddListener([self] {
        if (TribeChatRoom* room = self()) room->OnChatConnected();
    });
}

void TribeChatRoom::ClearChat() {
    if (GameObject* box = chatScrollbox.get())
        for (int i = 0; i < box->childCount(); ++i) GameObject::Destroy(box->GetChild(i));
    // Row heights are added to the content one by one, so an emptied chat has to start again from
    // 0; the width is kept.
    if (engine::RectTransform* content = chatRectTransform.get()) content->SetSizeDelta({content->sizeDelta().x, 0});
    // This counts entries of displayList, so the two must be reset together.
    oldestMessageDisplayed = 0;
    displayList.clear();
}

void TribeChatRoom::JoinRoom(bool raiseBusyCount) {
    if (hub && hub->IsConnected()) {
        if (raiseBusyCount) Tribes::Instance().AsyncOperation(true);
        lastScrollChildInFocus = 0;
        // A request that still has a live row here would be skipped by AddRequestRow, so the rows
        // are forgotten before messages are asked for again.
        sendLifeMessages.clear();
        hub->JoinTeamChat();
    }
    isWaitingForMessages = true;
}

void TribeChatRoom::LeaveRoom() {
    if (hub) {
        // Before a first batch the list is empty: the kept history is worth more than nothing.
        if (!displayList.empty()) hub->AddHistory(ChatMessageSubjectType::Team, displayList);
        hub->OnChatConnected.RemoveListener(connectedToken_);
        hub->CloseConnection();
    }
    WriteCooldown();
}

// Colours the request button and keeps the timer text current. It hides the timer once a request
// is allowed but doesn't reveal it while blocked; that is left to FlashTimer.
bool TribeChatRoom::PaintRequestButton(const BlockedLook& blocked) {
    const engine::TimeSpan remaining = timeWhenReqActive - UtcNow();
    const bool allowed = IsRequestAllowed(remaining);
    if (engine::Text* timer = requestHelpTimer.get()) {
        if (allowed)
            timer->gameObject().SetActive(false);
        else
            timer->SetText(CooldownText(remaining));
    }
    if (engine::Image* image = requestLivesImage.get()) image->SetColor(allowed ? kAllowed : blocked.image);
    if (engine::Text* label = requestLivesLabel.get()) label->SetColor(allowed ? kAllowed : blocked.label);
    return allowed;
}

void TribeChatRoom::RequestLives() {
    // Read once, so that the check and the new cooldown's end rest on the same instant.
    const engine::DateTime now = UtcNow();
    if (IsRequestAllowed(timeWhenReqActive - now)) {
        // Tested before the cooldown is set, so an attempt without a connection doesn't use up the
        // request.
        if (!hub || !hub->IsConnected()) return InfoPopupUtil::ShowConnectionProblem();
        hub->SendMessage("", ChatMessageType::RequestHelp);
        timeWhenReqActive = now + engine::TimeSpan::FromHours(kRequestCooldownHours);
        // Stored at once: the my-tribe screen reads the store on every enabling, and a game
        // closed from the background never runs the destruction that stores it too.
        WriteCooldown();
        ChatTick();
        LogInteraction("Life Request");
        return;
    }
    engine::Text* timer = requestHelpTimer.get();
    // A press during the cooldown only flashes the remaining time, and further presses are ignored
    // while the timer is flashing or visible.
    if (timer && !timerFlashing_ && !timer->gameObject().activeSelf()) Run(FlashTimer());
}

void TribeChatRoom::HideTimer() {
    // Makes a running FlashTimer find a number other than its own and stop at its next check.
    ++flash_;
    timerFlashing_ = false;
    if (engine::Text* timer = requestHelpTimer.get()) timer->gameObject().SetActive(false);
}

engine::Routine TribeChatRoom::FlashTimer() {
    engine::Text* timer = requestHelpTimer.get();
    if (!timer) co_return;
    // A hidden timer ends this flash; a later one runs on its own.
    const uint64_t mine = ++flash_;
    timerFlashing_ = true;
    timer->gameObject().SetActive(true);
    constexpr float kIn = 0.2f, kHold = 3.f, kOut = 0.3f;
    for (float t = 0; t < kIn; t += engine::Time::deltaTime()) {
        // The handle is read again after each wait, because the label may have gone in the
        // meantime. Alpha rises in step with time: 0.1 s into the 0.2 s fade gives 0.5.
        SetAlpha(requestHelpTimer.get(), t / kIn);
        co_await engine::NextFrame();
        if (flash_ != mine) co_return;
    }
    SetAlpha(requestHelpTimer.get(), 1);
    co_await engine::WaitForSeconds(kHold);
    for (float t = 0; t < kOut; t += engine::Time::deltaTime()) {
        if (flash_ != mine) co_return;
        SetAlpha(requestHelpTimer.get(), 1 - t / kOut);
        co_await engine::NextFrame();
    }
    // Only the latest flash may hide the label and clear timerFlashing_; an older one would
    // otherwise cut off its successor.
    if (flash_ != mine) co_return;
    if (engine::Text* shown = requestHelpTimer.get()) {
        SetAlpha(shown, 0);
        shown->gameObject().SetActive(false);
    }
    timerFlashing_ = false;
}

void TribeChatRoom::SubmitMessage() {
    if (activeRoom == ChatMessageSubjectType::Global) return;
    engine::InputField* input = messageInputField.get();
    if (!input) return;
    const std::string text = input->text();
    // The field is emptied before the blank test, so input of blanks alone disappears without
    // being sent. Other text goes out untrimmed.
    input->SetText("");
    if (TribeViews::TrimBlanks(text).empty()) return;
    if (hub) hub->SendMessage(text, ChatMessageType::Text);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->MessageSent();
}

// messageContent carries the id of the request being answered; AddMessageToChat uses it to find
// that request's row.
void TribeChatRoom::SendLivesMessage(const std::string& messageContent, ChatMessageType, const std::string& senderID) {
    if (!hub || !hub->IsConnected()) return InfoPopupUtil::ShowConnectionProblem();
    hub->SendMessage(messageContent, ChatMessageType::SendHelp);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvLifeSent("tribes");
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvGiftSent("life", "tribes", GroupId()));
    LogInteraction("Life Sent");
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    backend->LifeSent(
        [self = Self()](const std::optional<TribeReward>& reward) {
            // No reward in the reply means that this help isn't counted.
            if (!reward) return;
            // The count is stored before the room is looked up, so help given just before leaving
            // still counts.
            const int32_t count = KPlayerPrefs::GetHelpCount() + 1;
            KPlayerPrefs::SetHelpCount(count);
            TribeChatRoom* room = self();
            if (!room) return;
            // At or above: a cycle completed while no room was shown is rewarded now, not never.
            if (count < room->HelpCycle()) return room->ShowHelpProgress();
            // The player receives OldReward now, while NewReward is saved below as the type on the
            // player's record.
            const auto type = static_cast<RewardType>(reward->OldReward);
            // The amount is 20 for infinity_lives and 1 for any other type.
            const std::vector<Reward> rewards{Reward(type, type == RewardType::infinity_lives ? 20 : 1)};
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                                     {rewards, true, std::string("thank_you_for_helping_your_friends")}, false);
            KPlayerPrefs::SetHelpCount(0);
            room->ShowHelpProgress();
            Tribes& tribes = Tribes::Instance();
            if (tribes.Player) {
                tribes.Player->rewardType = reward->NewReward;
                tribes.Save();
            }
            LogInteraction("Reward Received");
        },
        senderID);
}

void TribeChatRoom::ReceiveMessages(const std::vector<ChatMessage>& messages, ChatMessageSubjectType room) {
    Tribes::Instance().AsyncOperation(false);
    if (!messages.empty() && room == activeRoom) {
        // Batches and kept history can overlap, so messages are told apart by id and each is
        // listed once.
        const auto listed = [this](const std::string& id) {
            return std::any_of(displayList.begin(), displayList.end(), [&](const ChatMessage& m) { return m.id == id; });
        };
        for (const ChatMessage& message : messages)
            if (!listed(message.id)) displayList.push_back(message);
        if (hub && !displayList.empty()) {
            std::vector<ChatMessage>& history = hub->GetRoomHistory(room);
            // Kept history is joined on only where it meets the list. With 9, 8, 7 listed and 8,
            // 7, 6, 5 kept, 7 is found and 6 and 5 are appended. If the oldest listed message
            // isn't in the history, the history stays with the hub.
            const std::string oldest = displayList.back().id;
            const auto found =
                std::find_if(history.begin(), history.end(), [&](const ChatMessage& m) { return m.id == oldest; });
            if (found != history.end()) {
                for (auto it = std::next(found); it != history.end(); ++it)
                    if (!listed(it->id)) displayList.push_back(*it);
                hub->RemoveHistory(room);
            }
        }
        // Asks for as many entries as the batch held; older ones taken from the history may stay
        // in displayList without a row for now.
        ShowMessagesInChat(oldestMessageDisplayed, static_cast<int32_t>(messages.size()));
    }
    isWaitingForMessages = false;
}

void TribeChatRoom::ShowMessagesInChat(int32_t from, int32_t count) {
    // Cut to the list's length: from 10 with a count of 20 and 25 messages, end is 25 and entries
    // 10 to 24 are added.
    const int32_t end = std::min(from + count, static_cast<int32_t>(displayList.size()));
    if (oldestMessageDisplayed >= end) return;
    // Goes from newer to older, and each row is placed above the previous one, which leaves the
    // oldest at the top.
    for (int32_t i = std::max(from, 0); i < end; ++i) AddMessageToChat(displayList[i], false);
    oldestMessageDisplayed = end;
    const int32_t rows = RowCount();
    // Position 0 is the newest end. With row 10 in focus out of 40 the view is set to 0.25; the
    // test on rows prevents a division by zero.
    if (engine::ScrollRect* scroll = chatScrollView.get(); scroll && rows > 0)
        scroll->SetVerticalNormalizedPosition(static_cast<float>(lastScrollChildInFocus) / static_cast<float>(rows));
}

void TribeChatRoom::ReceiveMessage(const ChatMessage& message, ChatMessageSubjectType room) {
    if (room != activeRoom) return;
    displayList.insert(displayList.begin(), message);
    // The insertion moves every entry back by one, so the count must follow or the last entry
    // handled would be added again.
    ++oldestMessageDisplayed;
    AddMessageToChat(message, true);
}

void TribeChatRoom::AddMessageToChat(const ChatMessage& message, bool isNew) {
    engine::ScrollRect* scroll = chatScrollView.get();
    // Measured before the new row changes the height. Only a reader within the lowest tenth is
    // taken along to the new message; one reading further up is left there.
    const bool atNewest = isNew && scroll && scroll->verticalNormalizedPosition() < 0.1f;
    GameObject* row = nullptr;
    switch (message.messageType) {
        case ChatMessageType::Text: {
            row = engine::Templates::Instantiate(IsPlayer(message.senderID) ? textMsgSentGO : textMsgReceivedGO,
                                                 chatScrollbox.get());
            if (auto* helper = row ? row->GetComponent<FernhollowChat::TextMessageHelper>() : nullptr)
                helper->SetupMessage(message);
            break;
        }
        case ChatMessageType::SendHelp: {
            // Batches are walked from newest to oldest, so an answer usually turns up before its
            // request. Its sender is then parked in lifeMessages until AddRequestRow creates the
            // row.
            const std::string& requestId = message.messageContent;
            auto shown = sendLifeMessages.find(requestId);
            LivesMessageHelper* request = shown != sendLifeMessages.end() ? shown->second.get() : nullptr;
            if (!request) {
                if (shown != sendLifeMessages.end()) sendLifeMessages.erase(shown);
                lifeMessages[requestId].push_back(message.senderID);
            } else if (request->IncrementHelpCount(message.senderID)) {
                if (engine::RectTransform* content = chatRectTransform.get())
                    content->SetSizeDelta({content->sizeDelta().x, std::max(0.f, content->sizeDelta().y - messageHeight)});
                // IncrementHelpCount returned true, so the request is finished: its row, its
                // height and both records go. No new row is made for the answer itself.
                lifeMessages.erase(requestId);
                GameObject::Destroy(&request->gameObject());
                sendLifeMessages.erase(shown);
            }
            break;
        }
        case ChatMessageType::RequestHelp:
            row = AddRequestRow(message);
            break;
        default:
            KDebug::Log("Message type doesn't exist! Unknown message type: " +
                        std::to_string(static_cast<int32_t>(message.messageType)));
            break;
    }
    // Answers, unknown types and skipped requests add no row, so the content height must not grow
    // for them.
    if (!row) return;
    if (engine::RectTransform* content = chatRectTransform.get())
        content->SetSizeDelta({content->sizeDelta().x, content->sizeDelta().y + messageHeight});
    if (isNew) {
        row->SetAsLastSibling();
        if (atNewest) ScrollToNewest();
    } else {
        row->SetAsFirstSibling();
    }
}

// Creates the row for a life request, or returns null if the request has expired, has enough
// helpers already or is still on show. Expired and fulfilled requests also drop their parked
// helpers.
GameObject* TribeChatRoom::AddRequestRow(const ChatMessage& message) {
    const engine::TimeSpan age = UtcNow() - engine::DateTime(message.date);
    if (age >= engine::TimeSpan::FromHours(kRequestCooldownHours)) {
        lifeMessages.erase(message.id);
        return nullptr;
    }
    const auto pending = lifeMessages.find(message.id);
    if (pending != lifeMessages.end() && static_cast<int32_t>(pending->second.size()) >= kHelpsPerRequest) {
        lifeMessages.erase(pending);
        return nullptr;
    }
    if (auto shown = sendLifeMessages.find(message.id); shown != sendLifeMessages.end() && shown->second) return nullptr;
    GameObject* row = engine::Templates::Instantiate(IsPlayer(message.senderID) ? playerRequestedHelpGO : otherRequestedHelpGO,
                                                     chatScrollbox.get());
    auto* helper = row ? row->GetComponent<LivesMessageHelper>() : nullptr;
    if (!helper) return row;
    helper->sendMessage = [self = Self()](const std::string& content, ChatMessageType type, const std::string& sender) {
        if (TribeChatRoom* room = self()) room->SendLivesMessage(content, type, sender);
    };
    sendLifeMessages[message.id] = helper->handle<LivesMessageHelper>();
    helper->SetupMessage(message);
    // Replays the answers that arrived before the row existed; they are fewer than
    // kHelpsPerRequest, since a full set returned above.
    if (pending != lifeMessages.end())
        for (const std::string& sender : pending->second) helper->IncrementHelpCount(sender);
    return row;
}

void TribeChatRoom::ScrollToNewest() {
    if (engine::ScrollRect* scroll = chatScrollView.get()) scroll->SetVerticalNormalizedPosition(0);
}

int32_t TribeChatRoom::RowCount() const {
    GameObject* box = chatScrollbox.get();
    if (!box) return 0;
    int32_t rows = 0;
    // ClearChat only asks for its rows to be destroyed, so those still in the box are left out of
    // the count that the scroll position is based on.
    for (int i = 0; i < box->childCount(); ++i) rows += !box->GetChild(i)->IsDestroyRequested();
    return rows;
}

}  // namespace Features::Tribe::Scripts
