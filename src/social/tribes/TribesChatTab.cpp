/*
 * Lays out the chat tab's widgets in code and then runs them. Build fills the handles that Start
 * later wires to the hub, the buttons, the scroll view and the inner tabs, so it has to come
 * first. Choosing an inner tab sets currentTab, and SetChatTab derives from it which room is
 * active and whether the player can write. A scroll near the top only raises a flag; Update acts
 * on it once the finger is up, and CheckForUpdate takes more kept messages or asks the hub.
 * Refresh does nothing until Start has set setUp_, and OnDestroy undoes only a tab that was
 * started.
 */
#include "social/tribes/TribesChatTab.h"

#include <algorithm>
#include <string>

#include "analytics/CrashlyticsWrapper.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/KLocalization.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/PopupText.h"
#include "social/chat/ChatMessageTemplates.h"
#include "social/tribes/PopupTribes.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"

namespace {

using engine::Color;
using engine::GameObject;
using FernhollowChat::ChatMessageSubjectType;
using FernhollowChat::ChatMessageTemplates;

const Features::Tribe::Scripts::TribeChatRoom::BlockedLook kBlocked{{0.44f, 0.44f, 0.44f, 0.8f}, {0.7f, 0.7f, 0.7f, 0.8f}};
const Color kSegment = Color::FromRGBA8(236, 72, 104), kSlot = Color::FromRGBA8(28, 32, 50);
// The step is the segment's width plus a gap of 2, so changing the width alone makes neighbours
// overlap or drift apart.
constexpr float kSegmentWidth = 14, kSegmentStep = 16;

// Looks only on the switcher's own object, not its children, and passes a null switcher through as
// null, so callers can hand over an expired handle's result.
engine::Animator* AnimatorOf(UITabSwitcher* switcher) {
    return switcher ? switcher->gameObject().GetComponent<engine::Animator>() : nullptr;
}

// Returns null when the template cannot be instantiated; AddInnerTab then adds no group at all
// rather than one without a switcher.
GameObject* Switcher(GameObject* parent, const char* name, const std::string& label, float x) {
    GameObject* button = engine::Templates::Instantiate(TribesChatTab::SwitcherTemplate, parent);
    if (!button) return nullptr;
    button->SetName(name);
    engine::PlaceAt(button, {0.5f, 1}, {140, 44}, {x, -8});
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
    return button;
}

// Appends one group per call, so the order of the calls fixes each tab's index in tabGroups:
// Refresh opens the first, and Build looks for the global one at index 1.
template <class Tab>
void AddInnerTab(TribesChatTab& chat, GameObject* panel, const char* name, const std::string& label, float x) {
    GameObject* button = Switcher(panel, (std::string(name) + "Switcher").c_str(), label, x);
    if (!button) return;
    GameObject* holder = engine::CreatePlaced(panel, name, {0.5f, 1}, {500, 60}, {0, -58});
    auto* tab = holder->AddComponent<Tab>();
    GameObject* tabPanel = engine::CreatePlaced(holder, "Panel", {0.5f, 0.5f}, {500, 60}, {0, 0});
    // Starts hidden; SwitchTab activates the group that is chosen.
    tabPanel->SetActive(false);
    tab->tabPanel = tabPanel->handle();
    UITabGroup group;
    group.switcher = button->GetComponent<UITabSwitcher>()->handle<UITabSwitcher>();
    // The type of tab depends on the template parameter, so the word template is needed here;
    // without it the < would be read as less-than.
    group.tab = tab->template handle<UITab>();
    chat.tabGroups.push_back(group);
}

void BuildSwitcher(GameObject& root) {
    auto* button = engine::DefaultControls::CreateButton(&root, "Button", "", {140, 44});
    engine::PlaceAt(button, {0.5f, 0.5f}, {140, 44}, {0, 0});
    button->GetComponent<engine::Image>()->SetColor(Color::FromRGBA8(70, 80, 118));
    if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->SetColor(Color::White());
    // The selected look, grown and shrunk by the switcher's animator.
    GameObject* highlight = engine::DefaultControls::CreateImage(&root, "Highlight", {140, 6}, Color::FromRGBA8(250, 200, 40));
    engine::PlaceAt(highlight, {0.5f, 0}, {140, 6}, {0, 0});
    // The bar lies over the button's lower edge and would otherwise take the taps there.
    highlight->GetComponent<engine::Image>()->SetRaycastTarget(false);
    highlight->transform().SetLocalScale({0, 0, 1});
    auto* switcher = root.AddComponent<UITabSwitcher>();
    switcher->toggleButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
    PopupText::DefaultAnimator(root, "ChatTabSwitcher");
}

void BuildLifeSegment(GameObject& root) {
    // Not a raycast target, since a segment is only a display and need not take touches.
    engine::DefaultControls::CreateImage(&root, "Life", {kSegmentWidth, 24}, kSegment)->GetComponent<engine::Image>()->SetRaycastTarget(false);
}

void BuildNoTribePanel(GameObject& root) {
    auto* panel = engine::DefaultControls::CreateImage(&root, "Background", {480, 400}, Color::FromRGBA8(36, 42, 66, 235));
    engine::PlaceAt(panel, {0.5f, 0.5f}, {480, 400}, {0, 0});
    GameObject* text = engine::DefaultControls::CreateText(panel, "Text", KLocalization::Get("tribe_chat_no_tribe"), 26, Color::White());
    engine::PlaceAt(text, {0.5f, 0.5f}, {400, 200}, {0, 0});
    text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
}

}  // namespace

// Build calls this each time. The Has checks let the tab's own three templates be registered once
// and keep whatever is already registered under their names.
void TribesChatTab::RegisterTemplates() {
    ChatMessageTemplates::Register();
    if (!engine::Templates::Has(SwitcherTemplate)) engine::Templates::Register(SwitcherTemplate, BuildSwitcher);
    if (!engine::Templates::Has(LifeSegmentTemplate)) engine::Templates::Register(LifeSegmentTemplate, BuildLifeSegment);
    if (!engine::Templates::Has(NoTribePanelTemplate)) engine::Templates::Register(NoTribePanelTemplate, BuildNoTribePanel);
}

// Without a panel only the templates are registered and every handle stays unset. Start checks
// each handle before wiring it, so a widget missing here just stays silent.
void TribesChatTab::Build(TribesChatTab& tab) {
    RegisterTemplates();
    GameObject* panel = tab.tabPanel.get();
    if (!panel) return;
    tab.textMsgReceivedGO = ChatMessageTemplates::TextReceived;
    tab.textMsgSentGO = ChatMessageTemplates::TextSent;
    tab.otherRequestedHelpGO = ChatMessageTemplates::OtherRequestedHelp;
    tab.playerRequestedHelpGO = ChatMessageTemplates::PlayerRequestedHelp;
    tab.messageHeight = ChatMessageTemplates::kRowHeight;

    AddInnerTab<ChatTabTribe>(tab, panel, "ChatTabTribe", KLocalization::Get("tribe"), -75);
    AddInnerTab<ChatTabGlobal>(tab, panel, "ChatTabGlobal", KLocalization::Get("tribe_chat_global"), 75);
    // The size check keeps index 1 valid when a switcher could not be made and its group was left
    // out.
    if (tab.tabGroups.size() > 1)
        if (GameObject* globalPanel = tab.tabGroups[1].tab->tabPanel.get()) {
            auto note = TribeViews::PlainLabel(globalPanel, "ReadOnly", 20, {460, 50}, {0, 0}, Color::FromRGBA8(200, 215, 240));
            if (engine::Text* text = note.get()) text->SetText(KLocalization::Get("tribe_chat_global_read_only"));
        }

    // The request for lives, and the helps of this cycle as segments beside it.
    GameObject* request = engine::DefaultControls::CreateButton(panel, "RequestLivesButton", KLocalization::Get("ask_for_lives"),
                                                               {220, 56});
    engine::PlaceAt(request, {0.5f, 1}, {220, 56}, {-130, -60});
    tab.requestLivesBtn = request->GetComponent<engine::Button>()->handle<engine::Button>();
    auto* face = request->GetComponent<engine::Image>();
    // A green face, so that the grey tint of a blocked request shows.
    face->SetSprite(engine::Sprite::Create(
        engine::Texture2D::CreatePainted(8, 8, "ChatRequestLivesFace", [](int, int) { return engine::Color32{64, 168, 92, 255}; }),
        {0, 0, 8, 8}));
    tab.requestLivesImage = face->handle<engine::Image>();
    // The label is found by the name of the button's child; if that child is renamed,
    // requestLivesLabel stays unset.
    if (GameObject* label = request->FindChild("Text"))
        tab.requestLivesLabel = label->GetComponent<engine::Text>()->handle<engine::Text>();
    // With 15 segments the row is 16 * 15 + 4 = 244 wide.
    const float rowWidth = kSegmentStep * kLifeSegments + 4;
    GameObject* slots = engine::DefaultControls::CreateImage(panel, "LifeSegments", {rowWidth, 32}, kSlot);
    engine::PlaceAt(slots, {0.5f, 1}, {rowWidth, 32}, {115, -72});
    for (int32_t i = 0; i < kLifeSegments; ++i) {
        GameObject* segment = engine::Templates::Instantiate(LifeSegmentTemplate, slots);
        // A segment that cannot be made is left out of the list, and HelpCycle, which counts the
        // list, gets shorter with it.
        if (!segment) continue;
        // Half the width is added because the position is the segment's centre: the first sits at
        // 3 + 7 = 10, the next at 26 and the last at 234, which leaves 3 free at both ends of the
        // 244.
        engine::PlaceAt(segment, {0, 0.5f}, {kSegmentWidth, 24}, {3 + kSegmentWidth / 2 + kSegmentStep * static_cast<float>(i), 0});
        // Unlit until ShowHelpProgress has read the count of helps.
        segment->SetActive(false);
        tab.lifeSegments.push_back(segment->handle());
    }
    tab.requestHelpTimer = TribeViews::PlainLabel(panel, "RequestHelpTimer", 18, {300, 26}, {0, 0}, Color::White());
    // Placed a second time because PlainLabel was given no anchor, while the timer is measured
    // from the panel's top like the widgets around it.
    engine::PlaceAt(&tab.requestHelpTimer->gameObject(), {0.5f, 1}, {300, 26}, {-100, -120});
    tab.requestHelpTimer->gameObject().SetActive(false);

    // The chat: rows stacked from the top, the content as tall as the rows it holds.
    GameObject* chat = engine::DefaultControls::CreateScrollView(panel, "Chat", {500, 420});
    engine::PlaceAt(chat, {0.5f, 1}, {500, 420}, {0, -150});
    tab.chatScrollView = chat->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
    // The content is reached by position, as the first child of the scroll view's first child;
    // another child put before either one would break this.
    GameObject* content = chat->GetChild(0)->GetChild(0);
    // With the vertical fit off, the fitter does not overwrite a height that code gives the
    // content.
    if (auto* fitter = content->GetComponent<engine::ContentSizeFitter>())
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    if (auto* layout = content->GetComponent<engine::VerticalLayoutGroup>()) {
        layout->padding = {0, 0, 0, 0};
        layout->spacing = 6;
        // Rows keep their own width, and the alignment below centres them instead of stretching
        // them.
        layout->childControlWidth = false;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
    }
    tab.chatScrollbox = content->handle();
    tab.chatRectTransform = content->GetComponent<engine::RectTransform>()->handle<engine::RectTransform>();

    if (GameObject* noTribe = engine::Templates::Instantiate(NoTribePanelTemplate, panel)) {
        // Same place and size as the chat, and created after it, so it covers the chat when
        // SetChatTab shows it.
        engine::PlaceAt(noTribe, {0.5f, 1}, {500, 420}, {0, -150});
        noTribe->SetActive(false);
        tab.noTribePanel = noTribe->handle();
    }

    GameObject* input = engine::DefaultControls::CreateInputField(panel, "MessageInput", KLocalization::Get("tribe_chat_hint"),
                                                                 {360, 52});
    engine::PlaceAt(input, {0.5f, 1}, {360, 52}, {-70, -592});
    auto* field = input->GetComponent<engine::InputField>();
    // Tags typed by the player stay visible as plain characters instead of formatting the text in
    // the field.
    if (engine::Text* typed = field->textComponent()) typed->SetSupportRichText(false);
    tab.messageInputField = field->handle<engine::InputField>();
    GameObject* submit = engine::DefaultControls::CreateButton(panel, "SubmitButton", KLocalization::Get("send"), {120, 52});
    engine::PlaceAt(submit, {0.5f, 1}, {120, 52}, {180, -592});
    tab.submitBtn = submit->GetComponent<engine::Button>()->handle<engine::Button>();
}

// The handle is resolved at each call, so a callback that arrives after the tab is destroyed gets
// null instead of a dangling pointer.
std::function<Features::Tribe::Scripts::TribeChatRoom*()> TribesChatTab::Self() {
    return [self = handle<TribesChatTab>()]() -> TribeChatRoom* { return self.get(); };
}

int32_t TribesChatTab::HelpCycle() const {
    // The cycle is as long as the display; a layout without segments still ends at the usual 15.
    return lifeSegments.empty() ? Tribes::helpCountToReward : static_cast<int32_t>(lifeSegments.size());
}

void TribesChatTab::Start() {
    Tribes& tribes = Tribes::Instance();
    const auto self = handle<TribesChatTab>();
    // Tribes is a singleton that can outlive this tab, so the listener holds a handle, and the
    // token is kept for OnDestroy to remove it.
    joinedToken_ = tribes.OnTribeJoined.AddListener([self](const std::optional<Team>& team) {
        if (TribesChatTab* tab = self.get()) tab->OnTribeJoined(team);
    });
    // Must be set before InitChatHub, whose call to Refresh would otherwise return at once and
    // leave no inner tab chosen and no ticker running.
    setUp_ = true;
    InitChatHub();
    // While this is true the scroll listener below raises no flag, so reaching the top loads
    // nothing yet.
    isWaitingForMessages = true;
    if (engine::ScrollRect* scroll = chatScrollView.get())
        scroll->onValueChanged.AddListener([self](engine::Vector2 position) {
            // The vertical position is 1 at the top, so 0.99 counts as reached and 0.98 does not.
            // Only a flag is set, because this fires many times during a single drag.
            TribesChatTab* tab = self.get();
            if (tab && position.y > kTopPosition && !tab->isWaitingForMessages) tab->shouldAddNewMessages = true;
        });
    if (engine::Button* submit = submitBtn.get())
        submit->onClick.AddListener([self] {
            if (TribesChatTab* tab = self.get()) tab->SubmitMessage();
        });
    if (engine::InputField* input = messageInputField.get())
        input->onSubmit.AddListener([self](const std::string&) {
            if (TribesChatTab* tab = self.get()) tab->SubmitMessage();
        });
    if (engine::Button* request = requestLivesBtn.get())
        request->onClick.AddListener([self] {
            if (TribesChatTab* tab = self.get()) tab->AskForHelp();
        });
    for (UITabGroup& group : tabGroups) {
        if (UITabSwitcher* switcher = group.switcher.get())
            switcher->Init([self](UITabSwitcher* pressed) {
                if (TribesChatTab* tab = self.get()) tab->SwitchTab(pressed);
            });
        if (UITab* tab = group.tab.get()) tab->Init({std::any()});
    }
    // The ticker was already started inside InitChatHub, before this value was read. Painting once
    // more here spares a player with a tribe the wait for the next tick.
    timeWhenReqActive = ReadCooldown();
    if (tribes.MyTribe) ChatTick();
}

// The hub comes first because Refresh goes on to SetChatTab, which writes the receiver into it.
// Start and Reconnect both go through here.
void TribesChatTab::InitChatHub() {
    CreateHub();
    Refresh();
}

// The flag survives while a finger or the mouse button is down, so the load is postponed, not
// lost, and rows are not added under an ongoing drag. Clearing it before CheckForUpdate turns many
// scroll events into one load.
void TribesChatTab::Update() {
    if (!shouldAddNewMessages || engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0)) return;
    shouldAddNewMessages = false;
    CheckForUpdate();
}

void TribesChatTab::OnDestroy() {
    // A tab destroyed before Start has no listener token and no hub set up here, so there is
    // nothing to undo.
    if (!setUp_) return;
    LeaveRoom();
    StopAllCoroutines();
    isChatTickActive = false;
    Tribes::Instance().OnTribeJoined.RemoveListener(joinedToken_);
}

void TribesChatTab::Refresh() {
    // The popup shows the tab before the tab has set itself up; that set-up refreshes it.
    if (!setUp_) return;
    ScrollToNewest();
    // Only the first refresh picks a tab; later ones keep the player's choice.
    if (!currentTab && !tabGroups.empty()) SwitchTab(tabGroups.front().switcher.get());
    // An unset currentTab equals no index, so every switcher is then told it is not selected.
    for (size_t i = 0; i < tabGroups.size(); ++i)
        if (engine::Animator* animator = AnimatorOf(tabGroups[i].switcher.get())) animator->SetBool("Selected", currentTab == i);
    if (Tribes::Instance().Player) ShowHelpProgress();
    // The room of the inner tab shown: the global one stays closed to sending.
    SetChatTab(IsGlobalSelected());
    HideTimer();
    // The ticker loops without end, so without this flag each refresh would start another one
    // beside it.
    if (!isChatTickActive) {
        isChatTickActive = true;
        StartCoroutine(TickEveryMinute());
    }
    Tribes& tribes = Tribes::Instance();
    // The tutorial counts as seen only when the bubble's callback runs, not when the bubble is
    // requested. A refresh while the panel is hidden asks for nothing.
    if (!tribes.Tutorials.IsEnteredChatTab && IsPanelShown())
        tribes.ShowTutorialBubble(KLocalization::Get("tribe_chat_tutorial"), [] { Tribes::Instance().Tutorials.IsEnteredChatTab = true; });
}

// Switches off every other group, then turns on the chosen one. With tab 0 active and tab 1
// pressed, previous becomes 0 and chosen 1; tab 1 gets the Select trigger, tab 0 Deselect, and
// currentTab ends at 1.
void TribesChatTab::SwitchTab(UITabSwitcher* switcher) {
    std::optional<size_t> chosen, previous;
    for (size_t i = 0; i < tabGroups.size(); ++i) {
        if (tabGroups[i].switcher.get() == switcher) {
            chosen = i;
            continue;
        }
        // Has to be read before the next line deactivates the group, or no tab would ever be told
        // to deselect.
        if (tabGroups[i].IsActive()) previous = i;
        tabGroups[i].Activate(false);
    }
    // Pressing the tab already shown ends here, so its animation does not play again.
    if (!chosen || tabGroups[*chosen].IsActive()) return;
    UITabGroup& group = tabGroups[*chosen];
    group.Activate(true);
    if (engine::Animator* animator = AnimatorOf(group.switcher.get())) animator->SetTrigger("Select");
    if (previous)
        if (engine::Animator* animator = AnimatorOf(tabGroups[*previous].switcher.get())) animator->SetTrigger("Deselect");
    // Set before SetChatTab is called, since IsGlobalSelected reads it.
    currentTab = chosen;
    SetChatTab(IsGlobalSelected());
}

// There are three outcomes. The global room hides the request button and blocks sending; the tribe
// room with a team id allows both; the tribe room without an id, or with an empty one, blocks both
// and shows the no-tribe panel. The room counts as Team even in that last case.
void TribesChatTab::SetChatTab(bool isGlobal) {
    const std::optional<std::string> tribeId = Tribes::TribeID();
    const bool tribeRoom = !isGlobal && tribeId && !tribeId->empty();
    // The receiver is written only for a usable tribe id; in the other cases it keeps its previous
    // value.
    if (tribeRoom && hub) hub->receiver = *tribeId;
    if (engine::Button* request = requestLivesBtn.get()) request->gameObject().SetActive(tribeRoom);
    if (engine::Button* submit = submitBtn.get()) submit->SetInteractable(tribeRoom);
    if (engine::InputField* input = messageInputField.get()) input->SetInteractable(tribeRoom);
    if (GameObject* panel = noTribePanel.get()) panel->SetActive(!isGlobal && !tribeRoom);
    activeRoom = isGlobal ? ChatMessageSubjectType::Global : ChatMessageSubjectType::Team;
}

void TribesChatTab::AskForHelp() { RequestLives(); }

void TribesChatTab::ChatTick() { PaintRequestButton(kBlocked); }

// Ticks first and waits afterwards, so the button is painted as soon as the routine runs. It ends
// only when the tab's coroutines are stopped.
engine::Routine TribesChatTab::TickEveryMinute() {
    for (;;) {
        ChatTick();
        co_await engine::WaitForSeconds(kChatTickSeconds);
    }
}

// Lights the first count segments: a count of 4 lights indexes 0 to 3 and turns off the rest. Zero
// turns all off, and a count beyond the list lights all of them.
void TribesChatTab::ShowHelpProgress() {
    const int32_t count = KPlayerPrefs::GetHelpCount();
    for (size_t i = 0; i < lifeSegments.size(); ++i)
        if (GameObject* segment = lifeSegments[i].get()) segment->SetActive(static_cast<int32_t>(i) < count);
}

// Without the own member record no room is joined on connecting; OnTribeJoined makes the same
// attempt later.
void TribesChatTab::OnChatConnected() {
    if (Tribes::Instance().Player) SyncMessages();
}

void TribesChatTab::SyncMessages() { JoinRoom(IsPanelShown()); }

// The tribe passed by the event is not used: SetChatTab takes the id from the own member record.
// Only the Team history is removed from the hub, so the global one stays.
void TribesChatTab::OnTribeJoined(const std::optional<Team>&) {
    ClearChat();
    SyncMessages();
    if (hub) hub->RemoveHistory(ChatMessageSubjectType::Team);
    // The room follows the tribe just joined.
    SetChatTab(IsGlobalSelected());
}

void TribesChatTab::ChatNotAvailable() {
    isWaitingForMessages = true;
    Tribes& tribes = Tribes::Instance();
    tribes.AsyncOperation(false);
    // Comes before SetChatTab and the popup's refresh, so that both show the state it leaves.
    tribes.ClearTribe();
    CrashlyticsWrapper::Log("TribesChatTab.ChatNotAvailable");
    // The controller announces nothing here: the tab and the window's header follow themselves.
    SetChatTab(IsGlobalSelected());
    if (auto* popup = gameObject().GetComponentInParent<PopupTribes>()) popup->Refresh();
}

void TribesChatTab::CheckForUpdate() {
    // Noted before any rows are added, so it holds the count from before this load.
    lastScrollChildInFocus = RowCount();
    // Kept messages are used while more than a full page of them remains. With 25 kept and 10
    // shown, 20 < 25 holds and ten more appear from index 10; with 20 shown, 30 < 25 fails and the
    // hub is asked.
    if (oldestMessageDisplayed + kPageFromKept < static_cast<int32_t>(displayList.size())) {
        ShowMessagesInChat(oldestMessageDisplayed, kPageFromKept);
        return;
    }
    if (!hub) return;
    // oldestMessageDisplayed is a count, so the last message shown is at that count minus one; the
    // bounds keep the index inside the list. Otherwise the hub is asked without a message to start
    // from.
    if (oldestMessageDisplayed > 0 && oldestMessageDisplayed <= static_cast<int32_t>(displayList.size())) {
        const ChatMessage& oldest = displayList[static_cast<size_t>(oldestMessageDisplayed - 1)];
        hub->GetMoreMessages(oldest.id, oldest.date);
    } else {
        hub->GetMoreMessages(std::nullopt, 0);
    }
    // Set only when the hub was asked, so that further scrolls do not repeat the request; showing
    // kept messages leaves scrolling open.
    isWaitingForMessages = true;
}

// On the return after a loss of focus, a hub that is still connected only needs a refresh.
// Otherwise the old rows are cleared first and the connection is set up again in a coroutine.
void TribesChatTab::OnApplicationFocus(bool focused) {
    if (focused && lostFocus) {
        if (hub && hub->IsConnected()) {
            Refresh();
        } else {
            ClearChat();
            StartCoroutine(Reconnect());
        }
        lostFocus = false;
        return;
    }
    lostFocus = true;
}

engine::Routine TribesChatTab::Reconnect() {
    co_await engine::EndOfFrame();
    // Checked again because the hub may have connected by itself while this waited for the end of
    // the frame.
    if (hub && hub->IsConnected()) co_return;
    // Nothing is awaited between this and the matching false, so stopping the coroutine cannot
    // leave the busy count raised.
    Tribes::Instance().AsyncOperation(true);
    InitChatHub();
    Tribes::Instance().AsyncOperation(false);
}

// Asks for the state in the hierarchy, so a panel that is active under a hidden parent counts as
// not shown.
bool TribesChatTab::IsPanelShown() const {
    const GameObject* panel = tabPanel.get();
    return panel && panel->activeInHierarchy();
}

// Decides by the tab's type rather than its index, so it holds in whatever order the groups were
// added. No current tab, an index out of range or an expired handle all give false.
bool TribesChatTab::IsGlobalSelected() const {
    if (!currentTab || *currentTab >= tabGroups.size()) return false;
    return dynamic_cast<ChatTabGlobal*>(tabGroups[*currentTab].tab.get()) != nullptr;
}
