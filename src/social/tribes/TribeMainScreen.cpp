/*
 * Builds the home screen's tribes page and decides which part the player sees: a locked notice, an
 * offline notice, the list of tribes or the player's own tribe. Build creates the page inactive
 * and stores handles to its parts. Start hooks the Tribes events and begins the loading; those
 * events and connectivity changes lead to RefreshTribeScreen, which works the choice out afresh.
 * Tribes::MyTribe is the shared state: its presence picks between list and own tribe, and the edit
 * form writes into it. Listeners that need a screen hold a handle and do nothing once it is gone.
 */
#include "social/tribes/TribeMainScreen.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "shell/popups/KSingletonePopupController.h"
#include "social/tribes/MyTribeScreen.h"
#include "social/tribes/PopupKickMember.h"
#include "social/tribes/PopupLeaveTribe.h"
#include "social/tribes/PopupMyTribeInfo.h"
#include "social/tribes/PopupTribeAbout.h"
#include "social/tribes/PopupTribeComingSoon.h"
#include "social/tribes/PopupTribeDialogue.h"
#include "social/tribes/PopupTribeInvitationSent.h"
#include "social/tribes/PopupTribeInvitations.h"
#include "social/tribes/PopupTribeJoinRequestSent.h"
#include "social/tribes/PopupTribeJoinRequests.h"
#include "social/tribes/PopupTribeMoreLives.h"
#include "social/tribes/PopupTribeOverpopulated.h"
#include "social/tribes/PopupTribes.h"
#include "social/tribes/PopupTribesIntroduction.h"
#include "social/tribes/PopupTribesMemberDetail.h"
#include "social/tribes/PopupTribeCreate.h"
#include "social/tribes/PopupTribeIconSelect.h"
#include "social/tribes/PopupTribeSearch.h"
#include "social/tribes/TribeInvitation.h"
#include "social/tribes/PopupTribesInfo.h"
#include "social/tribes/Tribes.h"

namespace Features::Tribe::Scripts {

namespace {

using PopupType = KSingletonePopupController::PopupType;
using engine::Color;
using engine::GameObject;

// Checks the connection at the press, so a page drawn while online still answers with the alert
// once the network has gone. With no popup controller the press does nothing.
void OpenIfOnline(PopupType type, KSingletonePopupController::Parameters params) {
    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(type, std::move(params), true);
}

// Makes a notice panel with an empty, centred text; it stays hidden and blank until
// RefreshTribeScreen calls Initialize on it.
LockedScreen* Overlay(GameObject* page, const char* name) {
    GameObject* overlay = engine::DefaultControls::CreatePanel(page, name, Color::FromRGBA8(20, 34, 66, 230));
    GameObject* text = engine::DefaultControls::CreateText(overlay, "Text", "", 30, Color::White());
    engine::PlaceAt(text, {0.5f, 0.5f}, {440, 200}, {0, 0});
    text->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* locked = overlay->AddComponent<LockedScreen>();
    locked->lockedScreenText = text->GetComponent<engine::Text>()->handle<engine::Text>();
    overlay->SetActive(false);
    return locked;
}

}  // namespace

// Has to run after Build has set both button handles, as a button missing at this moment is
// skipped and gets no listener.
void NoTribeScreen::Wire() {
    if (auto* search = searchButton.get())
        search->onClick.AddListener([] { OpenIfOnline(PopupType::PopupTribeSearch, {}); });
    if (auto* create = createButton.get())
        create->onClick.AddListener([] { OpenIfOnline(PopupType::PopupTribesCreate, {Team{}}); });
}

void NoTribeScreen::OnEnable() { ShowTeams(); }

// Asks for the teams and rebuilds the list only when the answer comes, so the old rows stay up in
// the meantime. Old cards go into a pool and are taken from there first: with three live cards
// shown, an empty pool and five teams in the answer, three cards are reused and two are made from
// the template.
void NoTribeScreen::ShowTeams() {
    Tribes::Instance().GetTribes(
        [self = handle<NoTribeScreen>()](const std::optional<std::vector<Team>>& teams) {
            // The answer may come after the screen has been destroyed, so the handle is resolved
            // before anything else.
            NoTribeScreen* screen = self.get();
            if (!screen) return;
            for (auto& row : screen->existingTribes)
                if (TribeSelection* card = row.get()) {
                    // Only cards that still exist go to the pool; handles to destroyed ones are
                    // dropped by the clear below.
                    card->gameObject().SetActive(false);
                    screen->pool.push_back(row);
                }
            screen->existingTribes.clear();
            // An answer without a vector leaves the list empty, as the old cards are already put
            // away by now.
            if (teams)
                for (const Team& team : *teams) {
                    TribeSelection* card = nullptr;
                    // A pooled card may have been destroyed since it was put away, so handles are
                    // popped until one resolves or the pool runs out.
                    while (!card && !screen->pool.empty()) {
                        card = screen->pool.back().get();
                        screen->pool.pop_back();
                    }
                    if (!card) {
                        GameObject* row = engine::Templates::Instantiate(TribeSelection::TemplateName, screen->content.get());
                        card = row ? row->GetComponent<TribeSelection>() : nullptr;
                    }
                    // Null here means the template gave no usable row. The next team would need
                    // the same template, so the loop ends and the cards made so far stay.
                    if (!card) break;
                    card->gameObject().SetActive(true);
                    card->Init(team);
                    screen->existingTribes.push_back(card->handle<TribeSelection>());
                }
            // Reached with or without teams, so an empty answer still leaves the search usable.
            if (auto* search = screen->searchButton.get()) search->SetInteractable(true);
        },
        "");
}

void CreateTribeScreen::Wire() {
    // Makes a listener from a stepping method and a direction. The form's pointer is used only to
    // take the handle while wiring; the returned lambda keeps the handle, the method pointer and
    // the step, so it may outlive the form.
    const auto call = [this](void (CreateTribeScreen::*member)(int), int direction) {
        return [self = handle<CreateTribeScreen>(), member, direction] {
            if (CreateTribeScreen* form = self.get()) (form->*member)(direction);
        };
    };
    if (auto* b = createButton.get())
        b->onClick.AddListener([self = handle<CreateTribeScreen>()] {
            if (CreateTribeScreen* form = self.get()) form->CreateTribe();
        });
    if (auto* b = incrementLevelButton.get()) b->onClick.AddListener(call(&CreateTribeScreen::SetLevel, -1));
    if (auto* b = decrementLevelButton.get()) b->onClick.AddListener(call(&CreateTribeScreen::SetLevel, 1));
    if (auto* b = incrementTypeButton.get()) b->onClick.AddListener(call(&CreateTribeScreen::SetType, -1));
    if (auto* b = decrementTypeButton.get()) b->onClick.AddListener(call(&CreateTribeScreen::SetType, 1));
}

void CreateTribeScreen::OnEnable() {
    // Set without notifying, so clearing the fields does not reach their change listeners as if
    // the player had typed.
    if (auto* field = nameInput.get()) field->SetTextWithoutNotify("");
    if (auto* field = descriptionInput.get()) field->SetTextWithoutNotify("");
    // The level goes back to 25 at each opening, while tribeType keeps its last choice; both
    // labels are painted below from the fields so that text and value agree.
    requiredLevel = 25;
    isEditing = Tribes::Instance().MyTribe.has_value();
    if (auto* t = requiredLevelText.get()) t->SetText(std::to_string(requiredLevel));
    if (auto* t = typeText.get()) t->SetText(TribeViews::TypeText(tribeType));
}

void CreateTribeScreen::SetLevel(int direction) {
    // SteppedLevel works out the new level, and its result is taken as it is: no range is checked
    // here.
    requiredLevel = TribeViews::SteppedLevel(requiredLevel, direction);
    if (auto* t = requiredLevelText.get()) t->SetText(std::to_string(requiredLevel));
}

void CreateTribeScreen::SetType(int direction) {
    tribeType = TribeViews::SteppedType(tribeType, direction);
    if (auto* t = typeText.get()) t->SetText(TribeViews::TypeText(tribeType));
}

void CreateTribeScreen::CreateTribe() {
    engine::InputField* name = nameInput.get();
    if (!name) return;
    // The trimmed name is written back to the field first, so the length check, the saved name and
    // what the player sees are all the same text.
    name->SetText(TribeViews::TrimBlanks(name->text()));
    // Four UTF-16 units are the least that passes: "abc" with blanks around it trims to 3 and
    // brings up the bubble, while "abcd" goes on. A character outside the basic plane, as many
    // emoji are, counts as two.
    if (TribeViews::Utf16Length(name->text()) <= 3) {
        if (TutorialBubble* bubble = characterLimitPanel.get()) bubble->ShowTimedBubble(3, 2);
        return;
    }
    Tribes& tribes = Tribes::Instance();
    // The form changes a tribe that is already stored; without one there is nothing to write into,
    // and the press ends here.
    if (!tribes.MyTribe) return;
    // The stored tribe itself is filled from the form and then sent, so MyTribe has the new values
    // before an answer arrives. A missing description field counts as empty text.
    TribeViews::WriteForm(*tribes.MyTribe, name->text(), descriptionInput ? descriptionInput->text() : std::string(),
                          tribeType, requiredLevel, tribeIcon);
    tribes.UpdateTribe(*tribes.MyTribe);
}

// The first test that fails decides, so the order is the priority. A player who is in a tribe but
// offline gets Offline, and one for whom tribes are not available gets Locked whether online or
// not.
TribeMainScreen::SubScreen TribeMainScreen::Choose(bool exists, bool available, bool online, bool inTribe) {
    if (!exists) return SubScreen::None;
    if (!available) return SubScreen::Locked;
    if (!online) return SubScreen::Offline;
    return inTribe ? SubScreen::MyTribe : SubScreen::NoTribe;
}

void TribeMainScreen::Start() {
    Tribes& tribes = Tribes::Instance();
    if (auto* info = infoBtn.get())
        info->onClick.AddListener([] {
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupLater(PopupType::PopupTribesInfo, {}, true);
        });
    // Handed over before the requests below, so the loading panel is in place when they start.
    tribes.Indicator = loadingScreen;
    // Tribes is a singleton and can outlive the page, so the listener keeps a handle. The team
    // passed in is ignored, since the refresh reads MyTribe itself.
    auto refresh = [self = handle<TribeMainScreen>()](const std::optional<Team>&) {
        if (TribeMainScreen* page = self.get()) page->RefreshTribeScreen();
    };
    // Listening starts before the loading, so an answer given at once is not missed.
    for (auto* event : {&tribes.OnTribeJoined, &tribes.OnTribeLeft, &tribes.OnTribeUpdated, &tribes.OnTribeChanged})
        event->AddListener(refresh);
    tribes.ResetAsync();
    // A tribe already known is refreshed, otherwise Init runs. The test comes after ResetAsync, so
    // it goes by what that call leaves in MyTribe.
    if (tribes.MyTribe)
        tribes.RefreshMyTribe();
    else
        tribes.Init();
    // Draws the page from what is known now instead of leaving it bare until the first event.
    RefreshTribeScreen();
}

void TribeMainScreen::OnEnable() {
    // Paired with OnDisable: the subscription is made with the bare object and not a handle, so it
    // has to be dropped before the page goes away.
    CustomEventSystem::Notifier::Instance().Subscribe(this, &TribeMainScreen::OnConnectivity);
}

void TribeMainScreen::OnDisable() {
    CustomEventSystem::Notifier::Instance().Unsubscribe(this, &TribeMainScreen::OnConnectivity);
}

void TribeMainScreen::OnConnectivity(const CustomEventSystem::InternetConnectivityChangedMessage&) {
    RefreshTribeScreen();
}

void TribeMainScreen::RefreshTribeScreen() {
    if (IsDestroyed()) return;
    // With the first argument fixed to true, None cannot come out of this call. The other three
    // are read afresh each time, so a caller has no state to pass.
    const SubScreen choice = Choose(true, Tribes::IsTribesAvailable(), InternetConnectivity::Check(),
                                    Tribes::Instance().MyTribe.has_value());
    // Everything is hidden first and one part shown afterwards, so two can't be up together
    // whatever was showing before. The edit form is not among them and keeps its state through a
    // refresh.
    if (auto* info = infoBtn.get()) info->gameObject().SetActive(false);
    if (auto* locked = noLevelsScreen.get()) locked->gameObject().SetActive(false);
    if (auto* offline = noInternetScreen.get()) offline->gameObject().SetActive(false);
    if (auto* mine = myTribeScreen.get()) mine->SetActive(false);
    if (auto* list = tribeSearchScreen.get()) list->gameObject().SetActive(false);
    shown_ = choice;
    switch (choice) {
        case SubScreen::Locked:
            // No SetActive(true) follows the hiding above, so bringing the notice up rests with
            // Initialize; the offline case works the same way.
            if (auto* locked = noLevelsScreen.get()) locked->Initialize("unlock_tribes_screen_on_level", 26);
            break;
        case SubScreen::Offline:
            if (auto* offline = noInternetScreen.get()) offline->Initialize("tribes_offline_error_message", 0);
            break;
        case SubScreen::MyTribe:
        case SubScreen::NoTribe:
            if (auto* info = infoBtn.get()) info->gameObject().SetActive(true);
            if (choice == SubScreen::MyTribe) {
                if (auto* mine = myTribeScreen.get()) mine->SetActive(true);
            } else if (auto* list = tribeSearchScreen.get()) {
                // The list was switched off above, so switching it on here runs its OnEnable while
                // the page is active, and the teams are asked for again.
                list->gameObject().SetActive(true);
            }
            break;
        case SubScreen::None:
            break;
    }
}

void TribeMainScreen::RegisterTemplates() {
    // Each template is registered only when its name is still unknown, so building the page a
    // second time registers nothing twice.
    if (!engine::Templates::Has(TribeSelection::TemplateName)) TribeSelection::RegisterTemplate();
    if (!engine::Templates::Has(PopupTribesInfo::TemplateName)) PopupTribesInfo::RegisterTemplate();
    if (!engine::Templates::Has(PopupTribeSearch::TemplateName)) PopupTribeSearch::RegisterTemplate();
    if (!engine::Templates::Has(PopupMyTribeInfo::TemplateName)) PopupMyTribeInfo::RegisterTemplate();
    if (!engine::Templates::Has(PopupTribeCreate::TemplateName)) PopupTribeCreate::RegisterTemplate();
    if (!engine::Templates::Has(PopupTribeIconSelect::TemplateName)) PopupTribeIconSelect::RegisterTemplate();
    if (!engine::Templates::Has(TribeInvitation::TemplateName)) TribeInvitation::RegisterTemplate();
    // The map's tribes window and the popups it opens.
    const std::pair<const char*, void (*)()> window[] = {
        {PopupTribes::TemplateName, &PopupTribes::RegisterTemplate},
        {PopupTribeAbout::TemplateName, &PopupTribeAbout::RegisterTemplate},
        {PopupTribeDialogue::TemplateName, &PopupTribeDialogue::RegisterTemplate},
        {PopupKickMember::TemplateName, &PopupKickMember::RegisterTemplate},
        {PopupLeaveTribe::TemplateName, &PopupLeaveTribe::RegisterTemplate},
        {Popups::PopupTribesMemberDetail::TemplateName, &Popups::PopupTribesMemberDetail::RegisterTemplate},
        {PopupTribeJoinRequests::TemplateName, &PopupTribeJoinRequests::RegisterTemplate},
        {PopupTribeJoinRequestSent::TemplateName, &PopupTribeJoinRequestSent::RegisterTemplate},
        {PopupTribeOverpopulated::TemplateName, &PopupTribeOverpopulated::RegisterTemplate},
        {PopupTribeMoreLives::TemplateName, &PopupTribeMoreLives::RegisterTemplate},
        {PopupTribeComingSoon::TemplateName, &PopupTribeComingSoon::RegisterTemplate},
        {PopupTribeInvitationSent::TemplateName, &PopupTribeInvitationSent::RegisterTemplate},
        {PopupTribeInvitations::TemplateName, &PopupTribeInvitations::RegisterTemplate},
        {PopupTribesIntroduction::TemplateName, &PopupTribesIntroduction::RegisterTemplate},
    };
    // The table keeps each name beside its function, so a further popup takes one more row and no
    // other change here.
    for (const auto& [name, registerTemplate] : window)
        if (!engine::Templates::Has(name)) registerTemplate();
}

namespace {

// The edit form, hidden until something opens it.
CreateTribeScreen* BuildEditForm(GameObject* page) {
    GameObject* formObject = engine::DefaultControls::CreatePanel(page, "CreateTribeScreen", Color::FromRGBA8(30, 44, 80, 245));
    // Made inactive before the component is added, so OnEnable can't run while the field and
    // button handles are still empty.
    formObject->SetActive(false);
    auto* form = formObject->AddComponent<CreateTribeScreen>();
    auto field = [&](const char* name, const std::string& hint, int limit, float y) {
        GameObject* object = engine::DefaultControls::CreateInputField(formObject, name, hint, {420, 50});
        engine::PlaceAt(object, {0.5f, 1}, {420, 50}, {0, y});
        auto* input = object->GetComponent<engine::InputField>();
        input->SetCharacterLimit(limit);
        // With rich text off, typed tags appear as plain characters instead of styling the text.
        if (engine::Text* text = input->textComponent()) text->SetSupportRichText(false);
        return input->handle<engine::InputField>();
    };
    auto button = [&](const char* name, const std::string& label, engine::Vector2 size, engine::Vector2 at) {
        GameObject* object = engine::DefaultControls::CreateButton(formObject, name, label, size);
        engine::PlaceAt(object, {0.5f, 1}, size, at);
        return object->GetComponent<engine::Button>()->handle<engine::Button>();
    };
    auto label = [&](const char* name, float x) {
        GameObject* object = engine::DefaultControls::CreateText(formObject, name, "", 26, Color::White());
        engine::PlaceAt(object, {0.5f, 1}, {100, 48}, {x, -420});
        object->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
        return object->GetComponent<engine::Text>()->handle<engine::Text>();
    };
    form->nameInput = field("NameInput", KLocalization::Get("tribe_name_hint"), PopupTribeCreate::kNameLimit, -260);
    form->descriptionInput =
        field("DescriptionInput", KLocalization::Get("tribe_description_hint"), PopupTribeCreate::kDescriptionLimit, -330);
    // The six controls share one line, measured from the form's centre. The level group spans -218
    // to -2 and the type group 2 to 218, with 2 between a button and its label, so a wider control
    // needs its neighbours moved too.
    form->decrementLevelButton = button("DecrementLevelButton", "-", {56, 48}, {-190, -420});
    form->requiredLevelText = label("RequiredLevel", -110);
    form->incrementLevelButton = button("IncrementLevelButton", "+", {56, 48}, {-30, -420});
    form->decrementTypeButton = button("DecrementTypeButton", "<", {56, 48}, {30, -420});
    form->typeText = label("Type", 110);
    form->incrementTypeButton = button("IncrementTypeButton", ">", {56, 48}, {190, -420});
    form->createButton = button("CreateButton", KLocalization::Get("save"), {220, 64}, {0, -520});
    // The bubble is used without a null check below, so its template must be registered before
    // Build runs; RegisterTemplates does not cover it.
    GameObject* bubble = engine::Templates::Instantiate(TutorialBubble::TemplateName, formObject);
    engine::PlaceAt(bubble, {0.5f, 1}, {260, 90}, {0, -190});
    form->characterLimitPanel = bubble->GetComponent<TutorialBubble>()->handle<TutorialBubble>();
    if (auto* t = form->characterLimitPanel->text.get()) t->SetText(TribeViews::MinimumNameText());
    // Wire skips a button whose handle is empty, so it comes after all the handles are set.
    form->Wire();
    return form;
}

}  // namespace

TribeMainScreen* TribeMainScreen::Build(GameObject* screen) {
    if (!screen) return nullptr;
    // Comes first so that the templates exist by the time a list or a popup asks for one.
    RegisterTemplates();
    GameObject* pageObject = engine::CreatePlaced(screen, "TribeMainScreen", {0.5f, 0.5f}, {540, 960}, {0, 0});
    // The page stays inactive while its parts are made, so neither its own OnEnable nor that of a
    // child runs on a half-built page.
    pageObject->SetActive(false);
    auto* page = pageObject->AddComponent<TribeMainScreen>();

    GameObject* title = engine::DefaultControls::CreateText(pageObject, "Title", KLocalization::Get("homescreen_tab_tribes"), 40,
                                                           Color::White());
    engine::PlaceAt(title, {0.5f, 1}, {400, 60}, {0, -150});
    title->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
    GameObject* info = engine::DefaultControls::CreateButton(pageObject, "InfoButton", "i", {56, 56});
    engine::PlaceAt(info, {1, 1}, {56, 56}, {-50, -150});
    page->infoBtn = info->GetComponent<engine::Button>()->handle<engine::Button>();

    // The list to join, its buttons below it.
    GameObject* listObject = engine::CreatePlaced(pageObject, "NoTribeScreen", {0.5f, 0.5f}, {540, 960}, {0, 0});
    listObject->SetActive(false);
    GameObject* rows = engine::CreatePlaced(listObject, "Content", {0.5f, 1}, {500, 520}, {0, -240});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // Without forced expansion the cards keep their own size and stack from the top, 10 apart,
    // instead of being spread over the content's height.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* list = listObject->AddComponent<NoTribeScreen>();
    list->content = rows->handle();
    GameObject* search = engine::DefaultControls::CreateButton(listObject, "SearchButton", KLocalization::Get("tribe_search"),
                                                              {200, 60});
    // The two buttons are 200 wide and centred at -110 and 110, so they span -210 to -10 and 10 to
    // 210, leaving a gap of 20.
    engine::PlaceAt(search, {0.5f, 0}, {200, 60}, {-110, 200});
    GameObject* create = engine::DefaultControls::CreateButton(listObject, "CreateButton", KLocalization::Get("tribe_create"),
                                                              {200, 60});
    engine::PlaceAt(create, {0.5f, 0}, {200, 60}, {110, 200});
    list->searchButton = search->GetComponent<engine::Button>()->handle<engine::Button>();
    list->createButton = create->GetComponent<engine::Button>()->handle<engine::Button>();
    list->Wire();
    page->tribeSearchScreen = list->handle<NoTribeScreen>();

    GameObject* mine = engine::CreatePlaced(pageObject, "MyTribeScreen", {0.5f, 0.5f}, {540, 960}, {0, 0});
    mine->SetActive(false);
    MyTribeScreen::Build(mine);
    // The page keeps the object and not its component, as all it does with this part is switch it
    // on and off.
    page->myTribeScreen = mine->handle();

    page->noLevelsScreen = Overlay(pageObject, "NoLevelsScreen")->handle<LockedScreen>();
    page->noInternetScreen = Overlay(pageObject, "NoInternetScreen")->handle<LockedScreen>();

    page->createTribeScreen = BuildEditForm(pageObject)->handle<CreateTribeScreen>();

    // Added after the other parts, so it is the last child and lies over them. It starts hidden,
    // and Start passes it to Tribes as the indicator.
    GameObject* loading = engine::DefaultControls::CreatePanel(pageObject, "LoadingScreen", Color::FromRGBA8(0, 0, 0, 90));
    GameObject* spinner = engine::DefaultControls::CreateText(loading, "Text", KLocalization::Get("tribe_loading"), 28,
                                                             Color::White());
    engine::PlaceAt(spinner, {0.5f, 0.5f}, {300, 60}, {0, 0});
    loading->SetActive(false);
    page->loadingScreen = loading->handle();
    // Activated last, because Start reads infoBtn and loadingScreen and the refresh goes through
    // the screen handles, all of which are set by now.
    pageObject->SetActive(true);
    return page;
}

}  // namespace Features::Tribe::Scripts
