#include "social/tribes/MyTribeScreen.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "analytics/CrashlyticsWrapper.h"
#include "analytics/EvGiftSent.h"
#include "analytics/EvTribeInteraction.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/api/KDBWebService.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "foundation/Reward.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/chat/ChatMessageTemplates.h"
#include "social/chat/TextMessageHelper.h"
#include "social/tribes/TribeMainScreen.h"
#include "social/tribes/Tribes.h"

namespace Features::Tribe::Scripts {

namespace {

using engine::Color;
using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using FernhollowChat::ChatMessageTemplates;
using FernhollowChat::LivesMessageHelper;

const Color kAllowedImage{1, 1, 1, 1}, kAllowedLabel{1, 1, 1, 1};
const Color kBlockedImage{0.795f, 0.795f, 0.795f, 1}, kBlockedLabel{1, 1, 1, 0.5f};

engine::DateTime UtcNow() { return TimeProvider::Current().UtcNow(); }

std::string GroupId() {
    auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance();
    return pipeline ? pipeline->GetGroupId("", -1) : std::string();
}

void LogInteraction(const std::string& type) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(EvTribeInteraction(type, pipeline->GetGroupId("", -1)));
}

bool IsPlayer(const std::string& memberId) {
    const Tribes& tribes = Tribes::Instance();
    return tribes.Player && tribes.Player->id && *tribes.Player->id == memberId;
}

// Runs `action` on the screen when online, else shows the offline alert.
std::function<void()> Online(engine::Handle<MyTribeScreen> self, void (MyTribeScreen::*action)()) {
    return [self, action] {
        if (!InternetConnectivity::Check()) return TribeMainScreen::ShowNoInternetAlert();
        if (MyTribeScreen* screen = self.get()) (screen->*action)();
    };
}

void SetAlpha(engine::Text* text, float alpha) {
    if (!text) return;
    Color c = text->color();
    c.a = alpha;
    text->SetColor(c);
}

}  // namespace

bool MyTribeScreen::IsRequestAllowed(engine::TimeSpan remaining) { return remaining.Hours() < 1; }

std::string MyTribeScreen::CooldownText(engine::TimeSpan remaining) {
    std::string text = KLocalization::Get("available_again_in");
    const std::string left = std::to_string(remaining.Hours()) + "h " + std::to_string(remaining.Minutes()) + "m";
    const std::string mark = "[timer]";
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), left);
    return text;
}

engine::DateTime MyTribeScreen::ReadCooldown() {
    const std::string stored = engine::Prefs::GetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, "");
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size() || ticks < 0) {
        if (!stored.empty()) KDebug::LogWarning("The stored life request cooldown \"" + stored + "\" is no date; none is kept");
        return engine::DateTime::MinValue;
    }
    return engine::DateTime(ticks);
}

void MyTribeScreen::WriteCooldown() {
    engine::Prefs::SetString(KPlayerPrefs::TIME_WHEN_REQ_ACTIVE, std::to_string(timeWhenReqActive.Ticks()));
    engine::Prefs::Save();
}

void MyTribeScreen::OnEnable() {
    ClearChat();
    Tribes& tribes = Tribes::Instance();
    if (!tribes.MyTribe) return;
    if (TribeSelection* card = myTribe.get())
        card->Init(*tribes.MyTribe, [] {
            if (!InternetConnectivity::Check()) return TribeMainScreen::ShowNoInternetAlert();
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupLater(PopupType::PopupMyTribeInfo, {}, true);
        });
    KPlayerPrefs::SetHelpMax(kHelpMax);
    CreateHub();
    ScrollToNewest();
    if (tribes.Player) ShowHelpProgress();
    SelectTribeRoom();
    timerFlashing_ = false;
    if (engine::Text* timer = requestHelpTimer.get()) timer->gameObject().SetActive(false);
    tickRoutine_ = StartCoroutine(TickEveryMinute());
    isWaitingForMessages = true;
    WireControls();
    timeWhenReqActive = ReadCooldown();
    ChatTick();
}

void MyTribeScreen::OnDestroy() {
    if (hub) {
        // Before a first batch the list is empty: the kept history is worth more than nothing.
        if (!displayList.empty()) hub->AddHistory(ChatMessageSubjectType::Team, displayList);
        hub->OnChatConnected.RemoveListener(connectedToken_);
        hub->CloseConnection();
    }
    WriteCooldown();
    StopAllCoroutines();
}

void MyTribeScreen::ClearChat() {
    if (GameObject* box = chatScrollbox.get())
        for (int i = 0; i < box->childCount(); ++i) GameObject::Destroy(box->GetChild(i));
    if (engine::RectTransform* content = chatRectTransform.get()) content->SetSizeDelta({content->sizeDelta().x, 0});
    oldestMessageDisplayed = 0;
    displayList.clear();
}

void MyTribeScreen::CreateHub() {
    if (hub) {
        // A screen enabled again gets a fresh hub; the old one must not stay connected.
        hub->OnChatConnected.RemoveListener(connectedToken_);
        hub->CloseConnection();
    }
    auto self = handle<MyTribeScreen>();
    hub = std::make_unique<FernhollowChat::LioraChatHub>(
        [self] {
            if (MyTribeScreen* screen = self.get()) screen->ChatNotAvailable();
        },
        [self](const std::vector<ChatMessage>& messages, ChatMessageSubjectType room) {
            if (MyTribeScreen* screen = self.get()) screen->ReceiveMessages(messages, room);
        },
        [self](const ChatMessage& message, ChatMessageSubjectType room) {
            if (MyTribeScreen* screen = self.get()) screen->ReceiveMessage(message, room);
        });
    connectedToken_ = hub->OnChatConnected.AddListener([self] {
        if (MyTribeScreen* screen = self.get()) screen->OnChatConnected();
    });
}

void MyTribeScreen::SelectTribeRoom() {
    const std::optional<std::string> tribeId = Tribes::TribeID();
    const bool room = tribeId && !tribeId->empty();
    if (room && hub) hub->receiver = *tribeId;
    if (engine::Button* request = requestLivesBtn.get()) request->gameObject().SetActive(room);
    if (engine::Button* submit = submitBtn.get()) submit->SetInteractable(room);
    if (engine::InputField* input = messageInputField.get()) input->SetInteractable(room);
    activeRoom = ChatMessageSubjectType::Team;
}

void MyTribeScreen::WireControls() {
    if (controlsWired_) return;
    controlsWired_ = true;
    const auto self = handle<MyTribeScreen>();
    // The button sends what is typed and keeps the field open for the next text.
    if (engine::Button* submit = submitBtn.get())
        submit->onClick.AddListener([self, send = Online(self, &MyTribeScreen::SubmitMessage)] {
            send();
            if (MyTribeScreen* screen = self.get())
                if (engine::InputField* input = screen->messageInputField.get()) input->ActivateInputField();
        });
    if (engine::Button* request = requestLivesBtn.get())
        request->onClick.AddListener(Online(self, &MyTribeScreen::RequestLives));
    if (engine::InputField* input = messageInputField.get())
        input->onSubmit.AddListener([send = Online(self, &MyTribeScreen::SubmitMessage)](const std::string&) { send(); });
}

void MyTribeScreen::ShowHelpProgress() {
    const int32_t count = KPlayerPrefs::GetHelpCount(), max = KPlayerPrefs::GetHelpMax();
    if (engine::Slider* bar = slider.get())
        bar->SetValue(max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 0.f);
    if (engine::Text* text = lifeCount.get()) text->SetText(std::to_string(count) + "/" + std::to_string(max));
}

void MyTribeScreen::ChatTick() {
    const engine::TimeSpan remaining = timeWhenReqActive - UtcNow();
    const bool allowed = IsRequestAllowed(remaining);
    engine::Text* timer = requestHelpTimer.get();
    if (allowed) {
        if (timer) timer->gameObject().SetActive(false);
    } else if (timer) {
        timer->SetText(CooldownText(remaining));
    }
    if (engine::Image* image = requestLivesImage.get()) image->SetColor(allowed ? kAllowedImage : kBlockedImage);
    if (engine::Text* label = requestLivesLabel.get()) label->SetColor(allowed ? kAllowedLabel : kBlockedLabel);
    if (engine::CanvasGroup* group = heart.get()) group->SetAlpha(allowed ? 1.f : 0.5f);
}

engine::Routine MyTribeScreen::TickEveryMinute() {
    for (;;) {
        ChatTick();
        co_await engine::WaitForSeconds(kChatTickSeconds);
    }
}

void MyTribeScreen::RequestLives() {
    const engine::DateTime now = UtcNow();
    if (IsRequestAllowed(timeWhenReqActive - now)) {
        if (!hub || !hub->IsConnected()) return InfoPopupUtil::ShowConnectionProblem();
        hub->SendMessage("", ChatMessageType::RequestHelp);
        timeWhenReqActive = now + engine::TimeSpan::FromHours(kRequestCooldownHours);
        // Stored at once: every enabling reads the store, and the page enables the screen again
        // on each refresh, which would otherwise lift the cooldown just started.
        WriteCooldown();
        ChatTick();
        LogInteraction("Life Request");
        return;
    }
    engine::Text* timer = requestHelpTimer.get();
    if (timer && !timerFlashing_ && !timer->gameObject().activeSelf()) StartCoroutine(FlashTimer());
}

engine::Routine MyTribeScreen::FlashTimer() {
    engine::Text* timer = requestHelpTimer.get();
    if (!timer) co_return;
    timerFlashing_ = true;
    timer->gameObject().SetActive(true);
    constexpr float kIn = 0.2f, kHold = 3.f, kOut = 0.3f;
    for (float t = 0; t < kIn; t += engine::Time::deltaTime()) {
        SetAlpha(requestHelpTimer.get(), t / kIn);
        co_await engine::NextFrame();
    }
    SetAlpha(requestHelpTimer.get(), 1);
    co_await engine::WaitForSeconds(kHold);
    for (float t = 0; t < kOut; t += engine::Time::deltaTime()) {
        SetAlpha(requestHelpTimer.get(), 1 - t / kOut);
        co_await engine::NextFrame();
    }
    if (engine::Text* shown = requestHelpTimer.get()) {
        SetAlpha(shown, 0);
        shown->gameObject().SetActive(false);
    }
    timerFlashing_ = false;
}

void MyTribeScreen::SubmitMessage() {
    if (activeRoom == ChatMessageSubjectType::Global) return;
    engine::InputField* input = messageInputField.get();
    if (!input) return;
    const std::string text = input->text();
    input->SetText("");
    if (TribeViews::TrimBlanks(text).empty()) return;
    if (hub) hub->SendMessage(text, ChatMessageType::Text);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->MessageSent();
}

void MyTribeScreen::SendLivesMessage(const std::string& messageContent, ChatMessageType, const std::string& senderID) {
    if (!hub || !hub->IsConnected()) return InfoPopupUtil::ShowConnectionProblem();
    hub->SendMessage(messageContent, ChatMessageType::SendHelp);
    if (auto* analytics = KAnalyticsController::Instance()) analytics->EvLifeSent("tribes");
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvGiftSent("life", "tribes", GroupId()));
    LogInteraction("Life Sent");
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) return;
    backend->LifeSent(
        [self = handle<MyTribeScreen>()](const std::optional<TribeReward>& reward) {
            if (!reward) return;
            const int32_t count = KPlayerPrefs::GetHelpCount() + 1;
            KPlayerPrefs::SetHelpCount(count);
            MyTribeScreen* screen = self.get();
            if (!screen) return;
            // At or above: a cycle completed while no screen was there is rewarded now, not never.
            if (count < KPlayerPrefs::GetHelpMax()) return screen->ShowHelpProgress();
            const auto type = static_cast<RewardType>(reward->OldReward);
            const std::vector<Reward> rewards{Reward(type, type == RewardType::infinity_lives ? 20 : 1)};
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupNow(PopupType::PopupDeepLinkReward,
                                     {rewards, true, std::string("thank_you_for_helping_your_friends")}, false);
            KPlayerPrefs::SetHelpCount(0);
            screen->ShowHelpProgress();
            Tribes& tribes = Tribes::Instance();
            if (tribes.Player) {
                tribes.Player->rewardType = reward->NewReward;
                tribes.Save();
            }
            LogInteraction("Reward Received");
        },
        senderID);
}

void MyTribeScreen::ChatNotAvailable() {
    isWaitingForMessages = true;
    Tribes& tribes = Tribes::Instance();
    tribes.AsyncOperation(false);
    tribes.ClearTribe();
    CrashlyticsWrapper::Log("MyTribeScreen.ChatNotAvailable");
    // The controller announces nothing here, so the page is told to show the list to join.
    if (auto* page = gameObject().GetComponentInParent<TribeMainScreen>()) page->RefreshTribeScreen();
}

void MyTribeScreen::OnChatConnected() {
    if (!Tribes::Instance().Player) return;
    if (hub && hub->IsConnected()) {
        Tribes::Instance().AsyncOperation(true);
        lastScrollChildInFocus = 0;
        sendLifeMessages.clear();
        hub->JoinTeamChat();
    }
    isWaitingForMessages = true;
}

void MyTribeScreen::ReceiveMessages(const std::vector<ChatMessage>& messages, ChatMessageSubjectType room) {
    Tribes::Instance().AsyncOperation(false);
    if (!messages.empty() && room == activeRoom) {
        const auto listed = [this](const std::string& id) {
            return std::any_of(displayList.begin(), displayList.end(), [&](const ChatMessage& m) { return m.id == id; });
        };
        for (const ChatMessage& message : messages)
            if (!listed(message.id)) displayList.push_back(message);
        if (hub && !displayList.empty()) {
            std::vector<ChatMessage>& history = hub->GetRoomHistory(room);
            const std::string oldest = displayList.back().id;
            const auto found =
                std::find_if(history.begin(), history.end(), [&](const ChatMessage& m) { return m.id == oldest; });
            if (found != history.end()) {
                for (auto it = std::next(found); it != history.end(); ++it)
                    if (!listed(it->id)) displayList.push_back(*it);
                hub->RemoveHistory(room);
            }
        }
        ShowMessagesInChat(oldestMessageDisplayed, static_cast<int32_t>(messages.size()));
    }
    isWaitingForMessages = false;
}

void MyTribeScreen::ShowMessagesInChat(int32_t from, int32_t count) {
    const int32_t end = std::min(from + count, static_cast<int32_t>(displayList.size()));
    if (oldestMessageDisplayed >= end) return;
    for (int32_t i = std::max(from, 0); i < end; ++i) AddMessageToChat(displayList[i], false);
    oldestMessageDisplayed = end;
    const int32_t rows = RowCount();
    if (engine::ScrollRect* scroll = chatScrollView.get(); scroll && rows > 0)
        scroll->SetVerticalNormalizedPosition(static_cast<float>(lastScrollChildInFocus) / static_cast<float>(rows));
}

void MyTribeScreen::ReceiveMessage(const ChatMessage& message, ChatMessageSubjectType room) {
    if (room != activeRoom) return;
    displayList.insert(displayList.begin(), message);
    ++oldestMessageDisplayed;
    AddMessageToChat(message, true);
}

void MyTribeScreen::AddMessageToChat(const ChatMessage& message, bool isNew) {
    engine::ScrollRect* scroll = chatScrollView.get();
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
            const std::string& requestId = message.messageContent;
            auto shown = sendLifeMessages.find(requestId);
            LivesMessageHelper* request = shown != sendLifeMessages.end() ? shown->second.get() : nullptr;
            if (!request) {
                if (shown != sendLifeMessages.end()) sendLifeMessages.erase(shown);
                lifeMessages[requestId].push_back(message.senderID);
            } else if (request->IncrementHelpCount(message.senderID)) {
                if (engine::RectTransform* content = chatRectTransform.get())
                    content->SetSizeDelta({content->sizeDelta().x, std::max(0.f, content->sizeDelta().y - messageHeight)});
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

GameObject* MyTribeScreen::AddRequestRow(const ChatMessage& message) {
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
    helper->sendMessage = [self = handle<MyTribeScreen>()](const std::string& content, ChatMessageType type,
                                                           const std::string& sender) {
        if (MyTribeScreen* screen = self.get()) screen->SendLivesMessage(content, type, sender);
    };
    sendLifeMessages[message.id] = helper->handle<LivesMessageHelper>();
    helper->SetupMessage(message);
    if (pending != lifeMessages.end())
        for (const std::string& sender : pending->second) helper->IncrementHelpCount(sender);
    return row;
}

void MyTribeScreen::ScrollToNewest() {
    if (engine::ScrollRect* scroll = chatScrollView.get()) scroll->SetVerticalNormalizedPosition(0);
}

int32_t MyTribeScreen::RowCount() const {
    GameObject* box = chatScrollbox.get();
    if (!box) return 0;
    int32_t rows = 0;
    for (int i = 0; i < box->childCount(); ++i) rows += !box->GetChild(i)->IsDestroyRequested();
    return rows;
}

MyTribeScreen* MyTribeScreen::Build(GameObject* slot) {
    if (!slot) return nullptr;
    ChatMessageTemplates::Register();
    if (!engine::Templates::Has(TribeSelection::TemplateName)) TribeSelection::RegisterTemplate();
    auto* screen = slot->AddComponent<MyTribeScreen>();
    screen->textMsgReceivedGO = ChatMessageTemplates::TextReceived;
    screen->textMsgSentGO = ChatMessageTemplates::TextSent;
    screen->otherRequestedHelpGO = ChatMessageTemplates::OtherRequestedHelp;
    screen->playerRequestedHelpGO = ChatMessageTemplates::PlayerRequestedHelp;
    screen->messageHeight = ChatMessageTemplates::kRowHeight;

    GameObject* card = engine::Templates::Instantiate(TribeSelection::TemplateName, slot);
    engine::PlaceAt(card, {0.5f, 1}, {500, 120}, {0, -205});
    screen->myTribe = card->GetComponent<TribeSelection>()->handle<TribeSelection>();

    // The request for lives with its heart, and the help progress beside it.
    GameObject* request = engine::DefaultControls::CreateButton(slot, "RequestLivesButton", KLocalization::Get("ask_for_lives"),
                                                               {230, 60});
    engine::PlaceAt(request, {0.5f, 1}, {230, 60}, {-125, -345});
    screen->requestLivesBtn = request->GetComponent<engine::Button>()->handle<engine::Button>();
    auto* requestImage = request->GetComponent<engine::Image>();
    // A green face, so that the blocked tint greys it the way a tinted sprite greys.
    requestImage->SetSprite(engine::Sprite::Create(
        engine::Texture2D::CreatePainted(8, 8, "RequestLivesFace",
                                         [](int, int) { return engine::Color32{64, 168, 92, 255}; }),
        {0, 0, 8, 8}));
    screen->requestLivesImage = requestImage->handle<engine::Image>();
    if (GameObject* label = request->FindChild("Text"))
    {
        screen->requestLivesLabel = label->GetComponent<engine::Text>()->handle<engine::Text>();
        // Clear of the heart on the left.
        if (auto* box = label->GetComponent<engine::RectTransform>()) box->SetAnchoredPosition({14, 0});
    }
    GameObject* heartObject = engine::DefaultControls::CreateText(request, "Heart", "\u2665", 30, Color::FromRGBA8(230, 60, 90));
    engine::PlaceAt(heartObject, {0, 0.5f}, {36, 40}, {22, 2});
    heartObject->GetComponent<engine::Text>()->SetRaycastTarget(false);
    screen->heart = heartObject->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
    GameObject* progress = engine::DefaultControls::CreateSlider(slot, "HelpProgress", {160, 18});
    engine::PlaceAt(progress, {0.5f, 1}, {160, 18}, {95, -345});
    auto* bar = progress->GetComponent<engine::Slider>();
    bar->SetInteractable(false);
    screen->slider = bar->handle<engine::Slider>();
    screen->lifeCount = TribeViews::PlainLabel(slot, "LifeCount", 22, {70, 30}, {215, 0}, Color::White());
    engine::PlaceAt(&screen->lifeCount->gameObject(), {0.5f, 1}, {70, 30}, {215, -345});
    screen->requestHelpTimer = TribeViews::PlainLabel(slot, "RequestHelpTimer", 18, {300, 26}, {0, 0}, Color::White());
    engine::PlaceAt(&screen->requestHelpTimer->gameObject(), {0.5f, 1}, {300, 26}, {-125, -412});
    screen->requestHelpTimer->gameObject().SetActive(false);

    // The chat: rows stacked from the top, the content as tall as the rows it holds.
    GameObject* chat = engine::DefaultControls::CreateScrollView(slot, "Chat", {500, 365});
    engine::PlaceAt(chat, {0.5f, 1}, {500, 365}, {0, -430});
    screen->chatScrollView = chat->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
    GameObject* content = chat->GetChild(0)->GetChild(0);
    if (auto* fitter = content->GetComponent<engine::ContentSizeFitter>())
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    if (auto* layout = content->GetComponent<engine::VerticalLayoutGroup>()) {
        layout->padding = {0, 0, 0, 0};
        layout->spacing = ChatMessageTemplates::kRowHeight - (ChatMessageTemplates::kRowHeight - 6);
        layout->childControlWidth = false;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
    }
    screen->chatScrollbox = content->handle();
    screen->chatRectTransform = content->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();

    GameObject* input = engine::DefaultControls::CreateInputField(slot, "MessageInput", KLocalization::Get("tribe_chat_hint"),
                                                                 {360, 52});
    engine::PlaceAt(input, {0.5f, 1}, {360, 52}, {-70, -810});
    auto* field = input->GetComponent<engine::InputField>();
    if (engine::Text* typed = field->textComponent()) typed->SetSupportRichText(false);
    screen->messageInputField = field->handle<engine::InputField>();
    GameObject* submit = engine::DefaultControls::CreateButton(slot, "SubmitButton", KLocalization::Get("send"), {120, 52});
    engine::PlaceAt(submit, {0.5f, 1}, {120, 52}, {180, -810});
    screen->submitBtn = submit->GetComponent<engine::Button>()->handle<engine::Button>();
    return screen;
}

}  // namespace Features::Tribe::Scripts
