/*
 * Runs the member's view of the tribe: the card, the chat, the request for lives and the help
 * progress. Build creates the controls and stores handles to them; OnEnable then sets up the state
 * each time the screen is shown, in an order that matters, because the hub must exist before
 * SelectTribeRoom gives it a receiver. Clicks and submits pass through Online, which checks the
 * connection and that the screen still exists. Much of the chat itself runs in the TribeChatRoom
 * base, which calls back through the overrides here.
 */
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

const TribeChatRoom::BlockedLook kBlocked{{0.795f, 0.795f, 0.795f, 1}, {1, 1, 1, 0.5f}};

// Runs `action` on the screen when online, else shows the offline alert.
// A plain call rather than a member pointer: most actions live in the room base, and a pointer to
// a base's member called through the screen's type trips the sanitizer's type check.
std::function<void()> Online(engine::Handle<MyTribeScreen> self, void (*action)(MyTribeScreen&)) {
    // The lambda holds a handle, not a pointer, so a click after the screen is gone does nothing.
    // The connection is checked at each click, not when the listener is made.
    return [self, action] {
        if (!InternetConnectivity::Check()) return TribeMainScreen::ShowNoInternetAlert();
        if (MyTribeScreen* screen = self.get()) action(*screen);
    };
}

}  // namespace

// Gives the room base a way to find the screen later: the handle is resolved on each call and
// yields null once the screen is destroyed.
std::function<TribeChatRoom*()> MyTribeScreen::Self() {
    return [self = handle<MyTribeScreen>()]() -> TribeChatRoom* { return self.get(); };
}

// Reads the stored maximum, which OnEnable sets to kHelpMax, so the cycle and the progress display
// use the same number.
int32_t MyTribeScreen::HelpCycle() const { return KPlayerPrefs::GetHelpMax(); }

void MyTribeScreen::OnEnable() {
    ClearChat();
    Tribes& tribes = Tribes::Instance();
    // Without a tribe the screen stays cleared: no hub, no ticking and no listeners.
    if (!tribes.MyTribe) return;
    if (TribeSelection* card = myTribe.get())
        card->Init(*tribes.MyTribe, [] {
            if (!InternetConnectivity::Check()) return TribeMainScreen::ShowNoInternetAlert();
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupLater(PopupType::PopupMyTribeInfo, {}, true);
        });
    // Must come before ShowHelpProgress, which reads the maximum back from the prefs.
    KPlayerPrefs::SetHelpMax(kHelpMax);
    // A screen enabled again gets a fresh hub; the old one must not stay connected.
    CreateHub();
    ScrollToNewest();
    if (tribes.Player) ShowHelpProgress();
    SelectTribeRoom();
    HideTimer();
    tickRoutine_ = StartCoroutine(TickEveryMinute());
    isWaitingForMessages = true;
    WireControls();
    timeWhenReqActive = ReadCooldown();
    ChatTick();
}

void MyTribeScreen::OnDestroy() {
    LeaveRoom();
    StopAllCoroutines();
}

// Ties the controls to the tribe's room. A missing id and an empty one both mean no room: the
// request button is then hidden, while the text field and submit button stay visible but cannot be
// used.
void MyTribeScreen::SelectTribeRoom() {
    const std::optional<std::string> tribeId = Tribes::TribeID();
    const bool room = tribeId && !tribeId->empty();
    // Needs the hub OnEnable has just created; a hub made after this call would have no receiver
    // from here. The id is read safely because room is true just when it holds a value.
    if (room && hub) hub->receiver = *tribeId;
    if (engine::Button* request = requestLivesBtn.get()) request->gameObject().SetActive(room);
    if (engine::Button* submit = submitBtn.get()) submit->SetInteractable(room);
    if (engine::InputField* input = messageInputField.get()) input->SetInteractable(room);
    activeRoom = ChatMessageSubjectType::Team;
}

void MyTribeScreen::WireControls() {
    // OnEnable comes here on every showing and listeners add up. Without this flag, the third
    // showing would make one click send three times.
    if (controlsWired_) return;
    controlsWired_ = true;
    const auto self = handle<MyTribeScreen>();
    // The button sends what is typed and keeps the field open for the next text.
    if (engine::Button* submit = submitBtn.get())
        submit->onClick.AddListener([self, send = Online(self, [](MyTribeScreen& screen) { screen.SubmitMessage(); })] {
            // The field is activated again even when send showed the offline alert, because Online
            // returns normally in that case. The typed text is not touched here.
            send();
            if (MyTribeScreen* screen = self.get())
                if (engine::InputField* input = screen->messageInputField.get()) input->ActivateInputField();
        });
    if (engine::Button* request = requestLivesBtn.get())
        request->onClick.AddListener(Online(self, [](MyTribeScreen& screen) { screen.RequestLives(); }));
    if (engine::InputField* input = messageInputField.get())
        input->onSubmit.AddListener([send = Online(self, [](MyTribeScreen& screen) { screen.SubmitMessage(); })](const std::string&) { send(); });
}

void MyTribeScreen::ShowHelpProgress() {
    const int32_t count = KPlayerPrefs::GetHelpCount(), max = KPlayerPrefs::GetHelpMax();
    // A maximum of 0 gives an empty bar instead of a division by zero. With 6 helps of 15 the bar
    // stands at 0.4 and the label reads "6/15".
    if (engine::Slider* bar = slider.get())
        bar->SetValue(max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 0.f);
    if (engine::Text* text = lifeCount.get()) text->SetText(std::to_string(count) + "/" + std::to_string(max));
}

// The heart follows the button's state: full when a request is allowed, half faded while it is
// blocked.
void MyTribeScreen::ChatTick() {
    const bool allowed = PaintRequestButton(kBlocked);
    if (engine::CanvasGroup* group = heart.get()) group->SetAlpha(allowed ? 1.f : 0.5f);
}

// Ticks before the first wait, so the state is right as soon as the routine runs. The loop has no
// exit of its own and lasts until the routine is stopped.
engine::Routine MyTribeScreen::TickEveryMinute() {
    for (;;) {
        ChatTick();
        co_await engine::WaitForSeconds(kChatTickSeconds);
    }
}

void MyTribeScreen::ChatNotAvailable() {
    isWaitingForMessages = true;
    Tribes& tribes = Tribes::Instance();
    tribes.AsyncOperation(false);
    // Comes before the page is refreshed below, so the page no longer finds the old tribe when it
    // decides what to show.
    tribes.ClearTribe();
    CrashlyticsWrapper::Log("MyTribeScreen.ChatNotAvailable");
    // The controller announces nothing here, so the page is told to show the list to join.
    if (auto* page = gameObject().GetComponentInParent<TribeMainScreen>()) page->RefreshTribeScreen();
}

void MyTribeScreen::OnChatConnected() {
    // Joining waits for the player's own member record; a connection made before it is there does
    // not join from here.
    if (Tribes::Instance().Player) JoinRoom(true);
}

// Creates the controls in code and returns the screen, or null without a slot. It wires no
// listeners and starts no chat; both wait for OnEnable.
MyTribeScreen* MyTribeScreen::Build(GameObject* slot) {
    if (!slot) return nullptr;
    ChatMessageTemplates::Register();
    // The template must be registered before it is instantiated below; the check keeps a second
    // Build from registering it again.
    if (!engine::Templates::Has(TribeSelection::TemplateName)) TribeSelection::RegisterTemplate();
    auto* screen = slot->AddComponent<MyTribeScreen>();
    screen->textMsgReceivedGO = ChatMessageTemplates::TextReceived;
    screen->textMsgSentGO = ChatMessageTemplates::TextSent;
    screen->otherRequestedHelpGO = ChatMessageTemplates::OtherRequestedHelp;
    screen->playerRequestedHelpGO = ChatMessageTemplates::PlayerRequestedHelp;
    screen->messageHeight = ChatMessageTemplates::kRowHeight;

    GameObject* card = engine::Templates::Instantiate(TribeSelection::TemplateName, slot);
    engine::PlaceAt(card, {0.5f, 1}, {500, 120}, {0, -205});
    // The result is used unchecked, so the template's root must carry a TribeSelection.
    screen->myTribe = card->GetComponent<TribeSelection>()->handle<TribeSelection>();

    // The request for lives with its heart, and the help progress beside it.
    GameObject* request = engine::DefaultControls::CreateButton(slot, "RequestLivesButton", KLocalization::Get("ask_for_lives"),
                                                               {230, 60});
    // The row is laid out around the slot's middle: the button, 230 wide at -125, covers -240 to
    // -10; the bar, 160 wide at 95, covers 15 to 175; the count, 70 wide at 215, covers 180 to
    // 250.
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
    // Keeps the heart out of pointer hits, so a press on it finds the button beneath.
    heartObject->GetComponent<engine::Text>()->SetRaycastTarget(false);
    // The group sits on the heart alone, so ChatTick can fade it without fading the button.
    screen->heart = heartObject->AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();
    GameObject* progress = engine::DefaultControls::CreateSlider(slot, "HelpProgress", {160, 18});
    engine::PlaceAt(progress, {0.5f, 1}, {160, 18}, {95, -345});
    auto* bar = progress->GetComponent<engine::Slider>();
    // The bar only displays progress; the player must not be able to drag it.
    bar->SetInteractable(false);
    screen->slider = bar->handle<engine::Slider>();
    screen->lifeCount = TribeViews::PlainLabel(slot, "LifeCount", 22, {70, 30}, {215, 0}, Color::White());
    // Places the label again from the slot's top, in line with the button and the bar, replacing
    // the position given at creation.
    engine::PlaceAt(&screen->lifeCount->gameObject(), {0.5f, 1}, {70, 30}, {215, -345});
    screen->requestHelpTimer = TribeViews::PlainLabel(slot, "RequestHelpTimer", 18, {300, 26}, {0, 0}, Color::White());
    engine::PlaceAt(&screen->requestHelpTimer->gameObject(), {0.5f, 1}, {300, 26}, {-125, -412});
    screen->requestHelpTimer->gameObject().SetActive(false);

    // The chat: rows stacked from the top, the content as tall as the rows it holds.
    GameObject* chat = engine::DefaultControls::CreateScrollView(slot, "Chat", {500, 365});
    engine::PlaceAt(chat, {0.5f, 1}, {500, 365}, {0, -430});
    screen->chatScrollView = chat->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
    // Relies on the tree CreateScrollView makes: the first child is the viewport, and its first
    // child the content.
    GameObject* content = chat->GetChild(0)->GetChild(0);
    if (auto* fitter = content->GetComponent<engine::ContentSizeFitter>())
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    if (auto* layout = content->GetComponent<engine::VerticalLayoutGroup>()) {
        layout->padding = {0, 0, 0, 0};
        // Comes to 6 whatever kRowHeight is.
        layout->spacing = ChatMessageTemplates::kRowHeight - (ChatMessageTemplates::kRowHeight - 6);
        layout->childControlWidth = false;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
    }
    // This handle and the next point at the same content object: one as the parent for rows, the
    // other for its size and position.
    screen->chatScrollbox = content->handle();
    screen->chatRectTransform = content->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();

    GameObject* input = engine::DefaultControls::CreateInputField(slot, "MessageInput", KLocalization::Get("tribe_chat_hint"),
                                                                 {360, 52});
    engine::PlaceAt(input, {0.5f, 1}, {360, 52}, {-70, -810});
    auto* field = input->GetComponent<engine::InputField>();
    // Tags typed by the player stay visible as plain characters instead of styling the text.
    if (engine::Text* typed = field->textComponent()) typed->SetSupportRichText(false);
    screen->messageInputField = field->handle<engine::InputField>();
    GameObject* submit = engine::DefaultControls::CreateButton(slot, "SubmitButton", KLocalization::Get("send"), {120, 52});
    engine::PlaceAt(submit, {0.5f, 1}, {120, 52}, {180, -810});
    screen->submitBtn = submit->GetComponent<engine::Button>()->handle<engine::Button>();
    return screen;
}

}  // namespace Features::Tribe::Scripts
