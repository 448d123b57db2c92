/*
 * Builds and runs the tribes window: a header with the tribe's emblem above four tabs. The builder
 * makes each tab through AddGroup, which ties a switcher button, its indicator bar and a tab
 * component into one UITabGroup. OnShow hands the loading and tutorial objects to the Tribes
 * singleton, listens to four of its events, opens the player's tribe tab and starts loading. The
 * events come back to Refresh, which redraws the header, and OnDestroy removes the listeners.
 */
#include "social/tribes/PopupTribes.h"

#include <any>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "gameplay/MarbleArt.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribeSelection.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesChatTab.h"
#include "social/tribes/TribesMyTribeMember.h"
#include "social/tribes/TribesMyTribeTab.h"
#include "social/tribes/TribesReferences.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kPanel = Color::FromRGBA8(46, 52, 78);
// Where the tabs' panels hang from the window's top edge, and their room.
constexpr float kTabTop = -235;
// In a window of 520 by 920 this leaves 10 on each side, and 235 down plus 660 ends at 895, which
// is 25 above the bottom edge.
constexpr engine::Vector2 kTabArea{500, 660};

// The anchor is the middle of the parent's top edge, so a negative y in the position counts down
// from there.
engine::Handle<engine::Button> Button(GameObject* parent, const char* name, const std::string& label, engine::Vector2 size,
                                      engine::Vector2 at) {
    GameObject* object = engine::DefaultControls::CreateButton(parent, name, label, size);
    engine::PlaceAt(object, {0.5f, 1}, size, at);
    return object->GetComponent<engine::Button>()->handle<engine::Button>();
}

engine::Handle<engine::Text> Label(GameObject* parent, const char* name, float size, engine::Vector2 box, engine::Vector2 at) {
    GameObject* object = engine::DefaultControls::CreateText(parent, name, "", size, Color::White());
    engine::PlaceAt(object, {0.5f, 1}, box, at);
    auto* text = object->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    return text->handle<engine::Text>();
}

// A switcher button with its indicator bar and the tab's holder; the holder stays active so
// that the tab's routines outlive a hidden panel.
template <class Tab>
Tab* AddGroup(PopupTribes& popup, GameObject* panel, GameObject* tabs, const char* name, const std::string& label, float x) {
    // The same x places the button and its bar. With buttons 118 wide at -183, -61, 61 and 183,
    // the gap between neighbours is 122 - 118 = 4.
    UITabGroup group;
    GameObject* button = engine::DefaultControls::CreateButton(panel, std::string(name) + "Switcher", label, {118, 50});
    engine::PlaceAt(button, {0.5f, 1}, {118, 50}, {x, -170});
    auto* switcher = button->AddComponent<UITabSwitcher>();
    switcher->toggleButton = button->GetComponent<engine::Button>()->handle<engine::Button>();
    GameObject* bar = engine::DefaultControls::CreateImage(panel, std::string(name) + "Indicator", {110, 6},
                                                          Color::FromRGBA8(250, 200, 40));
    engine::PlaceAt(bar, {0.5f, 1}, {110, 6}, {x, -223});
    switcher->activeIndicator = bar->handle();
    GameObject* holder = engine::CreatePlaced(tabs, name, {0.5f, 0.5f}, kTabArea, {0, 0});
    auto* tab = holder->AddComponent<Tab>();
    GameObject* tabPanel = engine::CreatePlaced(holder, "Panel", {0.5f, 0.5f}, kTabArea, {0, 0});
    tabPanel->SetActive(false);
    tab->tabPanel = tabPanel->handle();
    group.switcher = switcher->handle<UITabSwitcher>();
    // The word template is needed because the type of tab depends on the parameter Tab; without it
    // the < would be read as less-than.
    group.tab = tab->template handle<UITab>();
    popup.tabGroups.push_back(group);
    return tab;
}

// Fills the tab's handles and template names. The list hangs on the tab's panel itself, while the
// controls for a player without a tribe and for one in a tribe sit on two panels of their own, so
// either can be shown with the same list. Both start hidden.
void BuildMyTribeTab(TribesMyTribeTab& tab) {
    GameObject* panel = tab.tabPanel.get();
    tab.tribeSelectionTemplate = TribeSelection::TemplateName;
    tab.tribeMemberTemplate = TribesMyTribeMember::TemplateName;

    GameObject* list = engine::DefaultControls::CreateScrollView(panel, "List", {500, 500});
    engine::PlaceAt(list, {0.5f, 1}, {500, 500}, {0, -80});
    tab.scrollRect = list->GetComponent<engine::ScrollRect>()->handle<engine::ScrollRect>();
    tab.content = list->GetChild(0)->GetChild(0)->handle();

    GameObject* notJoined = engine::CreatePlaced(panel, "NonJoinedPanel", {0.5f, 0.5f}, kTabArea, {0, 0});
    GameObject* input = engine::DefaultControls::CreateInputField(notJoined, "SearchInput", KLocalization::Get("tribe_search_hint"),
                                                                 {320, 50});
    engine::PlaceAt(input, {0.5f, 1}, {320, 50}, {-85, -30});
    auto* field = input->GetComponent<engine::InputField>();
    // The same limit as PopupTribeSearch::kSearchLimit, but written out here: changing one leaves
    // the other at 30.
    field->SetCharacterLimit(30);
    tab.searchInputField = field->handle<engine::InputField>();
    tab.searchButton = Button(notJoined, "SearchButton", KLocalization::Get("tribe_search"), {150, 50}, {165, -30});
    tab.createTribeButton = Button(notJoined, "CreateButton", KLocalization::Get("tribe_create"), {240, 60}, {0, -590});
    notJoined->SetActive(false);
    tab.nonJoinedPanel = notJoined->handle();

    GameObject* joined = engine::CreatePlaced(panel, "JoinedTribePanel", {0.5f, 0.5f}, kTabArea, {0, 0});
    tab.membersText = Label(joined, "MembersText", 28, {300, 50}, {-90, -30});
    tab.aboutTribeButton = Button(joined, "AboutButton", KLocalization::Get("about"), {150, 50}, {165, -30});
    tab.requestsButton = Button(joined, "RequestsButton", KLocalization::Get("tribe_join_requests"), {240, 60}, {-120, -590});
    // The badge is a child of the requests button and the count a child of the badge, so hiding
    // the badge hides the number too.
    GameObject* badge =
        engine::DefaultControls::CreateImage(&tab.requestsButton->gameObject(), "HasRequests", {40, 40}, Color::FromRGBA8(220, 50, 50));
    engine::PlaceAt(badge, {1, 1}, {40, 40}, {-6, -6});
    tab.requestsCountText = Label(badge, "Count", 22, {40, 40}, {0, 0});
    badge->SetActive(false);
    tab.hasRequestsIndicator = badge->handle();
    tab.invitesButton = Button(joined, "InvitesButton", KLocalization::Get("tribe_invites"), {200, 60}, {130, -590});
    joined->SetActive(false);
    tab.joinedTribePanel = joined->handle();
}

}  // namespace

// Registers the templates it leans on first: the builder itself instantiates TutorialBubble, and
// BuildMyTribeTab passes the other two on by name.
void PopupTribes::RegisterTemplate() {
    if (!engine::Templates::Has(TribeSelection::TemplateName)) TribeSelection::RegisterTemplate();
    if (!engine::Templates::Has(TribesMyTribeMember::TemplateName)) TribesMyTribeMember::RegisterTemplate();
    if (!engine::Templates::Has(TutorialBubble::TemplateName)) TutorialBubble::RegisterTemplate();
    engine::Templates::Register(TemplateName, [](GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribes>(root);
        PlainPopupPanel look;
        look.size = {520, 920};
        look.colour = kPanel;
        const PlainPopupPanel::Parts parts = look.Build(root);
        GameObject* panel = parts.panel;

        GameObject* card = engine::DefaultControls::CreateImage(panel, "TribesBackground", {480, 110}, Color::White());
        engine::PlaceAt(card, {0.5f, 1}, {480, 110}, {0, -75});
        popup->tribesBackground = card->GetComponent<engine::Image>()->handle<engine::Image>();
        GameObject* icon = engine::DefaultControls::CreateImage(panel, "TribesIcon", {90, 90}, Color::White());
        engine::PlaceAt(icon, {0.5f, 1}, {90, 90}, {-175, -75});
        popup->tribesIcon = icon->GetComponent<engine::Image>()->handle<engine::Image>();
        popup->joinTribeText = Label(panel, "JoinTribeText", 30, {300, 60}, {70, -75});
        // Refresh looks for this component to switch the header between two translation keys.
        // Label creates the text empty, so without the component Refresh would leave it blank.
        popup->joinTribeText->gameObject().AddComponent<KLocalizationElement>();
        popup->questionMarkSprite = MarbleArt::Marble("TribeQuestionMark", Color::FromRGBA8(120, 130, 160),
                                                      MarbleArt::Pattern::Plain, Color::White());

        GameObject* tabs = engine::CreatePlaced(panel, "Tabs", {0.5f, 1}, kTabArea, {0, kTabTop});
        // The order of these four calls becomes the order in tabGroups. Chat has to come first and
        // the player's tribe second to match kChatTabGroup 0 and kMyTribeTabGroup 1.
        TribesChatTab::Build(*AddGroup<TribesChatTab>(*popup, panel, tabs, "ChatTab", KLocalization::Get("tribe_tab_chat"), -183));
        BuildMyTribeTab(*AddGroup<TribesMyTribeTab>(*popup, panel, tabs, "MyTribeTab", KLocalization::Get("my_tribe"), -61));
        AddGroup<TribesFriendsTab>(*popup, panel, tabs, "FriendsTab", KLocalization::Get("tribe_tab_friends"), 61);
        AddGroup<TribesRankingsTab>(*popup, panel, tabs, "RankingsTab", KLocalization::Get("tribe_tab_rankings"), 183);

        // An alpha of 90 out of 255 is about 35 percent black, so the tabs still show through
        // while loading.
        GameObject* loading = engine::DefaultControls::CreatePanel(panel, "LoadingIndicator", Color::FromRGBA8(0, 0, 0, 90));
        Label(loading, "Text", 28, {300, 60}, {0, -430});
        loading->GetComponentInChildren<engine::Text>()->SetText(KLocalization::Get("tribe_loading"));
        loading->SetActive(false);
        popup->loadingIndicator = loading->handle();

        GameObject* bubble = engine::Templates::Instantiate(TutorialBubble::TemplateName, panel);
        engine::PlaceAt(bubble, {0.5f, 1}, {300, 100}, {0, -740});
        popup->tutorialBubble = bubble->GetComponent<TutorialBubble>()->handle<TutorialBubble>();
        popup->closeButton = PopupText::CloseButton(*panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

// With tribes switched off the window hides itself before the base class or Tribes is told of the
// show.
void PopupTribes::OnShow(const Parameters& params) {
    if (!KGameSettings::tribesEnabled) {
        Hide();
        return;
    }
    PopupBase::OnShow(params);
    Tribes& tribes = Tribes::Instance();
    tribes.Indicator = loadingIndicator;
    tribes.TutorialBubble = tutorialBubble;
    if (auto* bubble = tutorialBubble.get()) bubble->gameObject().SetActive(false);
    // Subscribes once, however often the window is shown. A second set would run Refresh twice per
    // event and leave four tokens that the loop in OnDestroy, bounded by its four events, would
    // not reach.
    if (tokens_.empty()) {
        auto self = handle<PopupTribes>();
        for (auto* event : {&tribes.OnTribeJoined, &tribes.OnTribeLeft, &tribes.OnTribeUpdated, &tribes.OnTribeChanged})
            tokens_.push_back(event->AddListener([self](const std::optional<Team>&) {
                if (auto* popup = self.get()) popup->Refresh();
            }));
    }
    tribes.ResetAsync();
    auto self = handle<PopupTribes>();
    for (UITabGroup& group : tabGroups) {
        if (auto* switcher = group.switcher.get())
            switcher->Init([self](UITabSwitcher* pressed) {
                if (auto* popup = self.get()) popup->SwitchTab(pressed);
            });
        if (auto* tab = group.tab.get()) tab->Init({std::any()});
    }
    // The header and the open tab are set from what Tribes holds now. The load below starts last,
    // when the listeners and tabs are ready for its result.
    Refresh();
    if (tabGroups.size() > kMyTribeTabGroup) SwitchTab(tabGroups[kMyTribeTabGroup].switcher.get());
    if (tribes.MyTribe)
        tribes.RefreshMyTribe();
    else
        tribes.Init();
}

void PopupTribes::OnDestroy() {
    Tribes& tribes = Tribes::Instance();
    // Keeps the order of the list in OnShow, since a token is matched to its event by index:
    // tokens_[2] belongs to OnTribeUpdated. If OnShow stopped at tribesEnabled there are no tokens
    // and the loop does nothing.
    const std::vector<ListenerList<const std::optional<Team>&>*> events = {&tribes.OnTribeJoined, &tribes.OnTribeLeft,
                                                                           &tribes.OnTribeUpdated, &tribes.OnTribeChanged};
    for (size_t i = 0; i < tokens_.size() && i < events.size(); ++i) events[i]->RemoveListener(tokens_[i]);
    tokens_.clear();
    tribes.ResetAsync();
}

// Redraws the header from the present state of Tribes, so it needs no arguments from the events
// that trigger it. A call that reaches a destroyed window returns at once.
void PopupTribes::Refresh() {
    if (IsDestroyed()) return;
    const Tribes& tribes = Tribes::Instance();
    const TribesReferences& art = Tribes::References();
    const bool inTribe = tribes.MyTribe.has_value();
    // The 0 never reaches the art lookups: both use icon only when inTribe is true.
    const int icon = inTribe ? tribes.MyTribe->iconId : 0;
    if (auto* image = tribesIcon.get()) image->SetSprite(inTribe ? art.GetTribeIcon(icon) : questionMarkSprite);
    if (auto* image = tribesBackground.get())
        image->SetSprite(inTribe ? art.GetTribeCardBackground(icon) : art.GetSprite("default_card"));
    if (auto* text = joinTribeText.get())
        if (auto* element = text->gameObject().GetComponent<KLocalizationElement>())
            element->RefreshTranslation(inTribe ? "my_tribe" : "join");
}

// Tells the other groups to close before the pressed one opens. Pressing the fourth switcher with
// the second tab open sends Activate(false) to the first three groups and then Activate(true) to
// the fourth; pressing the open tab's own switcher leaves its group alone.
void PopupTribes::SwitchTab(UITabSwitcher* switcher) {
    UITabGroup* chosen = nullptr;
    for (UITabGroup& group : tabGroups) {
        if (group.switcher.get() == switcher)
            chosen = &group;
        else
            group.Activate(false);
    }
    if (chosen && !chosen->IsActive()) chosen->Activate(true);
}
