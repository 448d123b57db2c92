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
#include "social/tribes/PopupTribeSearch.h"
#include "social/tribes/PopupTribesInfo.h"
#include "social/tribes/Tribes.h"

namespace Features::Tribe::Scripts {

namespace {

using PopupType = KSingletonePopupController::PopupType;
using engine::Color;
using engine::GameObject;

void OpenIfOnline(PopupType type, KSingletonePopupController::Parameters params) {
    if (!InternetConnectivity::Check()) return TribeViews::ShowNoInternetAlert();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupLater(type, std::move(params), true);
}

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

void NoTribeScreen::Wire() {
    if (auto* search = searchButton.get())
        search->onClick.AddListener([] { OpenIfOnline(PopupType::PopupTribeSearch, {}); });
    if (auto* create = createButton.get())
        create->onClick.AddListener([] { OpenIfOnline(PopupType::PopupTribesCreate, {Team{}}); });
}

void NoTribeScreen::OnEnable() { ShowTeams(); }

void NoTribeScreen::ShowTeams() {
    Tribes::Instance().GetTribes(
        [self = handle<NoTribeScreen>()](const std::optional<std::vector<Team>>& teams) {
            NoTribeScreen* screen = self.get();
            if (!screen) return;
            for (auto& row : screen->existingTribes)
                if (TribeSelection* card = row.get()) {
                    card->gameObject().SetActive(false);
                    screen->pool.push_back(row);
                }
            screen->existingTribes.clear();
            if (teams)
                for (const Team& team : *teams) {
                    TribeSelection* card = nullptr;
                    while (!card && !screen->pool.empty()) {
                        card = screen->pool.back().get();
                        screen->pool.pop_back();
                    }
                    if (!card) {
                        GameObject* row = engine::Templates::Instantiate(TribeSelection::TemplateName, screen->content.get());
                        card = row ? row->GetComponent<TribeSelection>() : nullptr;
                    }
                    if (!card) break;
                    card->gameObject().SetActive(true);
                    card->Init(team);
                    screen->existingTribes.push_back(card->handle<TribeSelection>());
                }
            if (auto* search = screen->searchButton.get()) search->SetInteractable(true);
        },
        "");
}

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
    tribes.Indicator = loadingScreen;
    auto refresh = [self = handle<TribeMainScreen>()](const std::optional<Team>&) {
        if (TribeMainScreen* page = self.get()) page->RefreshTribeScreen();
    };
    for (auto* event : {&tribes.OnTribeJoined, &tribes.OnTribeLeft, &tribes.OnTribeUpdated, &tribes.OnTribeChanged})
        event->AddListener(refresh);
    tribes.ResetAsync();
    if (tribes.MyTribe)
        tribes.RefreshMyTribe();
    else
        tribes.Init();
    RefreshTribeScreen();
}

void TribeMainScreen::OnEnable() {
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
    const SubScreen choice = Choose(true, Tribes::IsTribesAvailable(), InternetConnectivity::Check(),
                                    Tribes::Instance().MyTribe.has_value());
    if (auto* info = infoBtn.get()) info->gameObject().SetActive(false);
    if (auto* locked = noLevelsScreen.get()) locked->gameObject().SetActive(false);
    if (auto* offline = noInternetScreen.get()) offline->gameObject().SetActive(false);
    if (auto* mine = myTribeScreen.get()) mine->SetActive(false);
    if (auto* list = tribeSearchScreen.get()) list->gameObject().SetActive(false);
    shown_ = choice;
    switch (choice) {
        case SubScreen::Locked:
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
                list->gameObject().SetActive(true);
            }
            break;
        case SubScreen::None:
            break;
    }
}

TribeMainScreen* TribeMainScreen::Build(GameObject* screen) {
    if (!screen) return nullptr;
    if (!engine::Templates::Has(TribeSelection::TemplateName)) TribeSelection::RegisterTemplate();
    if (!engine::Templates::Has(PopupTribesInfo::TemplateName)) PopupTribesInfo::RegisterTemplate();
    if (!engine::Templates::Has(PopupTribeSearch::TemplateName)) PopupTribeSearch::RegisterTemplate();
    GameObject* pageObject = engine::CreatePlaced(screen, "TribeMainScreen", {0.5f, 0.5f}, {540, 960}, {0, 0});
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
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    auto* list = listObject->AddComponent<NoTribeScreen>();
    list->content = rows->handle();
    GameObject* search = engine::DefaultControls::CreateButton(listObject, "SearchButton", KLocalization::Get("tribe_search"),
                                                              {200, 60});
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
    page->myTribeScreen = mine->handle();

    page->noLevelsScreen = Overlay(pageObject, "NoLevelsScreen")->handle<LockedScreen>();
    page->noInternetScreen = Overlay(pageObject, "NoInternetScreen")->handle<LockedScreen>();

    GameObject* loading = engine::DefaultControls::CreatePanel(pageObject, "LoadingScreen", Color::FromRGBA8(0, 0, 0, 90));
    GameObject* spinner = engine::DefaultControls::CreateText(loading, "Text", KLocalization::Get("tribe_loading"), 28,
                                                             Color::White());
    engine::PlaceAt(spinner, {0.5f, 0.5f}, {300, 60}, {0, 0});
    loading->SetActive(false);
    page->loadingScreen = loading->handle();
    pageObject->SetActive(true);
    return page;
}

}  // namespace Features::Tribe::Scripts
