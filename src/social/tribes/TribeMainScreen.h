#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"
#include "shell/messages/LockedScreen.h"
#include "shell/ui/TutorialBubble.h"
#include "social/tribes/TribeSelection.h"

namespace Features::Tribe::Scripts {

// The list of tribes to join, with the search and create buttons; filled on every enable.
class NoTribeScreen : public engine::Component {
public:
    // The search and create buttons, once.
    void Wire();
    void OnEnable() override;
    void ShowTeams();

    engine::Handle<engine::Button> searchButton, createButton;
    engine::Handle<engine::GameObject> content;
    // The rows shown, and the rows given back for the next list.
    std::vector<engine::Handle<TribeSelection>> existingTribes, pool;
};

// The page's form that edits the player's own tribe (it has no emblem picker).
class CreateTribeScreen : public engine::Component {
public:
    // The create, level and type buttons, once.
    void Wire();
    void OnEnable() override;
    void CreateTribe();
    void SetLevel(int direction);
    void SetType(int direction);

    engine::Handle<engine::InputField> nameInput, descriptionInput;
    engine::Handle<engine::Text> requiredLevelText, typeText;
    engine::Handle<engine::Button> createButton, incrementLevelButton, decrementLevelButton, incrementTypeButton,
        decrementTypeButton;
    engine::Handle<::TutorialBubble> characterLimitPanel;
    int32_t requiredLevel = 25;
    bool isEditing = false;
    TribeType tribeType = TribeType::Open;
    int32_t tribeIcon = 0;
};

// The home screen's tribes page: locked, offline, the player's tribe or the list to join.
class TribeMainScreen : public engine::Component {
public:
    enum class SubScreen { None, Locked, Offline, MyTribe, NoTribe };
    // The choice of sub-screen; None when the page is gone.
    static SubScreen Choose(bool exists, bool available, bool online, bool inTribe);
    static void ShowNoInternetAlert() { TribeViews::ShowNoInternetAlert(); }
    // Builds the page under the tribes tab's screen object.
    static TribeMainScreen* Build(engine::GameObject* screen);
    // The templates of the tribe cards, rows and popups, once.
    static void RegisterTemplates();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshTribeScreen();
    SubScreen shown() const { return shown_; }

    engine::Handle<engine::Button> infoBtn;
    engine::Handle<LockedScreen> noLevelsScreen, noInternetScreen;
    // The slot the tribe chat and lives screen fills.
    engine::Handle<engine::GameObject> myTribeScreen;
    engine::Handle<NoTribeScreen> tribeSearchScreen;
    engine::Handle<CreateTribeScreen> createTribeScreen;
    engine::Handle<engine::GameObject> loadingScreen;

private:
    void OnConnectivity(const CustomEventSystem::InternetConnectivityChangedMessage&);
    SubScreen shown_ = SubScreen::None;
};

}  // namespace Features::Tribe::Scripts
